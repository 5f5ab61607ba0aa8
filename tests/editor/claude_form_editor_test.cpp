#include "editor/claude_form_editor.h"
#include "editor/editor_fixture.h"
#include "editor/growing_text_edit.h"
#include "editor/line_input.h"
#include "editor/section_card.h"
#include "snippets/claude_template_section.h"
#include "ui/eliding_line_edit.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QWheelEvent>

#include <optional>

namespace {

TEST(SectionCardDisplayTest, LevelPickerAndFooter) {
    EXPECT_EQ(SectionCard::initialLevel(0), 2);
    EXPECT_EQ(SectionCard::initialLevel(1), 1);
    EXPECT_EQ(SectionCard::initialLevel(5), 5);
    EXPECT_EQ(SectionCard::selectedSegment(1), 0);
    EXPECT_EQ(SectionCard::selectedSegment(3), 2);
    EXPECT_EQ(SectionCard::selectedSegment(4), std::nullopt);

    struct Case {
        QString content;
        QString lines;
        QString tokens;
    };
    const QList<Case> cases{
        {QString(), "1 line", "~0 tokens"},
        {"a\nb", "2 lines", "~0 tokens"},
        {"abcdefgh", "1 line", "~2 tokens"},
        {QStringLiteral("e\u0301e\u0301e\u0301e\u0301"), "1 line", "~1 token"},
    };
    for (const Case& c : cases) {
        const auto footer = SectionCard::footerFor(c.content);
        EXPECT_EQ(footer.lines, c.lines);
        EXPECT_EQ(footer.tokens, c.tokens);
    }
}

// A card's header from its least width to a wide one: no control lies over
// another or outside the card. The title keeps its place beside the buttons
// while it gets 100 pixels or more, and below that takes a row of its own
// above them. A title too long for its room shows cut with an ellipsis and
// whole in its tooltip, and whole again while it is edited.
TEST(SectionCardLayoutTest, TheTitleNarrowsFirstThenTakesARowOfItsOwn) {
    const QString title = QStringLiteral("Conventions for every module of the storefront");
    SectionCard card(ClaudeFormModel::ClaudeSection{QUuid::createUuid(), title, 2, "text", false});
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card, testsupport::waitLimitMs));
    auto* field = qobject_cast<ElidingLineEdit*>(card.titleField());
    ASSERT_NE(field, nullptr);
    const QList<QWidget*> controls{card.collapseButton(), card.levelButton(0), card.levelButton(1),
                                   card.levelButton(2),   card.titleField(),   card.moveUpButton(),
                                   card.moveDownButton(), card.deleteButton()};
    const int least = card.minimumSizeHint().width();
    std::optional<int> narrowestOneRowTitle;
    for (int width = least; width <= 900; width += 3) {
        card.resize(width, card.heightForWidth(width));
        card.layout()->activate();
        QList<QRect> rects;
        for (QWidget* control : controls) {
            const QRect rect(control->mapTo(&card, QPoint(0, 0)), control->size());
            EXPECT_TRUE(card.rect().contains(rect)) << width;
            EXPECT_FALSE(rect.isEmpty()) << width;
            for (const QRect& other : rects)
                EXPECT_FALSE(rect.intersects(other)) << width;
            rects.append(rect);
        }
        const QRect titleRect = rects[4];
        const QRect picker = rects[1];
        const bool oneRow = titleRect.top() < picker.bottom() && picker.top() < titleRect.bottom();
        if (oneRow) {
            EXPECT_GE(titleRect.width(), 100) << width;
            if (!narrowestOneRowTitle)
                narrowestOneRowTitle = titleRect.width();
        } else {
            EXPECT_FALSE(narrowestOneRowTitle.has_value()) << width << ": back to two rows";
            EXPECT_LT(titleRect.bottom(), picker.top()) << "the title above";
        }
        if (field->fontMetrics().horizontalAdvance(title) <= field->width() - 12) {
            EXPECT_FALSE(field->isElided()) << width;
        }
        EXPECT_EQ(field->toolTip(), field->isElided() ? title : QString()) << width;
    }
    // Down to 100 pixels the title narrows beside the buttons.
    ASSERT_TRUE(narrowestOneRowTitle);
    EXPECT_LT(*narrowestOneRowTitle, 103);

    card.resize(least, card.heightForWidth(least));
    card.layout()->activate();
    EXPECT_TRUE(field->isElided());
    field->setFocus();
    ASSERT_TRUE(testsupport::waitUntil([&] { return field->hasFocus(); }));
    EXPECT_FALSE(field->isElided());
}

TEST(ClaudeFormEditorTest, MoveArguments) {
    using Args = std::optional<std::pair<int, int>>;
    EXPECT_EQ(ClaudeFormEditor::moveArguments(0, 3, true), Args());
    EXPECT_EQ(ClaudeFormEditor::moveArguments(2, 3, false), Args());
    EXPECT_EQ(ClaudeFormEditor::moveArguments(0, 3, false), Args({0, 2}));
    EXPECT_EQ(ClaudeFormEditor::moveArguments(2, 3, true), Args({2, 1}));
    EXPECT_EQ(ClaudeFormEditor::moveArguments(-1, 3, true), Args());
}

class ClaudeFormTest : public ::testing::Test, public EditorFixture {
protected:
    void openForm(const QByteArray& content,
                  const QString& path = QStringLiteral("proj/CLAUDE.md")) {
        open(path, content);
        view->chooseMode(EditorMode::form);
        settle();
        form = view->claudeFormEditor();
    }

    SectionCard* card(int i) const { return form->cards().value(i); }

    QStringList titles() const {
        QStringList list;
        for (const auto& s : state->claudeFormModel()->sections())
            list.append(s.title);
        return list;
    }

    ClaudeFormEditor* form = nullptr;
};

TEST_F(ClaudeFormTest, EachCardEditReachesTheBufferAndTheUnsavedFlag) {
    const QByteArray text = "# A\n\nalpha\n\n# B\n\nbeta\n\n# C\n\ngamma";
    openForm(text);
    ASSERT_EQ(form->cards().size(), 3);
    EXPECT_EQ(form->countText(), QStringLiteral("3 sections"));
    EXPECT_FALSE(state->hasUnsavedChanges());

    // Title
    card(0)->titleField()->setFocus();
    card(0)->titleField()->end(false);
    QTest::keyClicks(card(0)->titleField(), QStringLiteral("!"));
    EXPECT_TRUE(state->editorContent().startsWith(QStringLiteral("# A!\n")));
    EXPECT_TRUE(state->hasUnsavedChanges());
    // Typing it back gives the saved text again.
    QTest::keyClick(card(0)->titleField(), Qt::Key_Backspace);
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
    EXPECT_FALSE(state->hasUnsavedChanges());

    // Level
    card(1)->levelButton(2)->click();
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("\n### B\n")));
    EXPECT_TRUE(state->hasUnsavedChanges());
    EXPECT_TRUE(card(1)->levelButton(2)->isChecked());
    EXPECT_FALSE(card(1)->levelButton(0)->isChecked());

    // Content
    GrowingTextEdit* content = card(2)->contentEditor();
    content->moveCursor(QTextCursor::End);
    QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QStringLiteral("more"));
    EXPECT_TRUE(state->editorContent().endsWith(QStringLiteral("# C\n\ngamma\nmore")));
    EXPECT_EQ(card(2)->footer().lines, QStringLiteral("2 lines"));

    // Move: the first card one place down.
    card(0)->moveDownButton()->click();
    EXPECT_EQ(titles(), QStringList({"B", "A", "C"}));
    EXPECT_TRUE(state->editorContent().startsWith(QStringLiteral("### B\n")));
    EXPECT_EQ(card(1)->editedTitle(), QStringLiteral("A")); // the card moved with its section

    // Delete
    card(1)->deleteButton()->click();
    settle();
    EXPECT_EQ(titles(), QStringList({"B", "C"}));
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("alpha")));
    EXPECT_EQ(form->countText(), QStringLiteral("2 sections"));
    EXPECT_TRUE(state->hasUnsavedChanges());
}

// A title is one line: a line break pasted, inserted or committed into the
// title field, of any kind, becomes a space there and in the heading, so the
// text read again has the same sections with the same bodies.
TEST_F(ClaudeFormTest, ALineBreakPutInATitleBecomesASpace) {
    int file = 0;
    for (const lineinput::NamedWay& way : lineinput::ways()) {
        for (const testsupport::LineBreak& lineBreak : testsupport::lineBreaks()) {
            SCOPED_TRACE(std::string(way.name) + ", " + lineBreak.name);
            openForm("## Setup\n\nsteps\n\n## Next\n\nmore\n",
                     QStringLiteral("proj/%1/CLAUDE.md").arg(file++));
            QLineEdit* title = card(0)->titleField();
            title->setFocus();
            title->setSelection(3, 2); // "up"
            lineinput::put(title, way.way, "up" + lineBreak.text + "# Secrets");
            settle();
            EXPECT_EQ(title->text().toStdString(), "Setup # Secrets");
            EXPECT_EQ(title->cursorPosition(), 15);
            EXPECT_EQ(state->editorContent().toStdString(),
                      "## Setup # Secrets\n\nsteps\n\n## Next\n\nmore\n");
            QStringList read;
            const auto again = ClaudeFormModel::parse(state->editorContent());
            for (const auto& section : again->sections())
                read.append(section.title + u'|' + section.content);
            EXPECT_EQ(read.join(u'/').toStdString(), "Setup # Secrets|steps/Next|more");
            EXPECT_EQ(form->cards().size(), 2);
        }
    }
}

TEST_F(ClaudeFormTest, MovesAtTheEndsChangeNothing) {
    openForm("# A\n\n# B\n\n# C");
    QSignalSpy writes(state.get(), &EditorState::editorContentChanged);
    card(0)->moveUpButton()->click();
    card(2)->moveDownButton()->click();
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(titles(), QStringList({"A", "B", "C"}));

    card(2)->moveUpButton()->click();
    EXPECT_EQ(titles(), QStringList({"A", "C", "B"}));
}

TEST_F(ClaudeFormTest, LevelsOutsideThePickerKeepTheirLevelUntilPicked) {
    openForm("preamble\n\n#### Deep\n\ntext");
    ASSERT_EQ(form->cards().size(), 2);
    // A section without a heading shows "##" and keeps level 0 while its title changes.
    EXPECT_TRUE(card(0)->levelButton(1)->isChecked());
    QTest::keyClicks(card(0)->titleField(), QStringLiteral("x"));
    EXPECT_EQ(state->claudeFormModel()->sections()[0].level, 0);
    card(0)->levelButton(1)->click(); // "##" again: still nothing
    EXPECT_EQ(state->claudeFormModel()->sections()[0].level, 0);
    card(0)->levelButton(0)->click();
    EXPECT_EQ(state->claudeFormModel()->sections()[0].level, 1);
    card(0)->levelButton(1)->click();
    EXPECT_EQ(state->claudeFormModel()->sections()[0].level, 2);

    // Level 4 shows no segment and stays 4 until one is picked.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(card(1)->levelButton(i)->isChecked());
    QTest::keyClicks(card(1)->titleField(), QStringLiteral("er"));
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("#### Deeper")));
}

TEST_F(ClaudeFormTest, EmptyStateTemplateAndAddMenu) {
    openForm("# Only\n");
    card(0)->deleteButton()->click();
    settle();
    EXPECT_TRUE(form->showsEmptyState());
    EXPECT_EQ(form->countText(), QStringLiteral("0 sections"));

    QSignalSpy writes(state.get(), &EditorState::editorContentChanged);
    form->useTemplateButton()->click();
    EXPECT_EQ(writes.count(), 1); // one rewrite for the four sections
    EXPECT_EQ(titles(), ClaudeFormEditor::templateTitles());
    EXPECT_FALSE(form->showsEmptyState());
    for (SectionCard* c : form->cards()) {
        EXPECT_TRUE(c->levelButton(1)->isChecked());
        EXPECT_TRUE(c->editedContent().isEmpty());
    }

    const QList<QAction*> items = form->addMenuButton()->menu()->actions();
    ASSERT_EQ(items.size(), 10);
    items[0]->trigger(); // "Overview" again: a second section of that title
    form->addSectionButton()->click();
    EXPECT_EQ(titles().mid(4), QStringList({"Overview", "New Section"}));
    EXPECT_EQ(form->cards().size(), 6);
}

TEST_F(ClaudeFormTest, CollapsingHidesOnlyTheContent) {
    openForm("# A\n\ntext");
    card(0)->collapseButton()->click();
    EXPECT_TRUE(card(0)->isCollapsed());
    EXPECT_FALSE(card(0)->contentEditor()->isVisible());
    EXPECT_TRUE(card(0)->titleField()->isVisible());
    QTest::keyClicks(card(0)->titleField(), QStringLiteral("B"));
    EXPECT_TRUE(state->editorContent().startsWith(QStringLiteral("# AB")));
}

TEST_F(ClaudeFormTest, TextInsertedWhileTheFormShowsIsNotOverwritten) {
    openForm("# A\n\nalpha");
    flags.setShowSnippets(true);
    state->setCursorPosition(0);
    state->insertSection({QStringLiteral("s"), QStringLiteral("S"), QString(), QString(),
                          QStringLiteral("# Inserted\n\nnew"), false});
    settle();
    // The form reads the text back at once...
    ASSERT_EQ(form->cards().size(), 2);
    EXPECT_EQ(card(0)->editedTitle(), QStringLiteral("Inserted"));
    // ...so the next form edit keeps the insert.
    QTest::keyClicks(card(1)->titleField(), QStringLiteral("2"));
    EXPECT_TRUE(state->editorContent().startsWith(QStringLiteral("# Inserted\n\nnew\n\n# A2")));
}

TEST_F(ClaudeFormTest, CrLfFileKeepsCrLfThroughFormEdits) {
    openForm("# A\r\n\r\nalpha\r\n");
    QTest::keyClicks(card(0)->titleField(), QStringLiteral("B"));
    EXPECT_TRUE(state->editorContent().startsWith(QStringLiteral("# AB\r\n\r\nalpha")));
    EXPECT_FALSE(state->editorContent().contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))));
}

} // namespace

// One history for the document: Ctrl+Z in the form undoes a form edit in the
// buffer and the form together, Ctrl+Shift+Z redoes it, and the raw editor
// holds the same steps after switching modes.
TEST_F(ClaudeFormTest, UndoAfterADeleteRestoresTheSectionInFormAndBuffer) {
    const QByteArray text = "# A\n\nalpha\n\n# B\n\nbeta";
    openForm(text);
    ASSERT_EQ(form->cards().size(), 2);
    card(0)->deleteButton()->click();
    settle();
    EXPECT_EQ(titles(), QStringList({"B"}));
    ASSERT_FALSE(state->editorContent().contains(QStringLiteral("alpha")));

    card(0)->titleField()->setFocus();
    QTest::keyClick(card(0)->titleField(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
    EXPECT_FALSE(state->hasUnsavedChanges());
    EXPECT_EQ(titles(), QStringList({"A", "B"}));
    ASSERT_EQ(form->cards().size(), 2);
    EXPECT_EQ(card(0)->editedContent(), QStringLiteral("alpha"));

    card(1)->titleField()->setFocus();
    QTest::keyClick(card(1)->titleField(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(titles(), QStringList({"B"}));
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("alpha")));

    // Typing in a field is a step of the same history.
    card(0)->titleField()->setFocus();
    card(0)->titleField()->end(false);
    QTest::keyClicks(card(0)->titleField(), QStringLiteral("!"));
    settle();
    EXPECT_TRUE(state->editorContent().contains(QStringLiteral("# B!")));
    view->undo();
    settle();
    EXPECT_FALSE(state->editorContent().contains(QStringLiteral("# B!")));

    // In raw mode the steps are still there.
    view->chooseMode(EditorMode::raw);
    settle();
    view->undo();
    settle();
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
}

// A line break typed at the end of the last section changes nothing in the
// text, yet it begins the typing that follows: Ctrl+Z takes both away and
// the form shows the section as it was.
TEST_F(ClaudeFormTest, UndoOfTypingThatBeganWithAnUnwrittenLineBreak) {
    const QByteArray text = "# A\n\nalpha\n\n# B\n\nbeta\n";
    openForm(text);
    GrowingTextEdit* content = card(1)->contentEditor();
    content->setFocus();
    content->moveCursor(QTextCursor::End);
    QTest::keyClick(content, Qt::Key_Return);
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
    QTest::keyClicks(content, QStringLiteral("more"));
    settle();
    EXPECT_EQ(state->editorContent(), QStringLiteral("# A\n\nalpha\n\n# B\n\nbeta\nmore\n"));

    QTest::keyClick(content, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
    EXPECT_EQ(state->claudeFormModel()->sections()[1].content, QStringLiteral("beta"));
    EXPECT_EQ(card(1)->editedContent(), QStringLiteral("beta"));
}

// A section's text box shows all its lines, and the wheel over it scrolls the page.
TEST_F(ClaudeFormTest, ASectionOfSevenLinesShowsAllSeven) {
    QByteArray many;
    for (int i = 0; i < 60; ++i)
        many += "line\n";
    openForm("# A\n\n1\n2\n3\n4\n5\n6\n7\n\n# B\n\n" + many + "end");
    GrowingTextEdit* content = card(0)->contentEditor();
    settle();
    const QTextDocument* document = content->document();
    EXPECT_EQ(document->blockCount(), 7);
    const QTextBlock last = document->lastBlock();
    const QRectF lastLine = document->documentLayout()->blockBoundingRect(last);
    EXPECT_LE(lastLine.bottom() + content->contentsMargins().top(),
              content->viewport()->height() + content->contentsMargins().top());
    EXPECT_EQ(content->verticalScrollBar()->maximum(), 0);

    // The box has nothing to scroll and lets the wheel go on to the page (Qt
    // hands an ignored wheel event from the window system to the parents).
    ASSERT_GT(form->verticalScrollBar()->maximum(), 0);
    QWheelEvent wheel(QPointF(20, 20), content->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(content->viewport(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
}

namespace {

// "## Section 1" .. "## Section <count>", each with two bullet lines, in the
// shape the form writes back.
QByteArray sectionsFile(int count) {
    QByteArrayList sections;
    for (int i = 1; i <= count; ++i)
        sections.append(
            QStringLiteral("## Section %1\n\n- first item of %1\n- second item").arg(i).toUtf8());
    return sections.join("\n\n");
}

class LargeClaudeFormTest : public ClaudeFormTest {
protected:
    void SetUp() override {
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), testsupport::waitLimitMs));
    }
    static void press(QKeySequence::StandardKey key) {
        const QKeySequence sequence(key);
        QTest::keySequence(QApplication::focusWidget(), sequence);
        settle();
    }
};

} // namespace

// Thousands of sections: only the cards around the view are made, and typing
// in the last section, undo and redo bring buffer and form back together with
// the focus kept in that field.
TEST_F(LargeClaudeFormTest, TypingUndoAndRedoInTheLastOfThousandsOfSections) {
    const QByteArray text = sectionsFile(3000);
    openForm(text);
    ASSERT_EQ(form->sectionCount(), 3000);
    EXPECT_EQ(form->countText(), QStringLiteral("3000 sections"));
    EXPECT_LT(form->cards().size(), 40);

    SectionCard* last = form->card(2999);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->isVisible());
    EXPECT_LT(form->cards().size(), 40);
    QLineEdit* title = last->titleField();
    title->setFocus();
    title->end(false);
    QTest::keyClicks(title, QStringLiteral("!?"));
    settle();
    const QString typed = state->editorContent();
    ASSERT_TRUE(
        typed.endsWith(QStringLiteral("## Section 3000!?\n\n- first item of 3000\n- second item")));

    press(QKeySequence::Undo); // both characters: one step
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
    EXPECT_FALSE(state->hasUnsavedChanges());
    EXPECT_EQ(state->claudeFormModel()->sections().last().title, QStringLiteral("Section 3000"));
    ASSERT_TRUE(form->card(2999));
    EXPECT_EQ(form->card(2999)->editedTitle(), QStringLiteral("Section 3000"));
    EXPECT_EQ(QApplication::focusWidget(), form->card(2999)->titleField());
    EXPECT_EQ(form->card(2999)->titleField()->cursorPosition(), 12);

    press(QKeySequence::Redo);
    EXPECT_EQ(state->editorContent(), typed);
    EXPECT_EQ(state->claudeFormModel()->sections().last().title, QStringLiteral("Section 3000!?"));
    EXPECT_EQ(form->card(2999)->editedTitle(), QStringLiteral("Section 3000!?"));
    EXPECT_EQ(QApplication::focusWidget(), form->card(2999)->titleField());

    // The body: typing, undo, redo.
    GrowingTextEdit* body = form->card(2999)->contentEditor();
    body->setFocus();
    body->moveCursor(QTextCursor::End);
    QTest::keyClicks(body, QStringLiteral(" more"));
    settle();
    ASSERT_TRUE(state->editorContent().endsWith(QStringLiteral("- second item more")));
    press(QKeySequence::Undo);
    EXPECT_EQ(state->editorContent(), typed);
    EXPECT_EQ(form->card(2999)->editedContent(),
              QStringLiteral("- first item of 3000\n- second item"));
    EXPECT_EQ(QApplication::focusWidget(), form->card(2999)->contentEditor());
    press(QKeySequence::Redo);
    EXPECT_TRUE(state->editorContent().endsWith(QStringLiteral("- second item more")));
    EXPECT_EQ(QApplication::focusWidget(), form->card(2999)->contentEditor());
}

// Where cards are made as they scroll into view, a collapsed section stays
// collapsed while its card goes away and comes back, and moving the last
// sections reorders buffer and form, one Ctrl+Z each.
TEST_F(LargeClaudeFormTest, CollapsingAndMovingAmongThousandsOfSections) {
    const QByteArray text = sectionsFile(3000);
    openForm(text);
    ASSERT_EQ(form->sectionCount(), 3000);

    SectionCard* middle = form->card(1500);
    ASSERT_TRUE(middle);
    const int expanded = middle->height();
    middle->collapseButton()->click();
    settle();
    EXPECT_TRUE(middle->isCollapsed());
    ASSERT_TRUE(testsupport::waitUntil([&] { return form->card(1500)->height() < expanded; }));
    // Far away and back: the section's card is made again, still collapsed.
    ASSERT_TRUE(form->card(0));
    EXPECT_LT(form->cards().size(), 40);
    SectionCard* again = form->card(1500);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->editedTitle(), QStringLiteral("Section 1501"));
    EXPECT_TRUE(again->isCollapsed());
    EXPECT_FALSE(form->card(1501)->isCollapsed());
    // Collapsing writes nothing.
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));

    const QString tail = QStringLiteral("## Section 3000\n\n- first item of 3000\n- second item\n\n"
                                        "## Section 2999\n\n- first item of 2999\n- second item");
    SectionCard* last = form->card(2999);
    ASSERT_TRUE(last);
    last->titleField()->setFocus();
    last->moveUpButton()->click();
    settle();
    EXPECT_TRUE(state->editorContent().endsWith(tail));
    EXPECT_EQ(state->claudeFormModel()->sections()[2998].title, QStringLiteral("Section 3000"));
    EXPECT_EQ(form->card(2998)->editedTitle(), QStringLiteral("Section 3000"));
    EXPECT_EQ(form->card(2999)->editedTitle(), QStringLiteral("Section 2999"));

    form->card(0)->moveDownButton()->click();
    settle();
    EXPECT_TRUE(state->editorContent().startsWith(
        QStringLiteral("## Section 2\n\n- first item of 2\n- second item\n\n## Section 1\n\n")));
    EXPECT_EQ(form->card(0)->editedTitle(), QStringLiteral("Section 2"));
    EXPECT_EQ(form->card(1)->editedTitle(), QStringLiteral("Section 1"));

    form->card(1)->titleField()->setFocus();
    press(QKeySequence::Undo);
    EXPECT_TRUE(state->editorContent().startsWith(QStringLiteral("## Section 1\n\n")));
    EXPECT_EQ(form->card(0)->editedTitle(), QStringLiteral("Section 1"));
    EXPECT_TRUE(state->editorContent().endsWith(tail));
    press(QKeySequence::Undo);
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
    EXPECT_EQ(form->card(2999)->editedTitle(), QStringLiteral("Section 3000"));
    EXPECT_FALSE(state->hasUnsavedChanges());
    EXPECT_TRUE(form->card(1500)->isCollapsed());
    EXPECT_LT(form->cards().size(), 40);
}

// A switch that takes a moment shows the busy cursor while it runs, and only then.
TEST_F(LargeClaudeFormTest, SwitchingALargeFileShowsTheBusyCursorMeanwhile) {
    const QByteArray text = sectionsFile(6000);
    ASSERT_GT(text.size(), 300 * 1024);
    open(QStringLiteral("proj/CLAUDE.md"), text);
    std::optional<Qt::CursorShape> during;
    QObject::connect(state.get(), &EditorState::editorModeChanged, [&during] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        during = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    view->chooseMode(EditorMode::form);
    settle();
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(view->claudeFormEditor()->sectionCount(), 6000);
}

// One click on a card's delete button removes its section alone, wherever
// the card stands among many, and Ctrl+Z brings back the text and every
// card; a keystroke after that changes only its own section. Deleting the
// card that holds the focus, too.
TEST_F(LargeClaudeFormTest, DeletingACardAmongManyRemovesItsSectionAlone) {
    struct Case {
        int sections;
        int card;
        bool focused;
    };
    for (const Case c : {Case{31, 0, false}, Case{400, 1, false}, Case{400, 99, false},
                         Case{45, 3, true}, Case{400, 200, true}}) {
        SCOPED_TRACE(testing::Message() << c.sections << " sections, card " << c.card);
        const QString text = QString::fromUtf8(sectionsFile(c.sections));
        openForm(text.toUtf8(), QStringLiteral("proj%1-%2/CLAUDE.md").arg(c.sections).arg(c.card));
        ASSERT_EQ(form->sectionCount(), c.sections);
        SectionCard* doomed = form->card(c.card);
        ASSERT_TRUE(doomed);
        ASSERT_EQ(doomed->editedTitle(), QStringLiteral("Section %1").arg(c.card + 1));
        if (c.focused) {
            // At the foot of the view: the focus moves on to a control below it.
            doomed->contentEditor()->setFocus();
            QScrollBar* bar = form->verticalScrollBar();
            bar->setValue(bar->value() + doomed->geometry().bottom() - form->viewport()->height() +
                          2);
            settle();
        }
        QTest::mouseClick(doomed->deleteButton(), Qt::LeftButton);
        settle();
        ASSERT_EQ(form->sectionCount(), c.sections - 1);
        EXPECT_FALSE(titles().contains(QStringLiteral("Section %1").arg(c.card + 1)));
        // Every card shows its own section, in order.
        qsizetype previous = -1;
        for (SectionCard* shown : form->cards()) {
            const qsizetype index = state->claudeFormModel()->indexOf(shown->section().id);
            EXPECT_GT(index, previous);
            EXPECT_EQ(shown->editedTitle(), titles().value(index));
            previous = index;
        }
        const QString gone =
            QStringLiteral("## Section %1\n\n- first item of %1\n- second item").arg(c.card + 1);
        QString without = text;
        without.remove(without.indexOf(gone), gone.size() + 2);
        if (without.endsWith(QStringLiteral("\n\n")))
            without.chop(2);
        EXPECT_EQ(state->editorContent(), without);

        SectionCard* next = form->card(c.card);
        ASSERT_TRUE(next);
        next->titleField()->setFocus();
        press(QKeySequence::Undo);
        EXPECT_EQ(state->editorContent(), text);
        EXPECT_FALSE(state->hasUnsavedChanges());
        ASSERT_EQ(form->sectionCount(), c.sections);
        EXPECT_EQ(form->card(c.card)->editedTitle(), QStringLiteral("Section %1").arg(c.card + 1));

        // The next keystroke writes into its own section, not over the text.
        SectionCard* last = form->card(c.sections - 1);
        ASSERT_TRUE(last);
        last->titleField()->setFocus();
        last->titleField()->end(false);
        QTest::keyClicks(last->titleField(), QStringLiteral("!"));
        settle();
        QString typed = text;
        typed.insert(typed.lastIndexOf(QStringLiteral("\n\n- first item")), u'!');
        EXPECT_EQ(state->editorContent(), typed);
    }
}

namespace {

// Where a control of the form stands: the title of its card's section and
// its place in the card's Tab order, or (an empty title) the control itself.
struct Stop {
    QString section;
    qsizetype control = -1;
    const QWidget* other = nullptr;
    bool operator==(const Stop&) const = default;
};

Stop stopOf(const QWidget* widget) {
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        if (const auto* card = qobject_cast<const SectionCard*>(up))
            return {card->section().title, card->focusChain().indexOf(widget), nullptr};
    }
    return {QString(), -1, widget};
}

// The control shows whole, or for a text box taller than the view, its caret.
bool inSight(ClaudeFormEditor* form, const QWidget* widget) {
    if (const auto* box = qobject_cast<const QTextEdit*>(widget)) {
        const QRect caret = box->cursorRect();
        return form->viewport()->rect().contains(
            QRect(box->viewport()->mapTo(form->viewport(), caret.topLeft()), caret.size()));
    }
    const QRect shown(widget->mapTo(form->viewport(), QPoint(0, 0)), widget->size());
    return form->viewport()->rect().contains(shown);
}

} // namespace

// Tab leaves a section's text box for the next card, as every form field
// does, among hundreds of sections whose cards are made only as they come
// into sight: from the first title, Tab alone walks through each card in turn,
// bringing each control into sight, also past a section taller than several
// screens, and Shift+Tab walks back the same way. Nothing is typed into the text.
TEST_F(LargeClaudeFormTest, TabWalksTheCardsInOrderAndShiftTabWalksBack) {
    QByteArray tall;
    for (int i = 0; i < 300; ++i)
        tall += "- a line of the tall section\n";
    QByteArray text = sectionsFile(400);
    text.replace("- first item of 5\n", tall);
    openForm(text);
    ASSERT_LT(form->cards().size(), 40);
    QWidget* first = form->card(0)->titleField();
    first->setFocus(Qt::TabFocusReason);
    const QString target = QStringLiteral("Section 21");

    QList<Stop> forward{stopOf(first)};
    while (forward.last().section != target || forward.last().control != 4) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Tab);
        settle();
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, focus) << "Tab is stuck at " << forward.last().section.toStdString() << " "
                              << forward.last().control;
        const Stop stop = stopOf(now);
        ASSERT_FALSE(stop.section.isEmpty())
            << "Tab left the cards after " << forward.last().section.toStdString();
        // The same card, or the next section's.
        const int was = forward.last().section.mid(8).toInt();
        const int is = stop.section.mid(8).toInt();
        ASSERT_TRUE(is == was || is == was + 1) << was << " then " << is;
        EXPECT_TRUE(inSight(form, now)) << stop.section.toStdString() << " " << stop.control;
        forward.append(stop);
        ASSERT_LT(forward.size(), 400);
    }
    EXPECT_EQ(forward.size(), 20 * 9 + 1) << "each card's nine controls, title to title";

    QList<Stop> backward{forward.last()};
    for (qsizetype i = 1; i < forward.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ShiftModifier);
        settle();
        QWidget* now = QApplication::focusWidget();
        EXPECT_TRUE(inSight(form, now));
        backward.prepend(stopOf(now));
    }
    EXPECT_EQ(backward, forward);
    EXPECT_EQ(QApplication::focusWidget(), form->card(0)->titleField());

    // Scrolled far from the focus, Tab and Shift+Tab still go on from it, to
    // the neighbouring section's card.
    struct Case {
        bool forward;
        qsizetype from;
        Stop to;
    };
    for (const Case& each : {Case{true, 8, {QStringLiteral("Section 202"), 0, nullptr}},
                             Case{false, 0, {QStringLiteral("Section 200"), 8, nullptr}}}) {
        SectionCard* far = form->card(200);
        ASSERT_TRUE(far);
        QWidget* from = far->focusChain().at(each.from);
        from->setFocus(Qt::TabFocusReason);
        form->verticalScrollBar()->setValue(0);
        settle();
        ASSERT_EQ(form->cards().first()->section().title, QStringLiteral("Section 1"));
        QTest::keyClick(from, Qt::Key_Tab, each.forward ? Qt::NoModifier : Qt::ShiftModifier);
        settle();
        EXPECT_EQ(stopOf(QApplication::focusWidget()), each.to) << each.forward;
        EXPECT_TRUE(inSight(form, QApplication::focusWidget())) << each.forward;
    }
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
}

// In a section's text box and title, Tab, Shift+Tab, Ctrl+Tab and
// Ctrl+Shift+Tab all move the focus and type nothing.
TEST_F(ClaudeFormTest, EveryTabKeyLeavesTheTextBoxAndTheTitle) {
    const QByteArray text = "# A\n\nalpha\n\n# B\n\nbeta";
    openForm(text);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), testsupport::waitLimitMs));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    };
    for (const Case& each :
         {Case{Qt::Key_Tab, Qt::NoModifier, true}, Case{Qt::Key_Tab, Qt::ControlModifier, true},
          Case{Qt::Key_Tab, Qt::ShiftModifier, false},
          Case{Qt::Key_Backtab, Qt::ShiftModifier, false},
          Case{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false}}) {
        const std::string name = QKeySequence(each.key | each.modifiers).toString().toStdString();
        GrowingTextEdit* body = card(0)->contentEditor();
        body->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(body, each.key, each.modifiers);
        EXPECT_EQ(QApplication::focusWidget(),
                  each.forward ? static_cast<QWidget*>(card(1)->collapseButton())
                               : card(0)->deleteButton())
            << name;

        QLineEdit* title = card(1)->titleField();
        title->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(title, each.key, each.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), each.forward
                                                   ? static_cast<QWidget*>(card(1)->moveUpButton())
                                                   : card(1)->levelButton(2))
            << name;
    }
    EXPECT_EQ(state->editorContent(), QString::fromUtf8(text));
}
