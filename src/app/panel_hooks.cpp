#include "app/panel_hooks.h"

#include "inspector_views/inspector_view.h"
#include "library_browser/skill_library_view.h"
#include "snippets_views/snippets_panel.h"
#include "wizards_views/new_md_file_wizard_sheet.h"
#include "wizards_views/new_skill_wizard_sheet.h"

// The one place where the views of the other panels are plugged in. While a
// factory is empty the window shows no such panel, and "New File", "New .md
// file...", "New skill..." and the sidebar's "Create ..." entries stay disabled.
PanelFactories appPanelFactories() {
    PanelFactories factories;
    factories.inspector = [](EditorState* state, ViewFlags*, QWidget* parent) -> QWidget* {
        return new InspectorView(state, parent);
    };
    factories.skillLibrary = [](EditorState* state, ViewFlags* flags, QWidget* parent) -> QWidget* {
        return new SkillLibraryView(state, flags, parent);
    };
    factories.snippets = [](EditorState* state, ViewFlags* flags, QWidget* parent) -> QWidget* {
        return new SnippetsPanel(state, flags, parent);
    };
    factories.newMDFileWizard = [](EditorState* state, ViewFlags* flags,
                                   QWidget* parent) -> QDialog* {
        return new NewMDFileWizardSheet(state, flags, parent);
    };
    factories.newSkillWizard = [](EditorState* state, ViewFlags* flags,
                                  QWidget* parent) -> QDialog* {
        return new NewSkillWizardSheet(state, flags, parent);
    };
    return factories;
}
