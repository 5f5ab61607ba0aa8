/*
 * Tests the form building blocks separately from the editor. Pure helpers are checked against case
 * tables: the indicator look for a validation state, the label, counter and message display for a
 * field, the chevron symbol, the tool toggle and the picker header. Widgets are driven with QTest
 * key and button clicks, with QSignalSpy counting emitted edits, to show that only user input is
 * reported and that text is kept exactly. Character counts are in user-perceived characters, which
 * kCombined and the emoji case make visible.
 */
#include "editor/form_field_display.h"
#include "editor/form_section.h"
#include "editor/form_text_editor.h"
#include "editor/form_text_field.h"
#include "editor/form_tools_picker.h"
#include "editor/growing_text_edit.h"
#include "editor/tool_chip.h"
#include "editor/validation_indicator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// "e" followed by a combining acute accent: two code points, one character.
const QString kCombined = QStringLiteral("e\u0301");

// Concatenates piece the given number of times; zero or a negative count gives an empty string.
QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The first field of the state is the verdict. Invalid gives a red cross whatever the warnings
// are, and valid with warnings gives an orange triangle. Valid with only errors still gives a
// green check.
TEST(ValidationIndicatorTest, VerdictAndWarningsDecideTheSymbol) {
    struct Case {
        ValidationState state;
        QString symbol;
        NamedColor color;
    };
    const QList<Case> cases{
        {{false, {}, {}}, QStringLiteral("xmark.circle.fill"), NamedColor::red},
        {{false, {}, {QStringLiteral("w")}}, QStringLiteral("xmark.circle.fill"), NamedColor::red},
        {{true, {}, {QStringLiteral("w")}},
         QStringLiteral("exclamationmark.triangle.fill"),
         NamedColor::orange},
        // Errors play no part in the choice.
        {{true, {QStringLiteral("e")}, {}},
         QStringLiteral("checkmark.circle.fill"),
         NamedColor::green},
    };
    for (const Case& c : cases) {
        const auto look = ValidationIndicator::lookFor(c.state);
        EXPECT_EQ(look.symbol, c.symbol);
        EXPECT_EQ(look.color, c.color);
    }
}

// 64 copies of kCombined are 128 code units but 64 characters, so they exactly meet the limit. The
// counter turns red only when the count is strictly above the limit, as 65/64 and 1025/1024 show.
TEST(FormFieldDisplayTest, CounterCountsCharactersAndTurnsRedPastTheLimit) {
    struct Case {
        QString text;
        int limit;
        QString counter;
        bool over;
    };
    const QList<Case> cases{
        {QString(), 64, QStringLiteral("0/64"), false},
        {repeated(kCombined, 64), 64, QStringLiteral("64/64"), false},
        {repeated(kCombined, 65), 64, QStringLiteral("65/64"), true},
        {repeated(QStringLiteral("a"), 1023) + kCombined, 1024, QStringLiteral("1024/1024"), false},
        {repeated(QStringLiteral("a"), 1024) + kCombined, 1024, QStringLiteral("1025/1024"), true},
        // An emoji with a skin-tone modifier is one character.
        {QStringLiteral("\U0001F44D\U0001F3FD"), 1, QStringLiteral("1/1"), false},
    };
    for (const Case& c : cases) {
        const auto d = FormFieldDisplay::make(QStringLiteral("Name"), c.text, std::nullopt, c.limit,
                                              std::nullopt);
        EXPECT_EQ(d.counterText, c.counter);
        EXPECT_EQ(d.counterOverLimit, c.over) << c.counter.toStdString();
    }
}

// Without a label there is no row, so neither the counter nor the indicator appears, even though a
// limit and a state are given. Error, warning and help lines are still produced.
TEST(FormFieldDisplayTest, WithoutLabelThereIsNoRowButMessagesStay) {
    const ValidationState state{false, {QStringLiteral("bad")}, {QStringLiteral("careful")}};
    const auto d = FormFieldDisplay::make(std::nullopt, QStringLiteral("x"), state, 10,
                                          QStringLiteral("help"));
    EXPECT_FALSE(d.showsLabelRow);
    EXPECT_FALSE(d.counterText.has_value());
    EXPECT_FALSE(d.indicator.has_value());
    EXPECT_EQ(d.errorLines, QStringList{QStringLiteral("bad")});
    EXPECT_EQ(d.warningLines, QStringList{QStringLiteral("careful")});
    EXPECT_EQ(d.helpText, QStringLiteral("help"));

    // A valid state with errors still lists them; an invalid one without messages lists none.
    const auto listed = FormFieldDisplay::make(QStringLiteral("L"), QString(),
                                               ValidationState{true, {QStringLiteral("e")}, {}},
                                               std::nullopt, std::nullopt);
    EXPECT_EQ(listed.indicator->color, NamedColor::green);
    EXPECT_EQ(listed.errorLines.size(), 1);
    const auto bare = FormFieldDisplay::make(
        QStringLiteral("L"), QString(), ValidationState{false, {}, {}}, std::nullopt, std::nullopt);
    EXPECT_EQ(bare.indicator->color, NamedColor::red);
    EXPECT_TRUE(bare.errorLines.isEmpty());
}

// Text set by the program emits no edit and is not cut to the limit of 3, so the counter reads
// 5/3.
TEST(FormTextFieldTest, ReportsEveryUserEditUnchangedAndNeverCuts) {
    FormTextField field(QStringLiteral("Name"), QStringLiteral("processing-pdfs"), std::nullopt, 3);
    QSignalSpy edits(&field, &FormTextField::textEdited);

    field.setText(QStringLiteral("shown")); // a value shown by the program is no edit
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(field.display().counterText, QStringLiteral("5/3"));

    field.lineEdit()->clear();
    QTest::keyClicks(field.lineEdit(), QStringLiteral(" abcd "));
    // Six key presses give six edit signals. The last one carries the leading and trailing spaces
    // untouched.
    ASSERT_EQ(edits.count(), 6);
    EXPECT_EQ(edits.last().at(0).toString(), QStringLiteral(" abcd "));
    EXPECT_EQ(field.text(), QStringLiteral(" abcd "));
    EXPECT_EQ(field.display().counterText, QStringLiteral("6/3"));
    EXPECT_TRUE(field.display().counterOverLimit);
}

TEST(FormTextEditorTest, PlaceholderOnlyWhileEmptyAndTextKeptExactly) {
    FormTextEditor editor(std::nullopt, QStringLiteral("placeholder"), std::nullopt, 10, 80);
    QSignalSpy edits(&editor, &FormTextEditor::textEdited);
    // The placeholder shows only while the editor is empty; a single space already counts as
    // content.
    EXPECT_TRUE(editor.showsPlaceholder());
    EXPECT_FALSE(editor.display().showsLabelRow);

    editor.setText(QStringLiteral(" "));
    EXPECT_FALSE(editor.showsPlaceholder());
    EXPECT_EQ(edits.count(), 0);

    // Non-breaking spaces and line breaks survive the round trip through the widget.
    const QString text = QStringLiteral("a\u00A0b\nc\n");
    editor.setText(text);
    EXPECT_EQ(editor.text(), text);

    // Typing at the end emits exactly one edit, carrying the whole text with the x appended.
    editor.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.editor(), Qt::Key_X);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.last().at(0).toString(), text + u'x');

    // Shift+Return gives an ordinary line break, not U+2028.
    QTest::keyClick(editor.editor(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(edits.last().at(0).toString(), text + QStringLiteral("x\n"));
}

// The chevron depends on whether the section can expand and, if so, whether it is open: up when
// open, down when closed, none when it cannot expand.
TEST(FormSectionTest, OnlyAnExpandableCardCollapses) {
    EXPECT_EQ(FormSection::chevronSymbol(false, true), std::nullopt);
    EXPECT_EQ(FormSection::chevronSymbol(true, true), QStringLiteral("chevron.up"));
    EXPECT_EQ(FormSection::chevronSymbol(true, false), QStringLiteral("chevron.down"));

    // Clicking the header of the section built with false for expandable neither expands it nor
    // shows its content.
    FormSection fixed(QStringLiteral("Fixed"), QStringLiteral("gearshape"), false, std::nullopt,
                      false);
    fixed.setContent(new QLabel(QStringLiteral("content")));
    fixed.headerButton()->click();
    EXPECT_FALSE(fixed.isExpanded());
    EXPECT_FALSE(fixed.showsContent());

    // The Hooks section starts expanded. The first click collapses and hides its content, and the
    // second reopens it; each click emits one change.
    FormSection hooks(QStringLiteral("Hooks"), QStringLiteral("arrow.triangle.branch"), true,
                      QStringLiteral("Configured"));
    hooks.setContent(new QLabel(QStringLiteral("content")));
    QSignalSpy toggles(&hooks, &FormSection::expandedChanged);
    hooks.headerButton()->click();
    EXPECT_FALSE(hooks.isExpanded());
    EXPECT_TRUE(hooks.content()->isHidden());
    hooks.headerButton()->click();
    EXPECT_TRUE(hooks.showsContent());
    EXPECT_EQ(toggles.count(), 2);
}

// A tool that is absent is appended at the end, and a present tool has only its first occurrence
// removed. Matching is case-sensitive, so "read" is a new tool.
TEST(FormToolsPickerTest, ToggleAppendsOrRemovesTheFirstCopy) {
    struct Case {
        QStringList before;
        QString tool;
        QStringList after;
    };
    const QList<Case> cases{
        {{"Read"}, "Bash", {"Read", "Bash"}},
        {{"Read", "Bash"}, "Grep", {"Read", "Bash", "Grep"}},
        {{"Read", "Bash", "Grep"}, "Read", {"Bash", "Grep"}},
        {{"Read", "Bash", "Read"}, "Read", {"Bash", "Read"}},
        {{}, "read", {"read"}}, // case-sensitive
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormToolsPicker::toggled(c.before, c.tool), c.after);

    // An empty selection means every tool is allowed; otherwise the header shows the count.
    EXPECT_EQ(FormToolsPicker::headerFor({}).text, QStringLiteral("All tools allowed"));
    EXPECT_EQ(FormToolsPicker::headerFor({"A", "B", "C"}).text, QStringLiteral("3 selected"));
}

// A selected tool that is not offered gets its own selected chip after the offered ones. Each chip
// click emits the complete new list: an added tool goes to the end, and a removed one drops out
// with the order otherwise kept.
TEST(FormToolsPickerTest, ChipClicksWriteTheWholeSelection) {
    FormToolsPicker picker({"Bash", "Read", "Grep"});
    picker.setSelectedTools({"Read", "Custom"});
    QSignalSpy writes(&picker, &FormToolsPicker::selectedToolsEdited);
    EXPECT_EQ(picker.headerText(), QStringLiteral("2 selected"));
    EXPECT_TRUE(picker.chip("Read")->isSelected());
    EXPECT_TRUE(picker.chip("Read")->showsCheckmark());
    EXPECT_FALSE(picker.chip("Bash")->isSelected());
    // Not offered: a selected chip of its own, after the offered ones.
    ASSERT_NE(picker.chip("Custom"), nullptr);
    EXPECT_TRUE(picker.chip("Custom")->isSelected());
    EXPECT_EQ(picker.extraChips(), QList<ToolChip*>{picker.chip("Custom")});

    picker.chip("Bash")->click();
    ASSERT_EQ(writes.count(), 1);
    EXPECT_EQ(writes.last().at(0).toStringList(), QStringList({"Read", "Custom", "Bash"}));
    EXPECT_TRUE(picker.chip("Bash")->isSelected());
    EXPECT_EQ(picker.headerText(), QStringLiteral("3 selected"));

    picker.chip("Read")->click();
    EXPECT_EQ(writes.last().at(0).toStringList(), QStringList({"Custom", "Bash"}));
    EXPECT_FALSE(picker.chip("Read")->isSelected());
}

} // namespace
