#pragma once

#include "library/skill_library.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class EditorState;
class QMenu;
class ViewFlags;

// What the library pane's rows do: open a rule in the editor, and the row
// actions, each one operation of the window's EditorState after its
// confirmation. A failure prints its line, shows an alert and still rescans,
// since part of it may be done; a success rescans the project trees.
class RuleActions : public QObject {
    Q_OBJECT
public:
    using Rule = SkillLibrary::ProjectRule;
    // The two kinds of row word their failures differently.
    enum class Row { project, library };

    RuleActions(EditorState* state, ViewFlags* flags, QWidget* dialogParent);

    // Choosing a row: asks about unsaved edits, then opens the file even when
    // it is the open one (which reloads it).
    void openProjectRule(const Rule& rule, const Project& project);
    void openLibraryRule(const Rule& rule);

    void toggleEnabled(const Rule& rule, const Project& project);
    // Each asks first in its confirmation.
    void removeFromProject(const Rule& rule, const Project& project);
    void deleteFromLibrary(const Rule& rule, Row row);
    void deleteFromAllProjects(const Rule& rule, Row row);
    // Copies at once, or asks "Replace Existing Rule?" when the project holds it.
    void addToProject(const Rule& rule, const std::optional<Project>& project);
    void copyToProject(const Rule& rule, const Project& project, bool replace);

    // The action items of each kind of row, in their order.
    void fillProjectRowMenu(QMenu* menu, const Rule& rule, const Project& project);
    void fillLibraryRowMenu(QMenu* menu, const Rule& rule, const std::optional<Project>& project);

private:
    void open(const std::optional<QString>& path);
    // A confirmation with a destructive `confirmText` button and "Cancel".
    void confirm(const QString& title, const QString& message, const QString& confirmText,
                 std::function<void()> run);
    // Asks about unsaved edits when the action would take the open file away.
    bool mayTakeOpenFile(bool takesOpenFile);
    void finish(const SkillLibraryResult& error, const QString& prefix);

    EditorState* m_state;
    ViewFlags* m_flags;
    QPointer<QWidget> m_parent;
};
