// Saving from the window: the check for a file another program changed, and
// the alert for a failure the user started.
#include "app/content_view.h"
#include "workspace/editor_state.h"

#include "app_fixture.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSettings>

#include <optional>

namespace {

// Fixture for saving from a window whose open file another program changed; path holds that file's
// location so each test can read back what a save left on disk, and each call of the helper sets
// it again.
class SaveCheckTest : public AppFixture {
protected:
    // A window with CLAUDE.md open and edited to "mine", while another
    // program wrote "theirs" to the disk.
    std::unique_ptr<ContentView> windowWithChangedFile() {
        const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
        path = root + QStringLiteral("/CLAUDE.md");
        auto window = std::make_unique<ContentView>(PanelFactories{});
        window->state()->addProject(QUrl::fromLocalFile(root));
        window->state()->selectFile(*findItem(*window->state(), QStringLiteral("CLAUDE.md")));
        EXPECT_TRUE(showActive(window.get()));
        // The edit comes before the disk write, so the buffer is dirty and holds "mine" while the
        // disk holds "theirs\n"; a save must then meet the changed-on-disk question.
        window->state()->updateContent(QStringLiteral("mine"));
        testsupport::writeFile(path, "theirs\n");
        return window;
    }
    QString path;
};

} // namespace

TEST_F(SaveCheckTest, AFileChangedOnDiskIsOnlyOverwrittenWhenTheUserSaysSo) {
    struct Case {
        const char* button;
        UnsavedChangesAnswer unsaved; // asked by Reload only
        QByteArray onDisk;
        QString buffer;
        bool dirty;
    };
    // Each row is the button pressed on the changed-on-disk question, the answer given if Reload
    // asks about the edits, then the disk, buffer and dirty flag expected. Reload with cancel
    // keeps "mine" and stays dirty, so the disk keeps "theirs\n".
    const Case cases[] = {
        {"Overwrite", UnsavedChangesAnswer::cancel, "mine", "mine", false},
        {"Reload", UnsavedChangesAnswer::dontSave, "theirs\n", "theirs\n", false},
        {"Reload", UnsavedChangesAnswer::cancel, "theirs\n", "mine", true},
        {"Cancel", UnsavedChangesAnswer::cancel, "theirs\n", "mine", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new window each round; the folder is removed at the end of the round so makeProject
        // can build "app" again.
        auto window = windowWithChangedFile();
        unsavedAnswer = c.unsaved;
        // Cleared so the count below sees only this round's unsaved question.
        unsavedQuestions.clear();
        QString text;
        // Set up before the trigger, since the question is modal and the save waits for its
        // answer.
        answerNextMessageBox(QString::fromLatin1(c.button), &text);
        window->saveAction()->trigger();
        EXPECT_EQ(text, QStringLiteral("The file has changed on disk"));
        EXPECT_EQ(testsupport::readFile(path), c.onDisk);
        EXPECT_EQ(window->state()->editorContent(), c.buffer);
        EXPECT_EQ(window->state()->hasUnsavedChanges(), c.dirty);
        if (QString::fromLatin1(c.button) == u"Reload") {
            ASSERT_EQ(unsavedQuestions.size(), 1);
            // The unsaved question asked by Reload must not offer Save, since reloading only
            // replaces the buffer.
            EXPECT_FALSE(unsavedQuestions.first().canSave) << "Reload drops the edits";
            auto* editor = window->findChild<QPlainTextEdit*>();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->toPlainText(), c.buffer);
        } else {
            EXPECT_TRUE(unsavedQuestions.isEmpty());
        }
        // None of these answers is a failure, so no alert is raised.
        EXPECT_TRUE(alerts.isEmpty());
        window.reset();
        QDir(home() + QStringLiteral("/app")).removeRecursively();
    }
}

TEST_F(SaveCheckTest, TheUnsavedQuestionsSaveChecksTheDiskToo) {
    auto window = windowWithChangedFile();
    unsavedAnswer = UnsavedChangesAnswer::save;
    // The close asks the unsaved question, answered Save; that save meets the changed file, and
    // Cancel there stops the close with nothing written.
    answerNextMessageBox(QStringLiteral("Cancel"));
    EXPECT_FALSE(window->close());
    EXPECT_EQ(testsupport::readFile(path), "theirs\n");
    EXPECT_EQ(window->state()->editorContent(), QStringLiteral("mine"));

    // The second close takes Overwrite, so the save writes "mine" and the close goes through.
    answerNextMessageBox(QStringLiteral("Overwrite"));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(testsupport::readFile(path), "mine");
}

TEST_F(SaveCheckTest, FailuresTheUserStartedShowAnAlertWithTheReason) {
    const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
    ContentView window{PanelFactories{}};
    EditorState* state = window.state();
    state->addProject(QUrl::fromLocalFile(root));
    state->selectFile(*findItem(*state, QStringLiteral("CLAUDE.md")));
    // 8000 characters against the 4096-byte limit below makes the save fail with "File too large".
    state->updateContent(QString(8000, u'x'));
    {
        // The limit is scoped, so it lifts at the closing brace and the later steps write
        // normally.
        const testsupport::FileSizeLimit limit(4096);
        window.saveAction()->trigger();
    }
    // A plain file where a folder is expected makes creating inside it fail.
    testsupport::writeFile(root + QStringLiteral("/blocker"), "a file, not a folder");
    state->createFile(CLITool::codex, QStringLiteral("x"),
                      QUrl::fromLocalFile(root + QStringLiteral("/blocker")));
    // Deleting a file that does not exist fails and raises the third alert.
    state->deleteFile(FileItem::make(root + QStringLiteral("/missing.md")));

    ASSERT_EQ(alerts.size(), 3);
    EXPECT_EQ(alerts.at(0).summary, QStringLiteral("Error saving file"));
    EXPECT_TRUE(alerts.at(0).reason.contains(QStringLiteral("File too large")))
        << alerts.at(0).reason.toStdString();
    EXPECT_EQ(alerts.at(1).summary, QStringLiteral("Error creating AGENTS.md"));
    EXPECT_EQ(alerts.at(2).summary, QStringLiteral("Error deleting file"));

    // The real alert: a window over the main window, its text plain.
    setFailureAlertHandler({});
    EXPECT_TRUE(showActive(&window));
    // Markup in the name must show as typed, so the box's text format is plain.
    state->deleteFile(FileItem::make(root + QStringLiteral("/<b>x<b>.md")));
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Error deleting file\n\n“<b>x<b>.md”")))
        << box->text().toStdString();
    box->close();
}

// The project list not reaching the disk is the user's to know, at start-up
// (the list is saved once loaded) as later.
TEST_F(SaveCheckTest, AProjectListThatCannotBeStoredShowsAnAlert) {
    const QString app = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
    const QString other = makeProject(QStringLiteral("other"), {QStringLiteral("CLAUDE.md")});
    {
        ContentView first{PanelFactories{}};
        first.state()->addProject(QUrl::fromLocalFile(app));
    }
    // The same project twice: the start-up drops the twin and saves.
    const QByteArray list = *SettingsStore::instance().data(settingskeys::savedProjects);
    SettingsStore::instance().setData(settingskeys::savedProjects,
                                      list.chopped(1) + ',' + list.mid(1));
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                   QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
                             .fileName();
    // The limit is held at the settings file's present size; optional lets it be lifted before the
    // checks.
    std::optional<testsupport::FileSizeLimit> limit(QFileInfo(file).size());
    ContentView window{PanelFactories{}};
    // The start-up alert is posted, not shown during construction, so it arrives only once events
    // run.
    EXPECT_TRUE(alerts.isEmpty()) << "shown once the window runs";
    EXPECT_TRUE(testsupport::waitUntil([this] { return alerts.size() == 1; }));
    // Adding a project writes the list again under the limit, giving the second alert.
    window.state()->addProject(QUrl::fromLocalFile(other));
    limit.reset();

    ASSERT_EQ(alerts.size(), 2);
    for (const Alert& alert : alerts) {
        EXPECT_EQ(alert.summary, QStringLiteral("Error saving projects"));
        EXPECT_TRUE(alert.reason.contains(QStringLiteral("File too large")))
            << alert.reason.toStdString();
    }
}
