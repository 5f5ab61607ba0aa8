/*
 * Declares the slash-command inspector, whose reader() parses a command file and whose private
 * showReading applies the parsed Reading to widgets the constructor builds. The constructor
 * creates every widget, so each getter returns a non-null pointer once construction ends. The
 * getters let callers see exactly what is shown, including widgets that are currently hidden.
 */
#pragma once

#include "inspector_views/inspector_content.h"

class Badge;
class ElidedLabel;
class QLabel;
class SymbolLabel;

// The inspector of a slash command: its description, allowed tools and model
// from the frontmatter, and whether it takes "$ARGUMENTS".
class SlashCommandInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit SlashCommandInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    QLabel* noFrontmatter() const { return m_noFrontmatter; }
    ElidedLabel* description() const { return m_description; }
    ElidedLabel* allowedTools() const { return m_tools; }
    Badge* model() const { return m_model; }
    QLabel* noRelevantFrontmatter() const { return m_noRelevant; }
    SymbolLabel* usesArguments() const { return m_usesArguments; }
    QLabel* argumentsNote() const { return m_argumentsNote; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    QLabel* m_noFrontmatter = nullptr;
    QWidget* m_descriptionBlock = nullptr;
    ElidedLabel* m_description = nullptr;
    QWidget* m_toolsBlock = nullptr;
    ElidedLabel* m_tools = nullptr;
    QWidget* m_modelRow = nullptr;
    Badge* m_model = nullptr;
    QLabel* m_noRelevant = nullptr;
    SymbolLabel* m_usesArguments = nullptr;
    QLabel* m_argumentsNote = nullptr;
};
