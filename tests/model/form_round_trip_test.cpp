/*
 * Checks that the section form (ClaudeFormModel) and the frontmatter form (SkillFormModel) write
 * back a file they were not asked to change without losing anything. expectRoundTrips parses each
 * sample, writes it back and requires that a second pass changes nothing, that the input's
 * non-blank trimmed lines appear in the output in order, that the line ending is kept, and that
 * every fenced code block appears in the output verbatim. The helpers textLines, isSubsequence,
 * codeBlocks and usesOnlyCrLf turn these rules into checks. Later tests make single edits and
 * check that CR LF, the final line break, a byte-order mark and YAML comments after plain values
 * survive them.
 */
#include "library/skill_service.h"
#include "model/claude_form_model.h"
#include "model/skill_form_model.h"
#include "platform/text.h"

#include <functional>

#include <gtest/gtest.h>

// What a form edit may do to a file it did not change: drop or add the empty
// lines that separate sections and frontmatter from the body, and nothing else.

namespace {

// A label for failure messages together with the input text.
struct File {
    const char* what;
    QString text;
};

// Turns each LF into CR LF; the input must have no CR LF already, or the result would be "\r\r\n".
QString crlf(QString text) {
    return text.replace("\n", "\r\n");
}

// The non-blank lines, trimmed: the text a round trip must keep, in order.
QStringList textLines(const QString& text) {
    // Blank lines are dropped and the rest trimmed, so adding or removing separator lines or
    // indentation passes, while losing or reordering text fails.
    QStringList out;
    for (const QString& line : textutil::splitLines(text)) {
        const QString trimmed = textutil::trimmed(line);
        if (!trimmed.isEmpty())
            out.append(trimmed);
    }
    return out;
}

// Greedy match: each line of whole is checked against the next unmatched line of part, so part {a,
// c} is found in {a, b, c} but {c, a} is not.
bool isSubsequence(const QStringList& part, const QStringList& whole) {
    qsizetype at = 0;
    for (const QString& line : whole) {
        if (at < part.size() && part[at] == line)
            ++at;
    }
    return at == part.size();
}

// Every fenced code block, from its opening fence to its closing one.
QStringList codeBlocks(const QString& text, const QString& ending) {
    // A fence opens with three or more backticks or tildes and closes only with the same
    // character, at least as many of it, and nothing else on the line; "~~~~markdown" opens a
    // block of length four that the "```" inside does not close, and a block never closed is not
    // recorded.
    QStringList blocks;
    QStringList current;
    QChar marker;
    qsizetype length = 0;
    for (const QString& line : textutil::splitLines(text)) {
        const QString trimmed = textutil::trimmed(line);
        qsizetype run = 0;
        // The run stops at the first character that differs from the first one, so a line such as
        // "``~" counts a run of two.
        while (run < trimmed.size() && (trimmed[run] == u'`' || trimmed[run] == u'~') &&
               trimmed[run] == trimmed[0])
            ++run;
        if (length == 0) {
            if (run >= 3) {
                marker = trimmed[0];
                length = run;
                current = {line};
            }
        } else {
            current.append(line);
            if (run >= length && run == trimmed.size() && trimmed[0] == marker) {
                blocks.append(current.join(ending));
                length = 0;
            }
        }
    }
    return blocks;
}

// Every LF must follow a CR and every CR must precede an LF; text with no line breaks passes.
bool usesOnlyCrLf(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return false;
    }
    return true;
}

// Model::parse returns something used through ->, and toMarkdown of that is the text the form
// would save.
template <typename Model> void expectRoundTrips(const QList<File>& files) {
    for (const File& file : files) {
        const QString once = Model::parse(file.text)->toMarkdown();
        const QString twice = Model::parse(once)->toMarkdown();
        EXPECT_EQ(twice, once) << file.what << ": a second pass changes nothing";
        EXPECT_TRUE(isSubsequence(textLines(file.text), textLines(once)))
            << file.what << ": no text lost\n"
            << once.toStdString();

        // A sample counts as CR LF if it holds any CR LF; otherwise the output may hold no CR at
        // all.
        const bool crlfFile = file.text.contains("\r\n");
        const QString ending = crlfFile ? "\r\n" : "\n";
        if (crlfFile)
            EXPECT_TRUE(usesOnlyCrLf(once)) << file.what << ": keeps CR LF";
        else
            EXPECT_FALSE(once.contains(u'\r')) << file.what << ": keeps LF";
        // Blocks are joined with the sample's own line ending so they can be found in the output
        // as they stand.
        for (const QString& block : codeBlocks(file.text, ending))
            EXPECT_TRUE(once.contains(block)) << file.what << ": code block kept\n"
                                              << block.toStdString();
    }
}

// Exercises text before the first heading, lines starting with '#' inside fences, a backtick fence
// inside a tilde fence, two blank lines in a row, an empty section, and non-ASCII text and
// headings.
const QString kMemoryFile = "Notes for the assistant, read on every start.\n"
                            "\n"
                            "# Project\n"
                            "\n"
                            "Quillmere edits instruction files. 🚀 Ünïcødé stays.\n"
                            "\n"
                            "## Build\n"
                            "\n"
                            "```bash\n"
                            "# configure once\n"
                            "cmake -S . -B build\n"
                            "\n"
                            "## not a heading either\n"
                            "```\n"
                            "\n"
                            "~~~~markdown\n"
                            "# Example heading\n"
                            "```\n"
                            "# still inside\n"
                            "~~~~\n"
                            "## Style\n"
                            "- Four spaces\n"
                            "- `#include` order: own header first\n"
                            "\n"
                            "\n"
                            "### Empty section\n"
                            "## 日本語の見出し\n"
                            "本文。\n";

// Exercises a block-scalar description, a list in one line, a nested map, nested hook lists, a
// quoted value with an emoji, and a body holding a fenced block.
const QString kSkillFile = "---\n"
                           "name: release-notes\n"
                           "description: |\n"
                           "  Writes release notes from the git log.\n"
                           "  Use when: the user asks for a changelog.\n"
                           "allowed-tools: Bash(git log:*), Read\n"
                           "user-invocable: true\n"
                           "metadata:\n"
                           "  owner: docs-team\n"
                           "hooks:\n"
                           "  PreToolUse:\n"
                           "    - command: ./scripts/check-branch.sh\n"
                           "  PostToolUse:\n"
                           "    - command: echo \"done ✅\"\n"
                           "---\n"
                           "\n"
                           "# Release notes\n"
                           "\n"
                           "```sh\n"
                           "# list the tags\n"
                           "git tag --sort=-v:refname\n"
                           "```\n";

} // namespace

// Besides the full sample, covers empty and whitespace-only text, no headings, headings only, an
// unclosed fence whose "# still code" line must survive, and frontmatter ahead of the first
// heading.
TEST(FormRoundTrip, MemoryFilesKeepTheirText) {
    expectRoundTrips<ClaudeFormModel>({
        {"LF", kMemoryFile},
        {"CR LF", crlf(kMemoryFile)},
        {"empty", ""},
        {"blank lines only", "\n\n   \n"},
        {"no heading", "Plain notes 😀\nwith two lines\n"},
        {"headings only", "# A\n## B\n### C"},
        {"unclosed fence", "# A\n```\n# in code\n\n# still code\n"},
        {"frontmatter before the first heading", "---\nname: x\n---\n# Title\nText"},
    });
}

// Covers frontmatter with no body and a body with no frontmatter, a block without keys, a quoted
// description holding "---", comments, folded text, lists and deeper hooks, and keys the form does
// not know.
TEST(FormRoundTrip, SkillFilesKeepTheirText) {
    expectRoundTrips<SkillFormModel>({
        {"LF", kSkillFile},
        {"CR LF", crlf(kSkillFile)},
        {"empty", ""},
        {"frontmatter only", "---\nname: tiny\ndescription: Does one thing.\n---\n"},
        {"no frontmatter", "# Just a body\n\nWith emoji 🎉 and ßpecial letters.\n"},
        {"block without keys", "---\nsome text\n---\nBody\n"},
        {"multi-line description with a rule",
         "---\nname: x\ndescription: \"Above\\n---\\nBelow\"\n---\nBody"},
        {"lists, comments and nested hooks",
         "---\n# settings\nname: 'quoted'\ndescription: >\n  Folded\n  text.\nallowed-tools:\n"
         "  - Read\n  - Grep\nhooks:\n  PreToolUse:\n    - matcher: Bash\n      hooks:\n"
         "        - type: command\n          command: ./guard.sh\n  Stop:\n"
         "    - command: ./bye.sh\nmodel: opus\n---\n\nBody\n"},
        {"unknown keys only", "---\nmodel: opus\ncontext: fork\n---\nBody"},
    });
}

// Edits two fields of the CR LF sample: the two-line description is written as a "|-" block, the
// one-item list as plain "Read", and the untouched user-invocable line and code block stay as they
// were.
TEST(FormRoundTrip, SkillEditsKeepTheLineEndingAndTheRest) {
    const auto model = SkillFormModel::parse(crlf(kSkillFile));
    model->setDescription("Writes release notes.\nAsks first.");
    model->setAllowedTools({"Read"});
    const QString edited = model->toMarkdown();
    EXPECT_TRUE(usesOnlyCrLf(edited));
    EXPECT_TRUE(edited.contains("description: |-\r\n  Writes release notes.\r\n  Asks first.\r\n"
                                "allowed-tools: Read\r\nuser-invocable: true\r\n"));
    EXPECT_TRUE(edited.contains(codeBlocks(crlf(kSkillFile), "\r\n").first()));
    // The edited text must itself be stable under another parse and write.
    EXPECT_EQ(SkillFormModel::parse(edited)->toMarkdown(), edited);
}

// A form edit never adds or drops the text's final line break, whatever the
// line ending and whatever the edit touched.
TEST(FormRoundTrip, OneEditKeepsTheFinalLineBreakAsItWas) {
    // Each case runs four ways, with and without a final break and with LF and CR LF; the edit
    // must change the text but keep the ending as it was, even when the new content itself ends
    // with "\n".
    const QString memory = "# Notes\n\nShort.\n\n## Build\n\nmake";
    const QString skill = "---\nname: notes\ndescription: Takes notes.\n---\n\nBody";
    struct Case {
        const char* what;
        QString text;
        std::function<QString(const QString&)> edit;
    };
    const auto memoryTitle = [](const QString& text) {
        const auto model = ClaudeFormModel::parse(text);
        // Only the first optional is set, to change the title; nullopt leaves the other fields as
        // they were.
        model->updateSection(model->sections()[0].id, QString("Notes and more"), std::nullopt,
                             std::nullopt);
        return model->toMarkdown();
    };
    const auto memoryContent = [](const QString& text) {
        const auto model = ClaudeFormModel::parse(text);
        model->updateSection(model->sections().last().id, std::nullopt, std::nullopt,
                             QString("make all\n"));
        return model->toMarkdown();
    };
    const auto skillDescription = [](const QString& text) {
        const auto model = SkillFormModel::parse(text);
        model->setDescription("Takes notes when asked.");
        return model->toMarkdown();
    };
    const auto skillBody = [](const QString& text) {
        const auto model = SkillFormModel::parse(text);
        model->setBodyContent("Other body");
        return model->toMarkdown();
    };
    const Case cases[] = {
        {"section title", memory, memoryTitle},
        {"last section's content", memory, memoryContent},
        {"skill description", skill, skillDescription},
        {"skill body", skill, skillBody},
        {"skill without a body", "---\nname: notes\ndescription: Takes notes.\n---",
         skillDescription},
    };
    for (const Case& c : cases) {
        for (const bool ends : {false, true}) {
            for (const bool crLf : {false, true}) {
                // The final break is added before the conversion, so in CR LF cases it becomes
                // "\r\n" as well.
                const QString text =
                    crLf ? crlf(c.text + (ends ? "\n" : "")) : c.text + (ends ? "\n" : "");
                const QString edited = c.edit(text);
                SCOPED_TRACE(std::string(c.what) + (ends ? ", ends with a break" : "") +
                             (crLf ? ", CR LF" : ""));
                EXPECT_NE(edited, text);
                EXPECT_EQ(edited.endsWith(crLf ? "\r\n" : "\n"), ends) << edited.toStdString();
                EXPECT_FALSE(edited.endsWith("\n\n") || edited.endsWith("\r\n\r\n"));
            }
        }
    }
}

// A byte-order mark stays in front of the text; the form reads what follows it.
TEST(FormRoundTrip, TheSectionFormKeepsAByteOrderMark) {
    // The U+FEFF mark stays in front: the title reads as "Notes" without it, an unchanged write
    // gives back the input exactly, and an edit keeps the mark.
    const QString text = QChar(0xfeff) + QString("# Notes\n\nShort.\n");
    const auto model = ClaudeFormModel::parse(text);
    ASSERT_EQ(model->sections().size(), 1);
    EXPECT_EQ(model->sections()[0].title, "Notes");
    EXPECT_EQ(model->toMarkdown(), text);
    model->updateSection(model->sections()[0].id, QString("Notes 2"), std::nullopt, std::nullopt);
    EXPECT_EQ(model->toMarkdown(), QChar(0xfeff) + QString("# Notes 2\n\nShort.\n"));
}

// YAML ends a plain value at " #": the forms read the value without its
// comment, keep the comment while the value stays, and drop it only with a
// value the user replaced.
TEST(FormRoundTrip, CommentsAfterPlainValuesReadAsYamlAndStayUntilReplaced) {
    // The comments follow a space or a tab; the values must read without them, and an unchanged
    // write must reproduce the file exactly.
    const QString file = "---\n"
                         "name: my-skill # internal\n"
                         "description: Reviews code. Use when asked.\t# short\n"
                         "allowed-tools: Read, Grep # the safe ones\n"
                         "---\n\nBody\n";
    const auto model = SkillFormModel::parse(file);
    EXPECT_EQ(model->name(), "my-skill");
    EXPECT_EQ(model->description(), "Reviews code. Use when asked.");
    EXPECT_EQ(model->allowedTools(), (QStringList{"Read", "Grep"}));
    EXPECT_EQ(model->toMarkdown(), file);
    // No "spaces" error from the comment, and the description's length is its own.
    const SkillValidationResult validation = validateSkill(file);
    EXPECT_TRUE(validation.nameValidation.isValid);
    EXPECT_EQ(validation.descriptionValidation.description, "Reviews code. Use when asked.");

    // A body edit leaves every frontmatter line, comments included, as it was.
    model->setBodyContent("Other body\n");
    QString expected = file;
    expected.replace("\nBody\n", "\nOther body\n");
    EXPECT_EQ(model->toMarkdown(), expected);

    // Replacing the description drops only its own comment; the name and allowed-tools lines keep
    // theirs.
    model->setDescription("Reviews code.");
    expected.replace("description: Reviews code. Use when asked.\t# short\n",
                     "description: Reviews code.\n");
    EXPECT_EQ(model->toMarkdown(), expected);
    EXPECT_TRUE(expected.contains("name: my-skill # internal\n"));
    EXPECT_TRUE(expected.contains("allowed-tools: Read, Grep # the safe ones\n"));
}
