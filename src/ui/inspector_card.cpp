/*
 * Builds an inspector card's header row and content column on a GlassCard. The look chosen at
 * construction sets the radius, glass style, padding and spacing, and decides which header widgets
 * exist. Titled cards get a separate symbol and title label, while plain cards get one SymbolLabel
 * that carries both. Later setters reach whichever header widget exists, and an accessory is
 * appended to the header row after its stretch.
 */
#include "ui/inspector_card.h"

#include "ui/labels.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int titledPadding = 14;
constexpr int plainPadding = 12;
} // namespace

InspectorCard::InspectorCard(const QString& title, const QString& systemImage, Look look,
                             QWidget* parent)
    : GlassCard(look == Look::titled ? 12 : 8, parent)
    , m_title(title)
    , m_systemImage(systemImage)
    , m_look(look) {
    setGlassStyle(look == Look::titled ? GlassStyle::regular : GlassStyle::clear);
    auto* column = new QVBoxLayout(this);
    const int padding = look == Look::titled ? titledPadding : plainPadding;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(look == Look::titled ? 12 : 8);

    m_headerRow = new QHBoxLayout();
    m_headerRow->setContentsMargins(0, 0, 0, 0);
    if (look == Look::titled) {
        m_headerRow->setSpacing(8);
        m_symbol = new SymbolLabel(systemImage, QString(), textFont(TextStyle::subheadline),
                                   NamedColor::secondary, this);
        m_titleLabel = makeLabel(title, textFont(TextStyle::subheadline, QFont::DemiBold),
                                 NamedColor::primary, this);
        m_headerRow->addWidget(m_symbol);
        m_headerRow->addWidget(m_titleLabel);
    } else {
        m_header =
            new SymbolLabel(systemImage, title, textFont(TextStyle::subheadline, QFont::Bold),
                            NamedColor::secondary, this);
        m_header->setSpacing(6);
        m_headerRow->addWidget(m_header);
    }
    // The stretch is added now so that any accessory appended later lands after it, at the
    // trailing end.
    m_headerRow->addStretch(1);
    column->addLayout(m_headerRow);

    m_content = new QVBoxLayout();
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(look == Look::titled ? 12 : 8);
    column->addLayout(m_content);
}

void InspectorCard::setSystemImage(const QString& systemImage) {
    if (systemImage == m_systemImage)
        return;
    m_systemImage = systemImage;
    (m_symbol ? m_symbol : m_header)->setSymbol(systemImage);
}

// m_symbol is set only for titled cards and m_header only for plain ones, so the colour goes to
// whichever one the look created.
void InspectorCard::setHeaderColor(NamedColor color) {
    (m_symbol ? m_symbol : m_header)->setColor(color);
}

void InspectorCard::setHeaderAccessory(QWidget* accessory) {
    if (accessory == m_accessory)
        return;
    // The card owns its accessory, so the previous one is deleted before the new one takes its
    // place; passing null only removes it.
    delete m_accessory;
    m_accessory = accessory;
    if (accessory) {
        accessory->setParent(this);
        m_headerRow->addWidget(accessory, 0, Qt::AlignVCenter);
        // setParent hides a widget, so it has to be shown again.
        accessory->show();
    }
}
