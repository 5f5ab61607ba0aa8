/*
 * Shows either the issue count on an orange Badge or a green check mark, and after each set
 * exactly one of the two is visible. The constructor calls set(false, 0), so a fresh badge shows
 * the check.
 */
#include "inspector_views/validation_status_badge.h"

#include "inspector_views/inspector_widgets.h"
#include "ui/badge.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>

ValidationStatusBadge::ValidationStatusBadge(QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    BadgeLook look;
    look.fill = NamedColor::orange;
    look.font = textFont(TextStyle::caption2, QFont::Bold);
    m_count = new Badge(QString(), look, this);
    row->addWidget(m_count);
    m_check = new SymbolLabel(QStringLiteral("checkmark"), QString(),
                              textFont(TextStyle::caption2, QFont::Bold), NamedColor::green, this);
    row->addWidget(m_check);
    set(false, 0);
}

void ValidationStatusBadge::set(bool hasIssues, qsizetype issueCount) {
    // The count text is updated even while hidden, so countBadge() always holds the latest number.
    m_count->setText(QString::number(issueCount));
    inspectorwidgets::setShown(m_count, hasIssues);
    inspectorwidgets::setShown(m_check, !hasIssues);
}
