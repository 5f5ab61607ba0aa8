/*
 * Describes each kind of library item with one constexpr row of typeRows, and answers every
 * per-kind question by looking up that row. row() finds a kind's row through caseRow, and a
 * compile-time check holds the table against skillTypeCount. Texts are stored as char16_t literals
 * and turned into QString by caseText on each call. The path helpers combine folder, name and
 * ending, and the row's folder flag chooses between SKILL.md inside a folder named after the rule
 * and a single file.
 */
#include "library/skill_type.h"

#include "library/skill_library_support.h"
#include "platform/case_table.h"

namespace {

// The seven sheet texts of one kind, in the same order as the fields of SkillTypeTexts, which
// skillTypeTexts fills one to one.
struct TextsRow {
    const char16_t* nameLabel;
    const char16_t* namePlaceholder;
    const char16_t* nameHint;
    const char16_t* createTitle;
    const char16_t* footerLocation;
    const char16_t* existsTitle;
    const char16_t* failureTitle;
};

// One kind's data: folder is relative to the project, and ending is appended to a rule's name for
// the non-folder kinds.
struct TypeRow {
    SkillType key;
    const char16_t* name;
    const char16_t* folder;
    const char16_t* ending;
    // A rule of this kind is a folder of its name holding SKILL.md, not a file.
    bool isFolder;
    const char16_t* pillLabel;
    const char16_t* iconName;
    NamedColor iconColor;
    TextsRow texts;
};

// Rows are in enum order. allSkillTypes returns the kinds in this order, and skillTypeFromName
// stops at the first row whose name matches.
constexpr TypeRow typeRows[] = {
    {SkillType::claudeSkill,
     u"Claude Skill",
     u".claude/skills",
     u"",
     true,
     u"Claude",
     u"star.fill",
     NamedColor::purple,
     {u"Skill Name", u"processing-pdfs",
      u"Use lowercase letters, numbers, and hyphens. Gerund naming recommended (e.g., "
      u"processing-pdfs)",
      u"Create Skill", u"~/.claude/skills/", u"Skill Already Exists", u"Failed to Create Skill"}},
    {SkillType::cursorRule,
     u"Cursor Rule",
     u".cursor/rules",
     u".mdc",
     false,
     u"Cursor",
     u"cursorarrow.rays",
     NamedColor::teal,
     {u"Rule Name", u"typescript-rules", u"Name for your .mdc rule file", u"Create Rule",
      u".cursor/rules/", u"Rule Already Exists", u"Failed to Create Rule"}},
    {SkillType::windsurfRule,
     u"Windsurf Rule",
     u".windsurf/rules",
     u".md",
     false,
     u"Windsurf",
     u"wind",
     NamedColor::cyan,
     {u"Rule Name", u"coding-standards", u"Name for your Windsurf file", u"Create Rule",
      u".windsurf/rules/", u"File Already Exists", u"Failed to Create Rule"}},
    {SkillType::windsurfWorkflow,
     u"Windsurf Workflow",
     u".windsurf/workflows",
     u".md",
     false,
     u"Workflow",
     u"arrow.triangle.branch",
     NamedColor::purple,
     {u"Workflow Name", u"deploy-workflow", u"Name for your Windsurf file", u"Create Workflow",
      u".windsurf/workflows/", u"File Already Exists", u"Failed to Create Workflow"}},
    {SkillType::copilotInstruction,
     u"Copilot Path Instruction",
     u".github/instructions",
     u".instructions.md",
     false,
     u"Copilot",
     u"airplane",
     NamedColor::orange,
     {u"Instruction Name", u"api-endpoints", u"Name should reflect the paths it applies to",
      u"Create Instruction", u".github/instructions/", u"Instruction Already Exists",
      u"Failed to Create Instruction"}},
};
// Compile-time check of the table against skillTypeCount, the number of SkillType cases.
static_assert(isCaseTable(typeRows, skillTypeCount));

const TypeRow& row(SkillType type) {
    return caseRow(typeRows, type);
}

} // namespace

const QList<SkillType>& allSkillTypes() {
    // Built once from the table's keys, so the list follows row order.
    static const QList<SkillType> types = [] {
        QList<SkillType> list;
        for (const TypeRow& type : typeRows)
            list.append(type.key);
        return list;
    }();
    return types;
}

QString skillTypeName(SkillType type) {
    return caseText(row(type).name);
}

// The reverse of skillTypeName, as an exact, case-sensitive match: "cursor rule" gives nullopt.
std::optional<SkillType> skillTypeFromName(const QString& name) {
    for (const TypeRow& type : typeRows) {
        if (name == QStringView(type.name))
            return type.key;
    }
    return std::nullopt;
}

QString skillTypeFolder(SkillType type) {
    return caseText(row(type).folder);
}

QString skillTypeEnding(SkillType type) {
    return caseText(row(type).ending);
}

QString skillTypeFileName(SkillType type, const QString& name) {
    // A folder kind's file is SKILL.md whatever the name. The other kinds append their ending, so
    // cursorRule with "typescript-rules" gives "typescript-rules.mdc".
    return row(type).isFolder ? skilllibrary::skillFileName : name + skillTypeEnding(type);
}

QString skillTypeRelativePath(SkillType type, const QString& name) {
    // For example, claudeSkill with "processing-pdfs" gives
    // ".claude/skills/processing-pdfs/SKILL.md", and copilotInstruction with "api-endpoints" gives
    // ".github/instructions/api-endpoints.instructions.md".
    if (row(type).isFolder)
        return skillTypeFolder(type) + u'/' + name + u'/' + skilllibrary::skillFileName;
    return skillTypeFolder(type) + u'/' + skillTypeFileName(type, name);
}

QString skillTypePillLabel(SkillType type) {
    return caseText(row(type).pillLabel);
}

QString skillTypeIconName(SkillType type) {
    return caseText(row(type).iconName);
}

NamedColor skillTypeIconColor(SkillType type) {
    return row(type).iconColor;
}

SkillTypeTexts skillTypeTexts(SkillType type) {
    const TextsRow& texts = row(type).texts;
    // Each literal becomes a new QString on every call.
    return {caseText(texts.nameLabel),      caseText(texts.namePlaceholder),
            caseText(texts.nameHint),       caseText(texts.createTitle),
            caseText(texts.footerLocation), caseText(texts.existsTitle),
            caseText(texts.failureTitle)};
}
