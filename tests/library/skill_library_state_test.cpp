/*
 * Tests the JSON form in which the skill library saves installed skills per project, and how
 * loading decodes it. Helpers build one skill record with a member dropped or replaced, and write
 * raw JSON straight to the store, bypassing the library's encoder. The tests cover a round trip
 * through save and load, and which malformed members drop one project and which drop the whole
 * state. They check that loading replaces only the projects it reads and signals once for each.
 * They check how two library copies that loaded the same state merge their saves, and that the
 * project-list setter signals only on a change.
 */
#include "platform/settings_store.h"
#include "skill_library_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <functional>

using Installed = SkillLibrary::InstalledSkill;

namespace {

const QString projectA = QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");
// Used in lower case in one case to show that lower-case keys load as well.
const QString projectB = QStringLiteral("11111111-2222-4333-8444-555555555555");

// Builds one record; drop leaves out the member with that key, and replaceKey swaps in a raw JSON
// value; for example, record({}, "isEnabled", "\"true\"") turns the flag into a string.
// sourceSkillId is lower case here, and the check after the cases shows it decodes to the same
// UUID as its upper-case form.
QByteArray record(const QString& drop = {}, const QString& replaceKey = {},
                  const QByteArray& replaceValue = {}) {
    QList<std::pair<QString, QByteArray>> members{
        {"id", "\"AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE\""},
        {"sourceSkillId", "\"aaaaaaaa-bbbb-4ccc-8ddd-ffffffffffff\""},
        {"name", "\"pdf\""},
        {"folderPath", "\".claude\\/skills\\/pdf\""},
        {"isEnabled", "true"},
        {"installedDate", "789012345.25"},
    };
    QByteArray out = "{";
    for (const auto& [key, value] : members) {
        if (key == drop)
            continue;
        out += "\"" + key.toUtf8() + "\":" + (key == replaceKey ? replaceValue : value) + ",";
    }
    // Every record ends with this unknown member, which also makes each earlier trailing comma
    // valid, so each case also shows that unknown members inside a record are tolerated.
    out += "\"extra\":[1,2]}";
    return out;
}

void store(const QByteArray& json) {
    SettingsStore::instance().setData(settingskeys::skillLibraryState, json);
}

} // namespace

class SkillLibraryStateTest : public SkillLibraryTest {};

TEST_F(SkillLibraryStateTest, SaveThenLoadGivesTheSameRecords) {
    const QUuid id = QUuid::createUuid();
    // The millisecond part of this date must survive the round trip compared at the end.
    const Installed first{QUuid::createUuid(),
                          QUuid::createUuid(),
                          "pdf",
                          ".claude/skills/pdf",
                          true,
                          QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC)};
    // The quoted name checks that JSON escaping survives, and this date is chosen so that its
    // saved value is exactly zero.
    const Installed second{QUuid::createUuid(),
                           QUuid::createUuid(),
                           "Zed \"quoted\"",
                           ".claude/skills/zed",
                           false,
                           QDateTime::fromMSecsSinceEpoch(978307200000, Qt::UTC)};
    // The second project has no skills, so an empty list must also survive saving and loading.
    library.setProjectSkills({{id, {first, second}}, {QUuid::createUuid(), {}}});
    library.savePersistedState();

    const QByteArray stored = *SettingsStore::instance().data(settingskeys::skillLibraryState);
    // Both project keys and record ids are stored in upper case without braces.
    EXPECT_TRUE(stored.contains(id.toString(QUuid::WithoutBraces).toUpper().toUtf8()));
    EXPECT_TRUE(stored.contains(first.id.toString(QUuid::WithoutBraces).toUpper().toUtf8()));
    EXPECT_TRUE(stored.contains("\".claude\\/skills\\/pdf\""));
    // The whole state is stored as a single line of text.
    EXPECT_FALSE(stored.contains('\n'));
    const QJsonObject root = QJsonDocument::fromJson(stored).object();
    EXPECT_EQ(root.keys(), QStringList{"projectSkills"});
    const QJsonObject saved = root["projectSkills"]
                                  .toObject()[id.toString(QUuid::WithoutBraces).toUpper()]
                                  .toArray()[1]
                                  .toObject();
    EXPECT_EQ(saved["installedDate"].toDouble(), 0.0); // 2001-01-01 00:00:00 UTC
    // Exactly the six fields of a record are written, with nothing extra.
    EXPECT_EQ(saved.size(), 6);

    SkillLibrary loaded;
    loaded.loadPersistedState();
    // Equality of the whole map means every field, including the dates to the millisecond, comes
    // back unchanged.
    EXPECT_EQ(loaded.projectSkills(), library.projectSkills());
}

TEST_F(SkillLibraryStateTest, DecodingRules) {
    struct Case {
        const char* what;
        QByteArray json;
        QStringList loadedProjects; // empty: nothing loaded
    };
    const QByteArray r = record();
    // A project key that is not a bare UUID, such as "not-a-uuid" or a braced id, drops only that
    // project. Any bad record, or a project that is not a list, drops the whole state, even the
    // valid projectB beside it. A whole-number date is accepted.
    const Case cases[] = {
        {"two projects",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" + r + "],\"" +
             projectB.toLower().toUtf8() + "\":[]}}",
         {projectA, projectB}},
        {"a member that is not a project id is dropped alone",
         "{\"projectSkills\":{\"not-a-uuid\":[" + r + "],\"{" + projectB.toUtf8() + "}\":[],\"" +
             projectA.toUtf8() + "\":[" + r + "]}}",
         {projectA}},
        {"unknown members are ignored",
         "{\"other\":1,\"projectSkills\":{\"" + projectA.toUtf8() + "\":[]}}",
         {projectA}},
        {"a whole-number date",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" + record({}, "installedDate", "0") +
             "]}}",
         {projectA}},
        {"a record without installedDate",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" + record("installedDate") + "],\"" +
             projectB.toUtf8() + "\":[]}}",
         {}},
        {"a record without name",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" + record("name") + "]}}",
         {}},
        {"isEnabled as text",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" +
             record({}, "isEnabled", "\"true\"") + "]}}",
         {}},
        {"an id that is no UUID",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" +
             record({}, "id", "\"{AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE}\"") + "]}}",
         {}},
        {"a null name",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" + record({}, "name", "null") + "]}}",
         {}},
        {"a project that is not a list",
         "{\"projectSkills\":{\"" + projectA.toUtf8() + "\":{}}}",
         {}},
        {"no projectSkills", "{}", {}},
        {"not JSON", "{\"projectSkills\":", {}},
        {"a list at the top", "[]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.json);
        SkillLibrary loaded;
        loaded.loadPersistedState();
        QStringList ids;
        for (const QUuid& id : loaded.projectSkills().keys())
            ids.append(id.toString(QUuid::WithoutBraces).toUpper());
        // Sorted on both sides, because hash order is not fixed.
        ids.sort();
        QStringList expected = c.loadedProjects;
        expected.sort();
        EXPECT_EQ(ids, expected);
    }

    // One valid record, read back field by field after the table of cases.
    store("{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[" + r + "]}}");
    SkillLibrary loaded;
    loaded.loadPersistedState();
    const Installed skill = loaded.projectSkills().value(QUuid::fromString(projectA)).at(0);
    EXPECT_EQ(skill.id, QUuid::fromString(QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE")));
    EXPECT_EQ(skill.sourceSkillId,
              QUuid::fromString(QStringLiteral("AAAAAAAA-BBBB-4CCC-8DDD-FFFFFFFFFFFF")));
    EXPECT_EQ(skill.folderPath, ".claude/skills/pdf");
    // The date is decoded as seconds, including the .25 fraction, from the same reference that
    // dateFromReferenceSeconds uses.
    EXPECT_EQ(skill.installedDate, dateFromReferenceSeconds(789012345.25));
}

TEST_F(SkillLibraryStateTest, LoadReplacesStoredProjectsOnlyAndNotifiesPerProject) {
    const QUuid other = QUuid::createUuid();
    const Installed kept{QUuid::createUuid(),
                         QUuid::createUuid(),
                         "kept",
                         ".claude/skills/kept",
                         true,
                         QDateTime::currentDateTimeUtc()};
    // Before loading, projectA holds one skill, and other is a project the stored state does not
    // mention.
    library.setProjectSkills({{QUuid::fromString(projectA), {kept}}, {other, {kept}}});
    store("{\"projectSkills\":{\"" + projectA.toUtf8() + "\":[],\"" + projectB.toUtf8() +
          "\":[]}}");
    QSignalSpy spy(&library, &SkillLibrary::projectSkillsChanged);
    library.loadPersistedState();
    // One signal for each stored project, A and B; other is absent from the state, so it is
    // neither touched nor signalled.
    EXPECT_EQ(spy.count(), 2);
    // The stored empty list replaces the skill held for projectA.
    EXPECT_TRUE(library.projectSkills().value(QUuid::fromString(projectA)).isEmpty());
    EXPECT_EQ(library.projectSkills().value(other), QList<Installed>{kept});
    EXPECT_TRUE(library.projectSkills().contains(QUuid::fromString(projectB)));

    // Nothing stored, or nothing readable: nothing changes and nobody is told.
    spy.clear();
    // Unreadable text, and then no stored value after clearSettings: neither load changes the
    // library or emits a signal.
    store("garbage");
    library.loadPersistedState();
    testsupport::clearSettings();
    library.loadPersistedState();
    EXPECT_EQ(spy.count(), 0);
}

// Each project is an entry merged by the same rule as its skills, and stays
// while its entry or one of its skills does: a copy that drops a project
// never takes with it a skill another copy installed there since.
TEST_F(SkillLibraryStateTest, AProjectOneCopyDroppedStaysOnlyWithSkillsInstalledSince) {
    using State = QHash<QUuid, QList<Installed>>;
    const QUuid project = QUuid::createUuid();
    // Each call makes fresh ids, so every install is a new entry even with the same name.
    const auto skill = [](const QString& name) {
        return Installed{QUuid::createUuid(),
                         QUuid::createUuid(),
                         name,
                         ".claude/skills/" + name,
                         true,
                         QDateTime::fromSecsSinceEpoch(1700000000)};
    };
    const auto drop = [&](State& state) { state.remove(project); };
    const auto install = [&](const QString& name) {
        // name is captured by value because the returned lambda runs after install returns;
        // project and skill are captured by reference and outlive the loop.
        return [&, name](State& state) { state[project].append(skill(name)); };
    };
    // Changes a skill that already existed rather than installing a new one.
    const auto turnOff = [&](State& state) { state[project].first().isEnabled = false; };
    struct Case {
        const char* what;
        std::function<void(State&)> other;
        std::function<void(State&)> own;
        std::optional<QStringList> stored; // the project's skills, or no project
    };
    // A skill installed since the drop keeps the project, while a drop removes the older pdf
    // skill; turning an existing skill off does not keep a dropped project.
    const Case cases[] = {
        {"this copy dropped it, another installed since", install("review"), drop,
         QStringList{"review"}},
        {"another copy dropped it, this one installed since", drop, install("docs"),
         QStringList{"docs"}},
        {"this copy dropped it, another turned a skill off since", turnOff, drop, std::nullopt},
        {"both dropped it", drop, drop, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::clearSettings();
        {
            // Scoped, so the seed state of one pdf skill is saved before either copy loads it.
            SkillLibrary earlier;
            earlier.setProjectSkills({{project, {skill("pdf")}}});
            earlier.savePersistedState();
        }
        // Both copies read the state before either stores it.
        SkillLibrary own;
        own.loadPersistedState();
        SkillLibrary other;
        other.loadPersistedState();
        // other saves first, then own; own's save must merge with what other stored rather than
        // overwrite it.
        for (auto [copy, change] : {std::pair{&other, c.other}, std::pair{&own, c.own}}) {
            State state = copy->projectSkills();
            change(state);
            copy->setProjectSkills(state);
            copy->savePersistedState();
        }

        SkillLibrary restarted;
        restarted.loadPersistedState();
        // nullopt means the project is gone; otherwise the list holds its skill names in stored
        // order.
        std::optional<QStringList> stored;
        if (restarted.projectSkills().contains(project)) {
            stored.emplace();
            for (const Installed& installed : restarted.projectSkills().value(project))
                stored->append(installed.name);
        }
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(SkillLibraryStateTest, SettersNotifyOnlyOnChange) {
    QSignalSpy projects(&library, &SkillLibrary::allProjectsChanged);
    const QList<Project> list{makeProject("a")};
    library.setAllProjects(list);
    // Setting an equal list a second time emits no further signal.
    library.setAllProjects(list);
    EXPECT_EQ(projects.count(), 1);
}
