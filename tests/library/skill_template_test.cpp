/*
 * Tests the built-in skill templates returned by SkillTemplate::templates(). It checks their fixed
 * order and metadata, pins the exact text of every body and supporting file by SHA-256, and checks
 * the shape those texts must keep. The helpers in the anonymous namespace list markdown headings
 * outside code fences, run a child process under a time limit, and look up a supporting file by
 * name. Several tests index the list by position (1 scripts, 2 reference, 3 workflow, 4
 * code-review, 5 data-processing), so they rely on the order that TableInOrder asserts. Filled
 * bodies go through SkillService::displayName, parseFrontmatter and validateSkill. The shell and
 * Python files are run with bash or python3, and those checks are skipped when the program is not
 * found.
 */
#include "library/skill_template.h"

#include "library/skill_service.h"
#include "model/frontmatter.h"
#include "platform/text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <set>

namespace {

using Category = SkillTemplate::SkillCategory;

// Returns the heading lines of a markdown body in order, with their leading hashes kept. Any line
// starting with ``` toggles the fence state, so "```bash" opens a fence and "```" closes it. Lines
// starting with '#' inside a fence, such as shell comments, are never counted as headings.
QStringList headings(const QString& body) {
    QStringList result;
    bool inFence = false;
    for (const QString& line : textutil::splitLines(body)) {
        if (line.startsWith(u"```"))
            inFence = !inFence;
        else if (!inFence && line.startsWith(u'#'))
            result.append(line);
    }
    return result;
}

// The default values, exit code -1 and empty output, are what run returns when the process does
// not finish in time.
struct ProcessResult {
    int exitCode = -1;
    QString output;
};

// Stderr is merged into stdout, so error messages land in output. The wait is
// testsupport::caseSeconds times 1000 ms; for example, 10 seconds gives a 10000 ms limit. On
// timeout the default ProcessResult is returned. The output is trimmed, so an echo's trailing
// newline does not affect comparisons.
ProcessResult run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(int(testsupport::caseSeconds) * 1000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll()).trimmed()};
}

// Scans additionalFiles linearly for an exact filename match and returns a pointer to the first
// match, or nullptr when none matches.
const SkillTemplate::SupportingFile* fileNamed(const SkillTemplate& skillTemplate,
                                               const QString& filename) {
    for (const auto& file : skillTemplate.additionalFiles) {
        if (file.filename == filename)
            return &file;
    }
    return nullptr;
}

} // namespace

TEST(SkillTemplate, TableInOrder) {
    struct Row {
        QString id, name, description, systemImage;
        Category category;
        bool isRecommended;
        QStringList files;
        QStringList fileDescriptions;
    };
    // The rows are in catalogue order. Filenames and their descriptions are compared as two
    // parallel lists, so order matters within each template too.
    const Row rows[] = {
        {"simple",
         "Simple Skill",
         "Basic skill with minimal instructions",
         "doc.text",
         Category::simple,
         true,
         {},
         {}},
        {"scripts",
         "Skill with Scripts",
         "Includes supporting shell/Python scripts",
         "terminal",
         Category::withScripts,
         false,
         {"scripts/main.sh", "scripts/validate.sh"},
         {"Main processing script", "Input validation script"}},
        {"reference",
         "Skill with References",
         "Uses progressive disclosure with file references",
         "doc.on.doc",
         Category::withReferences,
         false,
         {"ADVANCED.md", "REFERENCE.md", "EXAMPLES.md"},
         {"Advanced usage guide", "API reference documentation", "Usage examples"}},
        {"workflow",
         "Workflow Skill",
         "Multi-step workflow with progress tracking",
         "checklist",
         Category::workflow,
         true,
         {},
         {}},
        {"code-review",
         "Code Review Skill",
         "Domain-specific skill for reviewing code",
         "doc.badge.gearshape",
         Category::workflow,
         false,
         {},
         {}},
        {"data-processing",
         "Data Processing Skill",
         "Skill for analyzing and transforming data",
         "chart.bar.doc.horizontal",
         Category::withScripts,
         false,
         {"scripts/analyze.py"},
         {"Data analysis script"}},
    };
    const QList<SkillTemplate>& templates = SkillTemplate::templates();
    // This is an ASSERT so that the indexed loop below never reads past either array.
    ASSERT_EQ(templates.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const SkillTemplate& t = templates[qsizetype(i)];
        const Row& row = rows[i];
        EXPECT_EQ(t.id, row.id);
        EXPECT_EQ(t.name, row.name);
        EXPECT_EQ(t.description, row.description);
        EXPECT_EQ(t.systemImage, row.systemImage);
        // The template id is streamed into the failure message because enum and bool mismatches
        // print no context of their own.
        EXPECT_EQ(t.category, row.category) << row.id.toStdString();
        EXPECT_EQ(t.isRecommended, row.isRecommended) << row.id.toStdString();
        QStringList files, descriptions;
        for (const auto& file : t.additionalFiles) {
            files.append(file.filename);
            descriptions.append(file.description);
        }
        EXPECT_EQ(files, row.files);
        EXPECT_EQ(descriptions, row.fileDescriptions);
    }
    EXPECT_EQ(SkillTemplate::simple(), templates.first());
    // Equal addresses show that templates() hands back a reference to the same list on every call.
    EXPECT_EQ(&SkillTemplate::templates(), &templates); // built once

    QStringList categories;
    for (Category category : SkillTemplate::allCategories())
        categories.append(SkillTemplate::categoryName(category));
    // Display names must follow the order allCategories() yields.
    EXPECT_EQ(categories, QStringList({"Simple", "With Scripts", "With References", "Workflow"}));
}

// The texts are files of a resource, where an editor may add a final line
// break or change a byte unseen: each is pinned by its SHA-256.
TEST(SkillTemplate, TextsAreExactlyTheKnownOnes) {
    // Keys are "<id>/<filename>", and values are lowercase hex digests. Comparing whole maps
    // catches an added, removed or changed text in one check.
    const QMap<QString, QByteArray> known{
        {"simple/SKILL.md", "494b4fefca271f28e463be43dee494479d68196d1369029f720edbdd2d8fbfe5"},
        {"scripts/SKILL.md", "559e27814b103f01a03ebffca580390c468fe82ac4f3ff166e21a56bcb77c00f"},
        {"scripts/scripts/main.sh",
         "a4830eb70f3a36d7acaa2b16a1f65001732a27bcd3ee23e9da1a99d00f53a470"},
        {"scripts/scripts/validate.sh",
         "67cd1d070f7e9cb3d20332f71d58e906b12ba2219c2262f364c57969a4afcfc0"},
        {"reference/SKILL.md", "9e0a7571d17a0bc8e95a5454e47d0fbafb5168927bb5b5e2869d2eb170ec310e"},
        {"reference/ADVANCED.md",
         "c06a57b3f0989b95c5671947cd462b495a7929cbb160e7accb44a04a925bf254"},
        {"reference/REFERENCE.md",
         "c6e31a7b9320e189a4a70fbcb6e83ad9955a481b302c13a512e46ad3c7af0557"},
        {"reference/EXAMPLES.md",
         "90c9ddaabcbf2286a4ffb34266ee0dea6d6ae4bf427c9dbbaf10f2d95e2f6705"},
        {"workflow/SKILL.md", "5a19d7b8a38bedeb97f7d60c91c9e310bd0e81cc9846473a389ceea3302a8b7b"},
        {"code-review/SKILL.md",
         "21d2403ce04506584120fd8c30222a16e217f527e951c9e489c0bb148847669c"},
        {"data-processing/SKILL.md",
         "9fa54490fc884f74f5dc4008a1c01f44bc516a118226e7702b9ea6debdd733f2"},
        {"data-processing/scripts/analyze.py",
         "35d344042810a4863101f797942a768b743a3bdaf901dbad48439f37a6b2b6eb"},
    };
    QMap<QString, QByteArray> found;
    // Hashes the UTF-8 encoding, so even one extra trailing newline changes the digest.
    auto sha256 = [](const QString& text) {
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
    };
    for (const SkillTemplate& t : SkillTemplate::templates()) {
        // The body is keyed as SKILL.md even though bodyContent carries no frontmatter.
        found.insert(t.id + "/SKILL.md", sha256(t.bodyContent));
        for (const auto& file : t.additionalFiles)
            found.insert(t.id + u'/' + file.filename, sha256(file.content));
    }
    EXPECT_EQ(found, known);
}

TEST(SkillTemplate, BodiesShareOneShape) {
    for (const SkillTemplate& t : SkillTemplate::templates()) {
        const std::string id = t.id.toStdString();
        // Every body opens with the title placeholder and then an Overview section.
        EXPECT_TRUE(t.bodyContent.startsWith(u"# {SKILL_NAME}\n\n## Overview\n\n")) << id;
        // There is exactly one placeholder, so a single replace fills the whole title.
        EXPECT_EQ(t.bodyContent.count(u"{SKILL_NAME}"), 1) << id;
        EXPECT_FALSE(t.bodyContent.endsWith(u'\n')) << id;
        EXPECT_FALSE(t.bodyContent.contains(u"\n\n\n"))
            << id << ": blocks are one blank line apart";
        // Templates hold no frontmatter; the test below builds one in front of the body.
        EXPECT_FALSE(t.bodyContent.startsWith(u"---")) << id;

        // QString(...) copies the body because replace mutates it. Once the name is filled in, any
        // brace left over would be an unreplaced placeholder.
        const QString filled =
            QString(t.bodyContent)
                .replace(QStringLiteral("{SKILL_NAME}"), SkillService::displayName("pdf-tools"));
        EXPECT_FALSE(filled.contains(u'{') || filled.contains(u'}')) << id;

        // Supporting files are checked for braces with no substitution at all, so scripts and docs
        // cannot use brace syntax such as ${var} either.
        for (const auto& file : t.additionalFiles) {
            EXPECT_FALSE(file.content.contains(u'{') || file.content.contains(u'}'))
                << file.filename.toStdString();
            EXPECT_FALSE(file.content.endsWith(u'\n')) << file.filename.toStdString();
            EXPECT_FALSE(file.content.isEmpty());
        }
    }
}

// What a new skill inherits from its template: a body whose outline is sound,
// files it names that really come with it, one kind of line break, and a
// frontmatter written in front of it that reads back as written.
TEST(SkillTemplate, BodiesAreWellFormedAndNameOnlyTheirOwnFiles) {
    const QList<SkillTemplate>& templates = SkillTemplate::templates();
    // Captures names ending in .sh, .py or .md, optionally prefixed by scripts/. The lookbehind
    // rejects a match preceded by a word character, slash or dot. For example, "run
    // scripts/main.sh" captures "scripts/main.sh", but "./main.sh" yields no match because
    // "main.sh" follows a '/'.
    static const QRegularExpression fileMention(
        QStringLiteral("(?<![\\w/.])((?:scripts/)?[\\w-]+\\.(?:sh|py|md))\\b"));
    for (const SkillTemplate& t : templates) {
        const std::string id = t.id.toStdString();
        const QStringList lines = textutil::splitLines(t.bodyContent);

        // Fences close, and the outline starts at the title and never skips a level.
        qsizetype fences = 0;
        for (const QString& line : lines)
            fences += line.startsWith(u"```") ? 1 : 0;
        // An odd number of ``` lines means a fence was left open. In that case headings() would
        // also silently drop everything after it.
        EXPECT_EQ(fences % 2, 0) << id << ": a code fence is left open";
        const QStringList outline = headings(t.bodyContent);
        ASSERT_FALSE(outline.isEmpty()) << id;
        EXPECT_EQ(outline.first(), QStringLiteral("# {SKILL_NAME}")) << id;
        // Starts at 1, the level of the "# {SKILL_NAME}" title already checked.
        qsizetype previous = 1;
        for (const QString& heading : outline.mid(1)) {
            // The level is the index of the first space. For example, "### Usage" gives 3.
            const qsizetype level = heading.indexOf(u' ');
            EXPECT_GE(level, 2) << id << ": a second title " << heading.toStdString();
            // A "##" heading followed by a "####" heading fails here, because 4 > 2 + 1.
            EXPECT_LE(level, previous + 1) << id << ": skips a level at " << heading.toStdString();
            EXPECT_FALSE(heading.mid(level + 1).trimmed().isEmpty()) << id;
            previous = level;
        }
        EXPECT_EQ(outline.count(QStringLiteral("## Overview")), 1) << id;

        // One kind of line break, and no stray white space, in every file it writes.
        QList<QPair<QString, QString>> written{{QStringLiteral("SKILL.md"), t.bodyContent}};
        for (const auto& file : t.additionalFiles)
            written.append({file.filename, file.content});
        for (const auto& [name, text] : written) {
            // Rejects carriage returns, the Unicode line and paragraph separators, and a
            // byte-order mark.
            for (QChar c : {QChar(u'\r'), QChar(0x2028), QChar(0x2029), QChar(0xFEFF)})
                EXPECT_FALSE(text.contains(c)) << id << "/" << name.toStdString();
            for (const QString& line : textutil::splitLines(text))
                EXPECT_FALSE(line.endsWith(u' ') || line.endsWith(u'\t'))
                    << id << "/" << name.toStdString() << ": " << line.toStdString();
        }

        // Every file the body names comes with the template.
        QSet<QString> files;
        for (const auto& file : t.additionalFiles)
            files.insert(file.filename);
        for (auto it = fileMention.globalMatch(t.bodyContent); it.hasNext();) {
            const QString named = it.next().captured(1);
            // SKILL.md is the body itself, so it never appears in additionalFiles.
            if (named != QStringLiteral("SKILL.md")) {
                EXPECT_TRUE(files.contains(named)) << id << " names " << named.toStdString();
            }
        }

        // The frontmatter a new skill gets reads back as the template's own words.
        const QString body =
            QString(t.bodyContent)
                .replace(QStringLiteral("{SKILL_NAME}"), SkillService::displayName(t.id));
        // Builds the frontmatter a new skill would get, using the id as the name and the
        // template's description. Both fields must parse back unchanged. Bodies are compared
        // trimmed, so the blank line after the closing --- does not matter.
        const FrontmatterParseResult parsed = parseFrontmatter(
            "---\nname: " + t.id + "\ndescription: " + t.description + "\n---\n\n" + body);
        ASSERT_TRUE(parsed.frontmatter.has_value()) << id;
        EXPECT_EQ(parsed.frontmatter->value(QStringLiteral("name")).text(), t.id);
        EXPECT_EQ(parsed.frontmatter->value(QStringLiteral("description")).text(), t.description);
        EXPECT_EQ(parsed.body().trimmed(), body.trimmed()) << id;
    }

    // Each step of the workflow: a lead-in line, then three bullets.
    const QStringList workflow = textutil::splitLines(templates[3].bodyContent);
    for (qsizetype i = 0; i < workflow.size(); ++i) {
        if (!workflow[i].startsWith(u"## Step"))
            continue;
        ASSERT_LT(i + 5, workflow.size());
        EXPECT_TRUE(workflow[i + 1].isEmpty());
        EXPECT_FALSE(workflow[i + 2].startsWith(u"- "));
        for (int b = 3; b <= 5; ++b)
            EXPECT_TRUE(workflow[i + b].startsWith(u"- ")) << workflow[i].toStdString();
    }

    // The review checklist's six labels, and the four kinds of feedback in order.
    const QString review = templates[4].bodyContent;
    QStringList labels;
    // MultilineOption makes ^ and $ match at each line. Each item has the form "- [ ] Label:
    // question?", and the one-word label is captured.
    static const QRegularExpression checkbox(QStringLiteral("^- \\[ \\] (\\w+): \\S.*\\?$"),
                                             QRegularExpression::MultilineOption);
    for (auto it = checkbox.globalMatch(review); it.hasNext();)
        labels.append(it.next().captured(1));
    EXPECT_EQ(labels, QStringList({"Correctness", "Tests", "Security", "Performance", "Readability",
                                   "Consistency"}));
    // Each kind must be found strictly after the previous one's offset, which enforces their
    // order; a missing kind gives -1 and fails.
    qsizetype at = 0;
    for (const char* kind :
         {"- **Must Fix**", "- **Should Fix**", "- **Consider**", "- **Praise**"}) {
        const qsizetype next = review.indexOf(QLatin1StringView(kind), at);
        EXPECT_GT(next, at) << kind;
        at = next;
    }
}

TEST(SkillTemplate, ReferenceBodyLinksExactlyItsFiles) {
    // Index 2 is the reference template.
    const SkillTemplate& reference = SkillTemplate::templates()[2];
    // Matches markdown links [text](target). Each link's text must equal its target, and the set
    // of targets must equal the set of supporting files exactly.
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]+)\\]\\(([^)]+)\\)"));
    std::set<QString> targets;
    for (auto it = link.globalMatch(reference.bodyContent); it.hasNext();) {
        const auto match = it.next();
        EXPECT_EQ(match.captured(1), match.captured(2));
        targets.insert(match.captured(2));
    }
    std::set<QString> files;
    for (const auto& file : reference.additionalFiles)
        files.insert(file.filename);
    EXPECT_EQ(targets, files);
    // Each file must also be listed as a bold bullet, not just linked.
    for (const QString& file : files)
        EXPECT_TRUE(reference.bodyContent.contains("- **" + file + "**")) << file.toStdString();

    const auto* table = fileNamed(reference, "REFERENCE.md");
    ASSERT_TRUE(table);
    // These three table rows must appear verbatim in REFERENCE.md.
    for (const char* row : {"| Option | Type | Default | Description |",
                            "| verbose | bool | false | Enable detailed logging |",
                            "| timeout | int | 30 | Operation timeout in seconds |"})
        EXPECT_TRUE(table->content.contains(QLatin1StringView(row))) << row;
}

// A new skill made from any template must not trip the app's own skill checks.
TEST(SkillTemplate, FilledTemplatesValidateCleanly) {
    for (const SkillTemplate& t : SkillTemplate::templates()) {
        const QString body =
            QString(t.bodyContent)
                .replace(QStringLiteral("{SKILL_NAME}"), QStringLiteral("Pdf Tools"));
        // Uses a fixed name and description. Every issue validateSkill reports becomes a failure
        // carrying its title and line, with 0 when the issue has no line.
        const QString content = "---\nname: pdf-tools\ndescription: Extracts tables from PDF "
                                "files. Use when the user asks about PDF data.\n---\n\n" +
                                body;
        const SkillValidationResult result = validateSkill(content);
        for (const ValidationIssue& issue : result.issues)
            ADD_FAILURE() << t.id.toStdString() << ": " << issue.title.toStdString() << " line "
                          << issue.lineNumber.value_or(0);
        // Supporting files get a stub frontmatter. Only their antiPatterns list must be empty;
        // other findings on the stub are not checked.
        for (const auto& file : t.additionalFiles)
            EXPECT_TRUE(validateSkill("---\nname: x\n---\n" + file.content)
                            .bodyValidation.antiPatterns.isEmpty())
                << file.filename.toStdString();
    }
}

TEST(SkillTemplate, ShellScriptsCheckTheirArgumentsAndInput) {
    const QString bash = QStandardPaths::findExecutable("bash");
    // Skips the test when bash is not on PATH.
    if (bash.isEmpty())
        GTEST_SKIP() << "bash is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const SkillTemplate& scripts = SkillTemplate::templates()[1];
    for (const auto& file : scripts.additionalFiles)
        testsupport::writeFile(folder.filePath(file.filename), file.content.toUtf8());
    // input.txt is the existing file for validate.sh's passing case.
    testsupport::writeFile(folder.filePath("input.txt"), "data");

    const QString main = folder.filePath("scripts/main.sh");
    const QString validate = folder.filePath("scripts/validate.sh");
    struct Case {
        QString script;
        QStringList arguments;
        int exitCode;
        QString output;
    };
    // Missing arguments print usage and exit 1. "scripts" is a directory, and validate.sh reports
    // it as not found just like a missing file.
    const Case cases[] = {
        {main, {}, 1, "Usage: ./main.sh input_file output_file"},
        {main, {"in"}, 1, "Usage: ./main.sh input_file output_file"},
        {main, {"in", "out"}, 0, "Processing in -> out"},
        {validate, {}, 1, "Usage: ./validate.sh input_file"},
        {validate, {"missing.txt"}, 1, "Error: File not found: missing.txt"},
        {validate, {"scripts"}, 1, "Error: File not found: scripts"},
        {validate, {"input.txt"}, 0, "Validation passed: input.txt"},
    };
    for (const Case& c : cases) {
        // The script path is handed to bash, so no execute bit is needed. The temporary folder is
        // the working directory, so relative names such as input.txt resolve there.
        const ProcessResult result = run(bash, QStringList{c.script} + c.arguments, folder.path());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.script.toStdString();
        EXPECT_EQ(result.output, c.output) << c.script.toStdString();
    }
    for (const auto& file : scripts.additionalFiles)
        EXPECT_TRUE(file.content.startsWith(u"#!/bin/bash\n"));
}

TEST(SkillTemplate, AnalysisScriptIsValidPython) {
    // Index 5 is the data-processing template.
    const auto* script = fileNamed(SkillTemplate::templates()[5], "scripts/analyze.py");
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->content.startsWith(u"#!/usr/bin/env python3\n"));
    EXPECT_TRUE(script->content.contains(u"Usage: python analyze.py input.csv"));
    const QString python = QStandardPaths::findExecutable("python3");
    // The shebang and usage checks above run even when python3 is missing; only the parse check is
    // skipped.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path =
        testsupport::writeFile(folder.filePath("analyze.py"), script->content.toUtf8());
    // -I and -S isolate the interpreter from user site settings. The script is only parsed with
    // ast.parse and never executed; a SyntaxError gives a non-zero exit code and its traceback in
    // the output.
    const ProcessResult result = run(
        python, {"-I", "-S", "-c", "import ast, sys; ast.parse(open(sys.argv[1]).read())", path},
        folder.path());
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
}
