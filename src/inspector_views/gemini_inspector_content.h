#pragma once

#include "inspector_views/inspector_content.h"

class AssistantBadgeRow;
class AssistantRowList;
class AssistantStatistics;
class QLabel;

// What a GEMINI.md holds: whether it is the global memory or a project's, its
// @imports, its sections and its size.
class GeminiInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit GeminiInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    AssistantBadgeRow* scopeRow() const { return m_scope; }
    AssistantRowList* importList() const { return m_imports; }
    QLabel* importHint() const { return m_hint; }
    AssistantRowList* sectionList() const { return m_sections; }
    AssistantStatistics* statistics() const { return m_statistics; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    AssistantBadgeRow* m_scope = nullptr;
    AssistantRowList* m_imports = nullptr;
    QLabel* m_hint = nullptr;
    AssistantRowList* m_sections = nullptr;
    AssistantStatistics* m_statistics = nullptr;
};
