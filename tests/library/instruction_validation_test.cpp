#include "library/instruction_validation.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace {

using Severity = ValidationIssue::Severity;
using FileLength = ValidationResult::FileLength;

const QString allSections = QStringLiteral("Project Overview, standards, commands and testing.\n");

QString repeated(const QString& piece, qsizetype count) {
    return piece.repeated(count);
}

// `characters` characters of filler that mention every section and hold no secret.
QString fileOfLength(qsizetype characters, const QString& unit = QStringLiteral("a ")) {
    QString text = allSections;
    while (text.size() + unit.size() <= characters)
        text += unit;
    text += QString(characters - text.size(), u'.');
    return text;
}

QStringList labels(const QList<ValidationResult::SensitivePattern>& hits) {
    QStringList result;
    for (const auto& hit : hits)
        result.append(hit.pattern);
    return result;
}

const QString token = QStringLiteral("Possible API key or token (32+ chars)");
const QString password = QStringLiteral("Possible password");
const QString secret = QStringLiteral("Possible secret");
const QString apiKey = QStringLiteral("Possible API key");
const QString privateKey = QStringLiteral("Private key detected");

} // namespace

TEST(InstructionValidation, EmptyTextMissesEverySectionAndNothingElse) {
    const ValidationResult result = validateInstructionFile(u"");
    EXPECT_EQ(result.fileLength, FileLength::ok);
    EXPECT_EQ(result.missingSections,
              QStringList({"Project Overview", "Standards", "Commands", "Testing"}));
    EXPECT_TRUE(result.detectedSensitivePatterns.isEmpty());
    ASSERT_EQ(result.issues.size(), 1);
    const ValidationIssue& issue = result.issues[0];
    EXPECT_EQ(issue.severity, Severity::info);
    EXPECT_EQ(issue.title, "Recommended sections missing");
    EXPECT_EQ(issue.description, "Consider adding: Project Overview, Standards, Commands, Testing");
    EXPECT_EQ(issue.suggestion, "Use the snippets panel to add these sections");
    EXPECT_FALSE(issue.lineNumber.has_value());
}

TEST(InstructionValidation, LengthIsCountedInCharactersNotCodeUnits) {
    const QString combining = QString::fromUtf16(u"e\u0301");         // one character, two units
    const QString heavy = QString::fromUtf16(u"e\u0301\u0302\u0303"); // one character, four units
    const QString emoji = QString::fromUtf16(u"\U0001F44D");
    struct Case {
        QString text;
        FileLength expected;
    };
    const Case cases[] = {
        {fileOfLength(5000), FileLength::ok},
        {fileOfLength(5001), FileLength::long_},
        {fileOfLength(10000), FileLength::long_},
        {fileOfLength(10001), FileLength::veryLong},
        {allSections + repeated(combining + u' ', 2450), FileLength::ok},
        {allSections + repeated(combining + u' ', 4900), FileLength::long_},
        {allSections + repeated(emoji + u' ', 5000), FileLength::veryLong},
        {allSections + repeated(heavy, 9000), FileLength::long_},
        {allSections + repeated(heavy, 10000), FileLength::veryLong},
        // CR LF is one character.
        {allSections + repeated(QStringLiteral("a\r\n"), 2400), FileLength::ok},
    };
    for (const Case& c : cases) {
        const ValidationResult result = validateInstructionFile(c.text);
        EXPECT_EQ(result.fileLength, c.expected) << c.text.size() << " units";
        EXPECT_TRUE(result.missingSections.isEmpty());
        EXPECT_TRUE(result.detectedSensitivePatterns.isEmpty());
    }
}

TEST(InstructionValidation, LengthIssuesCarryTheirTexts) {
    const ValidationResult veryLong = validateInstructionFile(fileOfLength(10001));
    ASSERT_EQ(veryLong.issues.size(), 1);
    EXPECT_EQ(veryLong.issues[0].severity, Severity::warning);
    EXPECT_EQ(veryLong.issues[0].title, "File is very long");
    EXPECT_EQ(veryLong.issues[0].description, "Long files consume more context window");
    EXPECT_EQ(veryLong.issues[0].suggestion, "Split into CLAUDE.md and use @imports for details");
    EXPECT_FALSE(veryLong.issues[0].lineNumber.has_value());

    const ValidationResult longFile = validateInstructionFile(fileOfLength(5001));
    ASSERT_EQ(longFile.issues.size(), 1);
    EXPECT_EQ(longFile.issues[0].severity, Severity::info);
    EXPECT_EQ(longFile.issues[0].title, "File is getting long");
    EXPECT_EQ(longFile.issues[0].description, "Consider if all content is necessary");
    EXPECT_EQ(longFile.issues[0].suggestion,
              "Remove outdated sections or split into separate files");
}

TEST(InstructionValidation, SectionsAreFoundAnywhereIgnoringCase) {
    struct Case {
        QString text;
        QStringList missing;
    };
    const Case cases[] = {
        {"# Project Overview\nWe follow standards, run commands and do some testing.", {}},
        {"PROJECT OVERVIEW STANDARDS COMMANDS TESTING", {}},
        {"project  overview\nstandards commands testing", {"Project Overview"}},
        {"## Testing\nOnly this.", {"Project Overview", "Standards", "Commands"}},
        // Lower-casing keeps the long s, so it does not spell "standards".
        {QString::fromUtf16(u"Project Overview \u017Ftandards commands testing"), {"Standards"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missingRecommendedSections(c.text), c.missing) << c.text.toStdString();
}

TEST(InstructionValidation, SensitiveLinesByRule) {
    const QString letters32 = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");
    struct Case {
        QString line;
        QStringList labels;
    };
    const Case cases[] = {
        {"key " + letters32, {token}},
        {"key " + letters32.left(31), {}},
        {"abc-def_ghi-jkl_mno-pqr_stu-vwx1",
         {token}}, // hyphens and underscores are token characters
        {"12345678901234567890123456789012-a", {token}},
        // A run counts only with a digit and a letter in it.
        {"abc-def_ghi-jkl_mno-pqr_stu-vwx_", {}},
        {"see the creating-skills-for-your-team-and-projects guide", {}},
        {"call validate_frontmatter_before_writing_the_file()", {}},
        {"class SkillLibraryOperationsCoordinatorDelegate", {}},
        {"|---------------------|------------------------|", {}},
        {"run --dangerously-skip-permissions-and-continue-anyway", {}},
        {"12345678901234567890123456789012345", {}},
        {"sk-ant-api03-AbCdEfGhIjKlMnOpQrStUvWx", {token}},
        {"creating-skills-for-your-team-and-projects-v2", {token}},
        {letters32.left(20) + " " + letters32.left(20), {}},
        {"ab." + letters32, {token}},
        {letters32.left(31) + "!" + letters32.left(31) + "+" + letters32, {token}},
        {"   " + letters32, {token}}, // three spaces are not indentation
        {"    " + letters32, {}},     // four are
        {"\t" + letters32, {}},
        {"password = something", {password}},
        {"PassWord:x", {password}},
        {QString::fromUtf16(u"password\u00A0=\u00A0x"), {password}},
        {"password =", {}},
        {"password =   ", {}},
        {QString::fromUtf16(u"password = \u2003"), {}},
        {"# password = something", {}},
        {"   # password = something", {}},
        {"```password: x", {}},
        {"secret: abc", {secret}},
        {"api_key: x", {apiKey}},
        {"api-key=x", {apiKey}},
        {"APIKEY = x", {apiKey}},
        {"api key: x", {}},
        {"-----BEGIN RSA PRIVATE KEY-----", {privateKey}},
        {"-----BEGIN PRIVATE KEY-----", {privateKey}},
        {"-----BEGIN PUBLIC KEY-----", {}},
        // One line hitting several rules reports them in rule order.
        {"api_key: " + letters32 + " secret: word", {token, secret, apiKey}},
        {"password: a secret: b api_key: c", {password, secret, apiKey}},
    };
    for (const Case& c : cases) {
        const QList<ValidationResult::SensitivePattern> hits = detectSensitivePatterns(c.line);
        EXPECT_EQ(labels(hits), c.labels) << c.line.toStdString();
        for (const auto& hit : hits)
            EXPECT_EQ(hit.lineNumber, 1);
    }
}

TEST(InstructionValidation, SensitiveMatchesNeverSpanLines) {
    const QString texts[] = {
        "password:\nvalue",
        "password\n= value",
        "secret =\r\nvalue",
        QString::fromUtf16(u"api_key:\u2028value"),
        QString::fromUtf16(u"password:\u0085value"),
        "-----BEGIN\nPRIVATE KEY-----",
        "abcdefghijklmnop\nqrstuvwxyz0123456789",
    };
    for (const QString& text : texts)
        EXPECT_TRUE(detectSensitivePatterns(text).isEmpty()) << text.toStdString();
}

// The token rule looks for long runs without trying every character: a run
// must be found wherever it starts, whatever comes before it on its line.
TEST(InstructionValidation, TokenRunsAreFoundAtAnyOffset) {
    const QString key = QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");
    for (qsizetype lead = 0; lead <= 70; ++lead) {
        // Word characters, a separator and more word characters before the key.
        const QString before = QStringLiteral("word-run_").repeated(8).left(lead);
        for (const QString& separator : {QStringLiteral(" "), QStringLiteral(".")}) {
            const QString line = before + separator + key;
            const QList<ValidationResult::SensitivePattern> hits =
                detectSensitivePatterns("intro\r\n" + line + "\nrest");
            ASSERT_EQ(hits.size(), 1) << line.toStdString();
            EXPECT_EQ(hits[0].lineNumber, 2) << line.toStdString();
            // One character short is no key, glued to the run before it or not.
            EXPECT_TRUE(detectSensitivePatterns(before + separator + key.left(31)).isEmpty())
                << line.toStdString();
        }
    }
}

TEST(InstructionValidation, TokenLinesAfterEveryKindOfBreak) {
    const QString key = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    struct Case {
        QString text;
        QList<int> lines;
    };
    const Case cases[] = {
        {key, {1}},
        {"a\r\nb\r\n" + key, {3}},
        {QString::fromUtf16(u"a\u2028b\u2029") + key, {3}},
        {"a\r" + key + "\r\n" + key + "\r\n", {2, 3}},
        {key + "\n\n" + key + "x", {1, 3}},
        {"x\n" + key.left(31) + "\n" + key.left(31), {}},
        // A run glued to a long run of letters counts as one run.
        {QString(40, u'a') + key, {1}},
        {QString(40, u'a') + QString::fromUtf16(u"\u00e9") + QString(40, u'b'), {}},
    };
    for (const Case& c : cases) {
        QList<int> lines;
        for (const auto& hit : detectSensitivePatterns(c.text))
            lines.append(hit.lineNumber);
        EXPECT_EQ(lines, c.lines) << c.text.toStdString();
    }
}

// The names match as caseless matching under Unicode rules has them, long s
// and the Kelvin sign included; indented and commented lines never count.
TEST(InstructionValidation, SecretNamesAreCaselessAndSkipIndentedLines) {
    struct Case {
        QString line;
        QStringList labels;
    };
    const Case cases[] = {
        {QString::fromUtf16(u"\u017Fecret: x"), {secret}},
        {QString::fromUtf16(u"PA\u017F\u017FWORD=x"), {password}},
        {QString::fromUtf16(u"api_\u212Aey = v"), {apiKey}},
        {"SECRET = x", {secret}},
        {QString::fromUtf16(u"ap\u0131_key = v"), {}},
        {QString::fromUtf16(u"pa\u00DFword = x"), {}},
        {"   secret: x", {secret}},
        {"    secret: x", {}},
        {"\tapi_key: x", {}},
        {"  # password: x", {}},
        {"```secret: x", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(detectSensitivePatterns(c.line)), c.labels) << c.line.toStdString();
}

TEST(InstructionValidation, HitsAreOrderedByRuleThenLineAndFollowOtherIssues) {
    const QString text = QStringLiteral("password: one\n"
                                        "abcdefghijklmnopqrstuvwxyz0123456789\n"
                                        "text\n"
                                        "password: two two\n");
    const ValidationResult result = validateInstructionFile(text);
    ASSERT_EQ(result.detectedSensitivePatterns.size(), 3);
    EXPECT_EQ(
        result.detectedSensitivePatterns[0],
        (ValidationResult::SensitivePattern{token, 2, "abcdefghijklmnopqrstuvwxyz0123456789"}));
    EXPECT_EQ(result.detectedSensitivePatterns[1],
              (ValidationResult::SensitivePattern{password, 1, "password: one"}));
    EXPECT_EQ(result.detectedSensitivePatterns[2],
              (ValidationResult::SensitivePattern{password, 4, "password: two two"}));

    ASSERT_EQ(result.issues.size(), 4);
    EXPECT_EQ(result.issues[0].title, "Recommended sections missing");
    const int lines[] = {2, 1, 4};
    for (int i = 0; i < 3; ++i) {
        const ValidationIssue& issue = result.issues[i + 1];
        EXPECT_EQ(issue.severity, Severity::warning);
        EXPECT_EQ(issue.title, "Potential sensitive data");
        EXPECT_EQ(issue.description, result.detectedSensitivePatterns[i].pattern);
        EXPECT_EQ(issue.suggestion, "Remove or use environment variables instead");
        EXPECT_EQ(issue.lineNumber, lines[i]);
    }
    EXPECT_NE(result.issues[1].id, result.issues[2].id);
}

TEST(InstructionValidation, LineNumbersCountEachBreakOnce) {
    struct Case {
        QString text;
        int line;
    };
    const Case cases[] = {
        {"a\r\nb\r\npassword: x", 3},
        {"a\rb\nc\r\n\r\npassword: x", 5},
        {QString::fromUtf16(u"a\u000Bb\u000Cc\u0085d\u2028e\u2029password: x"), 6},
        {"\n\n\n", 0},
    };
    for (const Case& c : cases) {
        const auto hits = detectSensitivePatterns(c.text);
        if (c.line == 0) {
            EXPECT_TRUE(hits.isEmpty());
            continue;
        }
        ASSERT_EQ(hits.size(), 1) << c.text.toStdString();
        EXPECT_EQ(hits[0].lineNumber, c.line) << c.text.toStdString();
    }
}

TEST(InstructionValidation, ContextIsTheLinesFirstFiftyCharacters) {
    const QString longLine = "  password: " + QStringLiteral("x ").repeated(54);
    ASSERT_EQ(longLine.size(), 120);
    auto hits = detectSensitivePatterns("intro\n" + longLine + "\nafter");
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].context, longLine.left(50));

    // Characters, not code units: an accent stays with its letter.
    const QString accented = QString::fromUtf16(u"e\u0301").repeated(60);
    hits = detectSensitivePatterns("secret: " + accented);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].context, "secret: " + accented.left(84));
}

namespace {
QStringList* capturedMessages = nullptr;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    capturedMessages->append(message);
}
} // namespace

TEST(InstructionValidation, SecretsAreNeverPrinted) {
    QStringList messages;
    capturedMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    testsupport::OutputCapture output;
    validateInstructionFile(u"password: hunter2\nabcdefghijklmnopqrstuvwxyz0123456789\n");
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;
    EXPECT_TRUE(output.lines().isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

// Text typed or pasted into the editor may hold lone surrogates; they must not
// hide what follows them.
TEST(InstructionValidation, LoneSurrogatesDoNotHideLaterLines) {
    const QString text = "broken " + QString(QChar(0xD800)) + " text\npassword: x\n" +
                         QString(QChar(0xDC00)) + " secret: " + QString(QChar(0xDBFF));
    const auto hits = detectSensitivePatterns(text);
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].pattern, password);
    EXPECT_EQ(hits[0].lineNumber, 2);
    EXPECT_EQ(hits[1].pattern, secret);
    EXPECT_EQ(hits[1].lineNumber, 3);
    EXPECT_EQ(missingRecommendedSections(text + "\nProject Overview standards commands testing"),
              QStringList());
}
