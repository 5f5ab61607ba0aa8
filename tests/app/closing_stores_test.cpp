// A change another running copy kept out of the settings file waits; the
// window stores it as it closes, while it can still ask what to do when that
// fails: once it is gone, nobody is there to tell.
#include "app/content_view.h"
#include "platform/lock_files.h"
#include "workspace/editor_state.h"

#include "app/app_fixture.h"

#include <QPointer>

namespace {

struct CloseCase {
    const char* name;
    // The button pressed on the question.
    QString answer;
    bool closes;
    bool stored;
};

void PrintTo(const CloseCase& row, std::ostream* out) {
    *out << row.name;
}

class ClosingStoresTest : public AppFixture {
protected:
    void TearDown() override {
        held = {};
        AppFixture::TearDown();
    }

    // Another copy's store in progress, as the settings file's lock shows it.
    void holdTheSettingsFile() {
        held = lockfiles::take(SettingsStore::instance().fileName() + ".store-lock",
                               lockfiles::Mode::exclusive, testsupport::waitLimitMs);
        ASSERT_TRUE(held.lock.isHeld());
    }

    // Answers every question the window asks, noting each one's texts: the
    // first with `first` (once the other copy let go of the settings file, for
    // "Try Again"; while it still holds it otherwise, so that the answer alone
    // decides what is stored), any later one with "Cancel".
    void answerQuestions(const QString& first) {
        actOnceShown(
            [this]() -> QWidget* {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->isVisible() && box != answered ? box : nullptr;
            },
            [this, first](QWidget* shown) {
                auto* box = static_cast<QMessageBox*>(shown);
                answered = box;
                questions.append({box->windowTitle(), box->text(), box->informativeText()});
                const QString answer = questions.size() == 1 ? first : QStringLiteral("Cancel");
                if (answer == QStringLiteral("Try Again"))
                    held = {};
                answerQuestions(first);
                for (QAbstractButton* button : box->buttons()) {
                    if (QString(button->text()).remove(u'&') == answer) {
                        button->click();
                        return;
                    }
                }
                ADD_FAILURE() << "no button " << answer.toStdString();
                box->done(-1);
            });
    }

    struct Asked {
        QString title;
        QString text;
        QString informativeText;
    };
    QList<Asked> questions;
    QPointer<QMessageBox> answered;
    lockfiles::Attempt held;
};

class ClosingStoresAnswersTest : public ClosingStoresTest,
                                 public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override {
        ClosingStoresTest::SetUp();
        // The real question: its words and buttons are what is checked.
        setUnstoredChangesAsker({});
    }
};

} // namespace

TEST_P(ClosingStoresAnswersTest, ClosingAsksAboutWhatWaitsAndDoesAsAnswered) {
    const CloseCase& c = GetParam();
    const QString root = makeProject(QStringLiteral("app"), {QStringLiteral("CLAUDE.md")});
    ContentView window;
    ASSERT_TRUE(showActive(&window));
    holdTheSettingsFile();
    window.state()->addProject(QUrl::fromLocalFile(root));
    const std::optional<QString> refused =
        SettingsStore::instance().setValue(settingskeys::showLineNumbers, false);
    ASSERT_TRUE(refused.has_value());
    ASSERT_EQ(window.state()->whatWaits(),
              (QStringList{QStringLiteral("the project list"), QStringLiteral("the settings")}));

    answerQuestions(c.answer);
    EXPECT_EQ(window.close(), c.closes);
    EXPECT_EQ(window.isVisible(), !c.closes);
    ASSERT_EQ(questions.size(), 1) << "asked once";
    EXPECT_EQ(questions.first().title, QStringLiteral("Unstored Changes"));
    EXPECT_EQ(questions.first().text,
              QStringLiteral("Do you want to store the changes you made to the project list and "
                             "the settings?"));
    EXPECT_TRUE(questions.first().informativeText.startsWith(*refused))
        << questions.first().informativeText.toStdString();
    // Nothing is lost: what was not stored still waits.
    EXPECT_EQ(window.state()->whatWaits().isEmpty(), c.stored);
    const QByteArray file = testsupport::readFile(SettingsStore::instance().fileName());
    EXPECT_EQ(file.contains("showLineNumbers=false"), c.stored) << file.toStdString();
    {
        EditorState restarted;
        EXPECT_EQ(restarted.projects().size(), c.stored ? 1 : 0);
    }
    // A window that stays open stores what waits the moment the file is free.
    held = {};
    if (c.closes)
        return;
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.state()->whatWaits().isEmpty(); }));
    EXPECT_TRUE(testsupport::readFile(SettingsStore::instance().fileName())
                    .contains("showLineNumbers=false"));
}

// The question stands only while what it names waits: when the other copy
// lets go meanwhile, what waited is stored, and the question goes with it as
// if "Try Again" had been pressed.
TEST_F(ClosingStoresTest, TheQuestionGoesOnceWhatWaitsIsStored) {
    setUnstoredChangesAsker({});
    ContentView window;
    ASSERT_TRUE(showActive(&window));
    holdTheSettingsFile();
    ASSERT_TRUE(
        SettingsStore::instance().setValue(settingskeys::showLineNumbers, false).has_value());
    QString asked;
    actOnceShown(
        []() -> QWidget* {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isVisible() ? box : nullptr;
        },
        [&](QWidget* shown) {
            asked = shown->windowTitle();
            held = {};
        });
    EXPECT_TRUE(window.close());
    EXPECT_EQ(asked, QStringLiteral("Unstored Changes"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.state()->whatWaits().isEmpty());
    EXPECT_TRUE(testsupport::readFile(SettingsStore::instance().fileName())
                    .contains("showLineNumbers=false"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingStoresAnswersTest,
    ::testing::Values(
        CloseCase{"TryAgainOnceTheFileIsFree", QStringLiteral("Try Again"), true, true},
        CloseCase{"QuitWithoutStoring", QStringLiteral("Quit Without Storing"), true, false},
        CloseCase{"Cancel", QStringLiteral("Cancel"), false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Quit closes the window, so it stores what waits and asks the same question;
// "Try Again" that fails again asks again.
TEST_F(ClosingStoresTest, QuitAsksTooAndATryThatFailsAsksAgain) {
    ContentView window;
    ASSERT_TRUE(showActive(&window));
    holdTheSettingsFile();
    const std::optional<QString> refused =
        SettingsStore::instance().setValue(settingskeys::useMonospacedFont, false);
    ASSERT_TRUE(refused.has_value());
    setUnstoredChangesAsker([this](const QStringList& whatWaits, const QString& reason) {
        unstoredQuestions.append({whatWaits, reason});
        return unstoredQuestions.size() == 1 ? UnstoredChangesAnswer::tryAgain
                                             : UnstoredChangesAnswer::cancel;
    });
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(unstoredQuestions.size(), 2);
    for (const Unstored& asked : unstoredQuestions) {
        EXPECT_EQ(asked.whatWaits, QStringList{QStringLiteral("the settings")});
        EXPECT_EQ(asked.reason, *refused);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(SettingsStore::instance().boolValue(settingskeys::useMonospacedFont, true));

    // Once it can be stored it is, and nothing is asked.
    held = {};
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.state()->whatWaits().isEmpty(); }));
    window.quitAction()->trigger();
    EXPECT_EQ(unstoredQuestions.size(), 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(testsupport::readFile(SettingsStore::instance().fileName())
                    .contains("useMonospacedFont=false"));
}
