/*
 * Builds what the skill inspector shows beside the validator's verdict: the other entries of the
 * skill's folder and their icons, the line and token figures, the allowed-tools text and a
 * one-line verdict. Each function reads only its arguments, or the folder it is given.
 */
#include "inspector/skill_inspection.h"

#include "library/skill_service.h"
#include "model/file_kind.h"
#include "model/frontmatter.h"
#include "platform/text.h"

#include <QDir>

#include <algorithm>

QStringList skillSupportingFiles(const QString& folder, const QString& fileName) {
    // Without QDir::Hidden: names beginning with "." stay out.
    QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    // Drops the skill's own file by exact name, however many times it appears.
    names.removeAll(fileName);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return textutil::codePointLess(a, b); });
    return names;
}

QString supportingFileIcon(const QString& name) {
    // The common file-type icon wins; the script and plain fallbacks apply only when it is empty.
    if (QString icon = commonFileTypeIconName(name); !icon.isEmpty())
        return icon;
    const QString extension = name.section(u'.', -1).toLower();
    // A name without a dot is its own last section, so without the contains test a file named "js"
    // would match; "js" gets "doc" and "app.TS" gets the code symbol.
    if (name.contains(u'.') && (extension == u"js" || extension == u"ts"))
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    return QStringLiteral("doc");
}

NamedColor skillStatColor(SkillStatStatus status) {
    switch (status) {
    case SkillStatStatus::ok:
        return NamedColor::secondary;
    case SkillStatStatus::warning:
        return NamedColor::orange;
    case SkillStatStatus::error:
        return NamedColor::red;
    }
    return NamedColor::secondary;
}

QList<SkillStat> skillStats(const SkillValidationResult& validation, const QString& body) {
    SkillStatStatus lines = SkillStatStatus::ok;
    // The body-length status picks the Lines badge: approaching is a warning, exceeds is an error,
    // and any other status is ok. The "500" is only shown as the limit, not compared here.
    if (validation.bodyValidation.status == SkillService::BodyLengthStatus::approaching)
        lines = SkillStatStatus::warning;
    else if (validation.bodyValidation.status == SkillService::BodyLengthStatus::exceeds)
        lines = SkillStatStatus::error;
    return {
        {QStringLiteral("Lines"), QString::number(validation.bodyValidation.lineCount),
         QStringLiteral("500"), QStringLiteral("text.alignleft"), lines},
        {QStringLiteral("Tokens"),
         u'~' + QString::number(textutil::graphemeCount(textutil::withoutByteOrderMark(body)) / 4),
         std::nullopt, QStringLiteral("number"), SkillStatStatus::ok},
    };
}

std::optional<QString> allowedToolsText(const QString& content) {
    const std::optional<Frontmatter> frontmatter = parseFrontmatter(content).frontmatter;
    if (!frontmatter)
        return std::nullopt;
    const auto it = frontmatter->constFind(QStringLiteral("allowed-tools"));
    if (it == frontmatter->constEnd())
        return std::nullopt;
    // A list, in whichever layout, shows its tools; a text shows as written.
    const std::optional<QStringList> items =
        frontmatterList(content, QStringLiteral("allowed-tools"));
    // A list that reads as empty, or a value that is not a list, falls back to the value as the
    // frontmatter holds it.
    if (items && !items->isEmpty())
        return items->join(QStringLiteral(", "));
    return describeFrontmatterValue(*it);
}

SkillVerdict skillVerdict(const SkillValidationResult& validation) {
    if (validation.hasErrors()) {
        // Only issues of error severity are counted, so warnings beside them do not add to the
        // number.
        const auto errors = std::count_if(
            validation.issues.cbegin(), validation.issues.cend(), [](const ValidationIssue& issue) {
                return issue.severity == ValidationIssue::Severity::error;
            });
        return {textutil::countText(errors, QStringLiteral("error"), QStringLiteral("errors")) +
                    QStringLiteral(" found"),
                QStringLiteral("xmark.circle"), NamedColor::red};
    }
    if (validation.hasWarnings())
        return {textutil::countText(validation.issues.size(), QStringLiteral("suggestion"),
                                    QStringLiteral("suggestions")),
                QStringLiteral("lightbulb"), NamedColor::orange};
    return {QStringLiteral("No issues found"), QStringLiteral("sparkles"), NamedColor::green};
}
