/*
 * Declares the Cursor rule view, with a getter for each widget that showReading fills. Its Reading
 * type is defined only in the source file and carries one CursorAnalysis from reader to
 * showReading. Every pointer is null until the constructor creates its widget.
 */
#pragma once

#include "inspector_views/inspector_content.h"

class AssistantBadgeRow;
class AssistantCountRow;
class AssistantRowList;
class AssistantStatistics;
class AssistantValueBlock;
class SymbolLabel;

// What a Cursor rule (.mdc) or a legacy .cursorrules holds: how Cursor applies
// it, its frontmatter, its @file references and its size.
class CursorInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit CursorInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    AssistantBadgeRow* ruleTypeRow() const { return m_ruleType; }
    AssistantValueBlock* descriptionBlock() const { return m_description; }
    QWidget* globsBlock() const { return m_globsBlock; }
    AssistantRowList* globList() const { return m_globs; }
    AssistantCountRow* alwaysApplyRow() const { return m_alwaysApply; }
    SymbolLabel* noFrontmatterLabel() const { return m_noFrontmatter; }
    AssistantRowList* referenceList() const { return m_references; }
    AssistantStatistics* statistics() const { return m_statistics; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    AssistantBadgeRow* m_ruleType = nullptr;
    AssistantValueBlock* m_description = nullptr;
    // The titled block that holds the glob list. When there are no globs, the block is hidden
    // rather than the list itself.
    QWidget* m_globsBlock = nullptr;
    AssistantRowList* m_globs = nullptr;
    AssistantCountRow* m_alwaysApply = nullptr;
    SymbolLabel* m_noFrontmatter = nullptr;
    AssistantRowList* m_references = nullptr;
    AssistantStatistics* m_statistics = nullptr;
};
