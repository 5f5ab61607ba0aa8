/*
 * Tests SkillFormModel, which reads a skill's Markdown file into form fields (name, description,
 * allowed tools, hooks and body) and writes it back with toMarkdown. A model is made only through
 * parse, which can also take the saved file as a second argument. Setters then change fields, and
 * toMarkdown rebuilds the text so that only the edited lines change while comments, quoting, line
 * endings, a byte order mark and keys the form does not show stay as they were. Most tests read
 * the written text again, through parse and through parseFrontmatter, to check that every value
 * reads back exactly as set. The randomized tests use fixed seeds so each run repeats the same
 * steps.
 */
#include "model/frontmatter.h"
#include "model/skill_form_model.h"

#include <QSignalSpy>

#include <random>

#include <gtest/gtest.h>

namespace {

using HookCommand = SkillFormModel::SkillHooks::HookCommand;

// Drops the ids so lists of hook commands can be compared by their text alone.
QStringList commands(const QList<HookCommand>& list) {
    QStringList out;
    for (const HookCommand& command : list)
        out.append(command.command);
    return out;
}

// Each command gets a fresh random id, so two commands with the same text still differ.
HookCommand command(const QString& text) {
    return {QUuid::createUuid(), text};
}

// A model holding exactly the given fields, made the only way there is.
std::shared_ptr<SkillFormModel> modelWith(const QString& name, const QString& description,
                                          const QStringList& tools = {}, const QString& body = {}) {
    // Parsing empty text gives a model with no frontmatter, so the setters' values make up the
    // whole block the writer produces.
    const auto model = SkillFormModel::parse(QString());
    model->setName(name);
    model->setDescription(description);
    model->setAllowedTools(tools);
    model->setBodyContent(body);
    return model;
}

} // namespace

TEST(SkillFormModel, WritesTheFixedLayout) {
    // Even with no frontmatter, name and description are written as empty keys, and a blank line
    // separates the closing marker from the body.
    EXPECT_EQ(SkillFormModel::parse("Hello\nWorld")->toMarkdown(),
              "---\nname: \ndescription: \n---\n\nHello\nWorld");
    // Allowed tools go on one line joined by ", ".
    EXPECT_EQ(
        modelWith("my-skill", "Does things.", {"Bash", "Read"}, "# Title\n\nBody\n")->toMarkdown(),
        "---\nname: my-skill\ndescription: Does things.\nallowed-tools: Bash, Read\n---\n\n"
        "# Title\n\nBody\n");
    // A description over several lines without a final break is written as a "|-" block indented
    // by two spaces. With no body the text ends at the closing marker.
    EXPECT_EQ(modelWith("s", "Line one\nLine two")->toMarkdown(),
              "---\nname: s\ndescription: |-\n  Line one\n  Line two\n---\n");
    // A final break calls for "|", and the empty last line of the block is written as its two
    // spaces of indentation.
    EXPECT_EQ(modelWith("s", "Ends with a break\n")->toMarkdown(),
              "---\nname: s\ndescription: |\n  Ends with a break\n  \n---\n");
    // A body that already starts with a break gets no extra blank line after the marker.
    // "Hello\nWorld" above got one because it started with text.
    EXPECT_EQ(modelWith("s", "d", {}, "\nStarts with a break")->toMarkdown(),
              "---\nname: s\ndescription: d\n---\n\nStarts with a break");

    const auto hooks = modelWith("s", "d");
    // The two lists are PreToolUse and PostToolUse in that order. An empty command is still
    // written as an item with an empty "command:" value.
    hooks->setHooks({{command("")}, {command("echo a"), command("echo b")}});
    EXPECT_EQ(hooks->toMarkdown(), "---\nname: s\ndescription: d\nhooks:\n  PreToolUse:\n"
                                   "    - command: \n  PostToolUse:\n    - command: echo a\n"
                                   "    - command: echo b\n---\n");
}

TEST(SkillFormModel, ReadsFieldsAndBody) {
    struct Case {
        const char* what;
        QString content;
        QString name;
        QString description;
        QStringList tools;
        QString body;
    };
    // Truth words read as no text. Double-quoted escapes are undone. "Bash,,Read" drops its empty
    // part but "Bash, , Read" keeps one. Literal blocks keep the extra indentation of deeper
    // lines, folded blocks join lines with a space, and CR LF is read as plain breaks in both the
    // values and the body.
    const Case cases[] = {
        {"no frontmatter", "Just text\n", "", "", {}, "Just text\n"},
        {"block without keys", "---\nfoo\n---\nBody", "", "", {}, "Body"},
        {"plain", "---\nname: a\ndescription: b c\n---\nB", "a", "b c", {}, "B"},
        {"quoted", "---\nname: 'a'\ndescription: \"b\"\n---\n", "a", "b", {}, ""},
        {"truth value as name", "---\nname: TRUE\ndescription: false\n---\n", "", "", {}, ""},
        {"escapes undone", "---\ndescription: \"C:\\new\"\n---\n", "", "C:\new", {}, ""},
        {"comma list", "---\nallowed-tools: Bash,,Read\n---\n", "", "", {"Bash", "Read"}, ""},
        {"empty part kept",
         "---\nallowed-tools: Bash, , Read\n---\n",
         "",
         "",
         {"Bash", "", "Read"},
         ""},
        {"bracket list", "---\nallowed-tools: [Bash, 'Read']\n---\n", "", "", {"Bash", "Read"}, ""},
        {"item list",
         "---\nallowed-tools:\n  - Bash(git:*)\n  - \"Read\"\n---\n",
         "",
         "",
         {"Bash(git:*)", "Read"},
         ""},
        {"block description",
         "---\ndescription: |\n  One\n\n    Two\n  \n---\n",
         "",
         "One\n\n  Two\n",
         {},
         ""},
        {"stated indentation",
         "---\ndescription: |2\n    One\n  Two\n---\n",
         "",
         "  One\nTwo\n",
         {},
         ""},
        {"folded description",
         "---\ndescription: >-\n  One\n  two\n\n  Three\n---\n",
         "",
         "One two\nThree",
         {},
         ""},
        {"plain value over lines",
         "---\ndescription: One\n  two\nname: n\n---\n",
         "n",
         "One two",
         {},
         ""},
        {"block ends at a shallower key",
         "---\ndescription: |\n  a: 1\nname: n\n---\n",
         "n",
         "a: 1\n",
         {},
         ""},
        {"escaped marker line",
         "---\ndescription: \"a\\n---\\n\\\"b\\\"\"\n---\n",
         "",
         "a\n---\n\"b\"",
         {},
         ""},
        {"later key wins", "---\nname: a\nname: b\n---\n", "b", "", {}, ""},
        {"items at the key's column",
         "---\nallowed-tools:\n- Read\n- \"Bash(git:*)\"\nname: n\n---\n",
         "n",
         "",
         {"Read", "Bash(git:*)"},
         ""},
        {"CR LF",
         "---\r\nname: a\r\ndescription: |\r\n  x\r\n  y\r\n---\r\nB\r\nC",
         "a",
         "x\ny\n",
         {},
         "B\nC"},
    };
    // Each case is read from scratch, and all four fields are compared so that a value landing in
    // the wrong field is caught.
    for (const Case& c : cases) {
        const auto model = SkillFormModel::parse(c.content);
        EXPECT_EQ(model->name(), c.name) << c.what;
        EXPECT_EQ(model->description(), c.description) << c.what;
        EXPECT_EQ(model->allowedTools(), c.tools) << c.what;
        EXPECT_EQ(model->bodyContent(), c.body) << c.what;
    }
}

TEST(SkillFormModel, ReadsTheHooksItWrites) {
    // Only items whose own key is "command" become commands, and quoted commands are unquoted.
    // Each command read gets its own id even when two texts are equal.
    const auto model = SkillFormModel::parse("---\nname: s\nhooks:\n  PreToolUse:\n"
                                             "    - command: ./check.sh\n    - command: \n"
                                             "  PostToolUse:\n    - command: \"echo done\"\n---\n");
    EXPECT_EQ(commands(model->hooks().preToolUse), (QStringList{"./check.sh", ""}));
    EXPECT_EQ(commands(model->hooks().postToolUse), (QStringList{"echo done"}));
    EXPECT_NE(model->hooks().preToolUse[0].id, model->hooks().preToolUse[1].id);

    // A hooks key holding plain text instead of a mapping yields no commands.
    EXPECT_TRUE(SkillFormModel::parse("---\nhooks: x\n---\n")->hooks().preToolUse.isEmpty());
    // Items without a command of their own are not the form's to edit.
    const auto nested = SkillFormModel::parse("---\nhooks:\n  PreToolUse:\n    - matcher: Bash\n"
                                              "      hooks:\n        - command: x\n---\n");
    EXPECT_TRUE(nested->hooks().preToolUse.isEmpty());
}

TEST(SkillFormModel, EveryValueReadsBackAsWritten) {
    // The line field is the exact description line the writer must produce. Quoting appears only
    // where plain text would read back differently.
    struct Case {
        const char* what;
        QString value;
        QString line; // how the description is written
    };
    // The cases that need quoting are a truth word, outer spaces, leading quotes, block markers, "
    // #", a lone break and a line that is just "---". "---" on the key's own line, emoji and
    // accented letters stay plain. Lines starting with spaces need the stated indentation of
    // "|2-".
    const Case cases[] = {
        {"plain", "Use it.", "description: Use it."},
        {"empty", "", "description: "},
        {"truth value", "True", "description: \"True\""},
        {"outer spaces", " padded ", "description: \" padded \""},
        {"quoted", "\"q\"", "description: \"\\\"q\\\"\""},
        {"apostrophes", "'q'", "description: \"'q'\""},
        {"block marker", "|", "description: \"|\""},
        {"folded marker", ">-", "description: \">-\""},
        {"comment", "a # b", "description: \"a # b\""},
        {"three dashes", "---", "description: ---"},
        {"emoji", "Ship it 🚀 naïvely", "description: Ship it 🚀 naïvely"},
        {"leading spaces on a line", "  first\nsecond", "description: |2-\n    first\n  second"},
        {"only a break", "\n", "description: \"\\n\""},
        {"marker line", "Above\n---\nBelow", "description: \"Above\\n---\\nBelow\""},
        {"indented marker line", "a\n  ---  \nb\\c", "description: \"a\\n  ---  \\nb\\\\c\""},
    };
    for (const Case& c : cases) {
        const auto model = modelWith("n", c.value, {}, "Body");
        const QString text = model->toMarkdown();
        // The description must be the last key, followed directly by the closing marker, which is
        // where the writer places it in this model.
        EXPECT_TRUE(text.contains("\n" + c.line + "\n---\n"))
            << c.what << ": " << text.toStdString();
        const auto read = SkillFormModel::parse(text);
        EXPECT_EQ(read->description(), c.value) << c.what;
        EXPECT_EQ(read->bodyContent(), "Body") << c.what;
        // The block ends where the writer ended it, for every reader.
        EXPECT_EQ(parseFrontmatter(text).body(), "Body") << c.what;
    }

    // Names, tools and commands take the same care.
    const auto model = modelWith("false", "d", {"Bash(a, b)", " Read", "x\n---\ny"});
    // An empty PostToolUse list writes no PostToolUse key; only the two PreToolUse commands must
    // come back.
    model->setHooks({{command("'quoted'"), command("two\nlines")}, {}});
    const auto read = SkillFormModel::parse(model->toMarkdown());
    EXPECT_EQ(read->name(), "false");
    EXPECT_EQ(read->allowedTools(), model->allowedTools());
    EXPECT_EQ(commands(read->hooks().preToolUse), (QStringList{"'quoted'", "two\nlines"}));
}

TEST(SkillFormModel, KeepsWhatTheFormDoesNotEdit) {
    // The file mixes a comment line, a folded description, a blank line, keys the form does not
    // show, hook items with extra keys, a nested matcher item and a Stop event. All of these must
    // survive.
    const QString file = "---\n"
                         "# Skill settings\n"
                         "name: pdf-tools\n"
                         "description: >\n"
                         "  Reads PDF files\n"
                         "  and forms.\n"
                         "user-invocable: true\n"
                         "\n"
                         "allowed-tools:\n"
                         "  - Bash(pdftotext:*)\n"
                         "  - Read\n"
                         "metadata:\n"
                         "  version: 2\n"
                         "hooks:\n"
                         "  PreToolUse:\n"
                         "    - matcher: \"Bash\"\n"
                         "      hooks:\n"
                         "        - type: command\n"
                         "          command: ./guard.sh\n"
                         "    - command: ./log.sh\n"
                         "      timeout: 5\n"
                         "  Stop:\n"
                         "    - command: ./bye.sh\n"
                         "model: opus\n"
                         "---\n"
                         "\n"
                         "# PDF tools\n";
    const auto model = SkillFormModel::parse(file);
    // The ">" block joins its lines with a space and keeps one final break.
    EXPECT_EQ(model->description(), "Reads PDF files and forms.\n");
    EXPECT_EQ(model->allowedTools(), (QStringList{"Bash(pdftotext:*)", "Read"}));
    // Only ./log.sh has a command key at the top of its item, so only it is shown. The nested
    // ./guard.sh and the Stop event's command stay hidden.
    EXPECT_EQ(commands(model->hooks().preToolUse), (QStringList{"./log.sh"}));
    // An untouched model writes the file back byte for byte.
    EXPECT_EQ(model->toMarkdown(), file);

    // Editing one field rewrites only its own lines.
    model->setName("pdf");
    QString expected = file;
    expected.replace("name: pdf-tools\n", "name: pdf\n");
    EXPECT_EQ(model->toMarkdown(), expected);

    // The new text has no final break, so ">" becomes ">-" and the text is rewritten on one
    // indented line.
    model->setDescription("Reads PDF files.");
    // A folded block stays folded.
    expected.replace("description: >\n  Reads PDF files\n  and forms.\n",
                     "description: >-\n  Reads PDF files.\n");
    EXPECT_EQ(model->toMarkdown(), expected);

    // A list stays a list.
    model->setAllowedTools({"Read"});
    // The block list stays a block list and loses only the Bash item.
    expected.replace("  - Bash(pdftotext:*)\n  - Read\n", "  - Read\n");
    EXPECT_EQ(model->toMarkdown(), expected);

    // New commands join the items the form does not show; their other keys stay.
    SkillFormModel::SkillHooks hooks = model->hooks();
    hooks.postToolUse.append(command("./after.sh"));
    model->setHooks(hooks);
    // Within PreToolUse the shown commands are written first and the hidden matcher item follows,
    // and ./log.sh keeps its timeout. The new PostToolUse event goes right after PreToolUse, ahead
    // of Stop.
    expected.replace("  PreToolUse:\n"
                     "    - matcher: \"Bash\"\n"
                     "      hooks:\n"
                     "        - type: command\n"
                     "          command: ./guard.sh\n"
                     "    - command: ./log.sh\n"
                     "      timeout: 5\n",
                     "  PreToolUse:\n"
                     "    - command: ./log.sh\n"
                     "      timeout: 5\n"
                     "    - matcher: \"Bash\"\n"
                     "      hooks:\n"
                     "        - type: command\n"
                     "          command: ./guard.sh\n"
                     "  PostToolUse:\n"
                     "    - command: ./after.sh\n");
    EXPECT_EQ(model->toMarkdown(), expected);

    // Emptied fields leave; everything else stays.
    model->setAllowedTools({});
    model->setHooks({});
    const QString emptied = model->toMarkdown();
    EXPECT_FALSE(emptied.contains("allowed-tools"));
    EXPECT_FALSE(emptied.contains("./log.sh"));
    EXPECT_TRUE(emptied.contains("hooks:\n  PreToolUse:\n    - matcher: \"Bash\"\n"));
    EXPECT_TRUE(emptied.contains("  Stop:\n    - command: ./bye.sh\nmodel: opus\n"));
    // The blank line that stood before allowed-tools stays and now sits before metadata.
    EXPECT_TRUE(emptied.contains("user-invocable: true\n\nmetadata:\n  version: 2\n"));
}

TEST(SkillFormModel, PlacesMissingKeysInTheFixedOrder) {
    // The form always writes name and description, and places missing keys in the order name,
    // description, allowed-tools, hooks. A missing key goes after the last key that comes before
    // it in that order, otherwise before the first key that follows it, and it takes the block's
    // own indentation.
    struct Case {
        const char* what;
        QString content;
        QString frontmatter; // the block's lines once a tool is set
    };
    const Case cases[] = {
        {"only other keys", "---\nmodel: opus\n---\n",
         "name: \ndescription: \nallowed-tools: Bash\nmodel: opus\n"},
        {"after the last key before it", "---\ndescription: d\nx: 1\nname: n\n---\n",
         "description: d\nx: 1\nname: n\nallowed-tools: Bash\n"},
        {"before a later key", "---\nname: n\nhooks:\n  PreToolUse:\n    - command: a\n---\n",
         "name: n\ndescription: \nallowed-tools: Bash\nhooks:\n  PreToolUse:\n    - command: a\n"},
        {"indented block", "---\n  x: 1\n---\n",
         "  name: \n  description: \n  allowed-tools: Bash\n  x: 1\n"},
    };
    for (const Case& c : cases) {
        const auto model = SkillFormModel::parse(c.content);
        model->setAllowedTools({"Bash"});
        const QString text = model->toMarkdown();
        EXPECT_EQ(text, "---\n" + c.frontmatter + "---\n") << c.what;
        // The written text is stable: reading and writing it again changes nothing.
        EXPECT_EQ(SkillFormModel::parse(text)->toMarkdown(), text) << c.what;
    }
}

TEST(SkillFormModel, ListsKeepTheirFormWhereTheyCan) {
    // A comma text stays a comma text while every tool fits in one.
    const auto comma = SkillFormModel::parse("---\nallowed-tools: Bash, Read\n---\n");
    comma->setAllowedTools({"Read", "Grep"});
    EXPECT_TRUE(comma->toMarkdown().contains("\nallowed-tools: Read, Grep\n"));
    // Tools that a comma list cannot hold make it a list of items.
    comma->setAllowedTools({"Bash(a, b)", "", " x"});
    EXPECT_TRUE(
        comma->toMarkdown().contains("\nallowed-tools:\n  - Bash(a, b)\n  - \n  - \" x\"\n"));

    // A quoted text over lines takes no tool in place: it is written anew on
    // one line, in its quotation marks.
    const auto folded = SkillFormModel::parse("---\nallowed-tools: 'Read,\n  Bash'\n---\n");
    folded->setAllowedTools({"Read", "Bash", "Grep"});
    EXPECT_TRUE(folded->toMarkdown().contains("\nallowed-tools: 'Read, Bash, Grep'\n"));

    // A stray item after the new list stays a line of its own.
    const auto stray = SkillFormModel::parse("---\nname: n\n- stray\n---\n");
    stray->setAllowedTools({"a, b"});
    EXPECT_EQ(stray->toMarkdown(),
              "---\nname: n\ndescription: \nallowed-tools:\n  - a, b\n- stray\n---\n");
    EXPECT_EQ(SkillFormModel::parse(stray->toMarkdown())->allowedTools(), stray->allowedTools());

    // An earlier line of a key goes with the field once that changes.
    const auto twice = SkillFormModel::parse("---\nallowed-tools: A\nallowed-tools: B\n---\n");
    EXPECT_EQ(twice->allowedTools(), (QStringList{"B"}));
    EXPECT_TRUE(twice->toMarkdown().contains("allowed-tools: A\nallowed-tools: B\n"));
    twice->setAllowedTools({});
    EXPECT_FALSE(twice->toMarkdown().contains("allowed-tools"));
}

// A tick adds one tool and an untick takes one out; no other line of the
// file changes, comments and quotation marks included, whatever the list's
// layout.
TEST(SkillFormModel, ATickChangesOneToolAndNoOtherLine) {
    // The head puts a comment line before the tools, and the tail starts with description. That
    // shows the keys around the list must not move.
    const QString head = "---\nname: pdf\n# the tools it may use, no more\n";
    const QString tail = "description: Fills forms.\n---\n\n# PDF\n";
    struct Case {
        const char* what;
        QString tools;
        QString ticked;   // with Edit ticked
        QString unticked; // then Read unticked
    };
    // Unticking Read in the block list also removes the trailing comment on Read's line. In the
    // list over lines, Edit gets its own line and the line above it gets a comma.
    const QList<Case> cases{
        {"block list", "allowed-tools:\n  # shell\n  - Bash\n  - \"Read\"  # files\n",
         "allowed-tools:\n  # shell\n  - Bash\n  - \"Read\"  # files\n  - \"Edit\"\n",
         "allowed-tools:\n  # shell\n  - Bash\n  - \"Edit\"\n"},
        {"flow list", "allowed-tools: ['Bash', 'Read']  # both\n",
         "allowed-tools: ['Bash', 'Read', 'Edit']  # both\n",
         "allowed-tools: ['Bash', 'Edit']  # both\n"},
        {"flow list over lines", "allowed-tools: [\n  Bash,  # shell\n  Read\n]\n",
         "allowed-tools: [\n  Bash,  # shell\n  Read,\n  Edit\n]\n",
         "allowed-tools: [\n  Bash,  # shell\n  Edit\n]\n"},
        {"comma text", "allowed-tools: Bash, Read # both\n",
         "allowed-tools: Bash, Read, Edit # both\n", "allowed-tools: Bash, Edit # both\n"},
    };
    for (const Case& c : cases) {
        const auto model = SkillFormModel::parse(head + c.tools + tail);
        ASSERT_EQ(model->allowedTools(), (QStringList{"Bash", "Read"})) << c.what;
        model->setAllowedTools({"Bash", "Read", "Edit"});
        EXPECT_EQ(model->toMarkdown(), head + c.ticked + tail) << c.what;
        model->setAllowedTools({"Bash", "Edit"});
        EXPECT_EQ(model->toMarkdown(), head + c.unticked + tail) << c.what;
        // The last tool takes the key with it; the next tick writes it anew.
        model->setAllowedTools({"Edit"});
        model->setAllowedTools({});
        EXPECT_EQ(model->toMarkdown(), head + tail) << c.what;
        model->setAllowedTools({"Grep"});
        // tail.left(26) is exactly "description: Fills forms.\n". So the key written anew goes
        // after description, which the fixed order requires, and not where the old key stood.
        EXPECT_EQ(model->toMarkdown(),
                  head + tail.left(26) + "allowed-tools: Grep\n" + tail.mid(26))
            << c.what;
    }
}

// Whatever the value's shape, a tick adds the tool inside it: the value
// keeps its quotation marks (single, double or none), its escapes and its
// comment, and unticking the tool again gives the file back byte for byte,
// an empty value included.
TEST(SkillFormModel, ATickKeepsTheValuesQuotesAndCommentAndAnUntickUndoesIt) {
    struct Case {
        const char* what;
        QString tools;  // the allowed-tools lines
        QString ticked; // with Grep ticked
    };
    // The new tool goes right after the last tool's text. It lands before an escaped trailing
    // space or comma, before a plain trailing comma, and before any comment. Escapes stay as
    // written. An empty value takes the tool plain, empty quotes keep their quotes, and an empty
    // list takes it unquoted.
    const QList<Case> cases{
        {"single quotes and a comment", "allowed-tools: 'Read' # mine\n",
         "allowed-tools: 'Read, Grep' # mine\n"},
        {"double quotes around a comma text", "allowed-tools: \"Read, Bash\"\n",
         "allowed-tools: \"Read, Bash, Grep\"\n"},
        {"a quoted comma text and a comment", "allowed-tools: \"Read, Bash\"  # both\n",
         "allowed-tools: \"Read, Bash, Grep\"  # both\n"},
        {"a quoted star", "allowed-tools: \"*\"\n", "allowed-tools: \"*, Grep\"\n"},
        {"a star in single quotes", "allowed-tools: '*'\n", "allowed-tools: '*, Grep'\n"},
        {"a # inside the quotes", "allowed-tools: \"Read # all\" # mine\n",
         "allowed-tools: \"Read # all, Grep\" # mine\n"},
        {"a doubled quote", "allowed-tools: 'it''s, Read'\n",
         "allowed-tools: 'it''s, Read, Grep'\n"},
        {"an escaped quote", "allowed-tools: \"a\\\"b, Read\"\n",
         "allowed-tools: \"a\\\"b, Read, Grep\"\n"},
        {"a tab before the comment", "allowed-tools: \"Read\"\t# t\n",
         "allowed-tools: \"Read, Grep\"\t# t\n"},
        {"an escaped tab after the comma and a comment", "allowed-tools: \"Read,\\tBash\" # c\n",
         "allowed-tools: \"Read,\\tBash, Grep\" # c\n"},
        {"an escaped space before the comma", "allowed-tools: \"Read\\x20, Bash\"\n",
         "allowed-tools: \"Read\\x20, Bash, Grep\"\n"},
        {"a four-digit escaped space", "allowed-tools: \"Read,\\u0020Bash\"  # two\n",
         "allowed-tools: \"Read,\\u0020Bash, Grep\"  # two\n"},
        {"a backslash before a space", "allowed-tools: \"Read,\\ Bash\"\n",
         "allowed-tools: \"Read,\\ Bash, Grep\"\n"},
        {"an escaped no-break space", "allowed-tools: \"Read,\\_\\U00000020Bash\"\n",
         "allowed-tools: \"Read,\\_\\U00000020Bash, Grep\"\n"},
        {"escaped spaces around the text", "allowed-tools: \"\\tRead\\x20\" # one\n",
         "allowed-tools: \"\\tRead, Grep\\x20\" # one\n"},
        {"an escaped comma", "allowed-tools: \"Read\\x2CBash\" # c\n",
         "allowed-tools: \"Read\\x2CBash, Grep\" # c\n"},
        {"an escaped trailing comma", "allowed-tools: \"Read\\u002c\"\n",
         "allowed-tools: \"Read, Grep\\u002c\"\n"},
        {"an escape inside a tool", "allowed-tools: \"R\\x65ad, Bash\" # c\n",
         "allowed-tools: \"R\\x65ad, Bash, Grep\" # c\n"},
        {"quotes on the line under the key", "allowed-tools:\n  'Read, Bash'\n",
         "allowed-tools:\n  'Read, Bash, Grep'\n"},
        {"an escaped tab on the line under the key", "allowed-tools:\n  \"Read\\t,Bash\" # c\n",
         "allowed-tools:\n  \"Read\\t,Bash, Grep\" # c\n"},
        {"a plain text with a comment", "allowed-tools: Read, Bash # two\n",
         "allowed-tools: Read, Bash, Grep # two\n"},
        {"a plain text with a trailing comma", "allowed-tools: Read,\n",
         "allowed-tools: Read, Grep,\n"},
        {"no value", "allowed-tools:\n", "allowed-tools: Grep\n"},
        {"no value but a space", "allowed-tools: \n", "allowed-tools: Grep\n"},
        {"no value but a comment", "allowed-tools: # none yet\n",
         "allowed-tools: Grep # none yet\n"},
        {"empty single quotes", "allowed-tools: ''\n", "allowed-tools: 'Grep'\n"},
        {"empty double quotes and a comment", "allowed-tools: \"\"  # none\n",
         "allowed-tools: \"Grep\"  # none\n"},
        {"an empty list", "allowed-tools: []\n", "allowed-tools: [Grep]\n"},
        {"an empty list and a comment", "allowed-tools: [] # none\n",
         "allowed-tools: [Grep] # none\n"},
        {"a list with a comment", "allowed-tools: [Read, 'Bash']  # two\n",
         "allowed-tools: [Read, 'Bash', 'Grep']  # two\n"},
        {"items in quotes", "allowed-tools:\n  - 'Read'\n  - \"Bash\"  # shell\n",
         "allowed-tools:\n  - 'Read'\n  - \"Bash\"  # shell\n  - \"Grep\"\n"},
        {"a list over lines", "allowed-tools: [\n  Bash,  # shell\n  Read  # files\n]\n",
         "allowed-tools: [\n  Bash,  # shell\n  Read,  # files\n  Grep\n]\n"},
        {"a list over lines with a trailing comma", "allowed-tools: [\n  Bash,\n  Read,\n]\n",
         "allowed-tools: [\n  Bash,\n  Read,\n  Grep,\n]\n"},
        {"a list over lines without comments", "allowed-tools: [\n  Bash,\n  Read\n]\n",
         "allowed-tools: [\n  Bash,\n  Read,\n  Grep\n]\n"},
    };
    const QString head = "---\nname: pdf\n";
    const QString tail = "description: Fills forms.\n---\n\n# PDF\n";
    for (const Case& c : cases) {
        // Each case runs once with LF and once with CR LF line endings, and the lambda converts
        // both the input and the expected text.
        for (const bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (crlf ? ", CR LF" : ""));
            const auto lines = [crlf](QString text) {
                return crlf ? text.replace("\n", "\r\n") : text;
            };
            const QString file = lines(head + c.tools + tail);
            const auto model = SkillFormModel::parse(file);
            const QStringList tools = model->allowedTools();
            model->setAllowedTools(tools + QStringList{"Grep"});
            EXPECT_EQ(model->toMarkdown(), lines(head + c.ticked + tail));
            EXPECT_EQ(SkillFormModel::parse(model->toMarkdown())->allowedTools(),
                      tools + QStringList{"Grep"});
            // The untick gives the file back also when the form was read
            // again in between, beside the saved file (a switch to raw and back).
            const auto reread = SkillFormModel::parse(model->toMarkdown(), file);
            // Restoring the old tool list on the model that made the tick must give the original
            // file back byte for byte.
            model->setAllowedTools(tools);
            EXPECT_EQ(model->toMarkdown(), file);
            reread->setAllowedTools(tools);
            EXPECT_EQ(reread->toMarkdown(), file);
        }
    }
}

// An untick takes out the tool's own line of a list over lines, and no other
// line changes: the comma of the line before stays as the file wrote it, but
// for one a tick put there for the tool that goes.
TEST(SkillFormModel, AnUntickOverLinesTakesOutTheToolsLineAlone) {
    // Each case ticks the tools in its ticked list first, in order, and then unticks the tools in
    // its unticked list, in order.
    struct Case {
        const char* what;
        QString tools;        // the allowed-tools lines
        QStringList unticked; // in this order, after `ticked`
        QString after;        // the lines after the unticks
        QStringList ticked{}; // ticked first
    };
    // In the last two cases, a comma that a tick added to Read's line leaves again with the ticked
    // tools. The comma the file itself wrote after Bash stays when Read is removed.
    const QList<Case> cases{
        {"the last",
         "allowed-tools: [\n  Bash,\n  Read\n]\n",
         {"Read"},
         "allowed-tools: [\n  Bash,\n]\n"},
        {"the last, with comments",
         "allowed-tools: [\n  Bash,  # shell\n  Read  # files\n]\n",
         {"Read"},
         "allowed-tools: [\n  Bash,  # shell\n]\n"},
        {"the last, a comment line above",
         "allowed-tools: [\n  Bash, # a, b\n  # files\n  Read\n]\n",
         {"Read"},
         "allowed-tools: [\n  Bash, # a, b\n  # files\n]\n"},
        {"the last of a trailing comma list",
         "allowed-tools: [\n  Bash,\n  Read,\n]\n",
         {"Read"},
         "allowed-tools: [\n  Bash,\n]\n"},
        {"the last, commas leading the lines",
         "allowed-tools: [\n  Bash  # a, b\n  , Read\n]\n",
         {"Read"},
         "allowed-tools: [\n  Bash  # a, b\n]\n"},
        {"a tick's comma goes with its tool",
         "allowed-tools: [\n  Bash,\n  Read\n]\n",
         {"Glob", "Grep"},
         "allowed-tools: [\n  Bash,\n  Read\n]\n",
         {"Grep", "Glob"}},
        {"the file's comma stays after a tick",
         "allowed-tools: [\n  Bash,\n  Read\n]\n",
         {"Read", "Grep"},
         "allowed-tools: [\n  Bash,\n]\n",
         {"Grep"}},
    };
    const QString head = "---\nname: pdf\n";
    const QString tail = "description: Fills forms.\n---\n\n# PDF\n";
    for (const Case& c : cases) {
        for (const bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (crlf ? ", CR LF" : ""));
            const auto lines = [crlf](QString text) {
                return crlf ? text.replace("\n", "\r\n") : text;
            };
            const QString file = lines(head + c.tools + tail);
            const auto model = SkillFormModel::parse(file);
            QStringList tools = model->allowedTools();
            // `tools += tool` appends to the running list and passes it on, so each tick keeps the
            // earlier ones.
            for (const QString& tool : c.ticked)
                model->setAllowedTools(tools += tool);
            // Read again beside the saved file, as after a switch to raw and back.
            const auto reread = SkillFormModel::parse(model->toMarkdown(), file);
            for (const QString& tool : c.unticked) {
                tools.removeOne(tool);
                model->setAllowedTools(tools);
                reread->setAllowedTools(tools);
            }
            EXPECT_EQ(model->toMarkdown(), lines(head + c.after + tail));
            // The model that went on and the one reread beside the saved file must write the same
            // text, so undoing a tick must not depend on state that only the first model holds.
            EXPECT_EQ(reread->toMarkdown(), model->toMarkdown());
            EXPECT_EQ(SkillFormModel::parse(model->toMarkdown())->allowedTools(), tools);
        }
    }
}

// Ticks and unticks give the same text whether the model went on from its
// last change or was read again from the text in between (an undo, a switch
// to raw and back, beside the same saved file), and what they write reads back
// as the tools chosen.
TEST(SkillFormModel, TicksGiveTheSameTextAfterTheTextIsReadAgain) {
    // The layouts cover block lists with comments, flow lists on one line and over lines, comma
    // text plain and quoted, quotes on the line under the key, and CR LF.
    const QStringList layouts{
        "allowed-tools:\n  # shell\n  - Bash\n  - \"Read\"  # files\n  # search\n  - 'Grep'\n",
        "allowed-tools: [Bash, \"Read\", 'Grep']  # all\n",
        "allowed-tools: [\n  Bash,   # shell\n  # files\n  'Read',\n  Grep,\n]\n",
        "allowed-tools: [\n  Bash,   # shell\n  'Read',\n  Grep  # search\n]\n",
        "allowed-tools: Bash, Read, Grep\n",
        "allowed-tools: 'Bash, Read, Grep'  # all\n",
        "allowed-tools:\n  \"Bash, Read, Grep\"\n",
        "allowed-tools:\r\n- Bash\r\n- Read\r\n- Grep\r\n",
    };
    const QStringList offered{"Bash", "Read", "Write", "Edit", "Glob", "Grep", "Task"};
    // The fixed seed 7 makes the same 60 toggles in every run. Each step picks one of the seven
    // offered tools by random() % 7.
    std::mt19937 random(7);
    for (const QString& layout : layouts) {
        const QString file = "---\nname: n\n" + layout + "description: d\n---\n\nbody\n";
        const auto going = SkillFormModel::parse(file);
        for (int step = 0; step < 60; ++step) {
            const QString tool = offered[int(random() % offered.size())];
            QStringList tools = going->allowedTools();
            // A tool already present is removed, otherwise it is added, so each step is one tick
            // or one untick.
            if (tools.contains(tool))
                tools.removeOne(tool);
            else
                tools.append(tool);
            // The reread model is parsed from the current text beside the original file before the
            // change, just as after a switch to raw view and back.
            const auto reread = SkillFormModel::parse(going->toMarkdown(), file);
            going->setAllowedTools(tools);
            reread->setAllowedTools(tools);
            // ASSERT stops at the first difference, because every later step builds on the text
            // that diverged.
            ASSERT_EQ(going->toMarkdown(), reread->toMarkdown()) << layout.toStdString() << step;
            ASSERT_EQ(SkillFormModel::parse(going->toMarkdown())->allowedTools(), tools)
                << layout.toStdString() << step;
        }
    }
}

TEST(SkillFormModel, KeepsTheLineEnding) {
    // The CR LF of the file is used for every line the writer adds, including the breaks inside
    // the new body.
    const auto model = SkillFormModel::parse("---\r\nname: a\r\n---\r\nBody\r\n");
    model->setDescription("one\ntwo");
    model->setBodyContent("Body\nmore\n");
    EXPECT_EQ(model->toMarkdown(),
              "---\r\nname: a\r\ndescription: |-\r\n  one\r\n  two\r\n---\r\n\r\nBody\r\nmore\r\n");
}

TEST(SkillFormModel, SettersNotifyOnlyForNewValuesExceptHooks) {
    // The QSignalSpy objects count the emissions of each change signal from this point on.
    const auto model = SkillFormModel::parse("---\nname: a\ndescription: d\n---\nB");
    QSignalSpy name(model.get(), &SkillFormModel::nameChanged);
    QSignalSpy description(model.get(), &SkillFormModel::descriptionChanged);
    QSignalSpy tools(model.get(), &SkillFormModel::allowedToolsChanged);
    QSignalSpy hooks(model.get(), &SkillFormModel::hooksChanged);
    QSignalSpy body(model.get(), &SkillFormModel::bodyContentChanged);

    model->setName("a");
    model->setDescription("d");
    model->setAllowedTools({});
    model->setBodyContent("B");
    // Setting equal values emits nothing for the other fields, but setHooks notifies even when
    // given the model's own hooks.
    model->setHooks(model->hooks());
    EXPECT_EQ(name.count() + description.count() + tools.count() + body.count(), 0);
    EXPECT_EQ(hooks.count(), 1);

    model->setName("b");
    model->setDescription("e");
    model->setAllowedTools({"Read"});
    model->setBodyContent("C");
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(description.count(), 1);
    EXPECT_EQ(tools.count(), 1);
    EXPECT_EQ(body.count(), 1);
    EXPECT_EQ(model->name(), "b");
}

TEST(SkillFormModel, QuotedAndBlockValuesSurviveAnEdit) {
    struct Case {
        const char* what;
        QString lines;   // the description as the file writes it
        QString shown;   // the field's text
        QString edited;  // the text after the user's edit
        QString written; // the description's lines after the edit
    };
    const QString more = " Then stop.";
    // An edit keeps the value's style where the new text fits it. Double quotes keep their
    // escapes, single quotes keep doubled apostrophes, a literal block gains a line, and a folded
    // block is rewritten on one line. Plain text switches to double quotes when ": ", " #" or a
    // leading *, & or [ would change its meaning. A trailing "# now" comment is not part of the
    // value and is dropped by the edit, while "C#" stays plain.
    const Case cases[] = {
        {"plain", "description: Makes decks", "Makes decks", "Makes decks" + more,
         "description: Makes decks Then stop."},
        {"double quotes with escapes", R"(description: "Use when: the user says \"deck\"")",
         R"(Use when: the user says "deck")", R"(Use when: the user says "deck")" + more,
         R"(description: "Use when: the user says \"deck\" Then stop.")"},
        {"single quotes", "description: 'tomorrow''s plan'", "tomorrow's plan",
         "tomorrow's plan" + more, "description: 'tomorrow''s plan Then stop.'"},
        {"literal block", "description: |\n  Line one\n  Line two", "Line one\nLine two\n",
         "Line one\nLine two\nThen stop.\n",
         "description: |\n  Line one\n  Line two\n  Then stop.\n  "},
        {"folded block", "description: >-\n  Folded\n  text.", "Folded text.",
         "Folded text." + more, "description: >-\n  Folded text. Then stop."},
        {"colon", "description: Use when: asked", "Use when: asked", "Use when: asked" + more,
         R"(description: "Use when: asked Then stop.")"},
        {"comment", "description: Run it # now", "Run it", "Run it" + more,
         "description: Run it Then stop."},
        {"comment sign inside a word", "description: Use C# decks", "Use C# decks",
         "Use C# decks" + more, "description: Use C# decks Then stop."},
        {"comment sign after a space", "description: Run it", "Run it", "Run it #now",
         R"(description: "Run it #now")"},
        {"leading star", "description: *Bold* decks", "*Bold* decks", "*Bold* decks" + more,
         R"(description: "*Bold* decks Then stop.")"},
        {"leading ampersand", "description: & more", "& more", "& more" + more,
         R"(description: "& more Then stop.")"},
        {"leading bracket", "description: [beta] decks", "[beta] decks", "[beta] decks" + more,
         R"(description: "[beta] decks Then stop.")"},
        {"leading apostrophe", R"(description: "'Deck' maker")", "'Deck' maker",
         "'Deck' maker" + more, R"(description: "'Deck' maker Then stop.")"},
        {"leading quotation mark", R"(description: '"Deck" maker')", R"("Deck" maker)",
         R"("Deck" maker)" + more, R"(description: '"Deck" maker Then stop.')"},
        {"plain made multi-line", "description: Makes decks", "Makes decks",
         "Makes decks\n---\nThen: stop", R"(description: "Makes decks\n---\nThen: stop")"},
    };
    for (const Case& c : cases) {
        const QString file = "---\nname: deck\n" + c.lines + "\n---\n\nBody\n";
        const auto model = SkillFormModel::parse(file);
        EXPECT_EQ(model->description(), c.shown) << c.what;
        // parseFrontmatter must read the same text as the form, so the two readers agree before
        // any edit.
        EXPECT_EQ(parseFrontmatter(file).frontmatter->value("description").text(), c.shown)
            << c.what;
        EXPECT_EQ(model->toMarkdown(), file) << c.what;

        model->setDescription(c.edited);
        const QString text = model->toMarkdown();
        EXPECT_EQ(text, "---\nname: deck\n" + c.written + "\n---\n\nBody\n") << c.what;
        EXPECT_EQ(SkillFormModel::parse(text)->description(), c.edited) << c.what;
        const FrontmatterParseResult read = parseFrontmatter(text);
        ASSERT_TRUE(read.frontmatter) << c.what;
        EXPECT_EQ(read.frontmatter->value("description").text(), c.edited) << c.what;
        EXPECT_EQ(read.frontmatter->value("name").text(), "deck") << c.what;
        EXPECT_EQ(read.body(), "Body\n") << c.what;
    }

    // The name takes the same care.
    const auto model = SkillFormModel::parse("---\nname: 'my-skill'\n---\n");
    EXPECT_EQ(model->name(), "my-skill");
    model->setName("my: skill");
    EXPECT_EQ(model->toMarkdown(), "---\nname: 'my: skill'\ndescription: \n---\n");
    model->setName("2024");
    EXPECT_EQ(model->toMarkdown(), "---\nname: '2024'\ndescription: \n---\n");
}

// Any description the form is given reads back as given, through the form and
// through parseFrontmatter, and the body stays where it was.
TEST(SkillFormModel, AnyDescriptionReadsBackAsTyped) {
    // The parts hit the writer's quoting rules: spaces, tabs, breaks, CR LF, marker lines, quotes,
    // backslashes, YAML indicator signs, truth, null and number words, non-ASCII text, control
    // characters, a line separator and text that looks like a key.
    const QStringList parts = {
        "a", "Use it", " ",       "  ",   "\t",   "\n",     "\n\n", "\r\n", ": ",     " #",
        "#", "---",    "\n---\n", "'",    "''",   "\"",     "\\",   "\\n",  "*",      "&",
        "!", "[",      "]",       "{",    "}",    ">",      "|",    "|-",   "%",      "@",
        "`", "-",      "- ",      "? ",   "true", "no",     "null", "~",    "12",     "1.5",
        "é", "🚀",      "\x01",    "\x7f", "…",    "\u2028", ":",    ",",    "name: x"};
    // Seed 11 gives 3000 repeatable rounds of 0 to 6 parts each, so the empty description is among
    // them.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        QString description;
        const int count = int(random() % 7);
        for (int i = 0; i < count; ++i)
            description += parts[int(random() % parts.size())];
        // The description is set both over an existing folded block and into a file with no
        // frontmatter. That covers both rewriting a value in place and writing a new block.
        for (const bool fromBlock : {false, true}) {
            const auto model = SkillFormModel::parse(
                fromBlock ? "---\nname: n\ndescription: >\n  x\n---\nBody" : "Body");
            model->setDescription(description);
            const QString text = model->toMarkdown();
            const auto read = SkillFormModel::parse(text);
            ASSERT_EQ(read->description(), description) << text.toStdString();
            const FrontmatterParseResult parsed = parseFrontmatter(text);
            ASSERT_TRUE(parsed.frontmatter) << text.toStdString();
            const FrontmatterValue value = parsed.frontmatter->value("description");
            ASSERT_EQ(value.text(), description) << text.toStdString();
            ASSERT_EQ(parsed.body(), "Body") << text.toStdString();
            // A second parse and write must give the same text, so the writer's choice of quoting
            // is stable.
            ASSERT_EQ(read->toMarkdown(), text) << text.toStdString();
        }
    }
}

TEST(SkillFormModel, KeepsALeadingByteOrderMark) {
    // U+FEFF in front of the marker must not stop the frontmatter from being found, and it stays
    // first in every written text.
    const QString bom(QChar(0xfeff));
    const QString file = bom + "---\nname: deck\ndescription: Makes decks\n---\n\nBody\n";
    const auto model = SkillFormModel::parse(file);
    EXPECT_EQ(model->name(), "deck");
    EXPECT_EQ(model->toMarkdown(), file);
    model->setName("decks");
    EXPECT_EQ(model->toMarkdown(),
              bom + "---\nname: decks\ndescription: Makes decks\n---\n\nBody\n");

    const auto bare = SkillFormModel::parse(bom + "Body");
    EXPECT_EQ(bare->bodyContent(), "Body");
    // In a file with no frontmatter, the mark is not part of the body and stays ahead of the new
    // block.
    EXPECT_EQ(bare->toMarkdown(), bom + "---\nname: \ndescription: \n---\n\nBody");
}

// A key the form cannot show faithfully is written back exactly as it stood,
// whatever else is edited, and its field takes no new value.
TEST(SkillFormModel, KeysItCannotReadStayAsWritten) {
    // KeptFields holds one flag each for name, description and allowedTools, in that order.
    struct Case {
        const char* what;
        QString lines;
        SkillFormModel::KeptFields kept;
    };
    // The tools field is kept for a mapping, a nested list, a mapping in a list, an unclosed
    // bracket and a truth value. The name field is kept for a list or a truth value, and the
    // description field for a mapping or a list.
    const Case cases[] = {
        {"tools as a mapping", "allowed-tools:\n  Read: yes\n  Grep: no\n", {false, false, true}},
        {"tools holding a list",
         "allowed-tools:\n  - Read\n  - [Grep, Glob]\n",
         {false, false, true}},
        {"tools holding a mapping", "allowed-tools: [Read, {Bash: git}]\n", {false, false, true}},
        {"tools in a bracket that never closes",
         "allowed-tools: [Read, Grep\n",
         {false, false, true}},
        {"tools as a truth value", "allowed-tools: true\n", {false, false, true}},
        {"name as a list", "name: [a, b]\n", {true, false, false}},
        {"name as a truth value", "name: false\n", {true, false, false}},
        {"description as a mapping",
         "description:\n  en: Reviews\n  fr: Relit\n",
         {false, true, false}},
        {"description as a list", "description:\n  - Reviews\n  - Relit\n", {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file =
            "---\nname: n\ndescription: d\n" + c.lines + "model: opus\n---\n\nBody\n";
        const auto model = SkillFormModel::parse(file);
        EXPECT_EQ(model->keptFields(), c.kept);
        EXPECT_EQ(model->toMarkdown(), file);

        // Edits of the kept fields change nothing; an edit elsewhere leaves the key alone.
        const QString before = model->toMarkdown();
        if (c.kept.name)
            model->setName("other");
        if (c.kept.description)
            model->setDescription("other");
        if (c.kept.allowedTools)
            model->setAllowedTools({"Edit"});
        EXPECT_EQ(model->toMarkdown(), before);
        // Edits to other fields rewrite only their own lines. The kept lines and the model key
        // after them stay as they were.
        model->setBodyContent("New body\n");
        if (!c.kept.description)
            model->setDescription("Reviews code.");
        const QString edited = model->toMarkdown();
        EXPECT_TRUE(edited.contains(c.lines)) << edited.toStdString();
        EXPECT_TRUE(edited.endsWith("model: opus\n---\n\nNew body\n")) << edited.toStdString();
    }

    // Text the form can show is never kept: "[beta]" opening a text is no list.
    const auto text = SkillFormModel::parse("---\nname: n\ndescription: [beta] Reviews\n---\n");
    // A default KeptFields has every flag false.
    EXPECT_EQ(text->keptFields(), SkillFormModel::KeptFields());
    EXPECT_EQ(text->description(), "[beta] Reviews");
}
