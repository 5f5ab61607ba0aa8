/*
 * Lays out one validation finding in a tinted box: a severity tile, then a column with the title,
 * the description, an optional suggestion row after a lightbulb, and an optional line number. The
 * constructor builds every widget once, empty. setIssue then fills them from a ValidationIssue and
 * hides the suggestion row and the line label when the issue has no such value, so one row can be
 * refilled with any other issue.
 */
#include "inspector_views/issue_row.h"

#include "inspector/validation_presentation.h"
#include "inspector_views/inspector_widgets.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_label.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace inspectorwidgets;

IssueRow::IssueRow(QWidget* parent)
    : TintedBox(NamedColor::blue, 0.05, 8, parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    // Starts with a default look; setIssue gives it the severity's symbol and colours.
    m_icon = new SymbolTile(QSize(16, 16), SymbolTileLook(), this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    m_title = caption(QString(), NamedColor::primary, this, QFont::Medium);
    column->addWidget(m_title);
    m_description = caption(QString(), NamedColor::secondary, this);
    column->addWidget(m_description);

    m_suggestionRow = new QWidget(this);
    auto* suggestion = new QHBoxLayout(m_suggestionRow);
    suggestion->setContentsMargins(0, 0, 0, 0);
    suggestion->setSpacing(4);
    suggestion->addWidget(new SymbolLabel(QStringLiteral("lightbulb.fill"), QString(),
                                          textFont(TextStyle::caption2), NamedColor::yellow,
                                          m_suggestionRow),
                          0, Qt::AlignTop);
    m_suggestion = caption(QString(), NamedColor::tertiary, m_suggestionRow);
    QFont italic = m_suggestion->font();
    italic.setItalic(true);
    m_suggestion->setFont(italic);
    suggestion->addWidget(m_suggestion, 1);
    column->addWidget(m_suggestionRow);

    m_line = new SymbolLabel(QStringLiteral("number"), QString(), textFont(TextStyle::caption2),
                             NamedColor::quaternary, this);
    column->addWidget(m_line);
    row->addLayout(column, 1);
}

bool IssueRow::showsSuggestion() const {
    // isHidden reads the widget's own flag, so this answers correctly even while the whole row is
    // off screen, where isVisible would be false.
    return !m_suggestionRow->isHidden();
}

bool IssueRow::showsLine() const {
    return !m_line->isHidden();
}

void IssueRow::setIssue(const ValidationIssue& issue) {
    const SeverityLook look = severityLook(issue.severity);
    setFill(look.color, 0.05);
    // The tile is rebuilt only when the severity's symbol differs from the one shown, whereas the
    // box's fill is set on every call.
    if (m_icon->look().symbol != look.icon) {
        SymbolTileLook tile;
        tile.symbol = look.icon;
        tile.symbolSize = 10;
        tile.symbolBrush = resolveColor(look.color);
        tile.fill = withOpacity(resolveColor(look.color), 0.15);
        m_icon->setLook(tile);
    }
    setLabelText(m_title, issue.title);
    setLabelText(m_description, issue.description);
    setShown(m_suggestionRow, issue.suggestion.has_value());
    // An absent suggestion clears the text as well as hiding the row, so no earlier issue's
    // suggestion lingers in the label.
    setLabelText(m_suggestion, issue.suggestion.value_or(QString()));
    setShown(m_line, issue.lineNumber.has_value());
    // Without a number the label is hidden but keeps its old text, which is replaced the next time
    // a number arrives.
    if (issue.lineNumber)
        m_line->setText(QStringLiteral("Line %1").arg(*issue.lineNumber));
}
