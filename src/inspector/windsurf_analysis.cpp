/*
 * Analyses Windsurf rule, legacy rules and workflow files for their inspector. The file's kind
 * chooses the type label, colour and description, and the file name alone decides the legacy flag.
 * The text's grapheme count is compared with the per-rule limit to give a status and a fill
 * fraction. Two helpers turn the status into its display text and colour. Section titles, step
 * headings, numbered rules and lines are counted from the same text, with the byte order mark
 * removed first.
 */
#include "inspector/windsurf_analysis.h"

#include "inspector/assistant_text.h"
#include "library/match_subject.h"
#include "library/validation_patterns.h"
#include "platform/text.h"

#include <algorithm>

namespace {

// A step heading is a section whose title begins "Step" and a number, in any
// case: counting it among the sections keeps fenced code out of both.
const QRegularExpression& stepTitlePattern() {
    // The pattern is compiled once, on first use, and reused by every analysis.
    static const QRegularExpression pattern =
        validationpatterns::compile(QStringLiteral("(?i)^Step \\d+"));
    return pattern;
}

// "1. " at the start of any line; "\s" also takes the line break after "1.".
// (*ANY) makes "^" follow every line break, CR and U+2028 included.
const QRegularExpression& numberedRulePattern() {
    static const QRegularExpression pattern =
        validationpatterns::compile(QStringLiteral("(*ANY)(?m)^\\d+\\.\\s"));
    return pattern;
}

} // namespace

// The final return is reached only for a value outside the three listed states.
QString windsurfLimitStatusText(WindsurfAnalysis::LimitStatus status) {
    switch (status) {
    case WindsurfAnalysis::LimitStatus::ok:
        return QStringLiteral("OK");
    case WindsurfAnalysis::LimitStatus::approaching:
        return QStringLiteral("Approaching Limit");
    case WindsurfAnalysis::LimitStatus::exceeds:
        return QStringLiteral("Exceeds Limit");
    }
    return QString();
}

NamedColor windsurfLimitStatusColor(WindsurfAnalysis::LimitStatus status) {
    switch (status) {
    case WindsurfAnalysis::LimitStatus::ok:
        return NamedColor::green;
    case WindsurfAnalysis::LimitStatus::approaching:
        return NamedColor::orange;
    case WindsurfAnalysis::LimitStatus::exceeds:
        return NamedColor::red;
    }
    return NamedColor::green;
}

WindsurfAnalysis analyzeWindsurf(const FileItem& file, const QString& text, int perRuleLimit,
                                 int totalLimit) {
    WindsurfAnalysis analysis;
    // The byte order mark is dropped first, so it adds nothing to the character count.
    const QStringView content = textutil::withoutByteOrderMark(text);
    switch (file.kind()) {
    case FileKind::windsurfWorkflow:
        analysis.typeText = QStringLiteral("Workflow");
        analysis.typeColor = NamedColor::purple;
        analysis.typeDescription = QStringLiteral("Multi-step process workflow");
        analysis.isWorkflow = true;
        break;
    case FileKind::windsurfRules:
        analysis.typeText = QStringLiteral("Rules (Legacy)");
        analysis.typeColor = NamedColor::cyan;
        analysis.typeDescription = QStringLiteral("AI instruction rules");
        break;
    // Any kind other than workflow or legacy rules is labelled a plain rule.
    default:
        analysis.typeText = QStringLiteral("Rule");
        analysis.typeColor = NamedColor::cyan;
        analysis.typeDescription = QStringLiteral("AI instruction rules");
        break;
    }
    // Legacy is judged by the file name alone, whatever the kind.
    analysis.isLegacy = file.name == u".windsurfrules";

    analysis.perRuleLimit = perRuleLimit;
    analysis.totalLimit = totalLimit;
    // Counting graphemes makes a character built from several code units, such as a combined
    // emoji, count once.
    const qsizetype count = textutil::graphemeCount(content);
    analysis.characterCount = count;
    // The approaching threshold is 80% of the limit, truncated. With a limit of 6000 it is 4800.
    // Counts up to 4800 are ok, 4801 to 6000 are approaching, and 6001 or more exceed. The fill
    // fraction for 3000 is 0.5, and for 9000 it is capped at 1.0.
    const auto approachingFrom = qsizetype(double(perRuleLimit) * 0.8);
    if (count > perRuleLimit)
        analysis.limitStatus = WindsurfAnalysis::LimitStatus::exceeds;
    else if (count > approachingFrom)
        analysis.limitStatus = WindsurfAnalysis::LimitStatus::approaching;
    else
        analysis.limitStatus = WindsurfAnalysis::LimitStatus::ok;
    // A limit of 0 or less leaves nothing to fill: any text is over it.
    analysis.limitFraction = perRuleLimit > 0 ? std::min(1.0, double(count) / double(perRuleLimit))
                                              : (count > 0 ? 1.0 : 0.0);

    analysis.sections = sectionTitles(content);
    // Only section titles are tested for steps, so a "Step 1" line inside fenced code is not
    // counted.
    for (const QString& title : analysis.sections) {
        if (MatchSubject(title).match(stepTitlePattern()).hasMatch())
            ++analysis.workflowStepCount;
    }
    // Numbered rules are counted over the whole text, one per line that starts with a number, a
    // dot and whitespace.
    analysis.numberedRuleCount = matchCount(numberedRulePattern(), content);
    analysis.lineCount = textutil::lineCount(content);
    return analysis;
}
