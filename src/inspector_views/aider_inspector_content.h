#pragma once

#include "inspector_views/inspector_content.h"

class AssistantBadgeRow;
class AssistantCountRow;
class AssistantRowList;
class AssistantStatistics;
class AssistantValueBlock;
class InspectorCard;
class QLabel;

// What an Aider file holds: for .aider.conf.yml the settings Aider acts on
// (model, auto-commits, lint and test commands, read-only files), for
// CONVENTIONS.md its sections; and the size of either. No other value of the
// configuration (API keys among them) is ever shown.
class AiderInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit AiderInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    InspectorCard* fileTypeCard() const { return m_typeCard; }
    AssistantBadgeRow* typeRow() const { return m_type; }
    InspectorCard* configurationCard() const { return m_configuration; }
    AssistantCountRow* modelRow() const { return m_model; }
    AssistantCountRow* autoCommitsRow() const { return m_autoCommits; }
    AssistantValueBlock* lintBlock() const { return m_lint; }
    AssistantValueBlock* testBlock() const { return m_test; }
    QWidget* readFilesBlock() const { return m_readBlock; }
    AssistantRowList* readFileList() const { return m_readFiles; }
    InspectorCard* conventionsCard() const { return m_conventions; }
    AssistantRowList* sectionList() const { return m_sections; }
    AssistantStatistics* configurationStatistics() const { return m_settingsStatistics; }
    AssistantStatistics* conventionsStatistics() const { return m_sectionStatistics; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    InspectorCard* m_typeCard = nullptr;
    AssistantBadgeRow* m_type = nullptr;
    InspectorCard* m_configuration = nullptr;
    AssistantCountRow* m_model = nullptr;
    AssistantCountRow* m_autoCommits = nullptr;
    AssistantValueBlock* m_lint = nullptr;
    AssistantValueBlock* m_test = nullptr;
    QWidget* m_readBlock = nullptr;
    AssistantRowList* m_readFiles = nullptr;
    InspectorCard* m_conventions = nullptr;
    AssistantRowList* m_sections = nullptr;
    AssistantStatistics* m_settingsStatistics = nullptr;
    AssistantStatistics* m_sectionStatistics = nullptr;
};
