/*
 * Checks how the skill library handles its saved-state settings value when that value is in a form
 * other than the one the app writes. Each case writes a raw settings file and loads a library. It
 * confirms that loading leaves the file's bytes untouched. It then saves a changed state and
 * compares the logged lines and the value kept under the unreadable-state key. A restart then
 * checks that every project comes back and that there is a single kept copy. The second test caps
 * the file size so that keeping the old value fails, and expects the save to report this and leave
 * the file as it was until the cap is lifted.
 */
#include "platform/settings_store.h"
#include "skill_library_fixture.h"

#include <QSettings>
#include <QSignalSpy>

namespace {

// Upper case without braces, so it compares directly with what loadedProjects returns.
const QString project = QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9");

// One project with one installed skill, as the app writes it.
QByteArray state() {
    // The project id is a member name, so it is spliced into the text; the escaped slashes in
    // folderPath match the app's own output.
    return "{\"projectSkills\":{\"" + project.toUtf8() +
           "\":[{\"id\":\"AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE\","
           "\"sourceSkillId\":\"AAAAAAAA-BBBB-4CCC-8DDD-FFFFFFFFFFFF\",\"name\":\"pdf\","
           "\"folderPath\":\".claude\\/skills\\/pdf\",\"isEnabled\":true,"
           "\"installedDate\":789012345.25}]}}";
}

// Formats each project key in upper case without braces so it equals project; hash order does not
// matter here because at most one project is expected per case.
QStringList loadedProjects(const SkillLibrary& library) {
    QStringList ids;
    for (const QUuid& id : library.projectSkills().keys())
        ids.append(id.toString(QUuid::WithoutBraces).toUpper());
    return ids;
}

} // namespace

class SkillLibraryStateFormsTest : public SkillLibraryTest {
protected:
    // Gathers every line the library writes; each case compares only the lines added after its own
    // start.
    testsupport::OutputCapture m_output;
};

// The skill library's saved state in any form is read, or kept aside whole
// when a save stores over it, and until then the file stays as it was; after
// a save and a restart nothing of it is lost.
TEST_F(SkillLibraryStateFormsTest, EveryStoredFormIsReadOrKeptWhole) {
    const QString file = SettingsStore::instance().fileName();
    const QString unreadKept = "The saved state of the skill library that could not be read is "
                               "kept as “unreadableSkillLibraryState” in " +
                               file;
    const QString read = "The saved state of the skill library, written in a form Quillmere does "
                         "not write, is kept as it stood as “unreadableSkillLibraryState” in " +
                         file;
    const QString unread = "Could not read the saved state of the skill library";
    struct Case {
        const char* name;
        QByteArray file;
        QStringList loaded;
        QStringList lines;
        std::optional<QByteArray> kept;
    };
    testsupport::clearSettings();
    // Storing through the store once makes asBytes the exact file bytes of the app's own form,
    // used as the first case.
    SettingsStore::instance().setData(settingskeys::skillLibraryState, state());
    const QByteArray asBytes = testsupport::readFile(file);
    // Plain JSON still loads its project but is kept aside verbatim, because the save replaces a
    // form the app does not write; unreadable text is kept and loads nothing; an empty value loads
    // nothing and keeps nothing.
    const Case cases[] = {
        {"bytes, as the app writes them", asBytes, {project}, {}, std::nullopt},
        {"plain JSON, which QSettings splits at its commas",
         "[General]\nskillLibraryState=" + state() + "\n",
         {project},
         {read},
         state()},
        {"text that is no state",
         "[General]\nskillLibraryState=lost, and found\n",
         {},
         {unread, unreadKept},
         "lost, and found"},
        {"a @Variant of a type QSettings does not know",
         "[General]\nskillLibraryState=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nFooBarType\\0\\0)\n",
         {},
         {unread, unreadKept},
         "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nFooBarType\\0\\0)"},
        {"an empty value", "[General]\nskillLibraryState=\n", {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::clearSettings();
        testsupport::writeSettingsFile(c.file);
        // Marks where this case's log lines begin.
        const qsizetype linesBefore = m_output.lines().size();
        {
            SkillLibrary loaded;
            loaded.loadPersistedState();
            EXPECT_EQ(loadedProjects(loaded), c.loaded);
            // Loading alone must leave the file byte for byte as written.
            EXPECT_EQ(testsupport::readFile(file), c.file);
            auto skills = loaded.projectSkills();
            // Adds one empty project so the save stores a real change; that is why the restart
            // expects c.loaded.size() + 1 projects.
            skills.insert(QUuid::createUuid(), {});
            loaded.setProjectSkills(skills);
            loaded.savePersistedState();
            EXPECT_EQ(m_output.lines().mid(linesBefore), c.lines);
            EXPECT_EQ(SettingsStore::instance().data(settingskeys::unreadableSkillLibraryState),
                      c.kept);
        }
        SkillLibrary restarted;
        restarted.loadPersistedState();
        EXPECT_EQ(restarted.projectSkills().size(), c.loaded.size() + 1);
        EXPECT_EQ(SettingsStore::instance().data(settingskeys::unreadableSkillLibraryState),
                  c.kept);
        // The kept value stays under its single key; no second numbered key appears across the
        // save and the restart.
        EXPECT_FALSE(
            SettingsStore::instance().contains(settingskeys::unreadableSkillLibraryState + "2"));
    }
}

// A state that cannot be kept aside whole is not stored over, and the
// failure is told.
TEST_F(SkillLibraryStateFormsTest, AStateThatCannotBeKeptAsideIsNotStoredOver) {
    // Larger than the settings lock, which must fit under the limit.
    const QByteArray text =
        "[General]\nskillLibraryState=lost, and found\npadding=" + QByteArray(1024, 'p') + "\n";
    testsupport::writeSettingsFile(text);
    const QString file = SettingsStore::instance().fileName();
    // Allows only 16 bytes beyond the current file, too few to add a kept copy of the value and
    // the new state.
    std::optional<testsupport::FileSizeLimit> limit(text.size() + 16);
    QSignalSpy failures(&library, &SkillLibrary::persistedStateSaveFailed);
    library.loadPersistedState();
    library.setProjectSkills({{QUuid::createUuid(), {}}});
    library.savePersistedState();
    // Exactly one failure signal, and its text names the failure to keep the value aside.
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures.last().at(0).toString().contains("could not be kept aside"))
        << failures.last().at(0).toString().toStdString();
    EXPECT_EQ(testsupport::readFile(file), text);

    // With the cap lifted, the same save succeeds: the old text is kept aside and the state key
    // now holds the new JSON.
    limit.reset();
    library.savePersistedState();
    EXPECT_EQ(SettingsStore::instance().data(settingskeys::unreadableSkillLibraryState),
              "lost, and found");
    EXPECT_TRUE(
        SettingsStore::instance().data(settingskeys::skillLibraryState)->contains("projectSkills"));
}
