// The library's file operations: switch a rule on or off, delete it, install a
// personal skill, copy a rule or skill between projects. Every name that ends
// up in a path must be one entry of its kind's folder; anything else fails
// before the disk is touched. Removal never follows a link and takes a skill's
// folder whole or not at all, copies keep links as links, and a copy is built
// under a temporary name so a failure leaves what was there before.
#include "library/skill_library.h"

#include "library/skill_library_support.h"
#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>

namespace {

using skilllibrary::disabledSuffix;
using skilllibrary::personalFolderPrefix;
using skilllibrary::skillFileName;

SkillLibraryError unsafeNameError(const QString& name) {
    return SkillLibraryError::library(
        SkillLibraryError::unsafeName,
        QStringLiteral("'%1' is not a valid name for a skill or rule file")
            .arg(textutil::shownName(name)));
}

// Why a name cannot become a new entry of a kind folder (the one check the
// new-skill sheet makes of a name), or nothing when it can. A copy, an
// install and a switch on or off all make an entry of that name, and a name
// that reads as another would pass its disguise on to the new one.
std::optional<QString> entryNameProblem(const QString& name, const QString& entry) {
    const skilllibrary::EntryNameCheck check = skilllibrary::checkEntryName(name);
    if (check.empty)
        return QStringLiteral("it is empty");
    if (check.lineBreakOrControl)
        return QStringLiteral("it holds a line break or a control character");
    if (check.invisible)
        return QStringLiteral("it holds an invisible character that makes it read as another name");
    if (check.separator || check.dotName)
        return QStringLiteral("it is not a single %1 name").arg(entry);
    if (check.hidden)
        return QStringLiteral("it would be a hidden %1").arg(entry);
    return std::nullopt;
}

// A skill's name becomes its folder's name when it is installed or copied.
SkillLibraryResult skillFolderNameError(const QString& name) {
    const std::optional<QString> why = entryNameProblem(name, QStringLiteral("folder"));
    if (!why)
        return std::nullopt;
    return SkillLibraryError::library(
        SkillLibraryError::unsafeName,
        QStringLiteral("The skill name '%1' cannot be used as a folder name: %2. Change the name "
                       "in its SKILL.md.")
            .arg(textutil::shownName(name), *why));
}

// A rule, workflow or instruction file is copied or renamed under its own name.
SkillLibraryResult ruleFileNameError(const QString& name, const QString& action) {
    const std::optional<QString> why = entryNameProblem(name, QStringLiteral("file"));
    if (!why)
        return std::nullopt;
    return SkillLibraryError::library(
        SkillLibraryError::unsafeName,
        QStringLiteral("The file '%1' cannot be %2: %3. Rename the file.")
            .arg(textutil::shownName(name), action, *why));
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
std::optional<QString> personalSkillPath(const QString& folderPath) {
    if (!folderPath.startsWith(personalFolderPrefix))
        return std::nullopt;
    return entryPath(skilllibrary::personalSkillsFolder(),
                     folderPath.mid(personalFolderPrefix.size()));
}

SkillLibraryResult fileError(const QString& message) {
    return SkillLibraryError::file(message);
}

// A removal that went through: what it could not remove, if anything.
SkillLibraryResult leftBehind(const QString& note) {
    if (note.isEmpty())
        return std::nullopt;
    return SkillLibraryError::leftBehind(note);
}

// The entry a rule has on disk now: a skill's folder, or a rule's file under
// its current name.
QString currentEntry(const RuleLocation& location, const SkillLibrary::ProjectRule& rule) {
    if (rule.type == SkillType::claudeSkill)
        return location.entry;
    return rule.isEnabled ? location.enabledFile : location.disabledFile;
}

// Puts a copy of `source` at folder/name in the place of what is there and of
// `retired` (the copy of the rule it replaces, when that has another name). The
// copy is built beside its place under a temporary name and swapped in, so a
// failure at any step leaves the old copy whole. Once it is in, the result
// says only what of the old copy could not be removed.
SkillLibraryResult placeCopy(const QString& source, const QString& folder, const QString& name,
                             const QStringList& retired) {
    QString message;
    // A linked source is copied as what it points to, so check where that is.
    if (fileops::isSameOrInside(skilllibrary::canonicalPath(folder),
                                skilllibrary::canonicalPath(source)))
        return fileError(QStringLiteral("Could not copy “%1” into itself.")
                             .arg(textutil::shownName(QFileInfo(source).fileName())));
    if (!QFileInfo::exists(folder) && !fileops::makeFolders(folder, &message))
        return fileError(message);
    const QString destination = folder + u'/' + name;
    // From the first file of the copy to the swap.
    const fileops::WorkInProgress work;
    if (work.refused())
        return fileError(
            QStringLiteral("Could not copy “%1”: %2")
                .arg(textutil::shownName(QFileInfo(source).fileName()), *work.refused()));
    const QString temporary = fileops::temporarySibling(destination);
    QString left;
    if (!fileops::copyPath(source, temporary, &message) ||
        !fileops::replaceEntry(temporary, destination, &message, retired, &left)) {
        fileops::removePath(temporary, nullptr);
        return fileError(message);
    }
    return leftBehind(left);
}

} // namespace

SkillLibraryResult SkillLibrary::toggleRule(ProjectRule rule, const Project& project) {
    SkillLibraryError error;
    const auto location =
        locateRule(skilllibrary::projectRoot(project), rule.type, rule.filePath, &error);
    if (!location)
        return error;
    // Switching renames SKILL.md inside the folder; through a link that is a
    // file of another project or of the personal library.
    if (rule.type == SkillType::claudeSkill && fileops::isSymLink(location->entry)) {
        return SkillLibraryError::library(
            SkillLibraryError::linkedSkill,
            QStringLiteral("Skill '%1' is a link to a folder outside this project; switch it on "
                           "or off where that folder is")
                .arg(textutil::shownName(rule.name)));
    }
    // A rule file is renamed: the new name carries whatever the old one hides.
    if (rule.type != SkillType::claudeSkill) {
        if (SkillLibraryResult refused = ruleFileNameError(
                QFileInfo(location->enabledFile).fileName(), QStringLiteral("switched on or off")))
            return refused;
    }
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
    const QString target = currentEntry(*location, rule);
    QString left;
    if (fileops::existsNoFollow(target)) {
        QString message;
        // A skill's files go together or not at all; a rule's one file is
        // a single step already.
        const bool removed = rule.type == SkillType::claudeSkill
                                 ? fileops::removeEntryWhole(target, &message, &left)
                                 : fileops::removePath(target, &message);
        if (!removed)
            return fileError(message);
    }
    // Whatever is left waits under a hidden name: the rule is gone from its own.
    forgetRule(rule, project);
    return leftBehind(left);
}

void SkillLibrary::forgetRule(const ProjectRule& rule, const Project& project) {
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
}

std::optional<QString> SkillLibrary::retiredEntry(const std::optional<ProjectRule>& replacing,
                                                  const Project& project,
                                                  SkillLibraryResult* error) const {
    if (!replacing)
        return QString();
    SkillLibraryError locateError;
    const auto location = locateRule(skilllibrary::projectRoot(project), replacing->type,
                                     replacing->filePath, &locateError);
    if (!location) {
        *error = locateError;
        return std::nullopt;
    }
    return currentEntry(*location, *replacing);
}

SkillLibraryResult SkillLibrary::installSkill(LibrarySkill skill, const Project& project) {
    return installSkillFolder(skill, project, std::nullopt);
}

SkillLibraryResult SkillLibrary::installSkillFolder(const LibrarySkill& skill,
                                                    const Project& project,
                                                    std::optional<ProjectRule> replacing) {
    const std::optional<QString> source = personalSkillPath(skill.folderPath);
    if (!source)
        return unsafeNameError(skill.folderPath);
    const QString root = skilllibrary::projectRoot(project);
    if (root.isEmpty())
        return projectFolderError();
    if (SkillLibraryResult error = skillFolderNameError(skill.name))
        return error;
    const QString& folderName = skill.name;
    const QString skillsFolder = root + u'/' + skillTypeFolder(SkillType::claudeSkill);
    if (!entryPath(skillsFolder, folderName))
        return unsafeNameError(folderName);
    if (skilllibrary::holdsPersonalLibrary(root))
        return std::nullopt;

    SkillLibraryResult error;
    const std::optional<QString> retired = retiredEntry(replacing, project, &error);
    if (!retired)
        return error;
    error = placeCopy(*source, skillsFolder, folderName, QStringList{*retired});
    if (error && !error->leftFilesBehind())
        return error;
    if (replacing)
        forgetRule(*replacing, project);

    QList<InstalledSkill> skills = m_projectSkills.value(project.id);
    skills.append(InstalledSkill{QUuid::createUuid(), skill.id, skill.name,
                                 skillTypeFolder(SkillType::claudeSkill) + u'/' + folderName, true,
                                 QDateTime::currentDateTime()});
    storeProjectSkills(project.id, std::move(skills));
    savePersistedState();
    return error;
}

SkillLibraryResult SkillLibrary::deleteFromLibrary(LibrarySkill skill) {
    const std::optional<QString> path = personalSkillPath(skill.folderPath);
    if (!path)
        return unsafeNameError(skill.folderPath);
    QString left;
    if (fileops::existsNoFollow(*path)) {
        QString message;
        if (!fileops::removeEntryWhole(*path, &message, &left))
            return fileError(message);
    }
    QList<LibrarySkill> skills = m_personalSkills;
    skills.removeIf([&skill](const LibrarySkill& other) { return other.id == skill.id; });
    setPersonalSkills(skills);
    return leftBehind(left);
}

SkillLibraryResult SkillLibrary::deleteRuleFromAllProjects(ProjectRule rule) {
    // The same list the confirmation names, so it deletes what it said it would.
    const QList<RuleCopy> copies = copiesToDeleteEverywhere(rule);
    // A skill's folder that could not go whole keeps every copy: none goes first.
    for (const RuleCopy& copy : copies) {
        if (copy.rule.type != SkillType::claudeSkill || copy.path.isEmpty())
            continue;
        if (const std::optional<QString> refusal = fileops::wholeRemovalRefusal(copy.path))
            return fileError(*refusal);
    }
    QStringList left;
    for (const RuleCopy& copy : copies) {
        SkillLibraryResult error =
            copy.project ? deleteRule(copy.rule, *copy.project) : deleteFromLibrary(*copy.skill);
        if (!error)
            continue;
        if (!error->leftFilesBehind()) {
            // The copies deleted before it stay deleted: what they left is said too.
            if (!left.isEmpty())
                error->message += u'\n' + left.join(u'\n');
            return error;
        }
        left.append(error->message);
    }
    return leftBehind(left.join(u'\n'));
}

QList<SkillLibrary::RuleCopy>
SkillLibrary::copiesToDeleteEverywhere(const ProjectRule& rule) const {
    QList<RuleCopy> copies;
    for (const Project& project : m_allProjects) {
        const auto it = m_projectRules.constFind(project.id);
        if (it == m_projectRules.constEnd())
            continue;
        const auto match =
            std::find_if(it->cbegin(), it->cend(), [&rule](const ProjectRule& other) {
                return other.name == rule.name && other.type == rule.type;
            });
        if (match == it->cend())
            continue;
        copies.append(RuleCopy{project, *match, std::nullopt,
                               ruleDeletionPath(*match, project).value_or(QString())});
    }
    if (rule.type == SkillType::claudeSkill) {
        if (const std::optional<LibrarySkill> skill = personalSkillNamed(rule.name)) {
            copies.append(RuleCopy{std::nullopt, rule, skill,
                                   personalSkillFolder(*skill).value_or(QString())});
        }
    }
    return copies;
}

std::optional<SkillLibrary::RulePaths> SkillLibrary::rulePaths(const ProjectRule& rule,
                                                               const Project& project) const {
    SkillLibraryError error;
    const auto location =
        locateRule(skilllibrary::projectRoot(project), rule.type, rule.filePath, &error);
    if (!location)
        return std::nullopt;
    return RulePaths{location->entry, location->enabledFile, location->disabledFile};
}

std::optional<QString> SkillLibrary::ruleDeletionPath(const ProjectRule& rule,
                                                      const Project& project) const {
    const std::optional<RulePaths> paths = rulePaths(rule, project);
    if (!paths)
        return std::nullopt;
    if (rule.type == SkillType::claudeSkill)
        return paths->entry;
    return rule.isEnabled ? paths->enabledFile : paths->disabledFile;
}

std::optional<SkillLibrary::LibrarySkill>
SkillLibrary::personalSkillNamed(const QString& name) const {
    for (const LibrarySkill& skill : m_personalSkills) {
        if (skill.name == name)
            return skill;
    }
    return std::nullopt;
}

std::optional<QString> SkillLibrary::personalSkillFolder(const LibrarySkill& skill) {
    return personalSkillPath(skill.folderPath);
}

std::optional<QString> SkillLibrary::fileToOpen(const ProjectRule& rule,
                                                const std::optional<Project>& fallback) const {
    const QString suffix = u'/' + skillFileName;
    if (rule.type == SkillType::claudeSkill && rule.filePath.startsWith(personalFolderPrefix) &&
        rule.filePath.endsWith(suffix)) {
        const std::optional<QString> folder =
            personalSkillPath(rule.filePath.chopped(suffix.size()));
        if (!folder)
            return std::nullopt;
        return *folder + suffix;
    }
    // A library row is the copy met first, in whichever project holds it.
    std::optional<Project> holder;
    for (const Project& project : m_allProjects) {
        const QList<ProjectRule> rules = m_projectRules.value(project.id);
        if (std::any_of(rules.cbegin(), rules.cend(),
                        [&rule](const ProjectRule& other) { return other.id == rule.id; })) {
            holder = project;
            break;
        }
    }
    if (!holder)
        holder = fallback;
    if (!holder)
        return std::nullopt;
    const std::optional<RulePaths> paths = rulePaths(rule, *holder);
    if (!paths)
        return std::nullopt;
    return rule.isEnabled ? paths->enabledFile : paths->disabledFile;
}

SkillLibraryResult SkillLibrary::deleteRuleFromLibrary(ProjectRule rule) {
    if (const std::optional<LibrarySkill> skill = personalCopy(rule))
        return deleteFromLibrary(*skill);
    return std::nullopt;
}

std::optional<SkillLibrary::LibrarySkill>
SkillLibrary::personalSkillOfRow(const ProjectRule& rule) const {
    const QString suffix = u'/' + skillFileName;
    if (rule.type != SkillType::claudeSkill || !rule.filePath.startsWith(personalFolderPrefix) ||
        !rule.filePath.endsWith(suffix))
        return std::nullopt;
    const QString folderPath = rule.filePath.chopped(suffix.size());
    for (const LibrarySkill& skill : m_personalSkills) {
        if (skill.folderPath == folderPath)
            return skill;
    }
    return std::nullopt;
}

std::optional<SkillLibrary::LibrarySkill>
SkillLibrary::personalCopy(const ProjectRule& rule) const {
    if (rule.type != SkillType::claudeSkill)
        return std::nullopt;
    if (std::optional<LibrarySkill> skill = personalSkillOfRow(rule))
        return skill;
    return personalSkillNamed(rule.name);
}

std::optional<SkillLibrary::RuleCopy> SkillLibrary::librarySource(const ProjectRule& rule,
                                                                  const Project& target) const {
    const auto personal = [](const LibrarySkill& skill, const ProjectRule& row) {
        return RuleCopy{std::nullopt, row, skill, personalSkillFolder(skill).value_or(QString())};
    };
    if (std::optional<LibrarySkill> skill = personalSkillOfRow(rule))
        return personal(*skill, rule);
    // A row of a project's rule stands for that very copy.
    for (const Project& project : m_allProjects) {
        if (project.id == target.id)
            continue;
        for (const ProjectRule& other : m_projectRules.value(project.id)) {
            if (other.id == rule.id)
                return RuleCopy{project, other, std::nullopt,
                                ruleDeletionPath(other, project).value_or(QString())};
        }
    }
    // That copy is gone, or the rule is the target's own: the first other
    // copy, in the order the library lists them.
    if (rule.type == SkillType::claudeSkill) {
        if (std::optional<LibrarySkill> skill = personalSkillNamed(rule.name))
            return personal(*skill, rule);
    }
    if (const std::optional<Source> source = sourceProject(rule, target.id))
        return RuleCopy{source->project, source->rule, std::nullopt,
                        ruleDeletionPath(source->rule, source->project).value_or(QString())};
    return std::nullopt;
}

SkillLibraryResult SkillLibrary::copyTargetError(const ProjectRule& rule, const Project& target) {
    if (!skilllibrary::isPersonalClaudeFolder(skilllibrary::projectRoot(target)))
        return std::nullopt;
    return SkillLibraryError::library(
        SkillLibraryError::notAProject,
        QStringLiteral("Your personal ~/.claude folder is not a project; add '%1' to a project "
                       "folder instead")
            .arg(textutil::shownName(baseName(rule))));
}

SkillLibraryResult SkillLibrary::copyRuleToProject(ProjectRule rule, const Project& project,
                                                   bool replace) {
    if (SkillLibraryResult error = copyTargetError(rule, project))
        return error;
    if (!replace && projectHasRule(rule, project)) {
        return SkillLibraryError::library(SkillLibraryError::ruleExists,
                                          QStringLiteral("Rule '%1' already exists in this project")
                                              .arg(textutil::shownName(baseName(rule))));
    }
    // Found before anything is removed, and never the target itself, so
    // replacing cannot lose the only copy.
    const std::optional<RuleCopy> source = librarySource(rule, project);
    if (!source) {
        return SkillLibraryError::library(SkillLibraryError::sourceNotFound,
                                          QStringLiteral("Could not find source for %1 '%2'")
                                              .arg(rule.type == SkillType::claudeSkill
                                                       ? QStringLiteral("skill")
                                                       : QStringLiteral("rule"),
                                                   textutil::shownName(baseName(rule))));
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

    const SkillLibraryResult error =
        source->skill ? installSkillFolder(*source->skill, project, replacing)
                      : copyProjectRule(Source{*source->project, source->rule}, project, replacing);
    if (error && !error->leftFilesBehind())
        return error;
    scanProjectRules(project);
    return error;
}

SkillLibraryResult SkillLibrary::copyProjectRule(const Source& source, const Project& project,
                                                 std::optional<ProjectRule> replacing) {
    const ProjectRule& rule = source.rule;
    const bool isSkill = rule.type == SkillType::claudeSkill;
    SkillLibraryError locateError;
    const auto from = locateRule(skilllibrary::projectRoot(source.project), rule.type,
                                 rule.filePath, &locateError);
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
        if (SkillLibraryResult error = skillFolderNameError(rule.name))
            return error;
        name = rule.name;
    } else {
        // The file as it is on disk: a disabled rule is copied as its ".disabled" file.
        const bool useEnabled = rule.isEnabled ? fileops::existsNoFollow(from->enabledFile) ||
                                                     !fileops::existsNoFollow(from->disabledFile)
                                               : !fileops::existsNoFollow(from->disabledFile) &&
                                                     fileops::existsNoFollow(from->enabledFile);
        sourcePath = useEnabled ? from->enabledFile : from->disabledFile;
        name = QFileInfo(sourcePath).fileName();
        if (SkillLibraryResult error = ruleFileNameError(name, QStringLiteral("copied")))
            return error;
    }
    const QString kindFolder = root + u'/' + skillTypeFolder(rule.type);
    if (!entryPath(kindFolder, name))
        return unsafeNameError(name);

    SkillLibraryResult error;
    const std::optional<QString> retired = retiredEntry(replacing, project, &error);
    if (!retired)
        return error;
    error = placeCopy(sourcePath, kindFolder, name, QStringList{*retired});
    if (error && !error->leftFilesBehind())
        return error;
    if (replacing)
        forgetRule(*replacing, project);
    return error;
}
