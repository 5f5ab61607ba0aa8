/*
 * Declares the Copilot instruction view. It has a getter for each widget that shows part of one
 * file's analysis, and a private Reading and showReading pair that the Show from reader runs. Each
 * pointer stays null until the constructor creates its widget. Reading is defined only in the
 * source file, so nothing outside it can build one.
 */
#pragma once

#include "inspector_views/inspector_content.h"

class AssistantBadgeRow;
class AssistantCountRow;
class AssistantRowList;
class AssistantStatistics;
class AssistantValueBlock;
class QLabel;
class SymbolLabel;

// What a Copilot instruction file holds: its scope, the paths it applies to,
// its sections and bullet instructions, and its size.
class CopilotInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit CopilotInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    AssistantBadgeRow* scopeRow() const { return m_scope; }
    AssistantValueBlock* applyToBlock() const { return m_applyTo; }
    SymbolLabel* missingPatternLabel() const { return m_missingPattern; }
    QLabel* repositoryWideLabel() const { return m_repositoryWide; }
    AssistantCountRow* sectionCountRow() const { return m_sectionCount; }
    AssistantCountRow* instructionCountRow() const { return m_instructionCount; }
    AssistantRowList* sectionList() const { return m_sections; }
    QLabel* moreLabel() const { return m_more; }
    AssistantStatistics* statistics() const { return m_statistics; }

private:
    // Wraps the CopilotAnalysis that a Show carries from reader to showReading.
    struct Reading;
    void showReading(const Reading& reading);

    AssistantBadgeRow* m_scope = nullptr;
    AssistantValueBlock* m_applyTo = nullptr;
    SymbolLabel* m_missingPattern = nullptr;
    QLabel* m_repositoryWide = nullptr;
    AssistantCountRow* m_sectionCount = nullptr;
    AssistantCountRow* m_instructionCount = nullptr;
    // Held as a plain QWidget because it is only shown or hidden, together with the section list,
    // depending on whether there is at least one section.
    QWidget* m_divider = nullptr;
    AssistantRowList* m_sections = nullptr;
    QLabel* m_more = nullptr;
    AssistantStatistics* m_statistics = nullptr;
};
