#pragma once

#include <QWidget>

class Badge;
class SymbolLabel;

// The validation card's header badge: the number of issues on an orange
// capsule, whatever their severity, or a green check mark when there are none.
class ValidationStatusBadge : public QWidget {
    Q_OBJECT
public:
    explicit ValidationStatusBadge(QWidget* parent = nullptr);

    void set(bool hasIssues, qsizetype issueCount);
    Badge* countBadge() const { return m_count; }
    SymbolLabel* checkMark() const { return m_check; }

private:
    Badge* m_count = nullptr;
    SymbolLabel* m_check = nullptr;
};
