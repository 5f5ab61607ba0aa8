#include "library/skill_service.h"

#include "library/instruction_validation.h"
#include "library/line_index.h"
#include "library/match_subject.h"
#include "library/validation_patterns.h"
#include "model/frontmatter.h"
#include "platform/text.h"

#include <algorithm>
#include <vector>

using BodyValidation = SkillValidationResult::BodyValidation;
using AntiPatternType = SkillAntiPattern::AntiPatternType;

namespace {

const QStringList& reservedWords() {
    static const QStringList words{QStringLiteral("anthropic"), QStringLiteral("claude")};
    return words;
}

const QStringList& actionVerbs() {
    static const QStringList words{
        QStringLiteral("help"),    QStringLiteral("assist"),    QStringLiteral("provide"),
        QStringLiteral("enable"),  QStringLiteral("create"),    QStringLiteral("manage"),
        QStringLiteral("process"), QStringLiteral("analyze"),   QStringLiteral("generate"),
        QStringLiteral("extract"), QStringLiteral("transform"), QStringLiteral("convert"),
        QStringLiteral("format"),  QStringLiteral("validate"),  QStringLiteral("check"),
        QStringLiteral("review")};
    return words;
}

const QStringList& triggerWords() {
    static const QStringList words{QStringLiteral("when"),    QStringLiteral("for"),
                                   QStringLiteral("use"),     QStringLiteral("invoke"),
                                   QStringLiteral("trigger"), QStringLiteral("relevant")};
    return words;
}

const QStringList& descriptionPersonPhrases() {
    static const QStringList phrases{QStringLiteral("i can"), QStringLiteral("i will"),
                                     QStringLiteral("i help"), QStringLiteral("you can"),
                                     QStringLiteral("you should")};
    return phrases;
}

const QRegularExpression& timeSensitiveExpression() {
    static const QRegularExpression expression =
        validationpatterns::compile(validationpatterns::asciiCaseless(
            {QStringLiteral("before august"), QStringLiteral("after january"),
             QStringLiteral("in 2024"), QStringLiteral("in 2025"), QStringLiteral("in 2026"),
             QStringLiteral("by next")}));
    return expression;
}

const QRegularExpression& bodyPersonExpression() {
    static const QRegularExpression expression =
        validationpatterns::compile(validationpatterns::asciiCaseless(
            {QStringLiteral("i can"), QStringLiteral("i will"), QStringLiteral("you can use"),
             QStringLiteral("you should")}));
    return expression;
}

bool containsAny(const QString& text, const QStringList& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return text.contains(word); });
}

// A character of one name in a path ("Program Files" is two names to this
// test; one of them is enough).
bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || QStringView(u"_-.~").contains(c);
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool hasLetterOrNumber(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Whether `count` hexadecimal digits follow `from`.
bool hexDigitsAt(QStringView line, qsizetype from, qsizetype count) {
    if (from + count > line.size())
        return false;
    return std::all_of(line.begin() + from, line.begin() + from + count, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

// \u00e9 and \x41 spell a character in a string: the backslash separates nothing.
bool isCharacterEscape(QStringView line, qsizetype slash) {
    if (slash + 1 >= line.size())
        return false;
    const QChar next = line[slash + 1];
    return (next == u'u' && hexDigitsAt(line, slash + 2, 4)) ||
           (next == u'x' && hexDigitsAt(line, slash + 2, 2));
}

// Whether the character at `at` may stand before a path that starts a word:
// not a letter or `_` (a name goes on), not `$` or `{` (mathematics), and a
// bracket only when it is not LaTeX's \( or \[.
bool opensPath(QStringView line, qsizetype at) {
    const QChar c = line[at];
    if (c == u'(' || c == u'[')
        return at == 0 || line[at - 1] != u'\\';
    return c.isSpace() || QStringView(u"\"'`=<>,;|*").contains(c);
}

// What may stand after the first name of a relative path: the end of the
// word, not a quantifier or class of a regular expression (.\d+).
bool closesName(QChar c) {
    return c.isSpace() || QStringView(u"\\/\"'`,;:)]>").contains(c);
}

// C:\ and C:\temp: a drive letter that starts a word, then the backslash,
// and no LaTeX command with an argument after it ($f:\mathbb{R}$). In a
// string of code the backslash is escaped ("C:\\Tools\\run.exe"): a name or
// the string's end follows it, where a LaTeX line break (x:\\) has none.
bool isDriveAt(QStringView line, qsizetype slash, qsizetype end) {
    if (slash < 2 || line[slash - 1] != u':' || !isAsciiLetter(line[slash - 2]))
        return false;
    if (slash > 2 && !opensPath(line, slash - 3))
        return false;
    qsizetype after = slash + 1;
    while (after < end && line[after] == u'\\')
        ++after;
    if (after > slash + 1 && (after == end || !(isNameCharacter(line[after]) ||
                                                QStringView(u"\"'`").contains(line[after]))))
        return false;
    qsizetype word = after;
    while (word < end && isAsciiLetter(line[word]))
        ++word;
    return word == after || word == end || line[word] != u'{';
}

// .\build.ps1, ..\dir and cd ..\ : a word that starts with one or two dots,
// then a name that is not the single letter of an escape (".\n"), or nothing.
bool isRelativeStartAt(QStringView line, qsizetype slash, qsizetype end) {
    if (slash < 1 || line[slash - 1] != u'.')
        return false;
    qsizetype start = slash - 1;
    if (start > 0 && line[start - 1] == u'.')
        --start;
    if (start > 0 && !opensPath(line, start - 1))
        return false;
    if (isCharacterEscape(line, slash))
        return false;
    qsizetype nameEnd = slash + 1;
    while (nameEnd < end && isNameCharacter(line[nameEnd]))
        ++nameEnd;
    const qsizetype length = nameEnd - slash - 1;
    if (length == 0)
        return nameEnd == end || line[nameEnd].isSpace();
    if (length == 1 && QStringView(u"ntrfvbdws0").contains(line[slash + 1]))
        return false;
    return nameEnd == end || closesName(line[nameEnd]);
}

// %USERPROFILE%\ and %ProgramFiles(x86)%\: a variable, then the backslash.
bool isVariableAt(QStringView line, qsizetype slash) {
    if (slash < 3 || line[slash - 1] != u'%')
        return false;
    qsizetype open = slash - 2;
    while (open >= 0 && (line[open].isLetterOrNumber() || QStringView(u"_()").contains(line[open])))
        --open;
    return open >= 0 && open < slash - 2 && line[open] == u'%' &&
           (isAsciiLetter(line[open + 1]) || line[open + 1] == u'_');
}

// A placeholder for a folder that starts a word and ends at `end`:
// <workspace>, $(VcpkgRoot) of MSBuild, ${workspaceFolder}.
bool isPlaceholderBefore(QStringView line, qsizetype end) {
    if (end <= 0)
        return false;
    const QChar close = line[end - 1];
    const QStringView opening = close == u'>'   ? QStringView(u"<")
                                : close == u')' ? QStringView(u"$(")
                                : close == u'}' ? QStringView(u"${")
                                                : QStringView();
    if (opening.isEmpty())
        return false;
    qsizetype open = end - 2;
    while (open >= 0 && (isNameCharacter(line[open]) || line[open] == u':' ||
                         (close == u'>' && line[open] == u' ')))
        --open;
    const qsizetype start = open - (opening.size() - 1);
    if (start < 0 || line.sliced(start, opening.size()) != opening)
        return false;
    const QStringView name = line.sliced(open + 1, end - 2 - open);
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); }) &&
           (start == 0 || opensPath(line, start - 1));
}

// scripts\run.ps1 and docs\setup.md: names joined by single backslashes, the
// last with a file extension; the first may be a placeholder
// (<workspace>\AGENTS.md). Acme\Http\Client (a namespace), \sqrt and \u200B
// end in none. `runEnd` receives where the names end: the other backslashes
// up to there join the same names.
bool isNamedFileAt(QStringView line, qsizetype slash, qsizetype end, qsizetype* runEnd) {
    const auto isSeparator = [&](qsizetype at) {
        return line[at] == u'\\' && (at == 0 || line[at - 1] != u'\\') &&
               (at + 1 >= end || line[at + 1] != u'\\');
    };
    qsizetype start = slash;
    while (start > 0 && (isNameCharacter(line[start - 1]) || isSeparator(start - 1)))
        --start;
    qsizetype stop = slash + 1;
    while (stop < end && (isNameCharacter(line[stop]) || isSeparator(stop)))
        ++stop;
    *runEnd = stop;
    const QStringView run = line.sliced(start, stop - start);
    QList<QStringView> names = run.split(u'\\');
    if (names.size() < 2)
        return false;
    if (names.front().isEmpty() && isPlaceholderBefore(line, start))
        names.removeFirst();
    for (qsizetype at = start; at < stop; ++at) {
        if (line[at] == u'\\' && isCharacterEscape(line, at))
            return false;
    }
    if (!std::all_of(names.begin(), names.end(), hasLetterOrNumber))
        return false;
    const QStringView last = names.back();
    const qsizetype dot = last.lastIndexOf(u'.');
    if (dot <= 0 || !last[dot - 1].isLetterOrNumber())
        return false;
    // An extension of letters and digits, at least one a letter ("v1.2" is a version).
    const QStringView extension = last.sliced(dot + 1);
    const bool lettersAndDigits = std::all_of(extension.begin(), extension.end(),
                                              [](QChar c) { return c.isLetterOrNumber(); });
    return lettersAndDigits &&
           std::any_of(extension.begin(), extension.end(), [](QChar c) { return c.isLetter(); });
}

// A Windows path: a drive letter and a backslash, escaped or not (C:\temp,
// "C:\\temp"), a start in .\ or ..\, a variable before a backslash
// (%APPDATA%\), or names joined by backslashes that end in a file extension
// (scripts\run.ps1, $(VcpkgRoot)\vcpkg.props). Not a path: a backslash that
// ends the line (a shell continuation), any other \\ (an escaped
// backslash), a namespace (Acme\Http\Client), a LaTeX command ($\sqrt{2}$), an
// escape of a string or a regular expression (\n, \t, \d+, \u200B, \x41).
bool holdsWindowsPath(QStringView line) {
    qsizetype end = line.size();
    while (end > 0 && textutil::isHorizontalWhitespace(line[end - 1]))
        --end;
    // Names already found to end in no file name are not walked again, so a
    // long run of backslashes costs one pass.
    qsizetype namesEnd = 0;
    for (qsizetype i = 0; i < end; ++i) {
        if (line[i] != u'\\')
            continue;
        if (i + 1 < end && line[i + 1] == u'\\') {
            if (isDriveAt(line, i, end))
                return true;
            ++i; // an escaped backslash
            continue;
        }
        if (isDriveAt(line, i, end) || isRelativeStartAt(line, i, end) || isVariableAt(line, i))
            return true;
        if (i >= namesEnd && isNamedFileAt(line, i, end, &namesEnd))
            return true;
    }
    return false;
}

// The first few lines (ascending, from `firstLine` on) of which `matches` holds.
template <typename Matches>
std::vector<qsizetype> firstMatchingLines(const LineIndex& lines, qsizetype firstLine,
                                          Matches matches) {
    std::vector<qsizetype> found;
    for (qsizetype line = firstLine; line < lines.count();) {
        const std::optional<qsizetype> hit = matches(lines.start(line));
        if (!hit)
            break;
        found.push_back(*hit);
        if (qsizetype(found.size()) == SkillService::maxAntiPatterns)
            break;
        line = *hit + 1;
    }
    return found;
}

// The body is the lines of `text` from `firstLine` on; line numbers count within it.
BodyValidation analyzeLines(QStringView text, const LineIndex& lines, qsizetype firstLine) {
    BodyValidation result;
    result.lineCount = int(lines.count() - firstLine);
    if (result.lineCount >= SkillService::maxBodyLines)
        result.status = SkillBodyLengthStatus::exceeds;
    else if (result.lineCount >= SkillService::approachingBodyLines)
        result.status = SkillBodyLengthStatus::approaching;

    // Each kind is searched over the whole body at once; only a kind's first
    // lines can be among the first anti-patterns overall.
    const MatchSubject subject(text);
    const std::vector<qsizetype> windowsPathLines =
        firstMatchingLines(lines, firstLine, [&](qsizetype from) -> std::optional<qsizetype> {
            for (;;) {
                const qsizetype slash = text.indexOf(u'\\', from);
                if (slash < 0)
                    return std::nullopt;
                const qsizetype line = lines.lineAt(slash);
                if (holdsWindowsPath(lines.line(line)))
                    return line;
                if (line + 1 >= lines.count())
                    return std::nullopt;
                from = lines.start(line + 1);
            }
        });

    const std::vector<qsizetype> timeSensitiveLines =
        firstMatchingLines(lines, firstLine, [&](qsizetype from) -> std::optional<qsizetype> {
            const QRegularExpressionMatch match = subject.match(timeSensitiveExpression(), from);
            if (!match.hasMatch())
                return std::nullopt;
            return lines.lineAt(match.capturedStart());
        });

    // A phrase counts after a space, or at the start of the line once leading
    // spaces and tabs are trimmed. (Checking this here rather than with a
    // lookbehind keeps the engine's fast scan for the phrases' first letters.)
    const std::vector<qsizetype> personLines =
        firstMatchingLines(lines, firstLine, [&](qsizetype from) -> std::optional<qsizetype> {
            for (;;) {
                const QRegularExpressionMatch match = subject.match(bodyPersonExpression(), from);
                if (!match.hasMatch())
                    return std::nullopt;
                const qsizetype at = match.capturedStart();
                const qsizetype line = lines.lineAt(at);
                const QStringView before = text.sliced(lines.start(line), at - lines.start(line));
                if ((!before.isEmpty() && before.back() == u' ') ||
                    std::all_of(before.begin(), before.end(), textutil::isHorizontalWhitespace))
                    return line;
                from = at + 1;
            }
        });

    struct Found {
        qsizetype line;
        AntiPatternType type;
        bool operator<(const Found& other) const {
            return line != other.line ? line < other.line : type < other.type;
        }
    };
    std::vector<Found> found;
    for (qsizetype line : windowsPathLines)
        found.push_back({line, AntiPatternType::windowsPath});
    for (qsizetype line : timeSensitiveLines)
        found.push_back({line, AntiPatternType::timeSensitive});
    for (qsizetype line : personLines)
        found.push_back({line, AntiPatternType::firstPerson});
    // Within a line: Windows path, then time-sensitive, then person, the
    // declaration order of the types.
    std::sort(found.begin(), found.end());
    if (found.size() > size_t(SkillService::maxAntiPatterns))
        found.resize(size_t(SkillService::maxAntiPatterns));

    for (const Found& item : found) {
        SkillAntiPattern pattern;
        pattern.type = item.type;
        pattern.lineNumber = int(item.line - firstLine + 1);
        switch (item.type) {
        case AntiPatternType::windowsPath:
            pattern.description = QStringLiteral("Windows-style path detected");
            pattern.suggestion =
                QStringLiteral("Use forward slashes (/) for cross-platform compatibility");
            break;
        case AntiPatternType::timeSensitive:
            pattern.description = QStringLiteral("Time-sensitive content detected");
            pattern.suggestion =
                QStringLiteral("Avoid dates; use 'old patterns' section for deprecated content");
            break;
        default:
            pattern.description = QStringLiteral("First/second person language in skill");
            pattern.suggestion = QStringLiteral("Write in third person or imperative form");
            break;
        }
        result.antiPatterns.append(pattern);
    }
    return result;
}

} // namespace

QString SkillAntiPattern::rawValue(AntiPatternType type) {
    switch (type) {
    case AntiPatternType::tooVerbose:
        return QStringLiteral("Too Verbose");
    case AntiPatternType::windowsPath:
        return QStringLiteral("Windows Path");
    case AntiPatternType::deepNesting:
        return QStringLiteral("Deep Reference Nesting");
    case AntiPatternType::timeSensitive:
        return QStringLiteral("Time-Sensitive Content");
    case AntiPatternType::firstPerson:
        return QStringLiteral("First Person Language");
    }
    return {};
}

std::optional<SkillAntiPattern::AntiPatternType>
SkillAntiPattern::typeFromRawValue(const QString& rawValue) {
    for (AntiPatternType type :
         {AntiPatternType::tooVerbose, AntiPatternType::windowsPath, AntiPatternType::deepNesting,
          AntiPatternType::timeSensitive, AntiPatternType::firstPerson}) {
        if (SkillAntiPattern::rawValue(type) == rawValue)
            return type;
    }
    return std::nullopt;
}

bool SkillValidationResult::hasErrors() const {
    return !nameValidation.isValid || !descriptionValidation.isValid ||
           std::any_of(issues.begin(), issues.end(), [](const ValidationIssue& issue) {
               return issue.severity == ValidationIssue::Severity::error;
           });
}

bool SkillValidationResult::hasWarnings() const {
    return bodyValidation.status != SkillBodyLengthStatus::ok ||
           !descriptionValidation.warnings.isEmpty() || !bodyValidation.antiPatterns.isEmpty() ||
           std::any_of(issues.begin(), issues.end(), [](const ValidationIssue& issue) {
               return issue.severity == ValidationIssue::Severity::warning;
           });
}

SkillValidationResult::NameValidation SkillService::validateName(const QString& name) {
    SkillValidationResult::NameValidation result{name, true, {}};
    if (name.isEmpty()) {
        result.errors.append(QStringLiteral("Name cannot be empty"));
        result.isValid = false;
        return result;
    }

    const qsizetype length = textutil::graphemeCount(name);
    if (length > maxNameLength)
        result.errors.append(
            QStringLiteral("Name exceeds %1 characters (%2/%1)").arg(maxNameLength).arg(length));

    // Anchored, so a trailing line break does not pass as part of a name.
    static const QRegularExpression namePattern = validationpatterns::compile(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9-]+")));
    const QString lowered = name.toLower();
    if (!namePattern.match(name).hasMatch()) {
        if (name.contains(u' '))
            result.errors.append(QStringLiteral("Name cannot contain spaces (use hyphens)"));
        else if (name != lowered)
            result.errors.append(QStringLiteral("Name must be lowercase"));
        else
            result.errors.append(
                QStringLiteral("Name must contain only lowercase letters, numbers, and hyphens"));
    }

    if (name.contains(u'<') || name.contains(u'>'))
        result.errors.append(QStringLiteral("Name cannot contain XML tags (< or >)"));
    for (const QString& word : reservedWords()) {
        if (lowered.contains(word))
            result.errors.append(
                QStringLiteral("Name cannot contain reserved word '%1'").arg(word));
    }
    if (name.startsWith(u'-') || name.endsWith(u'-'))
        result.errors.append(QStringLiteral("Name cannot start or end with a hyphen"));
    if (name.contains(u"--"))
        result.errors.append(QStringLiteral("Name cannot contain consecutive hyphens"));

    result.isValid = result.errors.isEmpty();
    return result;
}

SkillValidationResult::DescriptionValidation
SkillService::validateDescription(const QString& description) {
    SkillValidationResult::DescriptionValidation result{description, true, {}, {}};
    const QString trimmed = textutil::trimmedWhitespaceAndNewlines(description);
    if (trimmed.isEmpty()) {
        result.errors.append(QStringLiteral("Description cannot be empty"));
        result.isValid = false;
        return result;
    }

    const qsizetype length = textutil::graphemeCount(description);
    if (length > maxDescriptionLength)
        result.errors.append(QStringLiteral("Description exceeds %1 characters (%2/%1)")
                                 .arg(maxDescriptionLength)
                                 .arg(length));

    // A tag opens with a letter right after "<" and does not follow a word:
    // "List<T>", "Map<K, V>" and "a < b > c" are not tags.
    static const QRegularExpression tagPattern = validationpatterns::compile(
        QStringLiteral("(?<![\\p{L}\\p{N}])</?\\p{L}[^\\s<>/]*(?:\\s[^<>]*)?/?>"));
    if (description.contains(u'<') && description.contains(u'>') &&
        MatchSubject(description).match(tagPattern).hasMatch())
        result.errors.append(QStringLiteral("Description cannot contain XML tags"));

    // Words count inside other words too: "information" holds "format".
    const QString lowered = description.toLower();
    if (!containsAny(lowered, actionVerbs()))
        result.warnings.append(QStringLiteral(
            "Consider explaining what the skill does (e.g., 'Processes...', 'Analyzes...')"));
    if (!containsAny(lowered, triggerWords()))
        result.warnings.append(QStringLiteral("Consider explaining when to use this skill"));
    for (const QString& phrase : descriptionPersonPhrases()) {
        if (lowered.contains(phrase)) {
            result.warnings.append(
                QStringLiteral("Write in third person (avoid '%1')").arg(phrase));
            break;
        }
    }
    const qsizetype trimmedLength = textutil::graphemeCount(trimmed);
    if (trimmedLength < 50)
        result.warnings.append(QStringLiteral("Consider a more detailed description (currently %1)")
                                   .arg(textutil::countText(trimmedLength, QStringLiteral("char"),
                                                            QStringLiteral("chars"))));

    result.isValid = result.errors.isEmpty();
    return result;
}

SkillValidationResult::BodyValidation SkillService::analyzeBody(QStringView body) {
    return analyzeLines(body, LineIndex(body), 0);
}

QString SkillService::displayName(const QString& name) {
    QStringList words;
    for (const QString& piece : name.split(u'-', Qt::SkipEmptyParts)) {
        const qsizetype first = textutil::graphemeToUtf16(piece, 1);
        words.append(piece.first(first).toUpper() + piece.sliced(first));
    }
    return words.join(u' ');
}

QString SkillService::sanitizeName(const QString& text) {
    QString name = textutil::trimmedWhitespaceAndNewlines(text.toLower());
    name.replace(u' ', u'-');
    name.replace(u'_', u'-');

    // Whole characters are kept or dropped, so an accent stays with its letter.
    QString kept;
    for (const QString& character : textutil::graphemes(name)) {
        if (character == u"-" || QChar::isLetterOrNumber(character.toUcs4().value(0)))
            kept += character;
    }

    while (kept.contains(u"--"))
        kept.replace(QStringLiteral("--"), QStringLiteral("-"));
    auto trimHyphens = [](QString& value) {
        qsizetype begin = 0;
        qsizetype end = value.size();
        while (begin < end && value[begin] == u'-')
            ++begin;
        while (end > begin && value[end - 1] == u'-')
            --end;
        value = value.sliced(begin, end - begin);
    };
    trimHyphens(kept);
    if (textutil::graphemeCount(kept) > maxNameLength) {
        kept = textutil::leftGraphemes(kept, maxNameLength);
        trimHyphens(kept);
    }
    return kept.isEmpty() ? QStringLiteral("new-skill") : kept;
}

SkillValidationResult validateSkill(const QString& content) {
    using Severity = ValidationIssue::Severity;
    SkillValidationResult result;
    const LineIndex lines(content);
    // The body is never copied out: its lines are looked up in the whole text.
    const FrontmatterParseResult parsed = parseFrontmatter(content);
    const std::optional<Frontmatter>& frontmatter = parsed.frontmatter;
    const qsizetype bodyLine = parsed.layout.bodyLine;

    if (!frontmatter) {
        // The backslash-n pairs are shown as written, not as line breaks.
        result.issues.append(ValidationIssue::make(
            Severity::error, QStringLiteral("Missing frontmatter"),
            QStringLiteral("SKILL.md requires frontmatter with name and description"),
            QStringLiteral(
                "Add ---\\nname: skill-name\\ndescription: Description\\n--- at the top"),
            1));
    }

    result.nameValidation = SkillService::validateName(
        frontmatterText(frontmatter, QStringLiteral("name")).value_or(QString()));
    for (const QString& error : result.nameValidation.errors)
        result.issues.append(ValidationIssue::make(
            Severity::error, QStringLiteral("Invalid skill name"), error, std::nullopt, 2));

    result.descriptionValidation = SkillService::validateDescription(
        frontmatterText(frontmatter, QStringLiteral("description")).value_or(QString()));
    for (const QString& error : result.descriptionValidation.errors)
        result.issues.append(ValidationIssue::make(
            Severity::error, QStringLiteral("Invalid description"), error, std::nullopt, 3));
    for (const QString& warning : result.descriptionValidation.warnings)
        result.issues.append(ValidationIssue::make(
            Severity::info, QStringLiteral("Description suggestion"), warning, std::nullopt, 3));

    result.bodyValidation = analyzeLines(content, lines, bodyLine);
    // Line numbers point into the file as the editor shows it, frontmatter included.
    for (SkillAntiPattern& pattern : result.bodyValidation.antiPatterns)
        pattern.lineNumber = *pattern.lineNumber + int(bodyLine);

    const QString lineCountText = QStringLiteral("SKILL.md has %1 lines (recommended: under 500)")
                                      .arg(result.bodyValidation.lineCount);
    if (result.bodyValidation.status == SkillBodyLengthStatus::exceeds) {
        result.issues.append(ValidationIssue::make(
            Severity::warning, QStringLiteral("Exceeds recommended line limit"), lineCountText,
            QStringLiteral("Split content into separate files and use @file references")));
    } else if (result.bodyValidation.status == SkillBodyLengthStatus::approaching) {
        result.issues.append(ValidationIssue::make(
            Severity::info, QStringLiteral("Approaching line limit"), lineCountText,
            QStringLiteral("Consider using progressive disclosure with reference files")));
    }

    for (const SkillAntiPattern& pattern : result.bodyValidation.antiPatterns)
        result.issues.append(
            ValidationIssue::make(Severity::info, SkillAntiPattern::rawValue(pattern.type),
                                  pattern.description, pattern.suggestion, pattern.lineNumber));

    for (const ValidationResult::SensitivePattern& hit : detectSensitivePatterns(content, lines))
        result.issues.append(ValidationIssue::make(
            Severity::warning, QStringLiteral("Potential sensitive data"), hit.pattern,
            QStringLiteral("Remove or use environment variables instead"), hit.lineNumber));
    return result;
}
