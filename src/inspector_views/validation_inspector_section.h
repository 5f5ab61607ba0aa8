#pragma once

#include "inspector_views/inspector_content.h"
#include "inspector_views/row_list.h"
#include "platform/named_color.h"

class ElidedLabel;
class InspectorBadge;
class InspectorCard;
class IssueRow;
class QLabel;
class SymbolLabel;
class ValidationStatusBadge;

// The "Validation" card under a memory file's inspector: the file's length
// against the validator's limits, every issue it found and the recommended
// sections that are missing. The validator runs once per refresh.
class ValidationInspectorSection : public InspectorContent {
    Q_OBJECT
public:
    explicit ValidationInspectorSection(QWidget* parent = nullptr);

    Reader reader() override;

    InspectorCard* card() const { return m_card; }
    ValidationStatusBadge* statusBadge() const { return m_status; }
    SymbolLabel* tokenLabel() const { return m_tokens; }
    ElidedLabel* lengthLabel() const { return m_length; }
    double barRatio() const;
    NamedColor barColor() const;
    const QList<IssueRow*>& issueRows() const { return m_issues.rows(); }
    bool showsIssues() const;
    const QList<InspectorBadge*>& suggestionBadges() const { return m_suggestions.rows(); }
    bool showsSuggestions() const;

private:
    struct Reading;
    void showReading(const Reading& reading);

    InspectorCard* m_card = nullptr;
    ValidationStatusBadge* m_status = nullptr;
    SymbolLabel* m_tokens = nullptr;
    ElidedLabel* m_length = nullptr;
    class SizeBar* m_bar = nullptr;
    QWidget* m_issuesBlock = nullptr;
    RowList<IssueRow> m_issues;
    QWidget* m_suggestionsBlock = nullptr;
    RowList<InspectorBadge> m_suggestions;
};
