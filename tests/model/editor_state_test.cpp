/*
 * Drives EditorState against a fresh temporary home and folder, with stored settings cleared
 * before and after each test so no saved projects leak between tests. stored() reads the saved
 * project list straight from the settings store, so a test can tell "never written" apart from
 * "written empty". One test checks the defaults of a new state; the other follows a file through
 * addProject, fileItems, selectFile, updateContent and saveFile.
 */
#include "model/editor_state.h"

#include "library/skill_library.h"
#include "platform/settings_store.h"
#include "snippets/claude_snippet.h"
#include "snippets/claude_template_section.h"
#include "snippets/skill_snippet.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::OutputCapture;
using testsupport::readFile;
using testsupport::TempHome;
using testsupport::writeFile;

namespace {

class EditorStateTest : public ::testing::Test {
protected:
    // Clearing on both ends means a test starts clean even if an earlier one crashed before its
    // TearDown.
    void SetUp() override { testsupport::clearSettings(); }
    void TearDown() override { testsupport::clearSettings(); }

    // An empty relative path gives the temporary folder itself rather than a path ending in a
    // separator.
    QString dir(const QString& relative = {}) const {
        return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
    }
    QUrl url(const QString& relative) const { return QUrl::fromLocalFile(dir(relative)); }

    // Returns nullopt when the savedProjects key was never written; otherwise it decodes the bytes
    // as the editor does.
    std::optional<QList<Project>> stored() const {
        const auto bytes = SettingsStore::instance().data(settingskeys::savedProjects);
        if (!bytes)
            return std::nullopt;
        return Project::decodeList(*bytes);
    }

    TempHome m_home;
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(EditorStateTest, StartsEmptyWithoutClaudeFolderAndWritesNothing) {
    EditorState state;
    EXPECT_TRUE(state.projects().isEmpty());
    // Building an EditorState with no projects must not write the saved-project key at all.
    EXPECT_FALSE(stored().has_value());
    EXPECT_EQ(state.windowTitle(), "No File Selected");
    EXPECT_TRUE(state.showSkillLibrary());
    EXPECT_EQ(state.editorMode(), EditorMode::raw);
    ASSERT_NE(state.skillLibrary(), nullptr);
}

TEST_F(EditorStateTest, OpenEditSave) {
    // CR LF line endings are used so the next check shows the file is loaded byte for byte, not
    // normalised.
    writeFile(dir("app/CLAUDE.md"), "# Title\r\nbody\r\n");
    EditorState state;
    state.addProject(url("app"));
    ASSERT_EQ(state.projects().size(), 1);
    // Items are asked for by project id; the project folder holds only CLAUDE.md, so exactly one
    // item is expected.
    const QList<FileItem> items = state.fileItems(state.projects().first().id);
    ASSERT_EQ(items.size(), 1);
    state.selectFile(items.first());
    EXPECT_EQ(state.editorContent(), "# Title\r\nbody\r\n");
    EXPECT_EQ(state.windowTitle(), "CLAUDE.md");
    // Editing marks the state dirty; a successful save writes exactly the new text and clears the
    // flag.
    state.updateContent("x");
    EXPECT_TRUE(state.hasUnsavedChanges());
    EXPECT_TRUE(state.saveFile());
    EXPECT_EQ(readFile(dir("app/CLAUDE.md")), "x");
    EXPECT_FALSE(state.hasUnsavedChanges());
}
