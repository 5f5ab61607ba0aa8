// The library's file operations: switch a rule on or off, delete it, install a
// personal skill, copy a rule or skill between projects. Every name that ends
// up in a path must be one entry of its kind's folder; anything else fails
// before the disk is touched. Removal never follows a link, copies keep links
// as links, and a copy is built under a temporary name so a failure leaves
// what was there before.
#include "library/skill_library.h"

#include "library/skill_library_support.h"
#include "platform/file_ops.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString skillFileName = QStringLiteral("SKILL.md");
const QString disabledSuffix = QStringLiteral(".disabled");
// How a personal skill's folder path begins (relative to the home folder).
const QString personalPrefix = QStringLiteral("/.claude/skills/");

SkillLibraryError unsafeNameError(const QString& name) {
    return SkillLibraryError::library(
        SkillLibraryError::unsafeName,
        QStringLiteral("'%1' is not a valid name for a skill or rule file").arg(name));
}

SkillLibraryError projectFolderError() {
    return SkillLibraryError::library(SkillLibraryError::unsafeName,
                                      QStringLiteral("The project has no local folder"));
}

// Where one rule of a project lives: `entry` is the rule's file, or a skill's
// folder, directly inside the kind's folder.
struct RuleLocation {
    QString kindFolder;
    QString entry;
    QString enabledFile;
    QString disabledFile;
};

// The one way from a kind folder and a name to a path: a single safe component
// that stays directly inside the folder.
std::optional<QString> entryPath(const QString& kindFolder, const QString& name) {
    const std::optional<QString> path = fileops::childPath(kindFolder, name);
    if (!path || !skilllibrary::isDirectlyInside(*path, kindFolder))
        return std::nullopt;
    return path;
}

std::optional<RuleLocation> locateRule(const QString& root, SkillType type, const QString& filePath,
                                       SkillLibraryError* error) {
    if (root.isEmpty()) {
        *error = projectFolderError();
        return std::nullopt;
    }
    const QString prefix = skillTypeFolder(type) + u'/';
    if (!filePath.startsWith(prefix)) {
        *error = unsafeNameError(filePath);
        return std::nullopt;
    }
    QString name = filePath.mid(prefix.size());
    if (type == SkillType::claudeSkill) {
        const QString suffix = u'/' + skillFileName;
        if (!name.endsWith(suffix)) {
            *error = unsafeNameError(filePath);
            return std::nullopt;
        }
        name.chop(suffix.size());
    }
    RuleLocation location;
    location.kindFolder = root + u'/' + skillTypeFolder(type);
    const std::optional<QString> entry = entryPath(location.kindFolder, name);
    if (!entry) {
        *error = unsafeNameError(name);
        return std::nullopt;
    }
    location.entry = *entry;
    location.enabledFile = type == SkillType::claudeSkill ? *entry + u'/' + skillFileName : *entry;
    location.disabledFile = location.enabledFile + disabledSuffix;
    return location;
}

// The folder of a personal skill from its home-relative folder path.
std::optional<QString> personalSkillPath(const QString& folderPath, QString* folderName) {
    if (!folderPath.startsWith(personalPrefix))
        return std::nullopt;
    const QString name = folderPath.mid(personalPrefix.size());
    const std::optional<QString> path = entryPath(skilllibrary::personalSkillsFolder(), name);
    if (path && folderName)
        *folderName = name;
    return path;
}

SkillLibraryResult fileError(const QString& message) {
    return SkillLibraryError::file(message);
}

// Puts a copy of `source` at folder/name. The copy is made under a temporary
// name beside its place first; only then is `removeReplaced` run and what is
// at the destination removed, so a failed copy leaves the old one in place.
SkillLibraryResult placeCopy(const QString& source, const QString& folder, const QString& name,
                             const std::function<SkillLibraryResult()>& removeReplaced) {
    QString message;
    // A linked source is copied as the link, so only a real folder can hold its own copy.
    if (!fileops::isSymLink(source) && fileops::isSameOrInside(skilllibrary::canonicalPath(folder),
                                                               skilllibrary::canonicalPath(source)))
        return fileError(
            QStringLiteral("Could not copy “%1” into itself.").arg(QFileInfo(source).fileName()));
    if (!QFileInfo::exists(folder) && !fileops::makeFolders(folder, &message))
        return fileError(message);
    const QString temporary = folder + u'/' + skilllibrary::temporaryEntryName();
    if (!fileops::copyPath(source, temporary, &message)) {
        fileops::removePath(temporary, nullptr);
        return fileError(message);
    }
    if (removeReplaced) {
        if (SkillLibraryResult error = removeReplaced()) {
            fileops::removePath(temporary, nullptr);
            return error;
        }
    }
    const QString destination = folder + u'/' + name;
    if ((fileops::existsNoFollow(destination) && !fileops::removePath(destination, &message)) ||
        !fileops::movePath(temporary, destination, &message)) {
        fileops::removePath(temporary, nullptr);
        return fileError(message);
    }
    return std::nullopt;
}

} // namespace

SkillLibraryResult SkillLibrary::toggleRule(ProjectRule rule, const Project& project) {
    SkillLibraryError error;
    const auto location =
        locateRule(skilllibrary::projectRoot(project), rule.type, rule.filePath, &error);
    if (!location)
        return error;
    const QString& from = rule.isEnabled ? location->enabledFile : location->disabledFile;
    const QString& to = rule.isEnabled ? location->disabledFile : location->enabledFile;
    // A file that is already gone is not an error: the recorded state still flips.
    if (fileops::existsNoFollow(from)) {
        QString message;
        if (!fileops::movePath(from, to, &message))
            return fileError(message);
    }

    if (m_projectRules.contains(project.id)) {
        QList<ProjectRule> rules = m_projectRules.value(project.id);
        const auto it = std::find_if(rules.begin(), rules.end(), [&rule](const ProjectRule& other) {
            return other.id == rule.id;
        });
        if (it != rules.end()) {
            it->isEnabled = !it->isEnabled;
            storeProjectRules(project.id, std::move(rules));
        }
    }
    if (rule.type == SkillType::claudeSkill && m_projectSkills.contains(project.id)) {
        QList<InstalledSkill> skills = m_projectSkills.value(project.id);
        const auto it =
            std::find_if(skills.begin(), skills.end(),
                         [&rule](const InstalledSkill& skill) { return skill.name == rule.name; });
        if (it != skills.end()) {
            it->isEnabled = !it->isEnabled;
            storeProjectSkills(project.id, std::move(skills));
        }
    }
    savePersistedState();
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::deleteRule(ProjectRule rule, const Project& project) {
    SkillLibraryError error;
    const auto location =
        locateRule(skilllibrary::projectRoot(project), rule.type, rule.filePath, &error);
    if (!location)
        return error;
    // A skill goes with its whole folder; a linked folder goes as the link.
    const QString target = rule.type == SkillType::claudeSkill
                               ? location->entry
                               : (rule.isEnabled ? location->enabledFile : location->disabledFile);
    if (fileops::existsNoFollow(target)) {
        QString message;
        if (!fileops::removePath(target, &message))
            return fileError(message);
    }

    if (rule.type == SkillType::claudeSkill && m_projectSkills.contains(project.id)) {
        QList<InstalledSkill> skills = m_projectSkills.value(project.id);
        skills.removeIf([&rule](const InstalledSkill& skill) { return skill.name == rule.name; });
        storeProjectSkills(project.id, std::move(skills));
    }
    if (m_projectRules.contains(project.id)) {
        QList<ProjectRule> rules = m_projectRules.value(project.id);
        rules.removeIf([&rule](const ProjectRule& other) { return other.id == rule.id; });
        storeProjectRules(project.id, std::move(rules));
    }
    savePersistedState();
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::installSkill(LibrarySkill skill, const Project& project) {
    return installSkillFolder(skill, project, std::nullopt);
}

SkillLibraryResult SkillLibrary::installSkillFolder(const LibrarySkill& skill,
                                                    const Project& project,
                                                    std::optional<ProjectRule> replacing) {
    QString sourceFolderName;
    const std::optional<QString> source = personalSkillPath(skill.folderPath, &sourceFolderName);
    if (!source)
        return unsafeNameError(skill.folderPath);
    const QString root = skilllibrary::projectRoot(project);
    if (root.isEmpty())
        return projectFolderError();
    // A frontmatter name that is no file name gives way to the skill's own folder name.
    const QString folderName = fileops::isSafeComponent(skill.name) ? skill.name : sourceFolderName;
    const QString skillsFolder = root + u'/' + skillTypeFolder(SkillType::claudeSkill);
    if (!entryPath(skillsFolder, folderName))
        return unsafeNameError(folderName);
    if (skilllibrary::holdsPersonalLibrary(root))
        return std::nullopt;

    std::function<SkillLibraryResult()> removeReplaced;
    if (replacing)
        removeReplaced = [this, &replacing, &project] { return deleteRule(*replacing, project); };
    if (SkillLibraryResult error = placeCopy(*source, skillsFolder, folderName, removeReplaced))
        return error;

    QList<InstalledSkill> skills = m_projectSkills.value(project.id);
    skills.append(InstalledSkill{QUuid::createUuid(), skill.id, skill.name,
                                 skillTypeFolder(SkillType::claudeSkill) + u'/' + folderName, true,
                                 QDateTime::currentDateTime()});
    storeProjectSkills(project.id, std::move(skills));
    savePersistedState();
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::deleteFromLibrary(LibrarySkill skill) {
    const std::optional<QString> path = personalSkillPath(skill.folderPath, nullptr);
    if (!path)
        return unsafeNameError(skill.folderPath);
    if (fileops::existsNoFollow(*path)) {
        QString message;
        if (!fileops::removePath(*path, &message))
            return fileError(message);
    }
    QList<LibrarySkill> skills = m_personalSkills;
    skills.removeIf([&skill](const LibrarySkill& other) { return other.id == skill.id; });
    setPersonalSkills(skills);
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::deleteRuleFromAllProjects(ProjectRule rule) {
    const QList<Project> projects = m_allProjects;
    for (const Project& project : projects) {
        const auto it = m_projectRules.constFind(project.id);
        if (it == m_projectRules.constEnd())
            continue;
        const auto match =
            std::find_if(it->cbegin(), it->cend(), [&rule](const ProjectRule& other) {
                return other.name == rule.name && other.type == rule.type;
            });
        if (match == it->cend())
            continue;
        const ProjectRule found = *match;
        if (SkillLibraryResult error = deleteRule(found, project))
            return error;
    }
    if (rule.type == SkillType::claudeSkill)
        return deleteRuleFromLibrary(rule);
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::deleteRuleFromLibrary(ProjectRule rule) {
    if (rule.type != SkillType::claudeSkill)
        return std::nullopt;
    for (const LibrarySkill& skill : m_personalSkills) {
        if (skill.name == rule.name)
            return deleteFromLibrary(skill);
    }
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::copyRuleToProject(ProjectRule rule, const Project& project,
                                                   bool replace) {
    if (!replace && projectHasRule(rule, project)) {
        return SkillLibraryError::library(
            SkillLibraryError::ruleExists,
            QStringLiteral("Rule '%1' already exists in this project").arg(baseName(rule)));
    }
    // The project's own copy is removed only once a new one is ready beside it.
    std::optional<ProjectRule> replacing;
    if (replace) {
        const QString base = baseName(rule);
        for (const ProjectRule& other : m_projectRules.value(project.id)) {
            if (other.type == rule.type && baseName(other) == base) {
                replacing = other;
                break;
            }
        }
    }

    SkillLibraryResult error;
    const LibrarySkill* personal = nullptr;
    if (rule.type == SkillType::claudeSkill && rule.filePath.startsWith(personalPrefix)) {
        for (const LibrarySkill& skill : m_personalSkills) {
            if (skill.name == rule.name) {
                personal = &skill;
                break;
            }
        }
    }
    if (personal)
        error = installSkillFolder(LibrarySkill(*personal), project, replacing);
    else
        error = copyProjectRule(rule, project, replacing);
    if (error)
        return error;
    scanProjectRules(project);
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::copyProjectRule(const ProjectRule& rule, const Project& project,
                                                 std::optional<ProjectRule> replacing) {
    const bool isSkill = rule.type == SkillType::claudeSkill;
    // Found before anything is removed, and never the target itself.
    const std::optional<Source> source = sourceProject(rule, project.id);
    if (!source) {
        return SkillLibraryError::library(
            SkillLibraryError::sourceNotFound,
            QStringLiteral("Could not find source for %1 '%2'")
                .arg(isSkill ? QStringLiteral("skill") : QStringLiteral("rule"), baseName(rule)));
    }
    SkillLibraryError locateError;
    const auto from = locateRule(skilllibrary::projectRoot(source->project), source->rule.type,
                                 source->rule.filePath, &locateError);
    if (!from)
        return locateError;
    const QString root = skilllibrary::projectRoot(project);
    if (root.isEmpty())
        return projectFolderError();

    QString sourcePath;
    QString name;
    if (isSkill) {
        // The whole folder, so a disabled skill stays disabled.
        sourcePath = from->entry;
        name = fileops::isSafeComponent(rule.name) ? rule.name : QFileInfo(from->entry).fileName();
    } else {
        // The file as it is on disk: a disabled rule is copied as its ".disabled" file.
        const bool useEnabled = source->rule.isEnabled
                                    ? fileops::existsNoFollow(from->enabledFile) ||
                                          !fileops::existsNoFollow(from->disabledFile)
                                    : !fileops::existsNoFollow(from->disabledFile) &&
                                          fileops::existsNoFollow(from->enabledFile);
        sourcePath = useEnabled ? from->enabledFile : from->disabledFile;
        name = QFileInfo(sourcePath).fileName();
    }
    const QString kindFolder = root + u'/' + skillTypeFolder(rule.type);
    if (!entryPath(kindFolder, name))
        return unsafeNameError(name);

    std::function<SkillLibraryResult()> removeReplaced;
    if (replacing)
        removeReplaced = [this, &replacing, &project] { return deleteRule(*replacing, project); };
    return placeCopy(sourcePath, kindFolder, name, removeReplaced);
}
