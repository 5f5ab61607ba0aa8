#pragma once

#include "snippets/raw_values.h"

#include <QList>
#include <QString>

// A snippet of the SKILL.md catalogue. Its content is inserted at the caret as stored.
struct SkillSnippet {
    enum class SkillSnippetCategory { frontmatter, workflow, reference, scripts };

    QString id;
    QString name;
    SkillSnippetCategory category = SkillSnippetCategory::frontmatter;
    QString systemImage;
    QString content; // ends with a line break

    // The catalogue in its fixed order, built once and shared.
    static const QList<SkillSnippet>& all();
};

template <> struct RawValues<SkillSnippet::SkillSnippetCategory> {
    using enum SkillSnippet::SkillSnippetCategory;
    static constexpr std::array cases{
        std::pair{frontmatter, u"Frontmatter"},
        std::pair{workflow, u"Workflows"},
        std::pair{reference, u"References"},
        std::pair{scripts, u"Scripts"},
    };
};
