/*
 * Builds one template card as a fixed-height button whose labels show the symbol, the elided name,
 * the star, a two-line description and the supporting-files line. The constructor lays out the
 * labels once. setSelected stores the state, and restyle recolours the labels. paintEvent fills a
 * chosen card with accent glass and an unchosen one with clear glass, faintly washed while under
 * the mouse. WA_Hover makes entering and leaving repaint, so the wash follows the pointer.
 */
#include "wizards/views/template_card.h"

#include "platform/text.h"
#include "ui/elided_label.h"
#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TemplateCard::TemplateCard(const QString& name, const QString& description,
                           const QString& systemImage, bool isRecommended, int additionalFilesCount,
                           QWidget* parent)
    : QAbstractButton(parent)
    , m_systemImage(systemImage)
    , m_recommended(isRecommended)
    , m_filesCount(additionalFilesCount) {
    setText(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The height is 100 plus the 12 px margins above and below, 124 px in all, so every card in
    // the grid is the same height.
    setFixedHeight(100 + 2 * 12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    m_icon = new QLabel(this);
    top->addWidget(m_icon);
    // One line: a long name ends in an ellipsis.
    m_name = new ElidedLabel(name, this);
    m_name->setFont(textFont(TextStyle::subheadline, QFont::Bold));
    // The Ignored horizontal policy lets the name shrink below its text width, so the label elides
    // the name instead of widening the card.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    top->addWidget(m_name, 1);
    m_star = new QLabel(this);
    m_star->setVisible(isRecommended);
    top->addWidget(m_star);
    stack->addLayout(top);

    const QFont caption = textFont(TextStyle::caption);
    m_description = makeLabel(description, caption, NamedColor::tertiary, this);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The description is pinned to two caption lines, but never less than 32 px; for example, a 15
    // px line spacing gives 30, so 32 is used. Longer text is cut off rather than growing the
    // card.
    const int twoLines = 2 * QFontMetrics(caption).lineSpacing();
    m_description->setMinimumHeight(qMax(32, twoLines));
    m_description->setMaximumHeight(qMax(32, twoLines));
    stack->addWidget(m_description);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(4);
    m_filesIcon = new QLabel(this);
    // The files icon is hidden when the template adds no supporting files.
    m_filesIcon->setVisible(additionalFilesCount >= 1);
    bottom->addWidget(m_filesIcon);
    // filesLine reads m_filesCount, which the initializer list has already set before this call.
    m_files = makeLabel(filesLine(), textFont(TextStyle::caption2), NamedColor::tertiary, this);
    bottom->addWidget(m_files, 1);
    stack->addLayout(bottom);
    // The stretch takes the height left over, keeping the rows packed at the top.
    stack->addStretch(1);

    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

QString TemplateCard::filesLine() const {
    // A count below one gives a single space rather than empty text, so the line keeps its height
    // and the cards line up.
    return m_filesCount >= 1 ? u'+' + textutil::countText(m_filesCount, QStringLiteral("file"),
                                                          QStringLiteral("files"))
                             : QStringLiteral(" ");
}

void TemplateCard::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    restyle();
    update();
}

void TemplateCard::restyle() {
    // Strong colours the symbol and name, faint colours the description and files line; both turn
    // white on the accent glass.
    const NamedColor strong = m_selected ? NamedColor::white : NamedColor::secondary;
    const NamedColor faint = m_selected ? NamedColor::white : NamedColor::tertiary;
    setLabelSymbol(m_icon, m_systemImage, textFont(TextStyle::subheadline).pixelSize() + 2, strong);
    m_name->setColor(strong);
    setLabelSymbol(m_star, QStringLiteral("star.fill"), textFont(TextStyle::caption2).pixelSize(),
                   m_selected ? NamedColor::white : NamedColor::orange);
    setLabelColor(m_description, faint);
    setLabelSymbol(m_filesIcon, QStringLiteral("doc.on.doc"),
                   textFont(TextStyle::caption2).pixelSize(), faint);
    setLabelColor(m_files, faint);
}

void TemplateCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette pal = palette();
    const QPainterPath shape = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    // Chosen cards get accent glass at 85%; unchosen ones get clear glass with a 5% primary wash
    // only while the pointer is over them.
    if (m_selected)
        paintGlass(painter, shape, pal, GlassStyle::regular,
                   withOpacity(resolveColor(NamedColor::accent, pal), 0.85));
    else
        paintGlass(painter, shape, pal, GlassStyle::clear,
                   underMouse() ? withOpacity(resolveColor(NamedColor::primary, pal), 0.05)
                                : QColor());
}
