/*
 * A card whose header is a flat button; a click on an expandable header flips m_isExpanded,
 * refreshes, and then emits expandedChanged. refresh() is where the badge label, the chevron and
 * the content's visibility are made to match the stored state, and the constructor, setContent,
 * setBadge and the click handler all end by calling it. The card paints its own rounded glass
 * background.
 */
#include "editor/form_section.h"

#include "ui/glass.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QString> FormSection::chevronSymbol(bool isExpandable, bool isExpanded) {
    if (!isExpandable)
        return std::nullopt;
    // For example, expandable and collapsed gives "chevron.down".
    return isExpanded ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
}

FormSection::FormSection(const QString& title, const QString& systemImage, bool isExpandable,
                         std::optional<QString> badge, bool isExpanded, QWidget* parent)
    : QFrame(parent)
    , m_systemImage(systemImage)
    , m_isExpandable(isExpandable)
    , m_isExpanded(isExpanded)
    , m_badge(std::move(badge)) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 16);
    m_layout->setSpacing(12);

    m_header = new QPushButton(this);
    m_header->setFlat(true);
    m_header->setCursor(Qt::ArrowCursor);
    // Only a header that can collapse the card joins the tab chain.
    m_header->setFocusPolicy(isExpandable ? Qt::TabFocus : Qt::NoFocus);
    m_header->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QFont headline = textFont(TextStyle::headline);
    auto* icon = new QLabel(m_header);
    icon->setPixmap(
        symbolPixmap(systemImage, headline.pixelSize() + 2, resolveColor(NamedColor::accent)));
    row->addWidget(icon);
    row->addWidget(makeLabel(title, headline, NamedColor::primary, m_header));
    m_badgeLabel =
        makeLabel(QString(), textFont(TextStyle::caption2), NamedColor::primary, m_header);
    const QColor badgeFill = withOpacity(resolveColor(NamedColor::accent), 0.2);
    m_badgeLabel->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 7px; "
                                               "padding: 2px 6px; }")
                                    .arg(badgeFill.name(QColor::HexArgb)));
    row->addWidget(m_badgeLabel);
    row->addStretch(1);
    m_chevron = new QLabel(m_header);
    row->addWidget(m_chevron);
    // Run after every header child exists, so clicks on the icon, title, badge or chevron fall
    // through to the button.
    for (QWidget* child : m_header->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sets the header's minimum height from the row laid inside it, so the header is never shorter
    // than its icon, title and badge.
    m_header->setMinimumHeight(row->sizeHint().height());
    // A fixed card's header stays enabled so its title is not drawn dimmed; clicks do nothing.
    connect(m_header, &QPushButton::clicked, this, &FormSection::onHeaderClicked);
    m_layout->addWidget(m_header);
    refresh();
}

void FormSection::setContent(QWidget* content) {
    // Any previous content is deleted; passing null leaves the card with only its header.
    delete m_content;
    m_content = content;
    if (m_content)
        m_layout->addWidget(m_content);
    refresh();
}

void FormSection::setBadge(const std::optional<QString>& badge) {
    // An equal badge skips the refresh.
    if (badge == m_badge)
        return;
    m_badge = badge;
    refresh();
}

void FormSection::onHeaderClicked() {
    // A fixed card ignores clicks, so its state never changes.
    if (!m_isExpandable)
        return;
    m_isExpanded = !m_isExpanded;
    refresh();
    // Emitted after refresh, so listeners already see the content shown or hidden.
    emit expandedChanged(m_isExpanded);
}

void FormSection::refresh() {
    m_badgeLabel->setVisible(m_badge.has_value());
    m_badgeLabel->setText(m_badge.value_or(QString()));
    const std::optional<QString> chevron = chevronSymbol(m_isExpandable, m_isExpanded);
    m_chevron->setVisible(chevron.has_value());
    if (chevron) {
        // The chevron is sized to the caption font.
        const int size = textFont(TextStyle::caption).pixelSize();
        m_chevron->setPixmap(symbolPixmap(*chevron, size, resolveColor(NamedColor::tertiary)));
    }
    if (m_content)
        m_content->setVisible(m_isExpanded);
}

void FormSection::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A 12 px corner radius for the card.
    paintGlass(painter, insetRoundedPath(rect(), 12), palette());
}
