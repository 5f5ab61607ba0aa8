// The scans that fill the library from disk: the personal library, one
// project's installed skills and one project's rules of every kind. None of
// them fails: what cannot be listed or read is left out.
#include "library/skill_library.h"

#include "library/skill_library_support.h"
#include "model/frontmatter.h"
#include "platform/file_names.h"
#include "platform/file_reads.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using skilllibrary::disabledSuffix;
using skilllibrary::skillFileName;

// A rule kind other than skills: which file names belong to it.
bool isRuleCandidate(SkillType type, const QString& fileName) {
    const QString ending = skillTypeEnding(type);
    return fileName.endsWith(ending) || fileName.endsWith(ending + disabledSuffix);
}

// One skill folder's skill file as read from disk.
struct SkillFolderFile {
    QString entry;
    QString file;
    bool isEnabled = true;
    QString text;
};

// The skill file of each listed entry that is a folder. With `acceptDisabled`
// a folder holding only the disabled copy counts, as a disabled skill.
// Entries that are not folders, or whose file is missing or unreadable, are
// left out.
QList<SkillFolderFile> readSkillFolders(const QString& folder, const QStringList& entries,
                                        bool acceptDisabled) {
    QList<SkillFolderFile> found;
    for (const QString& entry : entries) {
        const QString skillFolder = folder + u'/' + entry;
        if (!QFileInfo(skillFolder).isDir())
            continue;
        const QString enabledFile = skillFolder + u'/' + skillFileName;
        const bool isEnabled = QFileInfo::exists(enabledFile);
        if (!isEnabled && !acceptDisabled)
            continue;
        const QString file = isEnabled ? enabledFile : enabledFile + disabledSuffix;
        if (!isEnabled && !QFileInfo::exists(file))
            continue;
        std::optional<QString> text = fileops::readTextFile(file, nullptr);
        if (!text)
            continue;
        found.append(SkillFolderFile{entry, file, isEnabled, std::move(*text)});
    }
    return found;
}

// The visible entries of the project's folder for `type`, and that folder's
// path; nothing when the project has no folder or that one is missing or
// cannot be listed.
std::optional<QStringList> projectFolderEntries(const Project& project, SkillType type,
                                                QString* folder) {
    const QString root = skilllibrary::projectRoot(project);
    if (root.isEmpty())
        return std::nullopt;
    *folder = root + u'/' + skillTypeFolder(type);
    if (!QFileInfo::exists(*folder))
        return std::nullopt;
    return skilllibrary::listVisibleEntries(*folder);
}

} // namespace

void SkillLibrary::loadPersonalSkills() {
    setIsLoading(true);
    const QString folder = skilllibrary::personalSkillsFolder();
    if (!QFileInfo::exists(folder)) {
        // Nothing to list, and nothing to make: a scan leaves the user's home
        // as it is, and a new skill makes the folder it goes into. The list
        // must not keep skills that are gone.
        setPersonalSkills({});
        setIsLoading(false);
        return;
    }
    const std::optional<QStringList> entries = skilllibrary::listVisibleEntries(folder);
    if (!entries) {
        setIsLoading(false);
        return;
    }

    const QString home = skilllibrary::homeFolder();
    QList<LibrarySkill> skills;
    for (const SkillFolderFile& found : readSkillFolders(folder, *entries, false)) {
        const std::optional<Frontmatter> frontmatter = parseFrontmatter(found.text).frontmatter;
        // Only the leading home prefix goes: a later occurrence is part of the name.
        QString folderPath = folder + u'/' + found.entry;
        if (home != u"/" && folderPath.startsWith(home))
            folderPath.remove(0, home.size());
        skills.append(LibrarySkill{
            QUuid::createUuid(),
            frontmatterText(frontmatter, QStringLiteral("name")).value_or(found.entry), folderPath,
            frontmatterText(frontmatter, QStringLiteral("description")).value_or(QString()),
            skilllibrary::modificationDate(found.file)});
    }
    skilllibrary::sortByName(skills);
    setPersonalSkills(skills);
    setIsLoading(false);
}

void SkillLibrary::loadProjectSkills(const Project& project) {
    QString folder;
    const std::optional<QStringList> entries =
        projectFolderEntries(project, SkillType::claudeSkill, &folder);
    m_rescannedProjects.insert(project.id);
    if (!entries) {
        storeProjectSkills(project.id, {});
        return;
    }

    QList<InstalledSkill> skills;
    for (const SkillFolderFile& found : readSkillFolders(folder, *entries, true)) {
        const QString name =
            frontmatterText(parseFrontmatter(found.text).frontmatter, QStringLiteral("name"))
                .value_or(found.entry);
        QUuid sourceSkillId = QUuid::createUuid();
        for (const LibrarySkill& personal : m_personalSkills) {
            if (personal.name == name) {
                sourceSkillId = personal.id;
                break;
            }
        }
        skills.append(InstalledSkill{QUuid::createUuid(), sourceSkillId, name,
                                     skillTypeFolder(SkillType::claudeSkill) + u'/' + found.entry,
                                     found.isEnabled, QDateTime::currentDateTime()});
    }
    skilllibrary::sortByName(skills);
    storeProjectSkills(project.id, std::move(skills));
    savePersistedState();
}

void SkillLibrary::scanProjectRules(const Project& project) {
    QList<ProjectRule> rules = scanClaudeSkills(project);
    rules.append(scanCursorRules(project));
    rules.append(scanWindsurfRules(project));
    rules.append(scanWindsurfWorkflows(project));
    rules.append(scanCopilotInstructions(project));
    skilllibrary::sortByName(rules);
    storeProjectRules(project.id, std::move(rules));
}

void SkillLibrary::fileSaved(const QString& path) {
    const QString file = QDir::cleanPath(path);
    const QList<Project> projects = m_allProjects;
    for (const Project& project : projects) {
        const QString root = skilllibrary::projectRoot(project);
        if (root.isEmpty())
            continue;
        const auto& types = allSkillTypes();
        if (std::any_of(types.begin(), types.end(), [&](SkillType type) {
                return fileops::isSameOrInside(file, root + u'/' + skillTypeFolder(type));
            }))
            scanProjectRules(project);
    }
    if (fileops::isSameOrInside(file, skilllibrary::personalSkillsFolder()))
        loadPersonalSkills();
}

QList<SkillLibrary::ProjectRule> SkillLibrary::scanClaudeSkills(const Project& project) const {
    QList<ProjectRule> rules;
    QString folder;
    const std::optional<QStringList> entries =
        projectFolderEntries(project, SkillType::claudeSkill, &folder);
    if (!entries)
        return rules;
    const QString relativeFolder = skillTypeFolder(SkillType::claudeSkill);
    for (const SkillFolderFile& found : readSkillFolders(folder, *entries, true)) {
        const std::optional<Frontmatter> frontmatter = parseFrontmatter(found.text).frontmatter;
        rules.append(ProjectRule{
            QUuid::createUuid(),
            frontmatterText(frontmatter, QStringLiteral("name")).value_or(found.entry),
            SkillType::claudeSkill, relativeFolder + u'/' + found.entry + u'/' + skillFileName,
            frontmatterText(frontmatter, QStringLiteral("description")),
            skilllibrary::modificationDate(found.file), found.isEnabled});
    }
    return rules;
}

QList<SkillLibrary::ProjectRule> SkillLibrary::scanRuleFiles(const Project& project,
                                                             SkillType type) const {
    QList<ProjectRule> rules;
    QString folder;
    const std::optional<QStringList> entries = projectFolderEntries(project, type, &folder);
    if (!entries)
        return rules;
    const QString relativeFolder = skillTypeFolder(type);
    const QString disabledEnding = skillTypeEnding(type) + disabledSuffix;
    for (const QString& entry : *entries) {
        if (!isRuleCandidate(type, entry))
            continue;
        const bool isDisabled = entry.endsWith(disabledEnding);
        const QString file = folder + u'/' + entry;
        // A folder named like a rule fails the read and is left out.
        const std::optional<QString> text = fileops::readTextFile(file, nullptr);
        if (!text)
            continue;
        const QString name = isDisabled ? entry.chopped(disabledSuffix.size()) : entry;
        rules.append(ProjectRule{
            QUuid::createUuid(), name, type, relativeFolder + u'/' + name,
            frontmatterText(parseFrontmatter(*text).frontmatter, QStringLiteral("description")),
            skilllibrary::modificationDate(file), !isDisabled});
    }
    return rules;
}

QList<SkillLibrary::ProjectRule> SkillLibrary::scanCursorRules(const Project& project) const {
    return scanRuleFiles(project, SkillType::cursorRule);
}

QList<SkillLibrary::ProjectRule> SkillLibrary::scanWindsurfRules(const Project& project) const {
    return scanRuleFiles(project, SkillType::windsurfRule);
}

QList<SkillLibrary::ProjectRule> SkillLibrary::scanWindsurfWorkflows(const Project& project) const {
    return scanRuleFiles(project, SkillType::windsurfWorkflow);
}

QList<SkillLibrary::ProjectRule>
SkillLibrary::scanCopilotInstructions(const Project& project) const {
    return scanRuleFiles(project, SkillType::copilotInstruction);
}
