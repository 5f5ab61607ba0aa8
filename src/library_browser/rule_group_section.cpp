/*
 * Builds one kind's collapsible group: a header row of chevron, kind icon, folder name and count
 * badge, over an indented widget holding the RuleRowList. Two paths lead into setExpanded: the
 * chevron's click, and a left-button release inside the header caught by the event filter
 * installed on it. setExpanded swaps the chevron's symbol and accessible name and shows or hides
 * the rows; setRules hands the rules to the row list and writes their number in the badge, leaving
 * the expansion as it was.
 */
#include "library_browser/rule_group_section.h"

#include "library_browser/count_badge.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_button.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

RuleGroupSection::RuleGroupSection(SkillType type, RuleActions::Row kind, RuleActions* actions,
                                   QWidget* parent)
    : QWidget(parent)
    , m_type(type) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    m_header = new QWidget(this);
    m_header->setCursor(Qt::PointingHandCursor);
    // The filter on the header makes the whole header a toggle; the pointing cursor shows it.
    m_header->installEventFilter(this);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The chevron starts as "chevron.down" with a "Collapse" name to match m_expanded's initial
    // true; setExpanded returns early on an equal value, so the two must agree.
    m_chevron = new SymbolButton(QStringLiteral("chevron.down"), 9, NamedColor::tertiary, m_header);
    m_chevron->setFrameSize(QSize(12, 16));
    m_chevron->setAccessibleName(tr("Collapse %1").arg(skillTypeFolder(type)));
    connect(m_chevron, &SymbolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    row->addWidget(m_chevron);
    row->setSpacing(8);
    auto* icon = new QLabel(m_header);
    icon->setPixmap(symbolPixmap(skillTypeIconName(type), 11,
                                 resolveColor(skillTypeIconColor(type)), devicePixelRatioF()));
    row->addWidget(icon);
    row->addWidget(makeLabel(skillTypeFolder(type), textFont(TextStyle::caption, QFont::Bold),
                             NamedColor::secondary, m_header));
    row->addStretch(1);
    m_count = new CountBadge(monospacedDigitFont(textFont(TextStyle::caption)), NamedColor::primary,
                             m_header);
    // The badge is washed with the kind's icon colour at 0.2 opacity, tying it to the icon beside
    // it.
    m_count->setFill(CountBadge::Fill::wash, skillTypeIconColor(type), 0.2);
    m_count->setPadding(8, 2);
    row->addWidget(m_count);
    column->addWidget(m_header);

    m_content = new QWidget(this);
    auto* indent = new QVBoxLayout(m_content);
    // The 16-pixel left margin indents the rows under the header.
    indent->setContentsMargins(16, 0, 0, 0);
    indent->setSpacing(0);
    m_rows = new RuleRowList(kind, actions, m_content);
    indent->addWidget(m_rows);
    column->addWidget(m_content);
}

void RuleGroupSection::setRules(const QList<SkillLibrary::ProjectRule>& rules,
                                const std::optional<Project>& project) {
    m_rows->setRules(rules, project);
    // The badge shows the number of rules passed, e.g. three rules give "3"; countText reads back
    // exactly this text.
    m_count->setText(QString::number(rules.size()));
}

QString RuleGroupSection::countText() const {
    return m_count->text();
}

void RuleGroupSection::setExpanded(bool expanded) {
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_chevron->setSymbol(expanded ? QStringLiteral("chevron.down")
                                  : QStringLiteral("chevron.right"));
    m_chevron->setAccessibleName(
        (expanded ? tr("Collapse %1") : tr("Expand %1")).arg(skillTypeFolder(m_type)));
    m_content->setVisible(expanded);
}

bool RuleGroupSection::eventFilter(QObject* watched, QEvent* event) {
    // The release must fall inside the header's rect, so pressing on it and dragging off before
    // releasing does not toggle; the position is in the header's own coordinates, which rect()
    // uses too.
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        m_header->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        setExpanded(!m_expanded);
        // Returning true consumes the release so it goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
