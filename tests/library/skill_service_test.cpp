/*
 * Tests the static checks of SkillService and the whole-file check validateSkill. They cover name
 * rules and the order of their messages, description errors and advice, body line-count
 * thresholds, and the per-line anti-pattern scan with its cap of ten. They also cover display and
 * sanitized names, and how issues from frontmatter, description, body and secret scanning combine
 * with whole-file line numbers. Helpers build a body of numbered lines, a minimal skill file from
 * a name, description and body, and (line, type) pairs for comparing anti-patterns. The last tests
 * compare validateSkill with parseFrontmatter's own body, so the two keep body line numbers in
 * step.
 */
#include "library/skill_service.h"

#include "model/frontmatter.h"
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

using Severity = ValidationIssue::Severity;
using Type = SkillService::AntiPattern::AntiPatternType;
using Status = SkillService::BodyLengthStatus;

// Exact message texts, reused across several cases.
const QString onlyLowercase =
    QStringLiteral("Name must contain only lowercase letters, numbers, and hyphens");
const QString verbWarning =
    QStringLiteral("Consider explaining what the skill does (e.g., 'Processes...', 'Analyzes...')");
const QString triggerWarning = QStringLiteral("Consider explaining when to use this skill");
const QString goodDescription =
    QStringLiteral("Extracts tables from PDF files. Use when the user asks about PDF data.");

// Maps each anti-pattern to its line and type, using -1 when no line is set, so one comparison
// checks order, kind and position.
std::vector<std::pair<int, Type>>
antiPatternLines(const SkillValidationResult::BodyValidation& body) {
    std::vector<std::pair<int, Type>> result;
    for (const auto& pattern : body.antiPatterns)
        result.emplace_back(pattern.lineNumber.value_or(-1), pattern.type);
    return result;
}

// Joins count lines "Step 0", "Step 1" and so on with no final newline, so lines(n) has exactly n
// lines.
QString lines(qsizetype count) {
    QStringList list;
    for (qsizetype i = 0; i < count; ++i)
        list.append(QStringLiteral("Step %1").arg(i));
    return list.join(u'\n');
}

QString skill(const QString& name, const QString& description, const QString& body) {
    return QStringLiteral("---\nname: %1\ndescription: %2\n---\n%3").arg(name, description, body);
}

} // namespace

TEST(SkillServiceName, RulesInOrder) {
    struct Case {
        QString name;
        QStringList errors;
    };
    // Messages come in a fixed order: "CLAUDE" gives the lowercase error before the reserved-word
    // error, and 65 accented letters give the length error before the character error. The
    // reserved-word check ignores case. The limit is inclusive: 64 characters pass, and 65 fail
    // with the count shown as (65/64). Path-like names, newlines and NUL fail only the character
    // rule, and an empty name gives only the empty error.
    const Case cases[] = {
        {"my-skill", {}},
        {"pdf2txt", {}},
        {"My Skill", {"Name cannot contain spaces (use hyphens)"}},
        {"My-Skill", {"Name must be lowercase"}},
        {"my_skill", {onlyLowercase}},
        {"claude-tools", {"Name cannot contain reserved word 'claude'"}},
        {"CLAUDE", {"Name must be lowercase", "Name cannot contain reserved word 'claude'"}},
        {"anthropic-claude",
         {"Name cannot contain reserved word 'anthropic'",
          "Name cannot contain reserved word 'claude'"}},
        {"-x-", {"Name cannot start or end with a hyphen"}},
        {"a--b", {"Name cannot contain consecutive hyphens"}},
        {QString(64, u'a'), {}},
        {QString(65, u'a'), {"Name exceeds 64 characters (65/64)"}},
        {QString(65, QChar(0xE9)), {"Name exceeds 64 characters (65/64)", onlyLowercase}},
        {"a<b>", {onlyLowercase, "Name cannot contain XML tags (< or >)"}},
        // Names that would escape or break a path never pass.
        {"", {"Name cannot be empty"}},
        {".", {onlyLowercase}},
        {"..", {onlyLowercase}},
        {"../x", {onlyLowercase}},
        {"/abs", {onlyLowercase}},
        {"a/b", {onlyLowercase}},
        {"a\\b", {onlyLowercase}},
        {"name\n", {onlyLowercase}},
        {"\nname", {onlyLowercase}},
        {QString::fromUtf16(u"na\u0000me", 5), {onlyLowercase}},
    };
    for (const Case& c : cases) {
        const auto result = SkillService::validateName(c.name);
        EXPECT_EQ(result.errors, c.errors) << c.name.toStdString();
        EXPECT_EQ(result.isValid, c.errors.isEmpty()) << c.name.toStdString();
        // The result echoes the name unchanged, even when it is invalid.
        EXPECT_EQ(result.name, c.name);
    }
}

TEST(SkillServiceDescription, ErrorsAndAdvice) {
    // 40 characters without a verb or a trigger word.
    const QString plain = QStringLiteral("Tidy notes on birds seen in the garden X");
    // Guards the fixture, because the detail warning quotes this exact count.
    ASSERT_EQ(plain.size(), 40);
    const QString shortOf49 = QStringLiteral("Short advice: %1 chars");
    struct Case {
        QString description;
        QStringList errors;
        QStringList warnings;
    };
    const Case cases[] = {
        {"   \n\t ", {"Description cannot be empty"}, {}},
        {"", {"Description cannot be empty"}, {}},
        {plain,
         {},
         {verbWarning, triggerWarning,
          "Consider a more detailed description (currently 40 chars)"}},
        {goodDescription, {}, {}},
        // Words are found inside other words.
        {"Shares information about the weather because forecasts matter a lot", {}, {}},
        {"You can ask and I will help; creates reports when the user asks for them",
         {},
         {"Write in third person (avoid 'i will')"}},
        {"Creates reports when asked. See <b>bold</b> markup for the full details",
         {"Description cannot contain XML tags"},
         {}},
        {"Creates reports when asked. See <b" + QString(QChar(0xD800)) +
             "> markup for the full details",
         {"Description cannot contain XML tags"},
         {}},
        {"Checks whether a < b holds for values when the user compares numbers", {}, {}},
        // Generic types are not tags; tags open with a letter after "<".
        {"Creates a RequestMessage<T> when the user sends a request", {}, {}},
        {"Checks List<T> and Map<K, V> values when the user asks so", {}, {}},
        {"Checks Vec<Vec<u8>> values when the user asks for it", {}, {}},
        {"Checks whether a < b > c holds when the user compares it", {}, {}},
        {"Checks 1<2> values when the user compares two numbers", {}, {}},
        {"Creates reports when asked, as in the <example> above",
         {"Description cannot contain XML tags"},
         {}},
        {"Creates reports when asked, bold text ends with </b> there",
         {"Description cannot contain XML tags"},
         {}},
        {"Creates reports when asked, then a line break <br/> follows",
         {"Description cannot contain XML tags"},
         {}},
        {"Creates reports when asked, <a href=\"x\">links</a> included",
         {"Description cannot contain XML tags"},
         {}},
        {"Checks whether a > b < c holds for values when the user compares them", {}, {}},
        {"Creates when " + QString(1011, u'x'), {}, {}},
        {"Creates when " + QString(1012, u'x'),
         {"Description exceeds 1024 characters (1025/1024)"},
         {}},
        {"   Checks values when asked to do so, quickly      \n\n",
         {},
         {"Consider a more detailed description (currently 42 chars)"}},
    };
    for (const Case& c : cases) {
        const auto result = SkillService::validateDescription(c.description);
        EXPECT_EQ(result.errors, c.errors) << c.description.toStdString();
        EXPECT_EQ(result.warnings, c.warnings) << c.description.toStdString();
        EXPECT_EQ(result.isValid, c.errors.isEmpty()) << c.description.toStdString();
    }
}

TEST(SkillServiceBody, LengthThresholds) {
    struct Case {
        QString body;
        int lineCount;
        Status status;
    };
    // An empty body counts as one line, a final newline adds a line, and "\r\n" is one break. 400
    // lines is approaching and 500 exceeds, so lines(499) plus a newline is 500 and exceeds.
    const Case cases[] = {
        {"", 1, Status::ok},
        {"one line\n", 2, Status::ok},
        {"a\r\nb", 2, Status::ok},
        {lines(399), 399, Status::ok},
        {lines(400), 400, Status::approaching},
        {lines(499), 499, Status::approaching},
        {lines(500), 500, Status::exceeds},
        {lines(499) + "\n", 500, Status::exceeds},
    };
    for (const Case& c : cases) {
        const auto result = SkillService::analyzeBody(c.body);
        EXPECT_EQ(result.lineCount, c.lineCount);
        EXPECT_EQ(result.status, c.status) << c.lineCount;
    }
}

TEST(SkillServiceBody, AntiPatternsOfOneLine) {
    struct Case {
        QString line;
        std::vector<Type> types;
    };
    // A line with two paths gives one windowsPath entry. The time check ignores case and flags
    // 2024 but not 2023. A first-person phrase counts at the line start after leading whitespace,
    // or after a space, but not after a letter or a tab inside the line. "you can use" counts but
    // "you can try" does not. One line's kinds always come in the order path, time, person,
    // whatever their order in the text.
    const Case cases[] = {
        {"Run scripts\\run.sh first", {Type::windowsPath}},
        {"docs\\guide.md and tools\\x.py", {Type::windowsPath}},
        {"C:\\temp", {Type::windowsPath}},
        {"See docs/guide.md", {}},
        {"docs\\GUIDE.MD", {Type::windowsPath}},
        {"Released in 2024", {Type::timeSensitive}},
        {"  BEFORE AUGUST", {Type::timeSensitive}},
        {"released in 2023", {}},
        {"You should run it", {Type::firstPerson}},
        {"  you should run it", {Type::firstPerson}},
        {"\tI can help", {Type::firstPerson}},
        {"Then you can use the tool", {Type::firstPerson}},
        {"Then you can try", {}},
        {"youcan use it", {}},
        {"Ayou should", {}},
        {"x\tyou should", {}},
        {"Wi can do that, and i can too", {Type::firstPerson}},
        {"By next week I will fix scripts\\a.py",
         {Type::windowsPath, Type::timeSensitive, Type::firstPerson}},
    };
    for (const Case& c : cases) {
        const auto result = SkillService::analyzeBody(QStringLiteral("intro\n") + c.line);
        std::vector<Type> types;
        for (const auto& pattern : result.antiPatterns) {
            types.push_back(pattern.type);
            EXPECT_EQ(pattern.lineNumber, 2);
        }
        EXPECT_EQ(types, c.types) << c.line.toStdString();
    }
}

// A Windows path is a drive letter and a backslash (escaped or not), a start
// in .\ or ..\, a variable before a backslash, or backslash-separated names
// ending in a file extension, the first of them perhaps a placeholder. A line
// continuation, the escapes of a string or a regular expression, a PHP
// namespace and a LaTeX command are none.
TEST(SkillServiceBody, WindowsPathsAreNotContinuationsOrEscapes) {
    struct Case {
        QString line;
        bool path;
    };
    // Only whether some windowsPath entry exists is checked. "scripts\test.ps1" and
    // "src\new\main.py" hold what look like \t and \n escapes but still count because of the
    // extension. A trailing continuation after tools\x.py does not hide the path, and "cd ..\"
    // needs no extension.
    const Case cases[] = {
        {"python scripts/extract.py \\", false},
        {"  --input data.md \\  ", false},
        {"Match `\\d+\\.\\w` in report.md", false},
        {"grep -E '\\s*\\d{3}' notes.sh", false},
        {"print(\"a\\nb\\tc\") in run.py", false},
        {"Escape \\* and \\_ in markdown.md", false},
        {"use Acme\\Http\\Client;", false},
        {"$client = new \\Acme\\Http\\Client();", false},
        {"Acme\\Http\\Client::class", false},
        {"The root is $\\sqrt{2}$.", false},
        {"Let $f:\\mathbb{R}\\to\\mathbb{R}$ be given", false},
        {"\\(x\\) and \\[y\\]", false},
        {"Strip [\\u200B\\u200C] from names", false},
        {"\"caf\\u00e9.txt\" and \"\\x41\\x42.md\"", false},
        {"printf(\".\\n\") then (.\\d+) and '.\\w*'", false},
        {"C:\\Users\\me", true},
        {"C:\\temp", true},
        {"Save to (C:\\temp) first", true},
        {"Install into \"D:\\Program Files\\Tool\"", true},
        {"c:\\windows", true},
        {"..\\dir\\file.txt", true},
        {"cd ..\\ to go up", true},
        {".\\build.ps1", true},
        {"Run `.\\scripts\\setup` once", true},
        {"%USERPROFILE%\\.claude", true},
        {"Look in %ProgramFiles(x86)%\\Tool", true},
        {"scripts\\run.ps1", true},
        {"scripts\\test.ps1", true},
        {"src\\new\\main.py", true},
        {"See docs\\setup.md", true},
        {"python tools\\x.py \\", true},
        {"App\\Models\\User.php", true},
        // A placeholder or a variable of MSBuild as the first folder.
        {"Import \"$(VcpkgRoot)\\scripts\\buildsystems\\msbuild\\vcpkg.props\"", true},
        {"Edit <workspace>\\AGENTS.md now", true},
        {"Open ${workspaceFolder}\\.vscode\\tasks.json", true},
        {"See <project root>\\docs\\setup.md", true},
        // A drive path in a string of code, its backslashes escaped.
        {"\"C:\\\\LogMonitor\\\\LogMonitor.exe\"", true},
        {"\"C:\\\\Users\\\\me\" in config.md", true},
        {"path = 'D:\\\\'", true},
        // What only looks like one.
        {"\\section{Setup} and \\textbf{bold} in notes.md", false},
        {"\\input{chapters/intro.tex}", false},
        {"a &= b \\\\ x:\\\\", false},
        {"namespace App\\Http\\Controllers;", false},
        {"echo \"$(date)\\n\" > log.md", false},
        {"Vec<T>\\n.md and <b>\\n</b>", false},
        {"(?<name>\\w+)\\.py", false},
        {"\"caf\\u00e9\" in x.md", false},
    };
    for (const Case& c : cases) {
        const auto result = SkillService::analyzeBody(c.line);
        const bool found = std::any_of(
            result.antiPatterns.begin(), result.antiPatterns.end(),
            [](const SkillAntiPattern& pattern) { return pattern.type == Type::windowsPath; });
        EXPECT_EQ(found, c.path) << c.line.toStdString();
    }
}

TEST(SkillServiceBody, AntiPatternTextsAndRawValues) {
    // The order is path, time, person even though the person phrase comes first in the text.
    const auto result = SkillService::analyzeBody(u"You should see a\\b.sh in 2025");
    ASSERT_EQ(result.antiPatterns.size(), 3);
    EXPECT_EQ(result.antiPatterns[0].description, "Windows-style path detected");
    EXPECT_EQ(result.antiPatterns[0].suggestion,
              "Use forward slashes (/) for cross-platform compatibility");
    EXPECT_EQ(result.antiPatterns[1].description, "Time-sensitive content detected");
    EXPECT_EQ(result.antiPatterns[1].suggestion,
              "Avoid dates; use 'old patterns' section for deprecated content");
    EXPECT_EQ(result.antiPatterns[2].description, "First/second person language in skill");
    EXPECT_EQ(result.antiPatterns[2].suggestion, "Write in third person or imperative form");

    // rawValue gives each type's display text, and typeFromRawValue maps it back.
    const std::pair<Type, QString> rawValues[] = {
        {Type::tooVerbose, "Too Verbose"},
        {Type::windowsPath, "Windows Path"},
        {Type::deepNesting, "Deep Reference Nesting"},
        {Type::timeSensitive, "Time-Sensitive Content"},
        {Type::firstPerson, "First Person Language"},
    };
    for (const auto& [type, raw] : rawValues) {
        EXPECT_EQ(SkillService::AntiPattern::rawValue(type), raw);
        EXPECT_EQ(SkillService::AntiPattern::typeFromRawValue(raw), type);
    }
    // The reverse lookup is case-sensitive; a lowercased text yields no type.
    EXPECT_FALSE(SkillService::AntiPattern::typeFromRawValue("windows path").has_value());
}

TEST(SkillServiceBody, KeepsTheFirstTenInLineOrder) {
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append("you should do " + QString::number(i));
    auto result = SkillService::analyzeBody(twelve.join(u'\n'));
    ASSERT_EQ(result.antiPatterns.size(), 10);
    EXPECT_EQ(result.antiPatterns.back().lineNumber, 10);

    // Two kinds per line: the first ten are the first five lines' pairs.
    QStringList doubled;
    for (int i = 0; i < 8; ++i)
        doubled.append(i == 0 ? QStringLiteral("plain") : QStringLiteral("in 2024 you should"));
    result = SkillService::analyzeBody(doubled.join(u'\n'));
    std::vector<std::pair<int, Type>> expected;
    for (int line = 2; line <= 6; ++line) {
        expected.emplace_back(line, Type::timeSensitive);
        expected.emplace_back(line, Type::firstPerson);
    }
    EXPECT_EQ(antiPatternLines(result), expected);

    // A kind that begins late still takes its place among the first ten.
    QStringList mixed;
    for (int i = 0; i < 9; ++i)
        mixed.append(QStringLiteral("in 2025"));
    mixed.insert(3, QStringLiteral("a\\b.md"));
    result = SkillService::analyzeBody(mixed.join(u'\n'));
    ASSERT_EQ(result.antiPatterns.size(), 10);
    EXPECT_EQ(result.antiPatterns[3].type, Type::windowsPath);
    EXPECT_EQ(result.antiPatterns[3].lineNumber, 4);
}

TEST(SkillServiceNames, DisplayName) {
    // Hyphens split words and empty pieces vanish. Only the first letter of each word is
    // upper-cased, so "mIxed" becomes "MIxed". A combining accent stays after its capital, and a
    // leading ß becomes "SS".
    const std::pair<QString, QString> cases[] = {
        {"my-cool-skill", "My Cool Skill"},
        {"pdf--tools", "Pdf Tools"},
        {"-edge-", "Edge"},
        {"", ""},
        {"x", "X"},
        {QString::fromUtf16(u"\u00E9clair-mIxed"), QString::fromUtf16(u"\u00C9clair MIxed")},
        {QString::fromUtf16(u"e\u0301t\u00E9"), QString::fromUtf16(u"E\u0301t\u00E9")},
        {QString::fromUtf16(u"\u00DFtep"), QStringLiteral("SStep")},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(SkillService::displayName(name), title) << name.toStdString();
}

TEST(SkillServiceNames, SanitizeName) {
    // Text is lowercased, and each run of spaces or hyphens becomes one hyphen. Other punctuation
    // and control characters are removed, so "../etc/passwd" gives "etcpasswd". Non-ASCII letters
    // and digits stay, and an empty result becomes "new-skill". For 63 a's plus " b", "aaa…-b" is
    // 65 characters, which are cut to 64 ending in "-", and that hyphen is then removed.
    const std::pair<QString, QString> cases[] = {
        {"  My Cool_Skill!! ", "my-cool-skill"},
        {"a - b", "a-b"},
        {"---", "new-skill"},
        {"", "new-skill"},
        {"!!!", "new-skill"},
        {QString::fromUtf16(u"Caf\u00E9"), QString::fromUtf16(u"caf\u00E9")},
        {QString::fromUtf16(u"Cafe\u0301"), QString::fromUtf16(u"cafe\u0301")},
        {QString::fromUtf16(u"\u65E5\u672C \u8A9E"), QString::fromUtf16(u"\u65E5\u672C-\u8A9E")},
        {QString::fromUtf16(u"v\u0663"), QString::fromUtf16(u"v\u0663")},
        {"a\tb\nc", "abc"},
        {"../etc/passwd", "etcpasswd"},
        {QString(70, u'x'), QString(64, u'x')},
        // Cut to 64, then the hyphen left at the end goes too.
        {QString(63, u'a') + " b", QString(63, u'a')},
    };
    for (const auto& [text, name] : cases) {
        EXPECT_EQ(SkillService::sanitizeName(text), name) << text.toStdString();
        // A sanitized name may still fail one rule, for example when it keeps non-ASCII letters.
        EXPECT_TRUE(SkillService::validateName(SkillService::sanitizeName(text)).errors.size() <=
                    1);
    }
}

TEST(SkillValidation, MissingFrontmatter) {
    const SkillValidationResult result = validateSkill("Just some text.");
    ASSERT_EQ(result.issues.size(), 3);
    EXPECT_EQ(result.issues[0].severity, Severity::error);
    EXPECT_EQ(result.issues[0].title, "Missing frontmatter");
    EXPECT_EQ(result.issues[0].description,
              "SKILL.md requires frontmatter with name and description");
    EXPECT_EQ(result.issues[0].suggestion,
              "Add ---\\nname: skill-name\\ndescription: Description\\n--- at the top");
    EXPECT_EQ(result.issues[0].lineNumber, 1);
    EXPECT_EQ(result.issues[1].title, "Invalid skill name");
    EXPECT_EQ(result.issues[1].description, "Name cannot be empty");
    EXPECT_EQ(result.issues[1].lineNumber, 2);
    EXPECT_FALSE(result.issues[1].suggestion.has_value());
    EXPECT_EQ(result.issues[2].title, "Invalid description");
    EXPECT_EQ(result.issues[2].description, "Description cannot be empty");
    EXPECT_EQ(result.issues[2].lineNumber, 3);
    EXPECT_TRUE(result.hasErrors());
    EXPECT_EQ(result.bodyValidation.lineCount, 1);
}

TEST(SkillValidation, ErrorsAndWarningsFollowTheirSources) {
    struct Case {
        QString content;
        bool hasErrors;
        bool hasWarnings;
        QStringList titles;
    };
    const Case cases[] = {
        {skill("pdf-tables", goodDescription, "Extract the tables."), false, false, {}},
        {skill("pdf-tables", "Extracts tables.", "Extract the tables."),
         false,
         true,
         {"Description suggestion", "Description suggestion"}},
        {skill("pdf-tables", goodDescription, "Run tools\\x.sh"), false, true, {"Windows Path"}},
        {skill("pdf-tables", goodDescription, lines(420)), false, true, {"Approaching line limit"}},
        {skill("pdf-tables", goodDescription, lines(500)),
         false,
         true,
         {"Exceeds recommended line limit"}},
        {skill("pdf-tables", goodDescription, "password: hunter2"),
         false,
         true,
         {"Potential sensitive data"}},
        {skill("PDF", goodDescription, "Fine."), true, false, {"Invalid skill name"}},
        {skill("pdf", goodDescription + " <tag>", "Fine."), true, false, {"Invalid description"}},
        // Published forms of the same skill read the same.
        {QChar(0xfeff) + skill("pdf-tables", goodDescription, "Extract the tables."),
         false,
         false,
         {}},
        {"---\nname: \"pdf-tables\"\ndescription: >-\n  " + goodDescription +
             "\n---\nExtract the tables.",
         false,
         false,
         {}},
        {"---\nname: pdf-tables\ndescription: |\n  " + goodDescription +
             "\n  name: Other Name\n---\nExtract the tables.",
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        const SkillValidationResult result = validateSkill(c.content);
        QStringList titles;
        for (const ValidationIssue& issue : result.issues)
            titles.append(issue.title);
        EXPECT_EQ(titles, c.titles) << c.content.left(120).toStdString();
        EXPECT_EQ(result.hasErrors(), c.hasErrors) << c.content.left(120).toStdString();
        EXPECT_EQ(result.hasWarnings(), c.hasWarnings) << c.content.left(120).toStdString();
    }
}

TEST(SkillValidation, BodyLengthIssues) {
    // 400 body lines give an info issue without a line number, while 501 give a warning with a
    // different suggestion.
    SkillValidationResult result = validateSkill(skill("pdf", goodDescription, lines(400)));
    ASSERT_EQ(result.issues.size(), 1);
    EXPECT_EQ(result.issues[0].severity, Severity::info);
    EXPECT_EQ(result.issues[0].description, "SKILL.md has 400 lines (recommended: under 500)");
    EXPECT_EQ(result.issues[0].suggestion,
              "Consider using progressive disclosure with reference files");
    EXPECT_FALSE(result.issues[0].lineNumber.has_value());

    result = validateSkill(skill("pdf", goodDescription, lines(501)));
    ASSERT_EQ(result.issues.size(), 1);
    EXPECT_EQ(result.issues[0].severity, Severity::warning);
    EXPECT_EQ(result.issues[0].description, "SKILL.md has 501 lines (recommended: under 500)");
    EXPECT_EQ(result.issues[0].suggestion,
              "Split content into separate files and use @file references");
}

TEST(SkillValidation, LineNumbersPointIntoTheWholeFile) {
    // Five frontmatter lines, then the body's first line on line 6.
    const QString content = QStringLiteral("---\n"
                                           "name: pdf\n"
                                           "description: %1\n"
                                           "allowed-tools: Read\n"
                                           "---\n"
                                           "You should check password: hunter2\n"
                                           "\n"
                                           "Released in 2024")
                                .arg(goodDescription);
    const SkillValidationResult result = validateSkill(content);
    EXPECT_EQ(
        antiPatternLines(result.bodyValidation),
        (std::vector<std::pair<int, Type>>{{6, Type::firstPerson}, {8, Type::timeSensitive}}));
    QStringList found;
    for (const ValidationIssue& issue : result.issues)
        found.append(issue.title + " " + QString::number(issue.lineNumber.value_or(0)));
    EXPECT_EQ(found, QStringList({"First Person Language 6", "Time-Sensitive Content 8",
                                  "Potential sensitive data 6"}));
    EXPECT_EQ(result.bodyValidation.lineCount, 3);

    // Secrets in the frontmatter count too.
    const SkillValidationResult inFrontmatter =
        validateSkill(QStringLiteral("---\nname: pdf\ndescription: %1\napi_key: abc\n---\nBody")
                          .arg(goodDescription));
    ASSERT_EQ(inFrontmatter.issues.size(), 1);
    EXPECT_EQ(inFrontmatter.issues[0].lineNumber, 4);
}

// The whole-file line of an anti-pattern is its line in the parser's body plus
// the lines before that body, however the block is laid out.
TEST(SkillValidation, BodyLinesAgreeWithTheFrontmatterParser) {
    const QString head =
        QStringLiteral("---\nname: pdf\ndescription: %1\n---\n").arg(goodDescription);
    const QString problem = QStringLiteral("You should avoid C:\\x.md in 2024");
    QStringList manyKeys;
    for (int i = 0; i < 150; ++i)
        manyKeys.append(QStringLiteral("key%1: value").arg(i));
    const QString longBlock = "---\nname: pdf\n" + manyKeys.join(u'\n') + "\n---\n";
    // Covers blank lines after the block, blank lines before it, an empty block, a block without
    // keys, an unclosed block, a 150-key block, CRLF endings, a "---abc" opener, a byte-order mark
    // and a literal block that holds the problem text.
    const QString texts[] = {
        head + problem,
        head + "\n\n\n" + problem,
        head + QString(200, u'\n') + problem + "\n" + lines(100),
        head + QString(200, u'\n'),
        "\n\n" + head + problem,
        "---\n---\n" + problem,
        "---\nno keys here\n---\n\n" + problem,
        "---\nname: pdf\n" + problem + "\n" + lines(300),
        longBlock + problem + "\n" + lines(200),
        longBlock + lines(100) + "\n" + problem,
        QString(head + problem + "\n" + problem)
            .replace(QStringLiteral("\n"), QStringLiteral("\r\n")),
        "---abc\n---\nname: pdf\n---\n" + problem,
        problem + "\n---\nname: pdf\n---\n" + problem,
        lines(70) + "\n" + problem,
        QChar(0xfeff) + head + problem,
        "---\nname: pdf\ndescription: |\n  " + problem + "\n---\n" + problem,
    };
    for (const QString& text : texts) {
        const FrontmatterParseResult parsed = parseFrontmatter(text);
        const auto reference = SkillService::analyzeBody(parsed.body());
        const int before = int(textutil::lineCount(text) - textutil::lineCount(parsed.body()));
        const SkillValidationResult result = validateSkill(text);
        EXPECT_EQ(result.bodyValidation.lineCount, reference.lineCount)
            << text.left(80).toStdString();
        EXPECT_EQ(result.bodyValidation.status, reference.status);
        auto expected = antiPatternLines(reference);
        for (auto& [line, type] : expected)
            line += before;
        EXPECT_EQ(antiPatternLines(result.bodyValidation), expected) << text.left(80).toStdString();
        // "Missing frontmatter" comes first exactly when the parser finds no frontmatter.
        EXPECT_EQ(!result.issues.isEmpty() && result.issues.first().title == "Missing frontmatter",
                  !parsed.frontmatter.has_value());
        // Name validation receives the parser's name text, or empty text when there is no
        // frontmatter.
        const QString name = parsed.frontmatter ? parsed.frontmatter->value("name").text() : "";
        EXPECT_EQ(result.nameValidation.name, name);
    }
}

TEST(SkillValidation, LoneSurrogatesDoNotHideLaterLines) {
    const QString content =
        skill("pdf", goodDescription, "odd " + QString(QChar(0xDC00)) + "\nYou should look");
    const SkillValidationResult result = validateSkill(content);
    EXPECT_EQ(antiPatternLines(result.bodyValidation),
              (std::vector<std::pair<int, Type>>{{6, Type::firstPerson}}));
}
