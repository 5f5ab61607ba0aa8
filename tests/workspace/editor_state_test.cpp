/*
 * Exercises EditorState, which holds the project list, each project's file tree, the selected file
 * and the editor's settings, against real folders in a temporary home and a temporary directory.
 * The fixture clears the settings before and after each test, and its helpers write saved projects
 * straight into the savedProjects key or read them back, so each EditorState built afterwards
 * starts from exactly the stored list the test arranged. Restoring happens as the state is
 * constructed: no load call is made, and the constructor alone is expected to drop, clean or
 * report entries. Outcomes are checked through the project list, the stored bytes, the
 * operationFailed signal and the lines caught by OutputCapture, which are often compared word for
 * word.
 */
#include "workspace/editor_state.h"

#include "library/skill_library.h"
#include "platform/folder_access.h"
#include "platform/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using testsupport::OutputCapture;
using testsupport::TempHome;
using testsupport::writeFile;

namespace {

// Every test builds its own EditorState after arranging disk and settings, because the state reads
// the saved list when it is constructed.
class EditorStateTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps projects stored by one test out of the next; loops that build
    // several states also clear between cases.
    void SetUp() override { testsupport::clearSettings(); }
    void TearDown() override { testsupport::clearSettings(); }

    // Paths are always resolved inside m_dir, so a relative name like "x/app" becomes an absolute
    // path under the temporary directory.
    QString dir(const QString& relative) const { return m_dir.filePath(relative); }
    // addProject takes a URL, so tests build a file URL from the same absolute path.
    QUrl url(const QString& relative) const { return QUrl::fromLocalFile(dir(relative)); }
    // mkpath also makes missing parents; the absolute path is returned for later comparisons.
    QString makeFolder(const QString& relative) const {
        QDir().mkpath(dir(relative));
        return dir(relative);
    }

    // Empty when the key is absent, which lets tests prove that nothing was written at all rather
    // than that an empty list was.
    static std::optional<QByteArray> storedBytes() {
        return SettingsStore::instance().data(settingskeys::savedProjects);
    }
    // An absent key and a value that fails to decode both give an empty list here, so tests that
    // must tell these apart use storedBytes instead.
    static QList<Project> stored() {
        const auto bytes = storedBytes();
        return bytes ? Project::decodeList(*bytes).value_or(QList<Project>()) : QList<Project>();
    }
    // Writes the encoded list without going through EditorState, standing for what an earlier run
    // left behind.
    static void store(const QList<Project>& projects) {
        SettingsStore::instance().setData(settingskeys::savedProjects,
                                          Project::encodeList(projects));
    }
    // Builds a record as a previous run would have stored it, with a fresh id and the current UTC
    // time; passing withBookmark as false leaves bookmarkData empty, used for folders that do not
    // exist or that need no bookmark.
    Project savedProject(const QString& relative, bool withBookmark = true) const {
        Project project;
        project.id = QUuid::createUuid();
        project.url = url(relative);
        project.dateAdded = QDateTime::currentDateTimeUtc();
        if (withBookmark)
            project.bookmarkData = folderaccess::makeBookmark(dir(relative), nullptr);
        return project;
    }

    // The name is the last path segment, so "/tmp/x/app2/CLAUDE.md" yields "CLAUDE.md"; every call
    // makes a new id, so two items for one path are still different items.
    static FileItem fileItem(const QString& path) {
        FileItem item;
        item.id = QUuid::createUuid();
        item.url = QUrl::fromLocalFile(path);
        item.name = path.section(u'/', -1);
        return item;
    }

    // The state is expected to look for ".claude" under this path, as the start-up tests show.
    TempHome m_home;
    QTemporaryDir m_dir;
    // Collects printed lines; tests compare only the lines added after a recorded count, because
    // the capture grows over a whole test.
    OutputCapture m_output;
};

} // namespace

// --- start-up ---------------------------------------------------------------------

TEST_F(EditorStateTest, FirstStartWithoutClaudeFolderAddsNothingAndWritesNothing) {
    // Taking the tree before construction proves the constructor creates no file or folder in the
    // home directory.
    const QStringList before = testsupport::snapshotTree(m_home.path()).keys();
    EditorState state;
    EXPECT_TRUE(state.projects().isEmpty());
    EXPECT_FALSE(storedBytes().has_value());
    EXPECT_EQ(testsupport::snapshotTree(m_home.path()).keys(), before);
    EXPECT_EQ(state.windowTitle(), "No File Selected");
    EXPECT_EQ(state.editorMode(), EditorMode::raw);
    EXPECT_EQ(state.cursorPosition(), 0);
    ASSERT_NE(state.skillLibrary(), nullptr);
    // On failure the captured lines are printed to show what was written.
    EXPECT_TRUE(m_output.lines().isEmpty()) << m_output.lines().join("\n").toStdString();
}

TEST_F(EditorStateTest, FirstStartWithClaudeFolderAddsItAndSavesAtOnce) {
    // CLAUDE.md makes the folder count; the skills folder beside it is empty, and a later test
    // shows an empty skills folder alone does not.
    writeFile(m_home.path() + "/.claude/CLAUDE.md", "# me");
    QDir().mkpath(m_home.path() + "/.claude/skills");
    EditorState state;
    ASSERT_EQ(state.projects().size(), 1);
    const Project& project = state.projects().first();
    EXPECT_EQ(project.path(), m_home.path() + "/.claude");
    // The stored name stays empty; displayName falls back to the folder's last component.
    EXPECT_TRUE(project.name.isEmpty());
    EXPECT_EQ(project.displayName(), ".claude");
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(state.skillLibrary()->allProjects(), state.projects());
    // Only one item is expected in the tree of a folder that holds CLAUDE.md and an empty skills
    // folder.
    EXPECT_EQ(state.fileItems(project.id).size(), 1);
}

TEST_F(EditorStateTest, RestoresExistingProjectsAndDropsMissingOnes) {
    // Three stored entries: "gone" never exists on disk, "kept" has a bookmark and a file, "plain"
    // exists but was stored without a bookmark.
    makeFolder("kept");
    makeFolder("plain");
    writeFile(dir("kept/CLAUDE.md"), "x");
    const Project kept = savedProject("kept");
    const Project plain = savedProject("plain", false);
    Project gone = savedProject("gone", false);
    // "gone" is stored first so the test also shows the survivors keep their stored order after it
    // is dropped.
    store({gone, kept, plain});

    EditorState state;
    ASSERT_EQ(state.projects().size(), 2);
    EXPECT_EQ(state.projects().at(0).id, kept.id);
    EXPECT_TRUE(state.projects().at(0).hasFolderAccess);
    EXPECT_EQ(state.projects().at(1).id, plain.id);
    // A project stored without a bookmark still loads, only without folder access.
    EXPECT_FALSE(state.projects().at(1).hasFolderAccess);
    EXPECT_EQ(state.fileItems(kept.id).size(), 1);
    // The list is stored again at start-up without the dropped entry.
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(state.skillLibrary()->allProjects(), state.projects());
    EXPECT_TRUE(m_output.lines().isEmpty()) << "a missing folder is dropped silently";
}

TEST_F(EditorStateTest, UnresolvableSavedFolderIsReportedAndDropped) {
    makeFolder("broken");
    makeFolder("fine");
    // The bookmark is made while the folder exists and the folder is then removed, so resolving it
    // fails; unlike "gone", which has no bookmark, this failure prints two lines.
    const Project broken = savedProject("broken");
    ASSERT_TRUE(QDir(dir("broken")).removeRecursively());
    store({broken, savedProject("fine")});

    EditorState state;
    ASSERT_EQ(state.projects().size(), 1);
    ASSERT_EQ(m_output.lines().size(), 2);
    EXPECT_TRUE(m_output.lines().at(0).startsWith("Error resolving bookmark for broken: "));
    EXPECT_EQ(m_output.lines().at(1),
              "Could not restore access to broken - user may need to re-add it");
    EXPECT_EQ(stored().size(), 1);
}

// When every saved project fails to load, the stored bytes are not replaced by an empty list.
TEST_F(EditorStateTest, EveryProjectFailingLeavesStorageAloneUntilClaudeFolderIsAdded) {
    const Project gone = savedProject("gone", false);
    store({gone});
    const QByteArray before = *storedBytes();
    {
        EditorState state;
        EXPECT_TRUE(state.projects().isEmpty());
        EXPECT_EQ(*storedBytes(), before);
    }
    // A settings.json alone is enough for the ".claude" folder to count as the user's, and the new
    // list then replaces the old one.
    writeFile(m_home.path() + "/.claude/settings.json", "{}");
    EditorState state;
    ASSERT_EQ(state.projects().size(), 1);
    EXPECT_EQ(stored().first().path(), m_home.path() + "/.claude");
}

// Earlier releases made an empty ~/.claude/skills at every start; one left
// behind is not a folder the user had.
TEST_F(EditorStateTest, AnEmptySkillsFolderAnEarlierStartLeftDoesNotCountAsTheUsersClaudeFolder) {
    // Only an empty skills folder exists: no project is added and nothing is stored.
    ASSERT_TRUE(QDir().mkpath(m_home.path() + "/.claude/skills"));
    {
        EditorState state;
        EXPECT_TRUE(state.projects().isEmpty());
        EXPECT_FALSE(storedBytes().has_value());
    }
    // Once the skills folder holds a skill file, the same folder is taken as the user's and added.
    writeFile(m_home.path() + "/.claude/skills/pdf/SKILL.md", "---\nname: pdf\n---\n");
    EditorState state;
    EXPECT_EQ(state.projects().size(), 1);
}

// One bad element of the stored list costs only itself: the others load, the
// bad one is named with its folder, and the next save keeps every project
// that was read.
TEST_F(EditorStateTest, ABadSavedProjectIsLeftOutAloneAndNamed) {
    makeFolder("a");
    makeFolder("b");
    makeFolder("new");
    const Project a = savedProject("a");
    const Project b = savedProject("b");
    const QString lost = dir("lost");
    // A valid record for a folder that does not exist; each case changes one key of it through
    // withKey.
    const QJsonObject good = savedProject("lost", false).toJson();
    const auto with = [&good](const QString& key, const QJsonValue& value) {
        return testsupport::withKey(good, key, value);
    };
    struct Case {
        const char* name;
        QJsonValue element;
        QString line;
    };
    // The index in each message is 1-based, so the middle of three elements is "project 2"; the
    // folder appears in parentheses only when urlPath could still be read, which is why the two
    // path cases and the non-object case name no folder.
    const Case cases[] = {
        {"id not a UUID", with("id", "not-a-uuid"),
         "Could not read saved project 2 (" + lost +
             "): its “id” is not a UUID - user may need to re-add it"},
        {"id a number", with("id", 1),
         "Could not read saved project 2 (" + lost +
             "): its “id” is not text - user may need to re-add it"},
        {"no path", with("urlPath", QJsonValue::Undefined),
         "Could not read saved project 2: it has no “urlPath” - user may need to re-add it"},
        {"empty path", with("urlPath", ""),
         "Could not read saved project 2: its “urlPath” is empty - user may need to re-add it"},
        {"damaged bookmark", with("bookmarkData", "@@"),
         "Could not read saved project 2 (" + lost +
             "): its “bookmarkData” is not Base64 - user may need to re-add it"},
        {"not an object", QJsonValue(7),
         "Could not read saved project 2: it is not an object - user may need to re-add it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::clearSettings();
        // The bad element sits between two good ones so both its position in the message and the
        // order of the survivors are checked.
        const QJsonArray list{a.toJson(), c.element, b.toJson()};
        SettingsStore::instance().setData(settingskeys::savedProjects,
                                          QJsonDocument(list).toJson(QJsonDocument::Compact));
        // The captured lines grow across cases, so only this case's lines are compared.
        const int linesBefore = int(m_output.lines().size());

        EditorState state;
        ASSERT_EQ(state.projects().size(), 2);
        EXPECT_EQ(state.projects().at(0).id, a.id);
        EXPECT_EQ(state.projects().at(1).id, b.id);
        EXPECT_EQ(m_output.lines().mid(linesBefore), QStringList{c.line});

        // Adding triggers a save; the stored list then holds the two good projects and the new
        // one, with the bad element gone from it.
        state.addProject(url("new"));
        const QList<Project> saved = stored();
        ASSERT_EQ(saved.size(), 3);
        EXPECT_EQ(saved.at(0).id, a.id);
        EXPECT_EQ(saved.at(1).id, b.id);
        EXPECT_EQ(saved.at(2).path(), dir("new"));
    }
}

// A stored value of which nothing at all could be read is never stored over:
// it is kept under a key of its own (an earlier one is kept too) before a new
// list takes its place, and kept whole while that cannot be done.
TEST_F(EditorStateTest, AnUnreadableSavedListIsKeptAsideBeforeANewOneIsStored) {
    makeFolder("new");
    // Three values of which nothing can be read: a JSON array cut short, a single object instead
    // of an array, and raw bytes that are not JSON text.
    const QByteArray values[] = {"[{\"id\":\"1\",\"urlPath\":\"/x/app\"", "{\"urlPath\":\"/x\"}",
                                 "\xff\xfe"};
    // Settings are not cleared between these cases, so each kept value stays and the next one must
    // take a new key.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SettingsStore::instance().setData(settingskeys::savedProjects, values[i]);
        const int linesBefore = int(m_output.lines().size());
        EditorState state;
        EXPECT_TRUE(state.projects().isEmpty());
        // Nothing is stored yet: the file holds it as it was.
        EXPECT_EQ(storedBytes(), values[i]);
        state.addProject(url("new"));
        const QStringList lines = m_output.lines().mid(linesBefore);
        ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.at(0).startsWith("Could not read the saved projects: it is not "))
            << lines.at(0).toStdString();
        // The first value is kept under the bare key and later ones add a number, so i = 1 gives
        // suffix "2" and i = 2 gives suffix "3".
        const QString key =
            settingskeys::unreadableSavedProjects + (i > 0 ? QString::number(i + 1) : QString());
        EXPECT_TRUE(lines.at(1).startsWith("The saved projects that could not be read are kept "
                                           "as “" +
                                           key + "”"))
            << lines.at(1).toStdString();
        EXPECT_EQ(SettingsStore::instance().data(key), values[i]);
        ASSERT_EQ(stored().size(), 1);
        EXPECT_EQ(stored().first().path(), dir("new"));
        // Empties the list so the next case starts with no project in this state's storage besides
        // the new unreadable value.
        state.removeProject(state.projects().first());
    }
    // The same value again is not kept twice.
    SettingsStore::instance().setData(settingskeys::savedProjects, values[0]);
    {
        EditorState state;
        state.addProject(url("new"));
    }
    EXPECT_FALSE(SettingsStore::instance().contains(settingskeys::unreadableSavedProjects + "4"));

    // While it cannot be kept aside, nothing is stored over it. (The file is
    // larger than the settings lock, which must fit under the limit.)
    testsupport::clearSettings();
    SettingsStore::instance().setData(settingskeys::savedProjects, values[1]);
    SettingsStore::instance().setValue("padding", QString(1024, u'p'));
    const QString file = SettingsStore::instance().fileName();
    // The limit sits just above the current size, so any write that grows the file fails; the
    // optional lets the limit be lifted before the checks.
    std::optional<testsupport::FileSizeLimit> limit(QFileInfo(file).size() + 16);
    EditorState state;
    QSignalSpy failures(&state, &EditorState::operationFailed);
    state.addProject(url("new"));
    limit.reset();
    // Keeping the value aside failed, so the stored value must still be the unreadable one.
    EXPECT_EQ(storedBytes(), values[1]);
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.first().at(0).toString(), "Error saving projects");
    EXPECT_TRUE(failures.first().at(1).toString().contains("could not be read, nor kept aside"))
        << failures.first().at(1).toString().toStdString();

    // Once it can, the next save keeps it aside and stores the list.
    makeFolder("other");
    // The state still holds "new" from the failed save, so this save stores two projects and keeps
    // the unreadable value under the bare key.
    state.addProject(url("other"));
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(SettingsStore::instance().data(settingskeys::unreadableSavedProjects), values[1]);
}

// One id twice would be removed together; one folder stored many times would
// load as many projects. The first entry of each id and of each folder stays,
// and the cleaned list is what is stored.
TEST_F(EditorStateTest, DuplicateStoredProjectsLoadOnceAndTheCleanedListIsStored) {
    makeFolder("a");
    makeFolder("b");
    makeFolder("c");
    const Project a = savedProject("a");
    // Shares a's id but points at folder b; it is dropped for the id, which is why the later entry
    // for b is the one kept.
    Project sameIdOtherFolder = savedProject("b");
    sameIdOtherFolder.id = a.id;
    const Project b = savedProject("b");
    Project sameFolderSpelledAgain = savedProject("a");
    // The trailing slash spells folder a a second way; it must be found as the same folder.
    sameFolderSpelledAgain.url = QUrl::fromLocalFile(dir("a") + "/");
    QList<Project> list{a, sameIdOtherFolder, b, sameFolderSpelledAgain};
    // Two thousand entries for one folder, each with its own id; only the first, at index 4, is
    // expected to stay.
    for (int i = 0; i < 2000; ++i)
        list.append(savedProject("c", false));
    const QUuid c = list.at(4).id;
    store(list);

    const auto idsOf = [](const QList<Project>& projects) {
        QList<QUuid> ids;
        for (const Project& project : projects)
            ids.append(project.id);
        return ids;
    };
    EditorState state;
    EXPECT_EQ(idsOf(state.projects()), (QList<QUuid>{a.id, b.id, c}));
    // The kept b project is the later entry with b's own id, not the id clash that came before it.
    EXPECT_EQ(state.projects().at(1).path(), dir("b"));
    EXPECT_EQ(idsOf(stored()), idsOf(state.projects()));

    // Removing one leaves no twin behind.
    state.removeProject(state.projects().first());
    // Had a twin of a survived, removing a would leave three stored entries instead of two.
    EXPECT_EQ(stored().size(), 2);
}

// Adding finds a known folder under any spelling and through a link; loading
// compares the same way, or one folder saved twice (by an older version)
// shows twice. The first entry stays, and the cleaned list is what is stored.
TEST_F(EditorStateTest, SavedProjectsReachingOneFolderThroughALinkLoadOnce) {
    makeFolder("app");
    // "link" points at app and "parent" at the temporary directory, so each spelling reaches app
    // through one or two links or a trailing slash.
    ASSERT_TRUE(testsupport::makeLink(dir("app"), dir("link")));
    ASSERT_TRUE(testsupport::makeLink(m_dir.path(), dir("parent")));
    const QString spellings[] = {dir("link"), dir("link/"), dir("parent/app"), dir("parent/link")};
    for (const QString& spelling : spellings) {
        // Each spelling is tried stored before and after the direct entry; whichever comes first
        // is expected to stay.
        for (const bool linkFirst : {false, true}) {
            SCOPED_TRACE(spelling.toStdString() + (linkFirst ? ", stored first" : ""));
            testsupport::clearSettings();
            const Project direct = savedProject("app");
            Project linked = savedProject("app");
            linked.url = QUrl::fromLocalFile(spelling);
            // The bookmark is made from the link spelling, so the linked entry resolves on its own
            // and must still be recognised as app.
            linked.bookmarkData = folderaccess::makeBookmark(spelling, nullptr);
            const Project first = linkFirst ? linked : direct;
            store(linkFirst ? QList<Project>{linked, direct} : QList<Project>{direct, linked});

            EditorState state;
            ASSERT_EQ(state.projects().size(), 1);
            EXPECT_EQ(state.projects().first().id, first.id);
            const QList<Project> saved = stored();
            ASSERT_EQ(saved.size(), 1);
            EXPECT_EQ(saved.first().id, first.id);
            EXPECT_EQ(state.skillLibrary()->allProjects(), state.projects());
        }
    }
}

// A name that is not valid UTF-8 reaches the app with U+FFFD in place of its
// bad bytes: such a folder would be added with a path that leads nowhere (or
// to a sibling spelled with U+FFFD itself), show an empty tree and be gone at
// the next start. It is refused, and the user is told why.
TEST_F(EditorStateTest, AFolderWhoseNameIsNotUtf8IsRefusedWithTheReason) {
    // Made and removed by their bytes: QTemporaryDir cannot reach them by name.
    struct RawFolders {
        QByteArrayList made;
        // Removes in reverse order of making, so "inner" is removed before the folder that holds
        // it.
        ~RawFolders() {
            for (auto it = made.crbegin(); it != made.crend(); ++it)
                ::rmdir(it->constData());
        }
    } folders;
    const QByteArray root = QFile::encodeName(m_dir.path());
    for (const QByteArray& raw :
         {QByteArray("/bad\xff"), QByteArray("/bad\xff/inner"), QByteArray("/twin\xff"),
          QByteArray("/twin\xef\xbf\xbd"), QByteArray("/fine\xef\xbf\xbd")}) {
        // Folders are made with raw byte names under the temporary directory; the assertion prints
        // the name if mkdir fails.
        ASSERT_EQ(::mkdir((root + raw).constData(), 0700), 0) << raw.toStdString();
        folders.made.append(root + raw);
    }
    const QString replacement(QChar::ReplacementCharacter);
    struct Case {
        QString folder; // as the folder picker hands it over
        // An empty reason marks the one case that must be added.
        QString reason; // empty: added
    };
    const Case cases[] = {
        {"bad" + replacement, "The name of the folder “bad" + replacement +
                                  "” is not valid UTF-8, so Quillmere cannot open it. Rename "
                                  "the folder and add it again."},
        {"bad" + replacement + "/inner",
         "The name of the folder “bad" + replacement +
             "” on the way to “inner” is not valid UTF-8, so Quillmere cannot open it. Rename "
             "that folder and add “inner” again."},
        {"twin" + replacement, "The name of the folder “twin" + replacement +
                                   "” is not valid UTF-8, so Quillmere cannot open it. Rename "
                                   "the folder and add it again."},
        {"fine" + replacement, ""},
    };
    // Each case starts with cleared settings so a refused add can be shown to store nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        testsupport::clearSettings();
        EditorState state;
        QSignalSpy failures(&state, &EditorState::operationFailed);
        const int linesBefore = int(m_output.lines().size());
        state.addProject(url(c.folder));
        if (c.reason.isEmpty()) {
            ASSERT_EQ(state.projects().size(), 1);
            EXPECT_EQ(failures.count(), 0);
            // A second state reads the stored list, showing the added folder also loads at the
            // next start.
            EditorState restarted;
            EXPECT_EQ(restarted.projects().size(), 1) << "still there at the next start";
            continue;
        }
        EXPECT_TRUE(state.projects().isEmpty());
        EXPECT_FALSE(storedBytes().has_value());
        ASSERT_EQ(failures.count(), 1);
        EXPECT_EQ(failures.first().at(0).toString(), "Error adding project");
        EXPECT_EQ(failures.first().at(1).toString(), c.reason);
        // The same reason reaches the signal and the output, the latter prefixed with the signal's
        // title.
        EXPECT_EQ(m_output.lines().mid(linesBefore),
                  QStringList{"Error adding project: " + c.reason});
    }

    // One stored by a version that took it does not vanish without a word.
    testsupport::clearSettings();
    // A stored entry for the bad folder, as an earlier run might have written it, is reported with
    // the same reason at start-up instead of being dropped silently.
    store({savedProject(cases[0].folder, false)});
    const int linesBefore = int(m_output.lines().size());
    EditorState state;
    EXPECT_TRUE(state.projects().isEmpty());
    EXPECT_EQ(m_output.lines().mid(linesBefore),
              QStringList{"Could not restore bad" + replacement + ": " + cases[0].reason});
}

// The settings file holds lists without bound (the installed skills of every
// project ever opened). Past the 16 MB that limit a file opened in the editor,
// each write failed, and each project added was gone at the next start.
TEST_F(EditorStateTest, ProjectsAddedBesideALargeSettingsFileSurviveARestart) {
    // One large value makes the file large at once: building as many records
    // took most of the case's time limit on a busy machine.
    const QString name(17 * 1024 * 1024, u'x');
    const QList<SkillLibrary::InstalledSkill> skills = {{QUuid::createUuid(), QUuid::createUuid(),
                                                         name, ".claude/skills/" + name.left(64),
                                                         true, QDateTime::currentDateTimeUtc()}};
    {
        SkillLibrary library;
        // The library's own save must succeed first, proving the large file can be written.
        QSignalSpy failed(&library, &SkillLibrary::persistedStateSaveFailed);
        library.setProjectSkills({{QUuid::createUuid(), skills}});
        library.savePersistedState();
        ASSERT_EQ(failed.count(), 0);
    }
    ASSERT_GT(QFileInfo(SettingsStore::instance().fileName()).size(), 16 * 1024 * 1024);

    makeFolder("app");
    {
        // The first state adds and is destroyed; the second reads what reached the file.
        EditorState first;
        QSignalSpy failures(&first, &EditorState::operationFailed);
        first.addProject(url("app"));
        EXPECT_EQ(failures.count(), 0);
    }
    EditorState next;
    ASSERT_EQ(next.projects().size(), 1);
    EXPECT_EQ(next.projects().first().path(), dir("app"));
}

// QSettings reports success on a full disk and keeps in the file only what
// fitted: the project just added would be gone at the next start. A list that
// does not reach the disk is said at once, and the stored file stays as it was.
TEST_F(EditorStateTest, AProjectListThatCannotBeStoredIsReportedAndTheFileKept) {
    // The native user-scope settings file path, used to read its raw bytes and to put a folder in
    // its place.
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                   QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
                             .fileName();
    makeFolder("kept");
    makeFolder("added");
    struct Case {
        const char* name;
        bool fileSizeLimit; // else a folder stands where the file must go
        QString reason;
    };
    const Case cases[] = {
        {"file size limit", true, "File too large"},
        {"a folder in the file's place", false, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::clearSettings();
        // The size-limit case needs an existing file to measure; the folder case deletes the file
        // and makes a folder at its path.
        if (c.fileSizeLimit)
            store({savedProject("kept")});
        else
            ASSERT_TRUE(QFile::remove(file) && QDir().mkpath(file));
        const QByteArray before = testsupport::readFile(file);
        {
            EditorState state;
            QSignalSpy failures(&state, &EditorState::operationFailed);
            const int linesBefore = int(m_output.lines().size());
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.fileSizeLimit)
                limit.emplace(QFileInfo(file).size() + 16);
            state.addProject(url("added"));
            // The library's save is made to fail too, so two failures are expected, each with its
            // own title.
            state.skillLibrary()->setProjectSkills(
                {{QUuid::createUuid(), {SkillLibrary::InstalledSkill{}}}});
            state.skillLibrary()->savePersistedState();
            limit.reset();

            ASSERT_EQ(failures.count(), 2);
            // Each failure is titled by what failed.
            const char* titles[] = {"Error saving projects", "Error saving installed skills"};
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(failures.at(i).at(0).toString(), titles[i]);
                EXPECT_TRUE(failures.at(i).at(1).toString().contains(c.reason))
                    << failures.at(i).at(1).toString().toStdString();
            }
            const QStringList lines = m_output.lines().mid(linesBefore);
            ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
            // Only the projects line is compared exactly; the second line is only counted.
            EXPECT_EQ(lines.first(), "Error saving projects: " + failures.at(0).at(1).toString());
            EXPECT_EQ(testsupport::readFile(file), before);
            // In the folder case the folder must still stand where the file belongs.
            EXPECT_EQ(QFileInfo(file).isDir(), !c.fileSizeLimit);
        }
        // Removes the folder made in the file's place before the next case.
        QDir(file).removeRecursively();
    }
}

// A save that fails while the window is still being built reaches the window
// once it runs.
TEST_F(EditorStateTest, AFailedSaveDuringStartUpIsSignalledOnceTheWindowListens) {
    makeFolder("a");
    const Project a = savedProject("a");
    // The same project stored twice makes the constructor store a cleaned list.
    store({a, a});
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                   QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
                             .fileName();
    const QByteArray before = testsupport::readFile(file);
    // A limit equal to the current size makes that start-up save fail.
    std::optional<testsupport::FileSizeLimit> limit(QFileInfo(file).size());
    EditorState state;
    limit.reset();
    // The spy is attached only after construction, so the failure must be emitted later, not
    // inside the constructor.
    QSignalSpy failures(&state, &EditorState::operationFailed);
    EXPECT_EQ(state.projects().size(), 1);
    // Waits for the failure signal instead of expecting it to be there at once.
    EXPECT_TRUE(testsupport::waitUntil([&failures] { return failures.count() == 1; }));
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.first().at(0).toString(), "Error saving projects");
    EXPECT_EQ(testsupport::readFile(file), before);
}

TEST_F(EditorStateTest, StaleBookmarkIsRenewedInStorage) {
    makeFolder("app");
    const Project project = savedProject("app");
    // The bookmark was made for the first folder; renaming it and making a new folder at the same
    // path leaves the stored bookmark stale.
    ASSERT_TRUE(QDir(m_dir.path()).rename("app", "app-old"));
    makeFolder("app");
    store({project});
    EditorState state;
    ASSERT_EQ(state.projects().size(), 1);
    const QList<Project> saved = stored();
    ASSERT_EQ(saved.size(), 1);
    ASSERT_TRUE(saved.first().bookmarkData.has_value());
    // The stored bookmark differs from the one saved earlier, so it was replaced at start-up.
    EXPECT_NE(*saved.first().bookmarkData, *project.bookmarkData);
}

// --- the project list -------------------------------------------------------------

TEST_F(EditorStateTest, AddProjectStoresScansAndTellsTheLibrary) {
    // writeFile is all that makes the app folder here.
    writeFile(dir("app/CLAUDE.md"), "x");
    EditorState state;
    QSignalSpy projectsSpy(&state, &EditorState::projectsChanged);
    state.addProject(url("app"));
    ASSERT_EQ(state.projects().size(), 1);
    const Project& project = state.projects().first();
    EXPECT_TRUE(project.name.isEmpty());
    EXPECT_TRUE(project.isExpanded);
    EXPECT_TRUE(project.bookmarkData.has_value());
    EXPECT_TRUE(project.hasFolderAccess);
    // dateAdded must be set to the time of adding, within five seconds.
    EXPECT_LE(project.dateAdded.secsTo(QDateTime::currentDateTimeUtc()), 5);
    EXPECT_EQ(state.fileItems(project.id).size(), 1);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(state.skillLibrary()->allProjects(), state.projects());
    EXPECT_EQ(projectsSpy.count(), 1);
}

TEST_F(EditorStateTest, AddingAKnownFolderUnderAnySpellingSelectsItsProject) {
    makeFolder("app");
    makeFolder("app2");
    ASSERT_TRUE(QFile::link(dir("app"), dir("link")));
    EditorState state;
    // Added first with a trailing slash; every other way to the folder finds it.
    state.addProject(QUrl::fromLocalFile(dir("app") + "/"));
    ASSERT_EQ(state.projects().size(), 1);
    const Project project = state.projects().first();
    const QByteArray before = *storedBytes();
    QSignalSpy projectsSpy(&state, &EditorState::projectsChanged);
    QSignalSpy treeSpy(&state, &EditorState::projectFileItemsChanged);

    // Spellings with a trailing slash, none, a dot segment and doubled slashes, a detour through a
    // sibling, and the link with and without a slash.
    const QStringList spellings{dir("app") + "/",   dir("app"),  dir("./app//"),
                                dir("app2/../app"), dir("link"), dir("link/")};
    for (const QString& spelling : spellings) {
        // Clearing the active project first shows that each add selects the known project.
        state.setActiveProject(std::nullopt);
        state.addProject(QUrl::fromLocalFile(spelling));
        EXPECT_EQ(state.projects().size(), 1) << spelling.toStdString();
        ASSERT_TRUE(state.activeProject().has_value()) << spelling.toStdString();
        EXPECT_EQ(state.activeProject()->id, project.id);
    }
    // Finding a known folder adds nothing, so no list or tree signal fires and the stored bytes
    // stay the same.
    EXPECT_EQ(projectsSpy.count(), 0);
    EXPECT_EQ(treeSpy.count(), 0);
    EXPECT_EQ(*storedBytes(), before);
    EXPECT_EQ(state.projects().first(), project) << "the first spelling stays";

    // Not folders at all: nothing is added or selected.
    state.setActiveProject(std::nullopt);
    // A web URL and an empty URL are not local folders and are ignored.
    state.addProject(QUrl("https://example.com/app"));
    state.addProject(QUrl());
    EXPECT_EQ(state.projects().size(), 1);
    EXPECT_FALSE(state.activeProject().has_value());

    // A sibling whose name begins with the same letters is a folder of its own.
    state.addProject(url("app2"));
    EXPECT_EQ(state.projects().size(), 2);
    EXPECT_FALSE(state.activeProject().has_value());
}

TEST_F(EditorStateTest, FolderWithoutBookmarkIsAddedWithAWarning) {
    EditorState state;
    // The folder never exists, so no bookmark can be made; the project is still added and a
    // warning printed.
    state.addProject(url("nowhere"));
    ASSERT_EQ(state.projects().size(), 1);
    EXPECT_FALSE(state.projects().first().bookmarkData.has_value());
    ASSERT_FALSE(m_output.lines().isEmpty());
    EXPECT_TRUE(
        m_output.lines().first().startsWith("Warning: Could not create bookmark for nowhere: "))
        << m_output.lines().first().toStdString();
    EXPECT_FALSE(stored().first().bookmarkData.has_value());
}

TEST_F(EditorStateTest, RemoveProjectClearsItsFileActiveStateAndStorage) {
    writeFile(dir("x/app/CLAUDE.md"), "app");
    writeFile(dir("x/app2/CLAUDE.md"), "app2");
    EditorState state;
    state.addProject(url("x/app"));
    state.addProject(url("x/app2"));
    const Project app = state.projects().at(0);
    const Project app2 = state.projects().at(1);

    // A file of app2 survives removing app: /x/app does not hold /x/app2.
    state.selectFile(fileItem(dir("x/app2/CLAUDE.md")));
    state.toggleActiveProject(app);
    state.removeProject(app);
    EXPECT_EQ(state.projects(), QList<Project>({app2}));
    EXPECT_FALSE(state.projectFileItems().contains(app.id));
    EXPECT_FALSE(state.activeProject().has_value());
    ASSERT_TRUE(state.selectedFile().has_value());
    // The content of the selected file was loaded, showing the selection survived.
    EXPECT_EQ(state.editorContent(), "app2");
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(state.skillLibrary()->allProjects(), state.projects());

    // Edits not yet saved are dropped when the project holding the selected file is removed.
    state.updateContent("unsaved");
    state.removeProject(app2);
    EXPECT_FALSE(state.selectedFile().has_value());
    EXPECT_TRUE(state.editorContent().isEmpty());
    EXPECT_TRUE(state.originalContent().isEmpty());
    EXPECT_FALSE(state.hasUnsavedChanges());
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(EditorStateTest, RemovingAnotherProjectKeepsTheActiveOne) {
    makeFolder("a");
    makeFolder("b");
    EditorState state;
    state.addProject(url("a"));
    state.addProject(url("b"));
    const Project a = state.projects().at(0);
    // a stays active when another project is removed.
    state.toggleActiveProject(a);
    state.removeProject(state.projects().at(1));
    EXPECT_TRUE(state.isActiveProject(a));
}

TEST_F(EditorStateTest, ProjectQueriesCompareWholePathComponents) {
    writeFile(dir("x/app/CLAUDE.md"), "");
    writeFile(dir("x/app2/CLAUDE.md"), "");
    EditorState state;
    EXPECT_FALSE(state.currentProject().has_value());
    state.addProject(url("x/app"));
    state.addProject(url("x/app2"));
    const Project app = state.projects().at(0);
    const Project app2 = state.projects().at(1);

    // No file is selected yet, so currentProject falls back to the first project.
    EXPECT_FALSE(state.projectForSelectedFile().has_value());
    EXPECT_EQ(state.currentProject()->id, app.id) << "first project as the last resort";

    state.selectFile(fileItem(dir("x/app2/CLAUDE.md")));
    EXPECT_EQ(state.projectForSelectedFile()->id, app2.id);
    EXPECT_EQ(state.currentProject()->id, app2.id);

    state.selectFile(fileItem(dir("x/app/CLAUDE.md")));
    // A folder URL passed in outranks the selected file: with app's file open, a path in app2
    // gives app2, and a path in no project falls back to the open file's project.
    EXPECT_EQ(state.currentProject(url("x/app2/.github"))->id, app2.id)
        << "the wizard's folder before the open file";
    EXPECT_EQ(state.currentProject(url("elsewhere"))->id, app.id);

    // The active project outranks both; toggling it again clears it.
    state.toggleActiveProject(app2);
    EXPECT_TRUE(state.isActiveProject(app2));
    EXPECT_FALSE(state.isActiveProject(app));
    EXPECT_EQ(state.currentProject()->id, app2.id);
    state.toggleActiveProject(app2);
    EXPECT_FALSE(state.activeProject().has_value());
}

TEST_F(EditorStateTest, TreesRescanAndFoldersToggle) {
    writeFile(dir("app/CLAUDE.md"), "");
    EditorState state;
    state.addProject(url("app"));
    const Project project = state.projects().first();
    QSignalSpy treeSpy(&state, &EditorState::projectFileItemsChanged);
    writeFile(dir("app/AGENTS.md"), "");
    // The second scan picks up the file written after adding.
    state.loadFileTree(project);
    EXPECT_EQ(state.fileItems(project.id).size(), 2);
    // Rescanning with nothing changed still counts, as does refreshAllFileTrees with its one
    // project, giving three.
    state.loadFileTree(project);
    state.refreshAllFileTrees();
    EXPECT_EQ(treeSpy.count(), 3) << "a rescan always notifies";

    QSignalSpy foldersSpy(&state, &EditorState::collapsedFoldersChanged);
    // The id belongs to no tree; the toggle still records it and notifies each time.
    const QUuid id = QUuid::createUuid();
    state.toggleFolder(id);
    EXPECT_TRUE(state.collapsedFolders().contains(id));
    state.toggleFolder(id);
    EXPECT_TRUE(state.collapsedFolders().isEmpty());
    EXPECT_EQ(foldersSpy.count(), 2);
}

// --- observation ------------------------------------------------------------------

TEST_F(EditorStateTest, SettersNotifyOnlyOnARealChange) {
    using testsupport::emissions;
    EditorState state;
    // Each call passes two different values of the setter's type and one emission is expected per
    // pair.
    EXPECT_EQ(emissions(state, &EditorState::searchTextChanged, &EditorState::setSearchText,
                        QString("a"), QString("b")),
              1);
    EXPECT_EQ(emissions(state, &EditorState::editorModeChanged, &EditorState::setEditorMode,
                        EditorMode::form, EditorMode::raw),
              1);
    EXPECT_EQ(emissions(state, &EditorState::cursorPositionChanged, &EditorState::setCursorPosition,
                        qsizetype(3), qsizetype(4)),
              1);

    // Records: a project differing in one field is a change; a file item by id alone.
    const Project project = savedProject("p", false);
    Project renamed = project;
    renamed.name = "other";
    // The two projects differ only by name, and that counts as a change.
    EXPECT_EQ(emissions(state, &EditorState::activeProjectChanged, &EditorState::setActiveProject,
                        std::optional<Project>(project), std::optional<Project>(renamed)),
              1);
    FileItem item = fileItem(dir("a.md"));
    FileItem sameId = item;
    sameId.name = "renamed.md";
    state.setSelectedFile(item);
    QSignalSpy selectedSpy(&state, &EditorState::selectedFileChanged);
    // Same id with another name is the same file item, so no signal.
    state.setSelectedFile(sameId);
    EXPECT_EQ(selectedSpy.count(), 0);
    // A new item for the same path has a new id and does notify.
    state.setSelectedFile(fileItem(dir("a.md")));
    EXPECT_EQ(selectedSpy.count(), 1);

    // A negative cursor position is stored as zero.
    state.setCursorPosition(-5);
    EXPECT_EQ(state.cursorPosition(), 0);
}

TEST_F(EditorStateTest, FormModelsNotifyOnEveryAssignment) {
    EditorState state;
    QSignalSpy claudeSpy(&state, &EditorState::claudeFormModelChanged);
    QSignalSpy skillSpy(&state, &EditorState::skillFormModelChanged);
    // Setting the same null model twice still notifies twice.
    state.setClaudeFormModel(nullptr);
    state.setClaudeFormModel(nullptr);
    state.setSkillFormModel(nullptr);
    EXPECT_EQ(claudeSpy.count(), 2);
    EXPECT_EQ(skillSpy.count(), 1);
    // Resetting notifies once for each form model.
    state.resetFormState();
    EXPECT_EQ(claudeSpy.count(), 3);
    EXPECT_EQ(skillSpy.count(), 2);
}
