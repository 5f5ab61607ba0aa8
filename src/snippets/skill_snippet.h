#pragma once

#include <QString>

// A snippet of the SKILL.md catalogue; its content is inserted unchanged.
struct SkillSnippet {
    enum class SkillSnippetCategory { frontmatter, workflow, reference, scripts };

    QString id;
    QString name;
    SkillSnippetCategory category = SkillSnippetCategory::frontmatter;
    QString systemImage;
    QString content; // ends with a line break
};
