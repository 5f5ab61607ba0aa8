/*
 * Builds the confirmation texts for removing, deleting and replacing a rule. Each names the rule
 * through quotedName, which shows its base name in straight double quotes.
 */
#include "library/rule_messages.h"

#include "platform/text.h"

#include <QFileInfo>

namespace rulemessages {

QString quotedName(const SkillLibrary::ProjectRule& rule) {
    return u'"' + textutil::shownName(SkillLibrary::baseName(rule)) + u'"';
}

QString removeFromProject(const SkillLibrary::ProjectRule& rule, bool hasCopiesInOtherProjects) {
    return hasCopiesInOtherProjects
               ? QStringLiteral("Remove %1 from this project only. Other copies will remain.")
                     .arg(quotedName(rule))
               : QStringLiteral("Remove %1 from this project. This is the only copy.")
                     .arg(quotedName(rule));
}

QString deleteFromLibrary(const SkillLibrary::ProjectRule& rule) {
    return QStringLiteral("Delete %1 from your personal library (~/.claude/skills/). Project "
                          "copies will NOT be affected.")
        .arg(quotedName(rule));
}

QString deleteFromAllProjects(const SkillLibrary::ProjectRule& rule,
                              const QList<SkillLibrary::RuleCopy>& copies) {
    QString text = QStringLiteral("Permanently delete %1 from ALL projects. This cannot be undone.")
                       .arg(quotedName(rule));
    // With no copies the warning stands alone; otherwise a blank line follows it, then one
    // bulleted line per copy.
    if (copies.isEmpty())
        return text;
    text += QStringLiteral("\n");
    for (const SkillLibrary::RuleCopy& copy : copies) {
        text += QStringLiteral("\n\u2022 ");
        // A copy with a project is named by the project's display name. One without is taken as a
        // personal skill and named by the last component of its folder path under
        // ~/.claude/skills/, so copy.skill must then be set.
        text += copy.project
                    ? copy.project->displayName()
                    : QStringLiteral("~/.claude/skills/") +
                          textutil::shownName(QFileInfo(copy.skill->folderPath).fileName());
    }
    return text;
}

QString sourceName(const SkillLibrary::RuleCopy& source) {
    return source.project ? source.project->displayName() : QStringLiteral("your personal library");
}

QString replaceExisting(const SkillLibrary::ProjectRule& rule,
                        const SkillLibrary::RuleCopy& source) {
    // One arg call fills both places: %1 takes the quoted rule name and %2 the source's name.
    return QStringLiteral(
               "A rule named %1 already exists in this project. Replace it with the copy from %2?")
        .arg(quotedName(rule), sourceName(source));
}

} // namespace rulemessages
