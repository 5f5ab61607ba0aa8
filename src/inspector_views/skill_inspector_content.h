/*
 * Declares the skill inspector widget. It keeps non-owning pointers to the child widgets its
 * constructor builds, and one RowList for each variable-length list. The public getters return
 * these widgets as they are, so a caller can read what the last refresh showed. The getters that
 * return RowList rows give back the live list, which the next refresh may shorten, deleting the
 * rows that drop off.
 */
#pragma once

#include "inspector_views/inspector_content.h"
#include "inspector_views/row_list.h"

class ElidedLabel;
class QLabel;
class StatItem;
class SymbolLabel;

// The inspector of a SKILL.md: its name and description with their length
// counters, the skill validator's verdict, its allowed tools and hooks, the
// body's size against the 500-line guidance, and the other files of its folder.
// The validator runs and the folder is listed once per refresh.
class SkillInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit SkillInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    SymbolLabel* noFrontmatter() const { return m_noFrontmatter; }
    QLabel* nameCounter() const { return m_nameCounter; }
    ElidedLabel* nameText() const { return m_name; }
    QLabel* descriptionCounter() const { return m_descriptionCounter; }
    ElidedLabel* descriptionText() const { return m_description; }
    QLabel* noNameOrDescription() const { return m_noNameOrDescription; }
    SymbolLabel* nameValidity() const { return m_nameValidity; }
    SymbolLabel* descriptionValidity() const { return m_descriptionValidity; }
    SymbolLabel* bodyLength() const { return m_bodyLength; }
    // These lists hold one row per message shown after the last refresh, in the validator's order.
    const QList<ElidedLabel*>& nameErrors() const { return m_nameErrors.rows(); }
    const QList<ElidedLabel*>& descriptionErrors() const { return m_descriptionErrors.rows(); }
    const QList<ElidedLabel*>& descriptionWarnings() const { return m_descriptionWarnings.rows(); }
    // The anti-pattern rows are exposed as QWidget because the RowList is declared over QWidget.
    // Each row is actually an AntiPatternRow created in the source file.
    const QList<QWidget*>& antiPatternRows() const { return m_antiPatterns.rows(); }
    SymbolLabel* verdict() const { return m_verdict; }
    ElidedLabel* allowedTools() const { return m_tools; }
    QLabel* allToolsAllowed() const { return m_allTools; }
    SymbolLabel* hasHooks() const { return m_hooks; }
    const QList<StatItem*>& stats() const { return m_stats; }
    SymbolLabel* bestPractice() const { return m_bestPractice; }
    const QList<SymbolLabel*>& supportingFiles() const { return m_files.rows(); }
    QLabel* noSupportingFiles() const { return m_noFiles; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    SymbolLabel* m_noFrontmatter = nullptr;
    QWidget* m_nameBlock = nullptr;
    QLabel* m_nameCounter = nullptr;
    ElidedLabel* m_name = nullptr;
    QWidget* m_descriptionBlock = nullptr;
    QLabel* m_descriptionCounter = nullptr;
    ElidedLabel* m_description = nullptr;
    QLabel* m_noNameOrDescription = nullptr;

    SymbolLabel* m_nameValidity = nullptr;
    // Each RowList is given its layout in the constructor. Its sync must not run before that,
    // because it appends new rows to that layout.
    RowList<ElidedLabel> m_nameErrors;
    SymbolLabel* m_descriptionValidity = nullptr;
    RowList<ElidedLabel> m_descriptionErrors;
    RowList<ElidedLabel> m_descriptionWarnings;
    SymbolLabel* m_bodyLength = nullptr;
    QWidget* m_antiPatternBlock = nullptr;
    RowList<QWidget> m_antiPatterns;
    SymbolLabel* m_verdict = nullptr;

    ElidedLabel* m_tools = nullptr;
    QLabel* m_allTools = nullptr;
    SymbolLabel* m_hooks = nullptr;
    // The tiles are stored in construction order, Lines then Tokens, which is the order
    // showReading pairs them with the stats.
    QList<StatItem*> m_stats;
    SymbolLabel* m_bestPractice = nullptr;
    QLabel* m_noFiles = nullptr;
    RowList<SymbolLabel> m_files;
};
