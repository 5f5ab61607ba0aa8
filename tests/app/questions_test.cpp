// The questions asked before something that cannot be taken back: Return and
// Escape keep everything, and Alt with a button's underlined letter presses it.
#include "app/content_view.h"
#include "platform/lock_files.h"
#include "questions/unsaved_changes_prompt.h"
#include "questions/unstored_changes_prompt.h"
#include "sidebar/file_card.h"
#include "ui/question_box.h"
#include "ui/window_placement.h"
#include "wizards_views/wizard_alerts.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"

#include <QPushButton>

namespace {

class QuestionsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The real questions, not the tests' stand-in answers.
        setUnsavedChangesAsker({});
        setUnstoredChangesAsker({});
        const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
        path = root + QStringLiteral("/CLAUDE.md");
        window = std::make_unique<ContentView>(PanelFactories{});
        window->state()->addProject(QUrl::fromLocalFile(root));
        window->state()->selectFile(*findItem(*window->state(), QStringLiteral("CLAUDE.md")));
        ASSERT_TRUE(showActive(window.get()));
        window->state()->updateContent(QStringLiteral("mine"));
    }
    void TearDown() override {
        window.reset();
        AppFixture::TearDown();
    }

    // When the next question shows: notes its buttons, then types `key`.
    void answerNextWithKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        shown = Shown();
        actOnceShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                     [this, key, modifiers](QWidget* widget) {
                         auto* box = static_cast<QMessageBox*>(widget);
                         shown.asked = true;
                         shown.title = box->windowTitle();
                         if (box->defaultButton())
                             shown.defaultButton = box->defaultButton()->text();
                         shown.escapeIsDefault = box->escapeButton() == box->defaultButton();
                         for (QAbstractButton* button : box->buttons())
                             shown.buttons.append(button->text());
                         if (!QTest::qWaitForWindowActive(box, testsupport::waitLimitMs))
                             ADD_FAILURE() << "the question never became active";
                         QTest::keyClick(box, Qt::Key(key), modifiers);
                         // A mnemonic presses its button the way a click
                         // does, with a short press shown first.
                         if (!QTest::qWaitFor([box] { return !box->isVisible(); },
                                              testsupport::waitLimitMs)) {
                             ADD_FAILURE() << "the key left the question open";
                             box->reject();
                         }
                     });
    }

    struct Shown {
        bool asked = false;
        QString title;
        QString defaultButton;
        bool escapeIsDefault = false;
        QStringList buttons;
    };
    Shown shown;
    QString path;
    std::unique_ptr<ContentView> window;
};

} // namespace

TEST_F(QuestionsTest, ReturnAndEscapeNeverDestroyAndEveryButtonHasAMnemonic) {
    struct Case {
        const char* name;
        // Asks, and says whether the destructive choice was taken.
        std::function<bool()> ask;
        // The destructive choice's underlined letter.
        Qt::Key mnemonic;
    };
    QWidget* parent = window.get();
    const QList<Case> cases{
        {"Delete File",
         [parent] { return FileCard::confirmDeletion(QStringLiteral("notes.md"), parent, false); },
         Qt::Key_D},
        {"File Already Exists",
         [parent] {
             return wizardalerts::confirmReplace(parent, QStringLiteral("File Already Exists"),
                                                 QStringLiteral("GEMINI.md already exists."));
         },
         Qt::Key_R},
        {"Skill Already Exists",
         [parent] {
             return wizardalerts::confirmReplace(parent, QStringLiteral("Skill Already Exists"),
                                                 QStringLiteral("A skill named x exists."));
         },
         Qt::Key_R},
        {"The file has changed on disk",
         [this] {
             testsupport::writeFile(path, "theirs\n");
             const bool saved = saveDocument(window->state(), window.get());
             testsupport::writeFile(path, "# CLAUDE.md\n");
             window->state()->openFile(*window->state()->selectedFile());
             window->state()->updateContent(QStringLiteral("mine"));
             return saved;
         },
         Qt::Key_O},
        {"Unstored Changes",
         [this] {
             // Another copy holds the settings file: a change waits, and
             // the store at close is refused again. The wait of the store
             // refused the round before has the lock first, and stores.
             EXPECT_TRUE(testsupport::waitUntil(
                 [] { return !SettingsStore::instance().waitsForTheLock(); }));
             const lockfiles::Attempt held =
                 lockfiles::take(SettingsStore::instance().fileName() + ".store-lock",
                                 lockfiles::Mode::exclusive, testsupport::waitLimitMs);
             EXPECT_TRUE(held.lock.isHeld());
             SettingsStore& store = SettingsStore::instance();
             if (!store.hasPending())
                 store.setValue(settingskeys::showLineNumbers,
                                !store.boolValue(settingskeys::showLineNumbers, true));
             return storeWhatWaitsBeforeClosing(window->state(), window.get());
         },
         Qt::Key_Q},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
            answerNextWithKey(key);
            EXPECT_FALSE(each.ask()) << key;
            ASSERT_TRUE(shown.asked);
            EXPECT_EQ(shown.title, QString::fromLatin1(each.name));
            EXPECT_EQ(shown.defaultButton, QStringLiteral("&Cancel"));
            EXPECT_TRUE(shown.escapeIsDefault);
            for (const QString& button : shown.buttons)
                EXPECT_TRUE(button.contains(u'&')) << button.toStdString();
        }
        answerNextWithKey(each.mnemonic, Qt::AltModifier);
        EXPECT_TRUE(each.ask()) << "Alt and the underlined letter";
    }
}

// Return and Escape both cancel, so a stray key neither drops the edits nor
// writes them; Alt+S saves and Alt+D answers "Don't Save".
TEST_F(QuestionsTest, TheUnsavedChangesQuestionTakesItsKeys) {
    answerNextWithKey(Qt::Key_Escape);
    EXPECT_FALSE(confirmUnsavedChanges(window->state(), window.get()));
    EXPECT_EQ(shown.title, QStringLiteral("Unsaved Changes"));
    EXPECT_EQ(shown.buttons.size(), 3);
    for (const QString& button : shown.buttons)
        EXPECT_TRUE(button.contains(u'&')) << button.toStdString();
    EXPECT_EQ(window->state()->editorContent(), QStringLiteral("mine"));

    answerNextWithKey(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(confirmUnsavedChanges(window->state(), window.get()));
    EXPECT_EQ(testsupport::readFile(path), "# CLAUDE.md\n") << "Don't Save wrote nothing";

    answerNextWithKey(Qt::Key_Return);
    EXPECT_FALSE(confirmUnsavedChanges(window->state(), window.get()));
    EXPECT_EQ(shown.defaultButton, QStringLiteral("&Cancel"));
    EXPECT_EQ(testsupport::readFile(path), "# CLAUDE.md\n");

    answerNextWithKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(confirmUnsavedChanges(window->state(), window.get()));
    EXPECT_EQ(testsupport::readFile(path), "mine");
}

// A short question under a long title is as wide as a title bar needs to show
// the title whole, buttons and all.
TEST_F(QuestionsTest, AQuestionIsWideEnoughForItsTitle) {
    for (const QString& title :
         {QStringLiteral("Delete File"), QStringLiteral("The file has changed on disk"),
          QStringLiteral("Delete from All Projects?")}) {
        QuestionBox box(window.get(), title, QStringLiteral("x?"), QStringLiteral("y."));
        box.addChoice(QuestionBox::deleteText());
        box.show();
        EXPECT_GE(box.width(), windowplacement::titleBarWidth(title)) << title.toStdString();
        box.reject();
    }
}
