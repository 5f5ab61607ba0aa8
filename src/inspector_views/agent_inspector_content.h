/*
 * Declares the agent inspector. The constructor builds the cards, and reader() turns a file's text
 * into a private Reading and returns a closure that calls showReading with it. The getters hand
 * out each label, badge and tool row as the last showReading left them, and every pointer is
 * filled in by the constructor.
 */
#pragma once

#include "inspector_views/inspector_content.h"
#include "inspector_views/row_list.h"

class Badge;
class ElidedLabel;
class QLabel;
class SymbolLabel;

// The inspector of an agent definition: its name and description, model,
// tools and permission mode, the last two coloured and explained.
class AgentInspectorContent : public InspectorContent {
    Q_OBJECT
public:
    explicit AgentInspectorContent(QWidget* parent = nullptr);

    Reader reader() override;

    QLabel* noFrontmatter() const { return m_noFrontmatter; }
    ElidedLabel* name() const { return m_name; }
    ElidedLabel* description() const { return m_description; }
    QLabel* noNameOrDescription() const { return m_noNameOrDescription; }
    QLabel* inheritModel() const { return m_inherit; }
    Badge* model() const { return m_model; }
    QLabel* allTools() const { return m_allTools; }
    ElidedLabel* toolsText() const { return m_toolsText; }
    const QList<SymbolLabel*>& toolRows() const { return m_toolRows.rows(); }
    QLabel* defaultMode() const { return m_defaultMode; }
    Badge* mode() const { return m_mode; }
    QLabel* modeDescription() const { return m_modeDescription; }

private:
    struct Reading;
    void showReading(const Reading& reading);

    QLabel* m_noFrontmatter = nullptr;
    QWidget* m_nameBlock = nullptr;
    ElidedLabel* m_name = nullptr;
    QWidget* m_descriptionBlock = nullptr;
    ElidedLabel* m_description = nullptr;
    QLabel* m_noNameOrDescription = nullptr;
    QLabel* m_inherit = nullptr;
    Badge* m_model = nullptr;
    QLabel* m_allTools = nullptr;
    ElidedLabel* m_toolsText = nullptr;
    // showReading syncs this list, which creates a SymbolLabel per tool with the given factory,
    // places it in the Tools card's layout and sets its tool name.
    RowList<SymbolLabel> m_toolRows;
    QLabel* m_defaultMode = nullptr;
    QWidget* m_modeBlock = nullptr;
    Badge* m_mode = nullptr;
    QLabel* m_modeDescription = nullptr;
};
