#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

// A built-in starting point for a new Claude skill: the body of its SKILL.md
// and, for some, further files for the skill's folder. Constant data.
struct SkillTemplate {
    enum class SkillCategory { simple, withScripts, withReferences, workflow };

    struct SupportingFile {
        QString filename; // relative to the skill folder; may name a sub-folder
        QString content;
        QString description;

        bool operator==(const SupportingFile&) const = default;
    };

    QString id;
    QString name;
    QString description;
    QString systemImage;
    SkillCategory category = SkillCategory::simple;
    // Markdown without frontmatter; holds the placeholder "{SKILL_NAME}" once.
    QString bodyContent;
    QList<SupportingFile> additionalFiles;
    bool isRecommended = false;

    bool operator==(const SkillTemplate&) const = default;

    // The six templates in their fixed order, built once.
    static const QList<SkillTemplate>& templates();
    // The first template, the one a new skill starts with.
    static const SkillTemplate& simple();

    static const QList<SkillCategory>& allCategories();
    // "Simple", "With Scripts", "With References", "Workflow".
    static QString categoryName(SkillCategory category);
};

inline size_t qHash(const SkillTemplate& skillTemplate, size_t seed = 0) {
    return qHash(skillTemplate.id, seed);
}
