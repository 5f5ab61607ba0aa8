/*
 * Tests ClaudeFormModel, which splits markdown into sections by ATX headings, skipping headings
 * inside code fences and keeping text before the first heading as a level-0 section. It edits
 * sections by id and renders them back with the file's own line ending, byte-order mark and final
 * line break. The helpers shape and titles flatten the section list to strings, so each case
 * compares one QStringList. Edits are checked by their sectionsChanged counts, the spliced
 * rendering is compared with a fresh one, and readText must keep unchanged sections and report the
 * replaced stretch. One case covers buildMemoryFileContent.
 */
#include "model/claude_form_model.h"
#include "snippets/memory_file_content.h"
#include "support/test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Sections as "level|title|content", one per entry.
QStringList shape(const ClaudeFormModel& model) {
    // The level is printed as a number, so a preamble reads as "0|(Preamble)|Intro".
    QStringList out;
    for (const ClaudeFormModel::ClaudeSection& s : model.sections())
        out.append(QStringLiteral("%1|%2|%3").arg(s.level).arg(s.title, s.content));
    return out;
}

QStringList titles(const ClaudeFormModel& model) {
    QStringList out;
    for (const ClaudeFormModel::ClaudeSection& s : model.sections())
        out.append(s.title);
    return out;
}

} // namespace

// parseHeading returns level 0 and no title for a non-heading, so both parts are checked in every
// case.
TEST(ClaudeFormModel, ParseHeadingRecognisesAtxHeadingsOnly) {
    struct Case {
        QString line;
        int level;
        std::optional<QString> title;
    };
    // Up to six # followed by a space or the line's end makes a heading. A tab after # or no space
    // means no heading, trailing #s stay in the title, and surrounding spaces are trimmed.
    const Case cases[] = {
        {"# Title", 1, "Title"},
        {"###### Six", 6, "Six"},
        {"####### Seven", 0, std::nullopt},
        {"##", 2, ""},
        {"#NoSpace", 0, std::nullopt},
        {"#\tTab", 0, std::nullopt},
        {"## Title ##", 2, "Title ##"},
        {"   ## Indented  ", 2, "Indented"},
        {"##   Spaced", 2, "Spaced"},
        {"Text # not", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto [level, title] = ClaudeFormModel::parseHeading(c.line);
        EXPECT_EQ(level, c.level) << c.line.toStdString();
        EXPECT_EQ(title, c.title) << c.line.toStdString();
    }
}

// Covers how text splits into sections, including where blank and whitespace-only lines go.
TEST(ClaudeFormModel, ParsesSectionsAndPreamble) {
    struct Case {
        const char* what;
        QString content;
        QStringList sections;
    };
    // A text with no heading becomes one "(Content)" section trimmed on all sides. A heading's
    // body keeps a trailing whitespace-only line such as "  " but loses its last line break. A
    // blank preamble is dropped.
    const Case cases[] = {
        {"empty", "", {}},
        {"blank lines only", "\n  \n\n", {}},
        {"no heading", "\n  Some text\nmore  \n\n", {"0|(Content)|Some text\nmore"}},
        {"preamble", "Intro\n\n# A\nx", {"0|(Preamble)|Intro", "1|A|x"}},
        {"blank preamble", "\n\n# A\nx", {"1|A|x"}},
        {"blank lines around content", "# A\n\n\ntext\n  \n", {"1|A|text\n  "}},
        {"empty sections", "# A\n## B\n", {"1|A|", "2|B|"}},
        {"heading markers stay text", "#tag\n####### seven", {"0|(Content)|#tag\n####### seven"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shape(*ClaudeFormModel::parse(c.content)), c.sections) << c.what;
}

TEST(ClaudeFormModel, CodeFencesHideHeadings) {
    struct Case {
        const char* what;
        QString content;
        QStringList titles;
    };
    // A fence opens with three or more backticks or tildes. It closes only on a line of the same
    // character at least as long with nothing after it. A backtick in a backtick fence's info
    // string means no fence, and an unclosed fence hides every heading to the end.
    const Case cases[] = {
        {"backticks", "# A\n```sh\n# comment\n```\n# B", {"A", "B"}},
        {"tildes", "# A\n~~~\n# comment\n~~~\n# B", {"A", "B"}},
        {"closed only by the same character", "# A\n```\n~~~\n# in\n```\n# B", {"A", "B"}},
        {"closed only by a fence as long", "# A\n````\n```\n# in\n````\n# B", {"A", "B"}},
        {"closing fence holds nothing else", "# A\n```\n``` x\n# in\n```\n# B", {"A", "B"}},
        {"indented fence", "# A\n   ```\n# in\n   ```\n# B", {"A", "B"}},
        {"unclosed fence runs to the end", "# A\n```\n# in\n# still in", {"A"}},
        {"two backticks are no fence", "# A\n``\n# B", {"A", "B"}},
        {"backtick in info string", "# A\n``` a`b\n# B", {"A", "B"}},
        {"fence in the preamble", "```\n# in\n```\n# A", {"(Preamble)", "A"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(*ClaudeFormModel::parse(c.content)), c.titles) << c.what;
}

TEST(ClaudeFormModel, RendersTitlesLevelsAndBlankLinesBetweenSections) {
    // A blank line is put between each heading and its text, and between sections.
    EXPECT_EQ(ClaudeFormModel::parse("# A\nx\n# B\ny")->toMarkdown(), "# A\n\nx\n\n# B\n\ny");
    EXPECT_EQ(ClaudeFormModel::parse("")->toMarkdown(), "");
    // The text's final line break stays as it was.
    EXPECT_EQ(ClaudeFormModel::parse("\n text \n")->toMarkdown(), "text\n");
    // The empty section A renders as its heading followed by three line breaks before ## B.
    EXPECT_EQ(ClaudeFormModel::parse("Intro\n# A\n## B\nb\n")->toMarkdown(),
              "Intro\n\n# A\n\n\n## B\n\nb\n");
    // A level-2 heading with no title renders as "## " with a trailing space.
    EXPECT_EQ(ClaudeFormModel::parse("##\ntext")->toMarkdown(), "## \n\ntext");
    // The file's line ending comes back, also for breaks typed into a section.
    const auto crlf = ClaudeFormModel::parse("# A\r\nx\r\n");
    crlf->updateSection(crlf->sections()[0].id, std::nullopt, std::nullopt, QString("x\ny"));
    EXPECT_EQ(crlf->toMarkdown(), "# A\r\n\r\nx\r\ny\r\n");
    // A form feed first is still a line break, but never the file's ending.
    EXPECT_EQ(ClaudeFormModel::parse("\f# A\nx")->toMarkdown(), "# A\n\nx");
}

// Checks moveSection: the target index counts positions before the move, and a move emits
// sectionsChanged twice.
TEST(ClaudeFormModel, MoveSectionUsesOffsetsBeforeTheMove) {
    struct Case {
        int from;
        int to;
        QStringList order;
    };
    // Moving 0 to 1 keeps the order, 0 to 2 puts A after B, and 0 to 3 puts A last. Negative or
    // too large indexes change nothing.
    const Case cases[] = {
        {0, 1, {"A", "B", "C"}},  {0, 2, {"B", "A", "C"}}, {0, 3, {"B", "C", "A"}},
        {2, 1, {"A", "C", "B"}},  {2, 0, {"C", "A", "B"}}, {1, 1, {"A", "B", "C"}},
        {-1, 0, {"A", "B", "C"}}, {3, 0, {"A", "B", "C"}}, {0, 4, {"A", "B", "C"}},
        {0, -1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        const auto model = ClaudeFormModel::parse("# A\n# B\n# C");
        QSignalSpy spy(model.get(), &ClaudeFormModel::sectionsChanged);
        model->moveSection(c.from, c.to);
        EXPECT_EQ(titles(*model), c.order) << c.from << " -> " << c.to;
        // 0 to 1 still counts as a move and emits, even though the order stays. 1 to 1 and
        // out-of-range moves emit nothing.
        const bool moved = c.order != QStringList{"A", "B", "C"} || (c.from == 0 && c.to == 1);
        EXPECT_EQ(spy.count(), moved ? 2 : 0) << c.from << " -> " << c.to;
    }
}

// Checks that each edit touches only the fields and sections it names, counting one signal per
// field written.
TEST(ClaudeFormModel, EditOperationsChangeOnlyWhatTheyName) {
    const auto model = ClaudeFormModel::parse("# A\na\n# B\nb");
    const QUuid a = model->sections()[0].id;
    QSignalSpy spy(model.get(), &ClaudeFormModel::sectionsChanged);

    // Only the content is given, so one field is written and one signal is emitted.
    model->updateSection(a, std::nullopt, std::nullopt, QString("new"));
    EXPECT_EQ(shape(*model), (QStringList{"1|A|new", "1|B|b"}));
    EXPECT_EQ(spy.count(), 1);
    model->updateSection(a, QString("T"), 3, QString("c"));
    EXPECT_EQ(shape(*model)[0], "3|T|c");
    EXPECT_EQ(spy.count(), 4); // one change per field written

    spy.clear();
    // An update with an unknown id writes no field and changes no section.
    model->updateSection(QUuid::createUuid(), QString("x"), 1, QString("x"));
    model->removeSection(QUuid::createUuid());
    EXPECT_EQ(shape(*model), (QStringList{"3|T|c", "1|B|b"}));
    EXPECT_EQ(spy.count(), 1); // the removal is an in-place change of the list

    // addSection appends a section with empty content, expanded, and with an id of its own.
    model->addSection("New", 2);
    EXPECT_EQ(shape(*model).last(), "2|New|");
    EXPECT_FALSE(model->sections().last().isCollapsed);
    EXPECT_NE(model->sections().last().id, model->sections()[0].id);
    // a still names the first section after it was renamed T, so removing a leaves B and New.
    model->removeSection(a);
    EXPECT_EQ(titles(*model), (QStringList{"B", "New"}));
}

// Equality compares ids only: title, level, content and collapsed state are ignored.
TEST(ClaudeFormModel, SectionsAreEqualByIdAlone) {
    const auto model = ClaudeFormModel::parse("# A\na\n# A\na");
    ClaudeFormModel::ClaudeSection edited = model->sections()[0];
    edited.title = "B";
    edited.level = 3;
    edited.content = "b";
    edited.isCollapsed = true;
    EXPECT_EQ(edited, model->sections()[0]);
    // Two sections with the same heading and text are still two sections.
    EXPECT_NE(model->sections()[0], model->sections()[1]);
}

// setSections emits only when the list of ids changes; other changes are stored without a signal.
TEST(ClaudeFormModel, SetSectionsNotifiesOnlyForOtherIds) {
    const auto model = ClaudeFormModel::parse("# A\na\n# B\nb");
    QSignalSpy spy(model.get(), &ClaudeFormModel::sectionsChanged);

    QList<ClaudeFormModel::ClaudeSection> sections = model->sections();
    sections[0].content = "changed";
    // Same ids in the same order: the new content is stored and nothing is emitted.
    model->setSections(sections);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(model->sections()[0].content, "changed"); // stored all the same

    std::swap(sections[0], sections[1]);
    // Swapping two sections changes the id order and emits once; dropping one emits again.
    model->setSections(sections);
    EXPECT_EQ(spy.count(), 1);
    sections.removeLast();
    model->setSections(sections);
    EXPECT_EQ(spy.count(), 2);
}

// buildMemoryFileContent joins template sections' content under a "# CLAUDE.md" heading.
TEST(ClaudeFormModel, BuildMemoryFileContent) {
    const auto section = [](const QString& content) {
        return ClaudeTemplateSection{"id", "Name", "", "doc", content, false};
    };
    // With no sections the result is the heading line alone.
    EXPECT_EQ(buildMemoryFileContent({}), "# CLAUDE.md\n");
    // The sections are joined by two blank lines, and the result ends with a single line break
    // however many the last section had.
    EXPECT_EQ(buildMemoryFileContent({section("## One\n"), section("## Two\n\n")}),
              "# CLAUDE.md\n\n## One\n\n\n## Two\n");
    // A section whose content is only spaces is left out.
    EXPECT_EQ(buildMemoryFileContent({section("## One"), section("  ")}),
              "# CLAUDE.md\n\n## One\n");
}

TEST(ClaudeFormModel, LineBreaksOfEveryKindSplitAndComeBackAsTheFilesOwn) {
    const auto model =
        ClaudeFormModel::parse(QStringLiteral("Intro\r\n# A\r\nx\ry\u2028z\r\n\r\n## B\r\n"));
    EXPECT_EQ(shape(*model), (QStringList{"0|(Preamble)|Intro", "1|A|x\ny\nz", "2|B|"}));
    EXPECT_EQ(model->toMarkdown(), "Intro\r\n\r\n# A\r\n\r\nx\r\ny\r\nz\r\n\r\n## B\r\n");
}

// A title is one heading line: a line break of any kind given for it, by an
// edit or a new section, is written as a space, so the text read again has
// the same sections with the same bodies under them.
TEST(ClaudeFormModel, ALineBreakInATitleIsWrittenAsASpace) {
    // lineBreaks supplies each kind of line break, so the whole check runs once per kind.
    for (const testsupport::LineBreak& lineBreak : testsupport::lineBreaks()) {
        SCOPED_TRACE(lineBreak.name);
        const auto model = ClaudeFormModel::parse("## Setup\n\nsteps\n\n## Next\n\nmore\n");
        // A break inside an edited title must not create a heading "# Secrets" on its own line.
        model->updateSection(model->sections()[0].id, "Setup" + lineBreak.text + "# Secrets",
                             std::nullopt, std::nullopt);
        model->addSection("Last" + lineBreak.text + "line", 2);
        EXPECT_EQ(model->toMarkdown(),
                  "## Setup # Secrets\n\nsteps\n\n## Next\n\nmore\n\n## Last line\n");
        EXPECT_EQ(titles(*model), (QStringList{"Setup # Secrets", "Next", "Last line"}));
        // Reading the rendering again must give the same three sections with the same bodies.
        const auto again = ClaudeFormModel::parse(model->toMarkdown());
        EXPECT_EQ(shape(*again),
                  (QStringList{"2|Setup # Secrets|steps", "2|Next|more", "2|Last line|"}));
        // Sections handed in whole are held to the same rule.
        QList<ClaudeFormModel::ClaudeSection> sections = model->sections();
        sections[1].title = "Ne" + lineBreak.text + "xt";
        // setSections applies the same rule to a title handed in with a break, so the text still
        // reads back as three sections.
        model->setSections(sections);
        EXPECT_EQ(ClaudeFormModel::parse(model->toMarkdown())->sections().size(), 3);
        EXPECT_EQ(titles(*model)[1], "Ne xt");
    }
}

// The rendering is spliced section by section; after any run of edits it is
// the rendering of the whole list written out afresh.
TEST(ClaudeFormModel, SplicedRenderingMatchesAFreshOne) {
    // A model read from the rendering has its line ending, byte-order mark
    // and final line break; given the sections, it renders them whole.
    const auto fresh = [](const ClaudeFormModel& model) {
        const auto copy = ClaudeFormModel::parse(model.toMarkdown());
        copy->setSections(model.sections());
        return copy->toMarkdown();
    };
    // The texts cover LF, CRLF with a preamble, an empty text, a leading byte-order mark, and a
    // mark after a leading blank line.
    for (const QString& text : {QStringLiteral("# A\na\n# B\nb\n# C\nc"),
                                QStringLiteral("Intro\r\n# A\r\na\r\n## B\r\nb"), QString(),
                                QStringLiteral("\uFEFF# A\na\n# B\nb\n"),
                                QStringLiteral("\n\uFEFFIntro\r\n# A\r\na\r\n")}) {
        SCOPED_TRACE(text.toStdString());
        const auto model = ClaudeFormModel::parse(text);
        const auto check = [&](const char* step) {
            EXPECT_EQ(model->toMarkdown(), fresh(*model)) << step;
        };
        check("parsed");
        model->addSection("New", 2);
        check("add");
        model->updateSection(model->sections()[0].id, QString("T"), 3, QString("one\ntwo"));
        check("update");
        // Moving index 0 to size() puts the first section last, by the before-the-move rule.
        model->moveSection(0, int(model->sections().size()));
        check("move to the end");
        model->moveSection(int(model->sections().size()) - 1, 0);
        check("move to the top");
        // A text ending in CR beside the separator cannot be spliced.
        model->updateSection(model->sections()[0].id, std::nullopt, std::nullopt, QString("cr\r"));
        check("CR at the end");
        // Level 0 turns the first section into one without a heading line.
        model->updateSection(model->sections()[0].id, std::nullopt, 0, QString("plain"));
        check("level 0");
        model->removeSection(model->sections().last().id);
        check("remove the last");
        // The guard covers texts whose sections were all removed by the step before.
        if (!model->sections().isEmpty())
            model->removeSection(model->sections().first().id);
        check("remove the first");
        // replaceSections with 0 and 0 inserts the two new sections at the top without removing
        // any, as the step name says.
        model->replaceSections(
            0, 0, {{QUuid::createUuid(), "X", 1, "x"}, {QUuid::createUuid(), "Y", 2, ""}});
        check("insert two at the top");
        while (!model->sections().isEmpty())
            model->removeSection(model->sections().last().id);
        check("remove all");
        // Nothing left but the mark and the final line break the file had.
        EXPECT_EQ(model->toMarkdown().remove(QChar(0xfeff)).trimmed(), QString());
    }
}

// Reading the text back keeps the sections it did not change, ids and all,
// and replaces only the stretch between.
TEST(ClaudeFormModel, ReadTextKeepsTheUnchangedSections) {
    // readText must keep sections whose text is unchanged, ids and all, and replace only the
    // stretch that changed.
    const auto model = ClaudeFormModel::parse("# A\na\n# B\nb\n# C\nc\n# D\nd");
    const QList<ClaudeFormModel::ClaudeSection> before = model->sections();
    QSignalSpy replaced(model.get(), &ClaudeFormModel::sectionsReplaced);

    // B's body changes and New is inserted after it; A, C and D are left as they were.
    model->readText("# A\na\n# B\nchanged\n# New\n\n# C\nc\n# D\nd");
    EXPECT_EQ(shape(*model), (QStringList{"1|A|a", "1|B|changed", "1|New|", "1|C|c", "1|D|d"}));
    EXPECT_EQ(model->sections()[0].id, before[0].id);
    // The changed B gets a new id, while C and D keep theirs at their shifted positions.
    EXPECT_NE(model->sections()[1].id, before[1].id);
    EXPECT_EQ(model->sections()[3].id, before[2].id);
    EXPECT_EQ(model->sections()[4].id, before[3].id);
    ASSERT_EQ(replaced.count(), 1);
    // The single signal carries 1, 1 and 2: from index 1, one old section gave way to two new
    // ones.
    EXPECT_EQ(replaced[0], (QList<QVariant>{1, 1, 2}));
    // The rendering is stable: parsing it and rendering again gives the same text.
    EXPECT_EQ(model->toMarkdown(), ClaudeFormModel::parse(model->toMarkdown())->toMarkdown());

    replaced.clear();
    model->readText(model->toMarkdown()); // nothing changed: nothing to tell
    EXPECT_EQ(replaced.count(), 0);
}
