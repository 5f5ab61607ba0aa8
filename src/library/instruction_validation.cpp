#include "library/instruction_validation.h"

#include "library/line_index.h"
#include "library/match_subject.h"
#include "library/validation_patterns.h"
#include "platform/text.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype longFileCharacters = 5000;
constexpr qsizetype veryLongFileCharacters = 10000;
constexpr qsizetype contextCharacters = 50;

struct SensitiveRule {
    QRegularExpression expression;
    QString label;
};

// The rules are matched against the whole text at once, so each is written to
// stay inside one line: within a line, "\s" means a tab or a space separator and
// "\S" anything else that is not a line break. The first rule takes a run of
// token characters only when it holds both a digit and a letter: names in
// kebab-case, snake_case or CamelCase, table rules and long flags are letters
// and dashes alone, while keys mix in digits. Its "(*SKIP)" steps over a run
// that does not count at once instead of retrying inside it.
const std::vector<SensitiveRule>& sensitiveRules() {
    static const std::vector<SensitiveRule> rules = [] {
        const QString space = QStringLiteral("[\\t\\p{Zs}]*");
        const QString value = QStringLiteral("[^\\t\\p{Z}\\n\\x0B\\f\\r\\x{85}]+");
        const QString assignment = space + QStringLiteral("[:=]") + space + value;
        using validationpatterns::compile;
        return std::vector<SensitiveRule>{
            {compile(QStringLiteral("(?=[A-Za-z_-]*+[0-9])(?=[0-9_-]*+[A-Za-z])[A-Za-z0-9_-]{32,}+"
                                    "|[A-Za-z0-9_-]++(*SKIP)(*F)")),
             QStringLiteral("Possible API key or token (32+ chars)")},
            {compile(QStringLiteral("(?i)password") + assignment),
             QStringLiteral("Possible password")},
            {compile(QStringLiteral("(?i)secret") + assignment), QStringLiteral("Possible secret")},
            {compile(QStringLiteral("(?i)api[_-]?key") + assignment),
             QStringLiteral("Possible API key")},
            {compile(QStringLiteral(
                 "-----BEGIN[^\\n\\x0B\\f\\r\\x{85}\\x{2028}\\x{2029}]*PRIVATE KEY-----")),
             QStringLiteral("Private key detected")},
        };
    }();
    return rules;
}

// Headings, shell comments, indented code and fence lines hold examples, not secrets.
bool isExempt(QStringView line) {
    if (line.startsWith(u"    ") || line.startsWith(u'\t') || line.startsWith(u"```"))
        return true;
    qsizetype i = 0;
    while (i < line.size() && textutil::isHorizontalWhitespace(line[i]))
        ++i;
    return i < line.size() && line[i] == u'#';
}

struct SectionRule {
    QString name;
    QRegularExpression expression;
};

const std::vector<SectionRule>& sectionRules() {
    static const std::vector<SectionRule> rules = [] {
        std::vector<SectionRule> result;
        for (const QString& name : recommendedSections())
            result.push_back(
                {name, validationpatterns::compile(validationpatterns::asciiCaseless({name}))});
        return result;
    }();
    return rules;
}

// The character count when it is below `cap`, else some number >= `cap`. Counts
// only as much of the text as it needs: a prefix holds exactly the characters
// that start inside it.
qsizetype graphemeCountUpTo(QStringView text, qsizetype cap) {
    qsizetype length = std::min(text.size(), cap * 2);
    for (;;) {
        const qsizetype count = textutil::graphemeCount(text.first(length));
        if (count >= cap || length == text.size())
            return count;
        length = std::min(text.size(), length * 2);
    }
}

ValidationResult::FileLength fileLengthOf(QStringView content) {
    // A character takes at least one UTF-16 unit.
    if (content.size() <= longFileCharacters)
        return ValidationResult::FileLength::ok;
    const qsizetype count = graphemeCountUpTo(content, veryLongFileCharacters + 1);
    if (count > veryLongFileCharacters)
        return ValidationResult::FileLength::veryLong;
    if (count > longFileCharacters)
        return ValidationResult::FileLength::long_;
    return ValidationResult::FileLength::ok;
}

} // namespace

const QStringList& recommendedSections() {
    static const QStringList sections{QStringLiteral("Project Overview"),
                                      QStringLiteral("Standards"), QStringLiteral("Commands"),
                                      QStringLiteral("Testing")};
    return sections;
}

QStringList missingRecommendedSections(QStringView content) {
    const MatchSubject subject(content);
    QStringList missing;
    for (const SectionRule& rule : sectionRules()) {
        if (!subject.match(rule.expression).hasMatch())
            missing.append(rule.name);
    }
    return missing;
}

QList<ValidationResult::SensitivePattern> detectSensitivePatterns(QStringView content) {
    return detectSensitivePatterns(content, LineIndex(content));
}

QList<ValidationResult::SensitivePattern> detectSensitivePatterns(QStringView content,
                                                                  const LineIndex& lines) {
    const MatchSubject subject(content);
    QList<ValidationResult::SensitivePattern> hits;
    for (const SensitiveRule& rule : sensitiveRules()) {
        if (!rule.expression.isValid())
            continue;
        qsizetype from = 0;
        for (;;) {
            const QRegularExpressionMatch match = subject.match(rule.expression, from);
            if (!match.hasMatch())
                break;
            // One hit per line and rule: go on from the next line.
            const qsizetype line = lines.lineAt(match.capturedStart());
            const QStringView text = lines.line(line);
            if (!isExempt(text))
                hits.append(
                    {rule.label, int(line + 1), textutil::leftGraphemes(text, contextCharacters)});
            if (line + 1 >= lines.count())
                break;
            from = lines.start(line + 1);
        }
    }
    return hits;
}

ValidationResult validateInstructionFile(QStringView content) {
    using Severity = ValidationIssue::Severity;
    ValidationResult result;

    result.fileLength = fileLengthOf(content);
    if (result.fileLength == ValidationResult::FileLength::veryLong) {
        result.issues.append(ValidationIssue::make(
            Severity::warning, QStringLiteral("File is very long"),
            QStringLiteral("Long files consume more context window"),
            QStringLiteral("Split into CLAUDE.md and use @imports for details")));
    } else if (result.fileLength == ValidationResult::FileLength::long_) {
        result.issues.append(ValidationIssue::make(
            Severity::info, QStringLiteral("File is getting long"),
            QStringLiteral("Consider if all content is necessary"),
            QStringLiteral("Remove outdated sections or split into separate files")));
    }

    result.missingSections = missingRecommendedSections(content);
    if (!result.missingSections.isEmpty()) {
        result.issues.append(ValidationIssue::make(
            Severity::info, QStringLiteral("Recommended sections missing"),
            QStringLiteral("Consider adding: ") + result.missingSections.join(QStringLiteral(", ")),
            QStringLiteral("Use the snippets panel to add these sections")));
    }

    result.detectedSensitivePatterns = detectSensitivePatterns(content);
    for (const ValidationResult::SensitivePattern& hit : result.detectedSensitivePatterns) {
        result.issues.append(ValidationIssue::make(
            Severity::warning, QStringLiteral("Potential sensitive data"), hit.pattern,
            QStringLiteral("Remove or use environment variables instead"), hit.lineNumber));
    }
    return result;
}
