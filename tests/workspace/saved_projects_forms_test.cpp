/*
 * Tests that the saved project list is either read or kept aside whole, whatever form it has in
 * the settings file. The fixture clears the settings before and after each test and provides a
 * temporary home, a temporary folder and captured output. list() builds the JSON for two projects.
 * Each case writes a settings file by hand, starts an EditorState, checks which projects loaded,
 * that start-up left the file untouched, which lines were printed around an Add, and what landed
 * under unreadableSavedProjects. It then checks all of that again after a restart. The second test
 * caps the file size so that the kept copy cannot be written.
 */
#include "workspace/editor_state.h"

#include "platform/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::OutputCapture;
using testsupport::TempHome;

namespace {

// Opens the settings through QSettings directly rather than through SettingsStore, so the loop can
// record how QSettings itself parses every other key and compare that at the end.
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                     QStringLiteral("Quillmere"));
}

class SavedProjectFormsTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps one test's settings file out of the next, even when a test
    // fails midway.
    void SetUp() override { testsupport::clearSettings(); }
    void TearDown() override { testsupport::clearSettings(); }

    QString dir(const QString& relative) const { return m_dir.filePath(relative); }
    // Takes the last path component of each project, in the order EditorState lists them, so a
    // project at dir("a") gives "a".
    QStringList folderNames(const EditorState& state) const {
        QStringList names;
        for (const Project& project : state.projects())
            names.append(QFileInfo(project.path()).fileName());
        return names;
    }
    // Two projects, "a" and "b", as the app writes them: compact JSON.
    QByteArray list() const {
        QList<Project> projects;
        for (const char* name : {"a", "b"}) {
            Project project;
            // Each call makes new ids and dates, so two calls never give the same bytes; that is
            // why the test calls list() once and reuses the result.
            project.id = QUuid::createUuid();
            project.url = QUrl::fromLocalFile(dir(name));
            project.isExpanded = true;
            project.dateAdded = QDateTime::currentDateTimeUtc();
            projects.append(project);
        }
        return Project::encodeList(projects);
    }

    TempHome m_home;
    QTemporaryDir m_dir;
    OutputCapture m_output;
};

} // namespace

// Whatever form the list has in the settings file, it is read, or kept aside
// whole (its text as the file holds it) when something is stored over it,
// and until then the file stays as it was; an empty value holds nothing to
// keep and is never said to be kept. After an Add and a restart nothing of
// the original is lost.
TEST_F(SavedProjectFormsTest, EveryStoredFormIsReadOrKeptWhole) {
    QDir().mkpath(dir("a"));
    QDir().mkpath(dir("b"));
    QDir().mkpath(dir("new"));
    const QByteArray json = list();
    QByteArray quoted = json;
    // Escapes every double quote with a backslash, so {"id" becomes {\"id. The quoted case expects
    // this text, with its surrounding quotes, to be kept exactly as the file holds it.
    quoted.replace("\"", "\\\"");

    // The normal form, as QSettings writes bytes.
    testsupport::clearSettings();
    // Stores once through SettingsStore and reads the file back to get the app's own @ByteArray
    // form; the assert guards that the first case really uses that form.
    SettingsStore::instance().setData(settingskeys::savedProjects, json);
    const QByteArray asBytes = testsupport::readFile(SettingsStore::instance().fileName());
    ASSERT_TRUE(asBytes.contains("savedProjects=\"@ByteArray(")) << asBytes.toStdString();

    const QString file = SettingsStore::instance().fileName();
    const QString read = "The saved projects, written in a form Quillmere does not write, are "
                         "kept as they stood as “unreadableSavedProjects” in " +
                         file;
    const QString unreadKept =
        "The saved projects that could not be read are kept as “unreadableSavedProjects” in " +
        file;
    struct Case {
        const char* name;
        QByteArray file;
        QStringList loaded;
        // The lines printed at start-up and at the Add; a line ending in "…"
        // is a beginning.
        QStringList lines;
        // std::nullopt means unreadableSavedProjects must stay absent, both after the Add and
        // after the restart.
        std::optional<QByteArray> kept;
    };
    // In the last two cases the key is not the list's key (it sits in another section or has
    // another letter case), so nothing loads and nothing is kept.
    const Case cases[] = {
        {"bytes, as the app writes them", asBytes, {"a", "b"}, {}, std::nullopt},
        {"plain JSON, which QSettings splits at its commas",
         "[General]\nsavedProjects=" + json + "\n",
         {"a", "b"},
         {read},
         json},
        {"plain JSON before any section, a comment after it",
         "savedProjects = " + json + " ; by hand\n",
         {"a", "b"},
         {read},
         json},
        {"JSON in quotes with escaped quotes",
         "[General]\nsavedProjects=\"" + quoted + "\"\n",
         {"a", "b"},
         {read},
         "\"" + quoted + "\""},
        {"plain JSON that is no list",
         "[General]\nsavedProjects={\"id\":1,\"b\":2}\n",
         {},
         {"Could not read the saved projects: it is not a list", unreadKept},
         "{\"id\":1,\"b\":2}"},
        {"an empty value", "[General]\nsavedProjects=\n", {}, {}, std::nullopt},
        {"empty quotes", "[General]\nsavedProjects=\"\"\n", {}, {}, std::nullopt},
        {"a @Variant of a type QSettings does not know",
         "[General]\nsavedProjects=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nFooBarType\\0\\0)\n",
         {},
         {"Could not read the saved projects: it is not valid JSON…", unreadKept},
         "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\nFooBarType\\0\\0)"},
        {"a @Variant of a type it knows",
         "[General]\nsavedProjects=@Variant(\\0\\0\\0\\xe\\0%\\x8a\\x98)\n",
         {},
         {"Could not read the saved projects: it is not valid JSON…", unreadKept},
         "@Variant(\\0\\0\\0\\xe\\0%\\x8a\\x98)"},
        {"a point",
         "[General]\nsavedProjects=@Point(1 2)\n",
         {},
         {"Could not read the saved projects: it is not valid JSON…", unreadKept},
         "@Point(1 2)"},
        {"escapes QSettings undoes",
         "[General]\nsavedProjects=one\\ntwo\\x41, three\n",
         {},
         {"Could not read the saved projects: it is not valid JSON…", unreadKept},
         "one\\ntwo\\x41, three"},
        {"bytes that are not UTF-8",
         "[General]\nsavedProjects=caf\xe9 \xff\n",
         {},
         {"Could not read the saved projects: it is not valid JSON…", unreadKept},
         "caf\xe9 \xff"},
        {"a list in another section",
         "[Other]\nsavedProjects=" + json + "\n",
         {},
         {},
         std::nullopt},
        {"a key in another letter case",
         "[General]\nSavedProjects=" + json + "\n",
         {},
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::clearSettings();
        testsupport::writeSettingsFile(c.file);
        // What QSettings makes of every other key, to see it unchanged at the end.
        QVariantMap others;
        // These are recorded before any EditorState exists, so the final comparison shows that
        // neither the Add nor the restart changed another key.
        for (const QString& key : settings().allKeys()) {
            if (key != settingskeys::savedProjects)
                others.insert(key, settings().value(key));
        }

        // Output is counted from here, so that only this case's start-up and Add lines are
        // compared.
        const qsizetype linesBefore = m_output.lines().size();
        {
            // The inner scope ends this state before the restart, so the restarted one reads only
            // what this one stored.
            EditorState state;
            EXPECT_EQ(folderNames(state), c.loaded);
            // Nothing is written at start-up: the file holds the list as it was.
            EXPECT_EQ(testsupport::readFile(SettingsStore::instance().fileName()), c.file);
            state.addProject(QUrl::fromLocalFile(dir("new")));
            const QStringList lines = m_output.lines().mid(linesBefore);
            EXPECT_EQ(lines.size(), c.lines.size()) << lines.join('\n').toStdString();
            // Comparing up to the shorter length still reports each differing line when the counts
            // differ, without indexing past either list.
            for (qsizetype i = 0; i < std::min(lines.size(), c.lines.size()); ++i) {
                const QString& expected = c.lines.at(i);
                // A trailing ellipsis makes the expected line a prefix: chopped(1) drops the
                // ellipsis, so "…not valid JSON…" only has to match as the start of the printed
                // line.
                if (expected.endsWith(u'…')) {
                    EXPECT_TRUE(lines.at(i).startsWith(expected.chopped(1)))
                        << lines.at(i).toStdString();
                } else {
                    EXPECT_EQ(lines.at(i), expected);
                }
            }
            EXPECT_EQ(SettingsStore::instance().data(settingskeys::unreadableSavedProjects),
                      c.kept);
        }

        EditorState restarted;
        // The Add appends, so after the restart the expected list is the loaded names followed by
        // "new".
        QStringList expected = c.loaded;
        expected.append("new");
        EXPECT_EQ(folderNames(restarted), expected);
        EXPECT_EQ(SettingsStore::instance().data(settingskeys::unreadableSavedProjects), c.kept);
        // Checks that no second kept entry under a numbered name was made, for example by the
        // restarted state keeping the list aside again.
        EXPECT_FALSE(
            SettingsStore::instance().contains(settingskeys::unreadableSavedProjects + "2"));
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            EXPECT_EQ(settings().value(it.key()), it.value()) << it.key().toStdString();
    }
}

// A copy that cannot be written whole is no copy: the list in its own form
// is then not stored over, and the failure is shown.
TEST_F(SavedProjectFormsTest, AListThatCannotBeKeptAsideIsNotStoredOver) {
    QDir().mkpath(dir("a"));
    QDir().mkpath(dir("b"));
    QDir().mkpath(dir("new"));
    const QByteArray text = "[General]\nsavedProjects=" + list() + "\n";
    testsupport::writeSettingsFile(text);
    const QString file = SettingsStore::instance().fileName();
    // The cap is only 16 bytes above the current file, too small for the file to hold the list a
    // second time as its kept copy.
    std::optional<testsupport::FileSizeLimit> limit(text.size() + 16);
    {
        EditorState state;
        QSignalSpy failures(&state, &EditorState::operationFailed);
        state.addProject(QUrl::fromLocalFile(dir("new")));
        // The failure arrives through operationFailed, and possibly later, so the test waits for
        // it; argument 1 of the signal carries the message.
        ASSERT_TRUE(testsupport::waitUntil([&failures] { return failures.count() >= 1; }));
        EXPECT_TRUE(failures.first().at(1).toString().contains("could not be kept aside"))
            << failures.first().at(1).toString().toStdString();
        // The file is byte for byte what was written, so the list was not stored over.
        EXPECT_EQ(testsupport::readFile(file), text);
    }
    // With the cap lifted, a new state still reads a and b, and the next Add keeps aside the text
    // after '=' with the newline trimmed, which is the JSON exactly as written.
    limit.reset();
    EditorState state;
    EXPECT_EQ(folderNames(state), (QStringList{"a", "b"}));
    state.addProject(QUrl::fromLocalFile(dir("new")));
    EXPECT_EQ(SettingsStore::instance().data(settingskeys::unreadableSavedProjects),
              text.mid(text.indexOf('=') + 1).trimmed());
}
