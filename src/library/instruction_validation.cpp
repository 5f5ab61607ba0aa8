#include "library/instruction_validation.h"

#include "library/line_index.h"
#include "library/match_subject.h"
#include "library/validation_patterns.h"
#include "platform/text.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr qsizetype longFileCharacters = 5000;
constexpr qsizetype veryLongFileCharacters = 10000;
constexpr qsizetype contextCharacters = 50;

bool isTokenCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-';
}

// Names in kebab-case, snake_case or CamelCase, table rules and long flags are
// letters and dashes alone, while keys mix in digits.
bool mixesDigitsAndLetters(QStringView run) {
    bool digit = false;
    bool letter = false;
    for (QChar c : run) {
        digit = digit || c.isDigit();
        letter = letter || (c >= u'A' && c != u'_');
    }
    return digit && letter;
}

// The start of the first run of 32 or more letters, digits, "_" and "-" from
// `from` that holds both a digit and a letter, or -1; `from` must not lie
// inside a run. Runs every keystroke over the whole text, so it looks at one
// character in 32 where it can: when the 32nd character from a point outside
// a run is not in a run, no run from there is long enough.
qsizetype findToken(QStringView text, qsizetype from) {
    constexpr qsizetype minimum = 32;
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype outside = from;
    while (size - outside >= minimum) {
        const qsizetype probe = outside + minimum - 1;
        if (!isTokenCharacter(data[probe])) {
            outside = probe + 1;
            continue;
        }
        qsizetype start = probe;
        while (start > outside && isTokenCharacter(data[start - 1]))
            --start;
        qsizetype end = probe + 1;
        while (end < size && isTokenCharacter(data[end]))
            ++end;
        if (end - start >= minimum && mixesDigitsAndLetters(text.sliced(start, end - start)))
            return start;
        outside = end;
    }
    return -1;
}

struct SensitiveRule {
    // Where the first match from a line's start begins, or -1.
    std::function<qsizetype(const MatchSubject&, qsizetype)> find;
    QString label;
};

std::function<qsizetype(const MatchSubject&, qsizetype)> byExpression(const QString& pattern) {
    const QRegularExpression expression = validationpatterns::compile(pattern);
    if (!expression.isValid())
        return {};
    return [expression](const MatchSubject& subject, qsizetype from) {
        const QRegularExpressionMatch match = subject.match(expression, from);
        return match.hasMatch() ? match.capturedStart() : qsizetype(-1);
    };
}

// The expressions are matched against the whole text at once, so each is
// written to stay inside one line: within a line, "\s" means a tab or a space
// separator and "\S" anything else that is not a line break. The names are
// caseless as the engine's caseless mode would have them.
const std::vector<SensitiveRule>& sensitiveRules() {
    static const std::vector<SensitiveRule> rules = [] {
        const QString space = QStringLiteral("[\\t\\p{Zs}]*");
        const QString value = QStringLiteral("[^\\t\\p{Z}\\n\\x0B\\f\\r\\x{85}]+");
        const QString assignment = space + QStringLiteral("[:=]") + space + value;
        using validationpatterns::unicodeCaseless;
        return std::vector<SensitiveRule>{
            {[](const MatchSubject& subject, qsizetype from) {
                 return findToken(subject.text(), from);
             },
             QStringLiteral("Possible API key or token (32+ chars)")},
            {byExpression(unicodeCaseless(u"password") + assignment),
             QStringLiteral("Possible password")},
            {byExpression(unicodeCaseless(u"secret") + assignment),
             QStringLiteral("Possible secret")},
            {byExpression(unicodeCaseless(u"api") + QStringLiteral("[_-]?") +
                          unicodeCaseless(u"key") + assignment),
             QStringLiteral("Possible API key")},
            {byExpression(QStringLiteral(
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

namespace {

QStringList missingRecommendedSections(const MatchSubject& subject) {
    QStringList missing;
    for (const SectionRule& rule : sectionRules()) {
        if (!subject.match(rule.expression).hasMatch())
            missing.append(rule.name);
    }
    return missing;
}

QList<ValidationResult::SensitivePattern> detectSensitivePatterns(const MatchSubject& subject,
                                                                  const LineIndex& lines) {
    QList<ValidationResult::SensitivePattern> hits;
    for (const SensitiveRule& rule : sensitiveRules()) {
        if (!rule.find)
            continue;
        qsizetype from = 0;
        for (;;) {
            const qsizetype start = rule.find(subject, from);
            if (start < 0)
                break;
            // One hit per line and rule: go on from the next line.
            const qsizetype line = lines.lineAt(start);
            // A byte-order mark before the first line is no part of it.
            const QStringView text = textutil::withoutByteOrderMark(lines.line(line));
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

} // namespace

QStringList missingRecommendedSections(QStringView content) {
    return missingRecommendedSections(MatchSubject(content));
}

QList<ValidationResult::SensitivePattern> detectSensitivePatterns(QStringView content) {
    return detectSensitivePatterns(content, LineIndex(content));
}

QList<ValidationResult::SensitivePattern> detectSensitivePatterns(QStringView content,
                                                                  const LineIndex& lines) {
    return detectSensitivePatterns(MatchSubject(content), lines);
}

ValidationResult validateInstructionFile(QStringView text) {
    using Severity = ValidationIssue::Severity;
    ValidationResult result;
    // A byte-order mark is no character of the text.
    const QStringView content = textutil::withoutByteOrderMark(text);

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

    // Both scans go over the same text: it is checked for valid UTF-16 once.
    const MatchSubject subject(content);
    result.missingSections = missingRecommendedSections(subject);
    if (!result.missingSections.isEmpty()) {
        result.issues.append(ValidationIssue::make(
            Severity::info, QStringLiteral("Recommended sections missing"),
            QStringLiteral("Consider adding: ") + result.missingSections.join(QStringLiteral(", ")),
            QStringLiteral("Use the snippets panel to add these sections")));
    }

    result.detectedSensitivePatterns = detectSensitivePatterns(subject, LineIndex(content));
    for (const ValidationResult::SensitivePattern& hit : result.detectedSensitivePatterns) {
        result.issues.append(ValidationIssue::make(
            Severity::warning, QStringLiteral("Potential sensitive data"), hit.pattern,
            QStringLiteral("Remove or use environment variables instead"), hit.lineNumber));
    }
    return result;
}
