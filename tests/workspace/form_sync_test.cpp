/*
 * Tests how EditorState keeps a structured form and the text buffer in step. syncFormFromContent
 * builds a form model only for the open file's kind: a Claude model for CLAUDE.md, a skill model
 * for SKILL.md, nothing for other files. syncContentFromClaudeForm and syncContentFromSkillForm
 * render a model back into the buffer, and the unsaved flag follows whether the result differs
 * from the file on disk. Selecting a file drops any model, so each test syncs after opening.
 */
#include "workspace/editor_state.h"

#include "support/test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::CleanSettings;
using testsupport::TempHome;
using testsupport::writeFile;

namespace {

// Members are destroyed in reverse order, so the editor state goes before the temporary directory,
// the home and the settings guard it relies on.
class FormSyncTest : public ::testing::Test {
protected:
    // The file is written before it is selected, so the selection reads the given content from
    // disk.
    void open(const QString& relative, const QByteArray& content) {
        writeFile(m_dir.filePath(relative), content);
        state.selectFile(FileItem::make(m_dir.filePath(relative)));
    }

    CleanSettings m_settings;
    TempHome m_home;
    QTemporaryDir m_dir;
    EditorState state;
};

} // namespace

TEST_F(FormSyncTest, BuildsTheModelOfTheOpenFilesKindOnly) {
    QSignalSpy claudeSpy(&state, &EditorState::claudeFormModelChanged);
    QSignalSpy skillSpy(&state, &EditorState::skillFormModelChanged);
    // With nothing open there is no model to build, so neither signal fires.
    state.syncFormFromContent(); // nothing open
    EXPECT_EQ(claudeSpy.count() + skillSpy.count(), 0);

    // A README is neither kind, so no model is built and no change signal is sent.
    open("p/README.md", "# Read me\n");
    claudeSpy.clear();
    skillSpy.clear();
    state.syncFormFromContent();
    EXPECT_EQ(claudeSpy.count() + skillSpy.count(), 0);
    EXPECT_FALSE(state.claudeFormModel());

    open("p/CLAUDE.md", "# A\n\nbody");
    state.syncFormFromContent();
    ASSERT_TRUE(state.claudeFormModel());
    EXPECT_FALSE(state.skillFormModel());
    // Each sync builds a fresh model even when the text is the same, so the signal fires again and
    // the pointer differs; anything holding the old model must fetch it again.
    const auto first = state.claudeFormModel();
    claudeSpy.clear();
    state.syncFormFromContent();
    EXPECT_EQ(claudeSpy.count(), 1) << "a new model each time";
    EXPECT_NE(state.claudeFormModel(), first);

    open("p/.claude/skills/x/SKILL.md", "---\nname: x\ndescription: d\n---\n\nBody\n");
    EXPECT_FALSE(state.claudeFormModel()) << "opening a file resets the form state";
    state.syncFormFromContent();
    ASSERT_TRUE(state.skillFormModel());
    EXPECT_EQ(state.skillFormModel()->name(), "x");
}

TEST_F(FormSyncTest, FormChangesFlowIntoTheBufferAndTheDirtyFlag) {
    open("p/CLAUDE.md", "# A\n\nbody");
    state.syncFormFromContent();
    const auto model = state.claudeFormModel();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->sections().size(), 1);
    const QUuid id = model->sections().first().id;

    // Rendering to the text already there touches nothing.
    QSignalSpy contentSpy(&state, &EditorState::editorContentChanged);
    state.syncContentFromClaudeForm();
    EXPECT_EQ(contentSpy.count(), 0);
    EXPECT_FALSE(state.hasUnsavedChanges());

    // The two std::nullopt arguments leave those parts of the section unchanged, so only its text
    // is replaced.
    model->updateSection(id, std::nullopt, std::nullopt, QStringLiteral("changed"));
    state.syncContentFromClaudeForm();
    EXPECT_EQ(state.editorContent(), "# A\n\nchanged");
    EXPECT_TRUE(state.hasUnsavedChanges());
    // Putting back the original body makes the buffer match the file again, so the unsaved flag
    // clears: it is found by comparison, not set once and kept.
    model->updateSection(id, std::nullopt, std::nullopt, QStringLiteral("body"));
    state.syncContentFromClaudeForm();
    EXPECT_FALSE(state.hasUnsavedChanges());

    state.syncContentFromSkillForm(); // no skill model: nothing
    EXPECT_EQ(state.editorContent(), "# A\n\nbody");
}

TEST_F(FormSyncTest, SkillFormRendersIntoTheBuffer) {
    open("p/SKILL.md", "---\nname: x\ndescription: d\n---\n\nBody\n");
    state.syncFormFromContent();
    ASSERT_TRUE(state.skillFormModel());
    state.skillFormModel()->setName(QStringLiteral("renamed"));
    state.syncContentFromSkillForm();
    EXPECT_TRUE(state.editorContent().contains("name: renamed"));
    EXPECT_TRUE(state.hasUnsavedChanges());
    // The rendered frontmatter must still be savable after the edit.
    EXPECT_TRUE(state.saveFile());
}
