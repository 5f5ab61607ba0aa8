#pragma once

#include "library/skill_library.h"

#include <QString>

// The texts of the library pane's confirmations. Project rows and library rows
// share each delete text; a rule is named by its base name in straight quotes.
namespace rulemessages {

QString quotedName(const SkillLibrary::ProjectRule& rule);
// "Remove from Project?": "...Other copies will remain." or "...This is the only copy."
QString removeFromProject(const SkillLibrary::ProjectRule& rule, bool hasCopiesInOtherProjects);
// "Delete from Library?"
QString deleteFromLibrary(const SkillLibrary::ProjectRule& rule);
// "Delete from All Projects?": the warning, then one line for each copy that
// goes: a project's name, or the personal skill's folder under ~/.claude/skills/.
QString deleteFromAllProjects(const SkillLibrary::ProjectRule& rule,
                              const QList<SkillLibrary::RuleCopy>& copies);
// Where a copy comes from: its project's name, or "your personal library".
QString sourceName(const SkillLibrary::RuleCopy& source);
// "Replace Existing Rule?", naming the copy that takes the project's place.
QString replaceExisting(const SkillLibrary::ProjectRule& rule,
                        const SkillLibrary::RuleCopy& source);

} // namespace rulemessages
