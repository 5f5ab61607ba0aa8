/*
 * Runs the skill library's rule actions for the editor and keeps the open document in line with
 * the files those actions move or delete. Before each action, pathsTakenBy lists the files or
 * folders it may take. After the library call, followTakenPaths checks whether the selected file
 * lay within them and then closes it if it is gone or reopens it when asked. toggleRule instead
 * points the selection at the rule's other file, so the buffer and its edits survive. Paths are
 * gathered before the library call because afterwards the rule may no longer resolve to them.
 */
#include "workspace/editor_state.h"

#include "library/skill_library.h"
#include "platform/file_names.h"

#include <QDir>

#include <algorithm>

// --- library rule actions ------------------------------------------------------

QStringList EditorState::pathsTakenBy(RuleAction action, const SkillLibrary::ProjectRule& rule,
                                      const std::optional<Project>& project) const {
    // An empty list means nothing the editor could have open is taken; isOpenFileWithin is then
    // false and the follow-up does nothing.
    QStringList paths;
    switch (action) {
    case RuleAction::removeFromProject:
        if (project) {
            if (auto path = m_skillLibrary->ruleDeletionPath(rule, *project))
                paths.append(*path);
        }
        break;
    case RuleAction::deleteFromLibrary:
        // Only the personal copy's folder is listed, and a folder matches any open file beneath
        // it; with no personal copy nothing is taken.
        if (auto skill = m_skillLibrary->personalCopy(rule)) {
            if (auto folder = SkillLibrary::personalSkillFolder(*skill))
                paths.append(*folder);
        }
        break;
    case RuleAction::deleteFromAllProjects:
        for (const SkillLibrary::RuleCopy& copy : m_skillLibrary->copiesToDeleteEverywhere(rule)) {
            if (!copy.path.isEmpty())
                paths.append(copy.path);
        }
        break;
    case RuleAction::replace:
        // The project's own copy of the rule, under either of its names.
        if (project) {
            const QString base = SkillLibrary::baseName(rule);
            for (const auto& other : m_skillLibrary->projectRules().value(project->id)) {
                if (other.type != rule.type || SkillLibrary::baseName(other) != base)
                    continue;
                if (auto located = m_skillLibrary->rulePaths(other, *project))
                    paths << located->entry << located->disabledFile;
                // Only the first rule matching both type and base name is used, so at most two
                // paths are listed.
                break;
            }
        }
        break;
    }
    return paths;
}

bool EditorState::isOpenFileWithin(const QStringList& paths) const {
    if (!m_selectedFile)
        return false;
    // Both sides are cleaned so redundant separators or dot segments cannot defeat the
    // same-or-inside test.
    const QString open = QDir::cleanPath(m_selectedFile->path());
    return std::any_of(paths.cbegin(), paths.cend(), [&open](const QString& path) {
        return fileops::isSameOrInside(open, QDir::cleanPath(path));
    });
}

bool EditorState::ruleActionTakesOpenFile(RuleAction action, const SkillLibrary::ProjectRule& rule,
                                          const std::optional<Project>& project) const {
    return isOpenFileWithin(pathsTakenBy(action, rule, project));
}

void EditorState::followTakenPaths(const QStringList& paths, bool reload) {
    if (!isOpenFileWithin(paths))
        return;
    // Taken by value, so the calls below read a fixed item whatever they do to m_selectedFile.
    const FileItem open = *m_selectedFile;
    // A removed file closes the document whatever reload asks; reload only matters when the file
    // is still there.
    if (!fileops::existsNoFollow(open.path())) {
        closeDocument();
        return;
    }
    if (reload)
        openFile(open);
}

SkillLibraryResult EditorState::toggleRule(const SkillLibrary::ProjectRule& rule,
                                           const Project& project) {
    // Resolved before the toggle, while the rule still sits under its current name.
    const auto paths = m_skillLibrary->rulePaths(rule, project);
    SkillLibraryResult error = m_skillLibrary->toggleRule(rule, project);
    if (error || !paths || !m_selectedFile)
        return error;
    // For an enabled rule the file moves from enabledFile to disabledFile, so the editor must be
    // open on enabledFile for the selection to follow; a disabled rule goes the other way.
    const QString from = rule.isEnabled ? paths->enabledFile : paths->disabledFile;
    const QString to = rule.isEnabled ? paths->disabledFile : paths->enabledFile;
    // The selection moves only if the open file is the one that moved and the new name now exists.
    if (QDir::cleanPath(m_selectedFile->path()) != QDir::cleanPath(from) ||
        !fileops::existsNoFollow(to))
        return error;
    // The buffer and its unsaved edits stay; a later save goes to the new name,
    // so the old one is never written back.
    setSelectedFile(FileItem::make(to));
    // The new name may be a kind form mode does not support, so form state is dropped in that
    // case.
    if (!canUseFormMode())
        resetFormState();
    return error;
}

SkillLibraryResult EditorState::deleteRule(const SkillLibrary::ProjectRule& rule,
                                           const Project& project) {
    // Collected before the delete while the rule still resolves; reload is false because the taken
    // files are expected to be gone.
    const QStringList paths = pathsTakenBy(RuleAction::removeFromProject, rule, project);
    SkillLibraryResult error = m_skillLibrary->deleteRule(rule, project);
    followTakenPaths(paths, false);
    return error;
}

SkillLibraryResult EditorState::deleteRuleFromLibrary(const SkillLibrary::ProjectRule& rule) {
    const QStringList paths = pathsTakenBy(RuleAction::deleteFromLibrary, rule, std::nullopt);
    SkillLibraryResult error = m_skillLibrary->deleteRuleFromLibrary(rule);
    followTakenPaths(paths, false);
    return error;
}

SkillLibraryResult EditorState::deleteRuleFromAllProjects(const SkillLibrary::ProjectRule& rule) {
    const QStringList paths = pathsTakenBy(RuleAction::deleteFromAllProjects, rule, std::nullopt);
    // A delete that stops part-way has still removed what came before.
    SkillLibraryResult error = m_skillLibrary->deleteRuleFromAllProjects(rule);
    followTakenPaths(paths, false);
    return error;
}

SkillLibraryResult EditorState::copyRuleToProject(const SkillLibrary::ProjectRule& rule,
                                                  const Project& project, bool replace) {
    // Without replace nothing already present is taken, so the empty list makes the follow-up a
    // no-op.
    const QStringList paths =
        replace ? pathsTakenBy(RuleAction::replace, rule, project) : QStringList();
    SkillLibraryResult error = m_skillLibrary->copyRuleToProject(rule, project, replace);
    // A failed replacement leaves the old copy, and the buffer with it.
    followTakenPaths(paths, !error || error->leftFilesBehind());
    return error;
}
