/*
 * Lays out a tinted capsule with a trailing label on one row and a wrapped description beneath it.
 * set() rewrites all three, rebuilding the capsule's look from badgeLook each time, so only the
 * colour changes between calls.
 */
#include "inspector_views/assistant_badge_row.h"

#include "ui/badge.h"
#include "ui/inspector_badge.h"
#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

BadgeLook badgeLook(NamedColor color) {
    return InspectorBadge::tinted(color, textFont(TextStyle::caption, QFont::Bold), 10, 4, 0.2);
}

} // namespace

AssistantBadgeRow::AssistantBadgeRow(QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_badge = new Badge(QString(), badgeLook(NamedColor::gray), this);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    // The stretch pushes the trailing label to the far end of the row.
    row->addStretch(1);
    m_trailing = makeLabel(QString(), textFont(TextStyle::caption2), m_trailingColor, this);
    row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    column->addLayout(row);
    m_description = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::secondary, this);
    m_description->setWordWrap(true);
    column->addWidget(m_description);
}

void AssistantBadgeRow::set(const QString& badgeText, NamedColor badgeColor,
                            const QString& trailingText, NamedColor trailingColor,
                            const QString& description) {
    m_badge->setText(badgeText);
    m_badge->setLook(badgeLook(badgeColor));
    setLabelText(m_trailing, trailingText);
    // m_trailingColor caches the trailing colour and also gave the label its colour in the
    // constructor, so the label's colour is set again only when it differs.
    if (trailingColor != m_trailingColor) {
        m_trailingColor = trailingColor;
        setLabelColor(m_trailing, trailingColor);
    }
    setLabelText(m_description, description);
}
