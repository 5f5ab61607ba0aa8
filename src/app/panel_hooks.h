#pragma once

#include <QDialog>
#include <QWidget>

#include <functional>

class EditorState;
class ViewFlags;

// The panels and sheets of the main window that are built elsewhere: the
// inspector, the skill library pane, the floating snippets panel and the two
// creation wizards. The main window is given these factories when it is built;
// an empty one leaves its place empty and disables the commands that would
// open it.
struct PanelFactories {
    using ViewFactory =
        std::function<QWidget*(EditorState* state, ViewFlags* flags, QWidget* parent)>;
    using SheetFactory =
        std::function<QDialog*(EditorState* state, ViewFlags* flags, QWidget* parent)>;

    ViewFactory inspector;
    ViewFactory skillLibrary;
    ViewFactory snippets;
    SheetFactory newMDFileWizard;
    SheetFactory newSkillWizard;
};

// The application's own panels and sheets.
PanelFactories appPanelFactories();
