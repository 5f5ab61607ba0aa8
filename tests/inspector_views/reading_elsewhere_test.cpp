#include "editor/editor_view.h"
#include "editor/raw_text_editor.h"
#include "inspector_views/held_readings.h"
#include "inspector_views/inspector_view.h"
#include "inspector_views/memory_inspector_content.h"
#include "inspector_views/settings_inspector_content.h"
#include "model/file_item.h"
#include "support/test_support.h"
#include "ui/badge.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

namespace {

// A settings.json of `rules` "allow" rules and "Read": long enough to be read
// away from the UI thread.
QString rulesFile(int rules) {
    QString text = QStringLiteral("{\n  \"permissions\": {\n    \"allow\": [\n");
    for (int i = 0; i < rules; ++i)
        text += QStringLiteral("      \"Bash(docker compose run task-%1 --rm)\",\n").arg(i);
    text += QStringLiteral("      \"Read\"\n    ]\n  }\n}\n");
    return text;
}

// The editor and the inspector pane side by side on one window's state.
class ReadingElsewhereTest : public ::testing::Test {
protected:
    ReadingElsewhereTest()
        : editor(new EditorView(&state, &flags, &window))
        , inspector(new InspectorView(&state, &window)) {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(editor, 1);
        row->addWidget(inspector);
        window.resize(1100, 700);
        window.show();
        settle();
    }

    void open(const QString& relativePath, const QString& text) {
        const QString path = testsupport::writeFile(
            QDir(home.path()).filePath(QStringLiteral("project/") + relativePath), text.toUtf8());
        state.openFile(FileItem::make(path));
        settle();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    template <class T> T* block() const {
        for (InspectorContent* content : inspector->contents()) {
            if (auto* found = qobject_cast<T*>(content))
                return found;
        }
        return nullptr;
    }

    // Whether the pane has caught up and shows `rules` valid rules.
    bool showsRules(int rules) const {
        const auto* settings = block<SettingsInspectorContent>();
        return inspector->isUpToDate() && settings && !settings->showsError() &&
               settings->allowCount()->text() == QString::number(rules);
    }

    testsupport::TempHome home;
    testsupport::CleanSettings clean;
    EditorState state;
    ViewFlags flags;
    QWidget window;
    EditorView* editor;
    InspectorView* inspector;
};

// Keystrokes in a long settings.json each wait for no reading of it: while
// the only worker is held, the pane keeps its last reading (the UI thread
// read nothing, or the half-typed rule would show the text invalid). Once the
// worker is free the pane catches up and ends on the editor's text, with
// every key in it.
TEST_F(ReadingElsewhereTest, KeystrokesWaitForNoReadingAndThePaneEndsOnTheText) {
    const int rules = 15000;
    const QString text = rulesFile(rules);
    ASSERT_GT(text.size(), 512 * 1024);
    open(QStringLiteral(".claude/settings.json"), text);
    ASSERT_TRUE(testsupport::waitUntil([&] { return showsRules(rules + 1); }));

    RawTextEditor* raw = editor->rawEditor();
    const qsizetype at = text.indexOf(QStringLiteral("\"Bash"), text.size() / 2);
    raw->setCaretGraphemeOffset(at);
    const QString typed = QStringLiteral("\"Read(x)\",");
    {
        HeldReadings held(inspector->readingPool());
        for (const QChar c : typed) {
            QTest::keyClicks(raw, QString(c));
            settle();
            EXPECT_FALSE(block<SettingsInspectorContent>()->showsError());
            EXPECT_EQ(block<SettingsInspectorContent>()->allowCount()->text(),
                      QString::number(rules + 1));
        }
        EXPECT_FALSE(inspector->isUpToDate());
        EXPECT_EQ(state.editorContent(), QString(text).insert(at, typed));
        held.release();
        ASSERT_TRUE(testsupport::waitUntil([&] { return inspector->isUpToDate(); }));
    }
    settle();
    EXPECT_TRUE(showsRules(rules + 2));
    EXPECT_EQ(state.editorContent(), QString(text).insert(at, typed));
}

// Another file opened while a reading of the last one waits replaces the
// blocks: the reading, once done, is dropped rather than shown in blocks that
// are gone, and the pane shows the new file.
TEST_F(ReadingElsewhereTest, AnotherFileDropsTheReadingUnderWay) {
    const QString text = rulesFile(15000);
    open(QStringLiteral(".claude/settings.json"), text);
    ASSERT_TRUE(testsupport::waitUntil([&] { return showsRules(15001); }));
    {
        HeldReadings held(inspector->readingPool());
        editor->rawEditor()->setCaretGraphemeOffset(text.size() / 2);
        QTest::keyClicks(editor->rawEditor(), QStringLiteral("x"));
        settle();
        EXPECT_FALSE(inspector->isUpToDate());
        open(QStringLiteral("CLAUDE.md"), QStringLiteral("# Notes\n\n## Build\n\n## Test\n"));
        ASSERT_NE(block<MemoryInspectorContent>(), nullptr);
        EXPECT_EQ(block<MemoryInspectorContent>()->sectionCount()->text(), QStringLiteral("3"));
        held.release();
        ASSERT_TRUE(testsupport::waitUntil([&] { return inspector->isUpToDate(); }));
    }
    settle();
    EXPECT_EQ(block<SettingsInspectorContent>(), nullptr);
    ASSERT_NE(block<MemoryInspectorContent>(), nullptr);
    EXPECT_EQ(block<MemoryInspectorContent>()->sectionCount()->text(), QStringLiteral("3"));
}

} // namespace
