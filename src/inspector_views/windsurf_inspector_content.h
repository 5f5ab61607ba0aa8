#pragma once

#include "inspector_views/inspector_content.h"

class AssistantBadgeRow;
class AssistantCountRow;
class AssistantRowList;
class AssistantStatistics;
class LimitBar;
class QLabel;

// What a Windsurf rules file, rule or workflow holds: its type, its length
// against the per-rule character limit, its steps or numbered rules and
// sections, and its size. The limits are the pane's, given at construction.
class WindsurfInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    WindsurfInspectorContent(int perRuleLimit, int totalLimit, QWidget* parent = nullptr);

    Reader reader() override;

    int perRuleLimit() const { return m_perRuleLimit; }
    int totalLimit() const { return m_totalLimit; }
    AssistantBadgeRow* typeRow() const { return m_type; }
    QLabel* countLabel() const { return m_count; }
    QLabel* statusLabel() const { return m_status; }
    LimitBar* limitBar() const { return m_bar; }
    QLabel* perRuleLabel() const { return m_perRule; }
    QLabel* totalLabel() const { return m_total; }
    AssistantCountRow* structureCountRow() const { return m_structureCount; }
    AssistantCountRow* sectionCountRow() const { return m_sectionCount; }
    AssistantRowList* sectionList() const { return m_sections; }
    AssistantStatistics* statistics() const { return m_statistics; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    int m_perRuleLimit;
    int m_totalLimit;
    AssistantBadgeRow* m_type = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_status = nullptr;
    LimitBar* m_bar = nullptr;
    QLabel* m_perRule = nullptr;
    QLabel* m_total = nullptr;
    AssistantCountRow* m_structureCount = nullptr;
    AssistantCountRow* m_sectionCount = nullptr;
    QWidget* m_divider = nullptr;
    AssistantRowList* m_sections = nullptr;
    AssistantStatistics* m_statistics = nullptr;
};
