/*
 * Holds the skill library's state: personal skills, each project's installed skills and rules, and
 * the list of projects, with setters that emit a change signal only when the value differs. It
 * answers the library pane's queries from that state. Installed skills are also persisted as one
 * JSON value in the settings store. loadPersistedState reads it once, while storeState merges it
 * with whatever another copy stored since, taking m_storedState as the common base, and then
 * adopts the merged result. m_stateUnstored marks a failed store so that storeWhatWaits can retry
 * it.
 */
#include "library/skill_library.h"

#include "library/skill_library_support.h"
#include "platform/merged_by_id.h"
#include "platform/output.h"
#include "platform/settings_store.h"
#include "platform/text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

SkillLibrary::SkillLibrary(QObject* parent)
    : QObject(parent) {}

// Like every setter here, it compares first, so assigning an equal value emits nothing.
void SkillLibrary::setPersonalSkills(const QList<LibrarySkill>& skills) {
    if (m_personalSkills == skills)
        return;
    m_personalSkills = skills;
    emit personalSkillsChanged();
}

void SkillLibrary::setProjectSkills(const QHash<QUuid, QList<InstalledSkill>>& skills) {
    if (m_projectSkills == skills)
        return;
    m_projectSkills = skills;
    emit projectSkillsChanged();
}

void SkillLibrary::setProjectRules(const QHash<QUuid, QList<ProjectRule>>& rules) {
    if (m_projectRules == rules)
        return;
    m_projectRules = rules;
    emit projectRulesChanged();
}

void SkillLibrary::setIsLoading(bool loading) {
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void SkillLibrary::setAllProjects(const QList<Project>& projects) {
    if (m_allProjects == projects)
        return;
    m_allProjects = projects;
    emit allProjectsChanged();
}

// Unlike the setters, the store methods replace a single project's entry and always emit, even
// when the list is unchanged.
void SkillLibrary::storeProjectRules(const QUuid& projectId, QList<ProjectRule> rules) {
    m_projectRules.insert(projectId, std::move(rules));
    emit projectRulesChanged();
}

void SkillLibrary::storeProjectSkills(const QUuid& projectId, QList<InstalledSkill> skills) {
    m_projectSkills.insert(projectId, std::move(skills));
    emit projectSkillsChanged();
}

// --- persisted state -----------------------------------------------------------

namespace {

const QString projectSkillsKey = QStringLiteral("projectSkills");

// The standard 36-character form (8-4-4-4-12 hex digits), either letter case,
// and nothing else: no braces, no surrounding text.
std::optional<QUuid> uuidFromText(const QString& text) {
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return std::nullopt;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') ||
                     (c >= u'A' && c <= u'F'))) {
            return std::nullopt;
        }
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

QString uuidText(const QUuid& id) {
    // Ids are written in uppercase without braces, while uuidFromText accepts either case, so a
    // lowercase key reads back as the same id but is written back in uppercase.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidMember(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    // A member that is missing or not a string gives no id, just like malformed text.
    return value.isString() ? uuidFromText(value.toString()) : std::nullopt;
}

// Every member is required; a missing or mistyped one makes the record unreadable.
std::optional<SkillLibrary::InstalledSkill> decodeInstalledSkill(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = uuidMember(object, QStringLiteral("id"));
    const auto sourceSkillId = uuidMember(object, QStringLiteral("sourceSkillId"));
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue folderPath = object.value(QStringLiteral("folderPath"));
    const QJsonValue isEnabled = object.value(QStringLiteral("isEnabled"));
    const QJsonValue installedDate = object.value(QStringLiteral("installedDate"));
    // installedDate must be a finite number. Any failed check refuses the whole record rather than
    // defaulting a member.
    if (!id || !sourceSkillId || !name.isString() || !folderPath.isString() ||
        !isEnabled.isBool() || !installedDate.isDouble() ||
        !std::isfinite(installedDate.toDouble()))
        return std::nullopt;
    return SkillLibrary::InstalledSkill{*id,
                                        *sourceSkillId,
                                        name.toString(),
                                        folderPath.toString(),
                                        isEnabled.toBool(),
                                        dateFromReferenceSeconds(installedDate.toDouble())};
}

QJsonObject encodeInstalledSkill(const SkillLibrary::InstalledSkill& skill) {
    QJsonObject object;
    object.insert(QStringLiteral("id"), uuidText(skill.id));
    object.insert(QStringLiteral("sourceSkillId"), uuidText(skill.sourceSkillId));
    object.insert(QStringLiteral("name"), skill.name);
    object.insert(QStringLiteral("folderPath"), skill.folderPath);
    object.insert(QStringLiteral("isEnabled"), skill.isEnabled);
    object.insert(QStringLiteral("installedDate"), secondsSinceReferenceDate(skill.installedDate));
    return object;
}

} // namespace

namespace {

using DecodedState = QList<std::pair<QString, QList<SkillLibrary::InstalledSkill>>>;

// Everything or nothing: one unreadable record loses the whole value.
std::optional<DecodedState> decodeState(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Malformed JSON, a root that is not an object, or a projectSkills member that is missing or
    // not an object all give nullopt. An empty projectSkills object decodes to an empty list.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue members = document.object().value(projectSkillsKey);
    if (!members.isObject())
        return std::nullopt;
    DecodedState decoded;
    const QJsonObject object = members.toObject();
    // Member names are kept as raw text here; whether a name is a project id is decided by each
    // caller.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isArray())
            return std::nullopt;
        QList<SkillLibrary::InstalledSkill> skills;
        for (const QJsonValue& value : it.value().toArray()) {
            std::optional<SkillLibrary::InstalledSkill> skill = decodeInstalledSkill(value);
            if (!skill)
                return std::nullopt;
            skills.append(std::move(*skill));
        }
        decoded.append({it.key(), std::move(skills)});
    }
    return decoded;
}

} // namespace

namespace {

// The state as the app stores it: every slash escaped. A "/" can only occur
// inside a JSON string, so escaping all of them is exact.
QByteArray encodeState(const QJsonObject& members) {
    QJsonObject root;
    root.insert(projectSkillsKey, members);
    QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // For example, a folder path a/b is stored as a\/b, which a JSON parser reads back as a/b.
    bytes.replace("/", "\\/");
    return bytes;
}

QJsonArray encodeSkills(const QList<SkillLibrary::InstalledSkill>& skills) {
    QJsonArray encoded;
    for (const SkillLibrary::InstalledSkill& skill : skills)
        encoded.append(encodeInstalledSkill(skill));
    return encoded;
}

QJsonObject encodeMembers(const QHash<QUuid, QList<SkillLibrary::InstalledSkill>>& projectSkills) {
    QJsonObject members;
    for (auto it = projectSkills.constBegin(); it != projectSkills.constEnd(); ++it)
        members.insert(uuidText(it.key()), encodeSkills(it.value()));
    return members;
}

} // namespace

void SkillLibrary::loadPersistedState() {
    std::optional<DecodedState> decoded;
    // The reader callback validates and decodes at once: it returns the bytes only when
    // decodeState succeeds, and it leaves the decoded state in `decoded` for the loop below.
    const SettingsStore::Reading reading = SettingsStore::instance().readOrKeepAside(
        settingskeys::skillLibraryState, settingskeys::unreadableSkillLibraryState,
        [&decoded](const QByteArray& bytes) -> std::optional<QByteArray> {
            decoded = decodeState(bytes);
            return decoded ? std::optional<QByteArray>(bytes) : std::nullopt;
        },
        [](const QString& keptAs, bool wasRead) {
            output::printLine(
                (wasRead ? QStringLiteral("The saved state of the skill library, written in a "
                                          "form Quillmere does not write, is kept as it stood as "
                                          "“%1” in %2")
                         : QStringLiteral("The saved state of the skill library that could not be "
                                          "read is kept as “%1” in %2"))
                    .arg(keptAs, SettingsStore::instance().fileName()));
        },
        [](bool, const QString& reason) {
            return QStringLiteral("The saved state of the skill library could not be kept aside, "
                                  "so it was not replaced: %1")
                .arg(reason);
        });
    if (reading.unreadable)
        output::printLine(QStringLiteral("Could not read the saved state of the skill library"));
    // Nothing is loaded unless the store returned a value and this reader decoded it.
    if (!reading.value || !decoded)
        return;
    for (auto& [key, skills] : *decoded) {
        // A member whose name is not a project id is dropped on its own.
        if (const auto projectId = uuidFromText(key))
            storeProjectSkills(*projectId, std::move(skills));
    }
    // The loaded skills become the base that merged compares with, so they count as already stored
    // and an unchanged library stores nothing.
    m_storedState = m_projectSkills;
}

void SkillLibrary::savePersistedState() {
    // A failure is only signalled here. storeState leaves m_stateUnstored set, so storeWhatWaits
    // will retry.
    if (const std::optional<QString> error = storeState())
        emit persistedStateSaveFailed(*error);
}

std::optional<QString> SkillLibrary::storeState() {
    // Nothing changed since the state was read or stored: nothing is due,
    // and another copy's store is not waited for.
    if (!m_stateUnstored && m_projectSkills == m_storedState) {
        // Scan marks only shape the next store, so they are dropped here just as after a
        // successful write.
        m_rescannedProjects.clear();
        return std::nullopt;
    }
    QHash<QUuid, QList<InstalledSkill>> stored;
    const std::optional<QString> error = SettingsStore::instance().update(
        settingskeys::skillLibraryState,
        [this, &stored](const std::optional<QByteArray>& now) -> std::optional<QByteArray> {
            QByteArray bytes;
            stored = merged(now, &bytes);
            return bytes;
        });
    // On error nothing is adopted: the skills, m_storedState and the scan marks all stay.
    // m_stateUnstored then makes the next storeState write even if nothing else changes.
    m_stateUnstored = error.has_value();
    if (error)
        return error;
    // The library holds what was stored, in full: the skills another copy
    // installed too. What the next save compares with is that.
    m_rescannedProjects.clear();
    // setProjectSkills emits only if the merge brought in something this library did not hold.
    setProjectSkills(stored);
    m_storedState = m_projectSkills;
    return std::nullopt;
}

std::optional<QString> SkillLibrary::storeWhatWaits() {
    // Only a store that failed earlier is retried; otherwise nothing is read or written.
    return m_stateUnstored ? storeState() : std::nullopt;
}

QHash<QUuid, QList<SkillLibrary::InstalledSkill>>
SkillLibrary::merged(const std::optional<QByteArray>& now, QByteArray* bytes) const {
    const std::optional<DecodedState> decoded = now ? decodeState(*now) : std::nullopt;
    // A state another copy stored in a form of its own cannot be merged
    // with, nor can nothing: this library's state stands.
    if (!decoded) {
        *bytes = encodeState(encodeMembers(m_projectSkills));
        return m_projectSkills;
    }
    // A member is found by its id, in whichever letter case it is written;
    // one whose name is no id is kept as it is.
    QJsonObject members;
    QHash<QUuid, QList<InstalledSkill>> there;
    // The raw object is parsed again so a member whose name is no id can be copied through
    // untouched. decodeState has already shown that *now parses and holds this object.
    const QJsonObject nowMembers =
        QJsonDocument::fromJson(*now).object().value(projectSkillsKey).toObject();
    for (const auto& [key, skills] : *decoded) {
        if (const std::optional<QUuid> id = uuidFromText(key)) {
            // When two names spell the same id in different case, the first one met wins and the
            // other is dropped.
            if (!there.contains(*id))
                there.insert(*id, skills);
        } else {
            members.insert(key, nowMembers.value(key));
        }
    }
    // A project is an entry of the list of projects, and each of its skills
    // an entry of its list: both are merged by the one rule (mergedById). A
    // project stays while its entry or one of its skills does, so a copy
    // that dropped a project never takes with it what another installed
    // there since.
    const QList<QUuid> entries = mergedById(there.keys(), m_storedState.keys(),
                                            m_projectSkills.keys(), [](QUuid id) { return id; });
    const QSet<QUuid> keptEntries(entries.begin(), entries.end());
    // The ids come from both sides, so a project held only in the store, or only here, is still
    // considered.
    QSet<QUuid> ids(there.keyBegin(), there.keyEnd());
    for (auto it = m_projectSkills.keyBegin(); it != m_projectSkills.keyEnd(); ++it)
        ids.insert(*it);
    QHash<QUuid, QList<InstalledSkill>> state;
    for (const QUuid& id : std::as_const(ids)) {
        // A scan read the project's folder, which holds what every copy
        // installed there: its list stands whole.
        const bool scanned = m_projectSkills.contains(id) && m_rescannedProjects.contains(id);
        const QList<InstalledSkill> skills =
            scanned
                ? m_projectSkills.value(id)
                : mergedById(there.value(id), m_storedState.value(id), m_projectSkills.value(id),
                             [](const InstalledSkill& skill) { return skill.id; });
        // A project whose entry was dropped is still written while its merged list keeps any
        // skill. A project with no entry left and an empty list is left out.
        if (keptEntries.contains(id) || !skills.isEmpty())
            state.insert(id, skills);
    }
    // Id members are written in uppercase form, so a lowercase name read from the store comes back
    // in uppercase. Non-id members keep their names.
    for (auto it = state.constBegin(); it != state.constEnd(); ++it)
        members.insert(uuidText(it.key()), encodeSkills(it.value()));
    *bytes = encodeState(members);
    return state;
}

// --- queries -------------------------------------------------------------------

namespace {

bool matchesSearch(const QString& name, const std::optional<QString>& description,
                   const QString& searchText) {
    // An empty search matches everything. Otherwise the name, or the description when there is
    // one, must contain the search text as textutil::containsText decides.
    if (searchText.isEmpty())
        return true;
    return textutil::containsText(name, searchText) ||
           (description && textutil::containsText(*description, searchText));
}

} // namespace

QString SkillLibrary::baseName(const ProjectRule& rule) {
    // The ending is removed wherever it occurs in the name, not only at its end, so a name holding
    // it twice loses both. A type with no ending keeps the name unchanged.
    const QString ending = skillTypeEnding(rule.type);
    if (ending.isEmpty())
        return rule.name;
    return QString(rule.name).replace(ending, QString());
}

QString SkillLibrary::libraryKey(const ProjectRule& rule) {
    // The key joins the type name and the base name with a colon, so one base name under two types
    // stays two entries.
    return skillTypeName(rule.type) + u':' + baseName(rule);
}

QSet<SkillType> SkillLibrary::allKinds() {
    return QSet<SkillType>(allSkillTypes().cbegin(), allSkillTypes().cend());
}

QList<SkillLibrary::ProjectRule> SkillLibrary::filteredRules(const Project& project,
                                                             const QString& searchText,
                                                             const QSet<SkillType>& kinds) const {
    QList<ProjectRule> result;
    // A project with no scanned rules gives an empty list, as does a filter set with no kinds.
    const auto it = m_projectRules.constFind(project.id);
    if (it == m_projectRules.constEnd())
        return result;
    for (const ProjectRule& rule : it.value()) {
        if (kinds.contains(rule.type) && matchesSearch(rule.name, rule.description, searchText))
            result.append(rule);
    }
    return result;
}

int SkillLibrary::ruleCount(SkillType type, const Project& project) const {
    const auto it = m_projectRules.constFind(project.id);
    if (it == m_projectRules.constEnd())
        return 0;
    return int(std::count_if(it.value().cbegin(), it.value().cend(),
                             [type](const ProjectRule& rule) { return rule.type == type; }));
}

QList<QUuid> SkillLibrary::libraryProjectOrder(const std::optional<QUuid>& targetId) const {
    // The open projects in the window's order, then any scanned project no
    // longer open, so the copy that represents a rule does not change at random.
    QList<QUuid> order;
    QSet<QUuid> listed;
    // The target is marked as listed first, which keeps it out of both passes. It is appended
    // last, and only when it has rules, so any other project's copy of a rule is preferred to the
    // target's.
    if (targetId)
        listed.insert(*targetId);
    for (const Project& project : m_allProjects) {
        if (m_projectRules.contains(project.id) && !listed.contains(project.id)) {
            order.append(project.id);
            listed.insert(project.id);
        }
    }
    QList<QUuid> rest;
    for (auto it = m_projectRules.constBegin(); it != m_projectRules.constEnd(); ++it) {
        if (!listed.contains(it.key()))
            rest.append(it.key());
    }
    // Closed projects are sorted by their uppercase id text, since QHash iteration order may
    // change between calls.
    std::sort(rest.begin(), rest.end(),
              [](const QUuid& a, const QUuid& b) { return uuidText(a) < uuidText(b); });
    order.append(rest);
    if (targetId && m_projectRules.contains(*targetId))
        order.append(*targetId);
    return order;
}

QList<SkillLibrary::ProjectRule>
SkillLibrary::libraryRules(const QString& searchText, const QSet<SkillType>& kinds,
                           const std::optional<Project>& target) const {
    QSet<QString> seen;
    QList<ProjectRule> result;
    // Personal skills come first, so one shadows every project rule with the same key. Of two
    // personal skills with one name, the first wins.
    for (const LibrarySkill& skill : m_personalSkills) {
        const QString key = skillTypeName(SkillType::claudeSkill) + u':' + skill.name;
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // The key is marked seen before the filters run. A personal skill hidden by the search
        // therefore still hides project copies of the same name, and the same holds for project
        // rules below.
        if (!kinds.contains(SkillType::claudeSkill) ||
            !matchesSearch(skill.name, skill.description, searchText))
            continue;
        // Each call mints a fresh id for a personal skill's row, so that id differs from call to
        // call. The path is the skill's folder joined with skilllibrary::skillFileName.
        result.append(ProjectRule{QUuid::createUuid(), skill.name, SkillType::claudeSkill,
                                  skill.folderPath + u'/' + skilllibrary::skillFileName,
                                  skill.description, skill.lastModified, true});
    }
    const QList<QUuid> order =
        libraryProjectOrder(target ? std::optional(target->id) : std::nullopt);
    for (const QUuid& projectId : order) {
        for (const ProjectRule& rule : m_projectRules.value(projectId)) {
            const QString key = libraryKey(rule);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            if (kinds.contains(rule.type) && matchesSearch(rule.name, rule.description, searchText))
                result.append(rule);
        }
    }
    // Sorting by name comes last, so the project order decides only which copy stands for a key,
    // not where it appears.
    skilllibrary::sortByName(result);
    return result;
}

int SkillLibrary::libraryRuleCount() const {
    QSet<QString> keys;
    // Counts distinct keys over every scanned project, open or not, plus the personal skills,
    // ignoring any search or kind filter.
    for (const QList<ProjectRule>& rules : m_projectRules) {
        for (const ProjectRule& rule : rules)
            keys.insert(libraryKey(rule));
    }
    for (const LibrarySkill& skill : m_personalSkills)
        keys.insert(skillTypeName(SkillType::claudeSkill) + u':' + skill.name);
    return int(keys.size());
}

bool SkillLibrary::projectHasRule(const ProjectRule& rule, const Project& project) const {
    const auto it = m_projectRules.constFind(project.id);
    if (it == m_projectRules.constEnd())
        return false;
    // Rules match by type and base name, not by id or full name, so a copy whose name carries the
    // type's ending matches one without it.
    const QString base = baseName(rule);
    return std::any_of(it.value().cbegin(), it.value().cend(), [&](const ProjectRule& other) {
        return other.type == rule.type && baseName(other) == base;
    });
}

bool SkillLibrary::hasCopiesInOtherProjects(const ProjectRule& rule, const Project& project) const {
    const QString base = baseName(rule);
    for (auto it = m_projectRules.constBegin(); it != m_projectRules.constEnd(); ++it) {
        if (it.key() == project.id)
            continue;
        if (std::any_of(it.value().cbegin(), it.value().cend(), [&](const ProjectRule& other) {
                return other.type == rule.type && baseName(other) == base;
            }))
            return true;
    }
    return false;
}

std::optional<SkillLibrary::Source>
SkillLibrary::sourceProject(const ProjectRule& rule, const QUuid& excludedProjectId) const {
    const QString base = baseName(rule);
    // Only listed projects are searched, in their order, and the first match wins. A scanned
    // project that is no longer listed is never a source.
    for (const Project& project : m_allProjects) {
        if (project.id == excludedProjectId)
            continue;
        const auto it = m_projectRules.constFind(project.id);
        if (it == m_projectRules.constEnd())
            continue;
        for (const ProjectRule& other : it.value()) {
            if (other.type == rule.type && baseName(other) == base)
                return Source{project, other};
        }
    }
    return std::nullopt;
}
