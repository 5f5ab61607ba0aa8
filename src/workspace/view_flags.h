#pragma once

#include <QObject>
#include <QUrl>

#include <optional>

// What one main window shows besides the document: the inspector, the
// snippets panel, the skill library pane and the two creation sheets, and the
// folder a sidebar "Create ..." entry was chosen on, which the sheets and the
// library pane take as their place. Owned by the window and handed to the
// views it builds. Every setter compares first and emits its `...Changed`
// signal only on a real change. Main thread only.
class ViewFlags : public QObject {
    Q_OBJECT
public:
    explicit ViewFlags(QObject* parent = nullptr);

    bool showInspector() const { return m_showInspector; }
    bool showSnippets() const { return m_showSnippets; }
    bool showSkillLibrary() const { return m_showSkillLibrary; }
    bool showNewMDFileWizard() const { return m_showNewMDFileWizard; }
    bool showNewSkillWizard() const { return m_showNewSkillWizard; }
    const std::optional<QUrl>& wizardTargetFolder() const { return m_wizardTargetFolder; }

    void setShowInspector(bool value);
    void setShowSnippets(bool value);
    void setShowSkillLibrary(bool value);
    void setShowNewMDFileWizard(bool value);
    void setShowNewSkillWizard(bool value);
    void setWizardTargetFolder(const std::optional<QUrl>& folder);

signals:
    void showInspectorChanged();
    void showSnippetsChanged();
    void showSkillLibraryChanged();
    void showNewMDFileWizardChanged();
    void showNewSkillWizardChanged();
    void wizardTargetFolderChanged();

private:
    template <typename T> void assign(T& field, const T& value, void (ViewFlags::*changed)()) {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    }

    bool m_showInspector = false;
    bool m_showSnippets = false;
    bool m_showSkillLibrary = true;
    bool m_showNewMDFileWizard = false;
    bool m_showNewSkillWizard = false;
    std::optional<QUrl> m_wizardTargetFolder;
};
