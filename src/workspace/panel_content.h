#pragma once

#include "platform/named_color.h"
#include "snippets/catalogue_item_model.h"
#include "snippets/panel_type.h"

#include <QList>
#include <QString>

#include <functional>

class EditorState;

// Everything that sets one assistant's snippets panel apart from another's:
// header, categories, the snippets with what each inserts, and the strip of
// sections or templates. The panel widget is one design filled from these.
struct PanelContent {
    using Action = std::function<void(EditorState& state)>;

    struct Category {
        QString title;  // the enumeration's raw value
        QString symbol; // empty: the pill shows its title alone
    };
    struct Snippet {
        QString id;
        int category = 0; // index into `categories`
        CatalogueRowModel row;
        Action insert;
    };
    struct Chip {
        QString id;
        CatalogueChipModel chip;
        Action apply;
    };

    // The design of the pills, rows and chips: Claude Code's and the skills'
    // own, or the one the other assistants share in `accent`, whose chips
    // stand for sections or for whole templates.
    enum class Look { claude, skill, assistantSections, assistantTemplates };

    PanelType type = PanelType::claude;
    Look look = Look::claude;
    QString headerSymbol;
    NamedColor headerColor = NamedColor::secondary;
    NamedColor accent = NamedColor::accent;
    QString title;
    QString placeholder;
    QList<Category> categories;
    int initialCategory = 0;
    // The index of a category that lists every snippet ("All"), or -1.
    int allCategory = -1;
    QList<Snippet> snippets;
    bool showsEmptyMessage = true;
    QString stripCaption;
    QList<Chip> chips;

    // Indexes into `snippets` of the rows listed for a category and search
    // text, in catalogue order: the search narrows the category, never more.
    QList<int> filtered(int category, const QString& searchText) const;
};

PanelContent claudeSnippetsPanelContent();
PanelContent skillSnippetsPanelContent();
PanelContent codexSnippetsPanelContent();
PanelContent geminiSnippetsPanelContent();
PanelContent cursorSnippetsPanelContent();
PanelContent copilotSnippetsPanelContent();
PanelContent windsurfSnippetsPanelContent();
PanelContent aiderSnippetsPanelContent();

PanelContent panelContent(PanelType type);
