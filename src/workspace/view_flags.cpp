/*
 * Setters for one window's view flags, each handing its field, the new value and its change signal
 * to assign, which stores and emits only when the value differs.
 */
#include "workspace/view_flags.h"

ViewFlags::ViewFlags(QObject* parent)
    : QObject(parent) {}

void ViewFlags::setShowInspector(bool value) {
    assign(m_showInspector, value, &ViewFlags::showInspectorChanged);
}

void ViewFlags::setShowSnippets(bool value) {
    assign(m_showSnippets, value, &ViewFlags::showSnippetsChanged);
}

void ViewFlags::setShowSkillLibrary(bool value) {
    assign(m_showSkillLibrary, value, &ViewFlags::showSkillLibraryChanged);
}

void ViewFlags::setShowNewMDFileWizard(bool value) {
    assign(m_showNewMDFileWizard, value, &ViewFlags::showNewMDFileWizardChanged);
}

void ViewFlags::setShowNewSkillWizard(bool value) {
    assign(m_showNewSkillWizard, value, &ViewFlags::showNewSkillWizardChanged);
}

// The optional compares with ==, so going from no folder to one, or to a different URL, emits,
// while setting the same URL again does not.
void ViewFlags::setWizardTargetFolder(const std::optional<QUrl>& folder) {
    assign(m_wizardTargetFolder, folder, &ViewFlags::wizardTargetFolderChanged);
}
