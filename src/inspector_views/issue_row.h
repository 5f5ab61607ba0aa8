#pragma once

#include "library/validation_issue.h"
#include "ui/tinted_box.h"

class QLabel;
class SymbolLabel;
class SymbolTile;

// One finding of a validator: its severity's symbol, its title and description,
// and, when it has them, its suggestion and its line.
class IssueRow : public TintedBox {
    Q_OBJECT
public:
    explicit IssueRow(QWidget* parent = nullptr);

    // Shows `issue`, touching only what differs from what is shown.
    void setIssue(const ValidationIssue& issue);

    QLabel* titleLabel() const { return m_title; }
    QLabel* descriptionLabel() const { return m_description; }
    QLabel* suggestionLabel() const { return m_suggestion; }
    SymbolLabel* lineLabel() const { return m_line; }
    bool showsSuggestion() const;
    bool showsLine() const;

private:
    SymbolTile* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QWidget* m_suggestionRow = nullptr;
    QLabel* m_suggestion = nullptr;
    SymbolLabel* m_line = nullptr;
};
