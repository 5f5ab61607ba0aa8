#pragma once

#include "inspector_views/inspector_content.h"

class AssistantBadgeRow;
class AssistantRowList;
class AssistantStatistics;
class QLabel;
class SymbolLabel;

// What an AGENTS.md holds: the level it applies at, whether an override file
// beside it takes precedence, its sections and its size.
class CodexInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit CodexInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    AssistantBadgeRow* scopeRow() const { return m_scope; }
    SymbolLabel* overrideLabel() const { return m_override; }
    QLabel* overrideNote() const { return m_overrideNote; }
    AssistantRowList* sectionList() const { return m_sections; }
    AssistantStatistics* statistics() const { return m_statistics; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    AssistantBadgeRow* m_scope = nullptr;
    SymbolLabel* m_override = nullptr;
    QLabel* m_overrideNote = nullptr;
    AssistantRowList* m_sections = nullptr;
    AssistantStatistics* m_statistics = nullptr;
};
