/*
 * Builds the six built-in skill templates from metadata written here and Markdown text read from
 * the compiled-in resource tree under ":/skill_templates/". Every read goes through text(), which
 * registers the resource first. Supporting files are read from a folder named after the template's
 * id. Three templates are function-local statics built on first use and returned by reference; the
 * other three are rebuilt by value on each call. templates() copies all six into one list, built
 * once, and simple() returns the static simple template, which equals that list's first entry.
 */
#include "library/skill_template.h"

#include <QFile>

// The resource is compiled into this static library, where nothing would pull
// it into a program: it is registered by hand before the first read, outside
// any namespace.
static void initSkillTemplateResources() {
    // A function-local static runs its initializer once, and C++ makes that initialization
    // thread-safe, so Q_INIT_RESOURCE registers the resource on the first call only, however many
    // reads follow.
    static const bool done = [] {
        Q_INIT_RESOURCE(skill_templates);
        return true;
    }();
    // The flag only carries the one-time initializer; this silences the unused-variable warning.
    Q_UNUSED(done);
}

namespace {

// The text stored at `path` below the template folders (skill_templates.qrc).
QString text(const QString& path) {
    // Called on every read, so whichever template is built first, no read can happen before
    // registration.
    initSkillTemplateResources();
    QFile file(QStringLiteral(":/skill_templates/") + path);
    const bool opened = file.open(QIODevice::ReadOnly);
    // In debug builds a missing resource stops here and names its path; in release builds the
    // assertion is compiled out and the template gets an empty text.
    Q_ASSERT_X(opened, "SkillTemplate", qPrintable(path));
    // readAll returns raw bytes, which are decoded as UTF-8.
    return opened ? QString::fromUtf8(file.readAll()) : QString();
}

// The resource path is the template id, a slash and the filename. For example, "scripts/main.sh"
// of template "scripts" is read from ":/skill_templates/scripts/scripts/main.sh", and the filename
// is kept unchanged as the file's path inside the skill folder.
SkillTemplate::SupportingFile supportingFile(const QString& templateId, const QString& filename,
                                             const QString& description) {
    return {filename, text(templateId + u'/' + filename), description};
}

const SkillTemplate& simpleTemplate() {
    // Fields follow the struct's order: id, name, description, icon, category, body, supporting
    // files, recommended. This one has no supporting files and is recommended.
    static const SkillTemplate value{QStringLiteral("simple"),
                                     QStringLiteral("Simple Skill"),
                                     QStringLiteral("Basic skill with minimal instructions"),
                                     QStringLiteral("doc.text"),
                                     SkillTemplate::SkillCategory::simple,
                                     text(QStringLiteral("simple/SKILL.md")),
                                     {},
                                     true};
    return value;
}

// Returned by value, so each call reads its three resources again; templates() calls it once,
// while building its list.
SkillTemplate scriptsTemplate() {
    const QString id = QStringLiteral("scripts");
    return {id,
            QStringLiteral("Skill with Scripts"),
            QStringLiteral("Includes supporting shell/Python scripts"),
            QStringLiteral("terminal"),
            SkillTemplate::SkillCategory::withScripts,
            text(QStringLiteral("scripts/SKILL.md")),
            {supportingFile(id, QStringLiteral("scripts/main.sh"),
                            QStringLiteral("Main processing script")),
             supportingFile(id, QStringLiteral("scripts/validate.sh"),
                            QStringLiteral("Input validation script"))},
            false};
}

// Same shape as scriptsTemplate, with three Markdown supporting files at the top of the skill
// folder.
SkillTemplate referenceTemplate() {
    const QString id = QStringLiteral("reference");
    return {
        id,
        QStringLiteral("Skill with References"),
        QStringLiteral("Uses progressive disclosure with file references"),
        QStringLiteral("doc.on.doc"),
        SkillTemplate::SkillCategory::withReferences,
        text(QStringLiteral("reference/SKILL.md")),
        {supportingFile(id, QStringLiteral("ADVANCED.md"), QStringLiteral("Advanced usage guide")),
         supportingFile(id, QStringLiteral("REFERENCE.md"),
                        QStringLiteral("API reference documentation")),
         supportingFile(id, QStringLiteral("EXAMPLES.md"), QStringLiteral("Usage examples"))},
        false};
}

const SkillTemplate& workflowTemplate() {
    // Built once, has no supporting files and is recommended.
    static const SkillTemplate value{QStringLiteral("workflow"),
                                     QStringLiteral("Workflow Skill"),
                                     QStringLiteral("Multi-step workflow with progress tracking"),
                                     QStringLiteral("checklist"),
                                     SkillTemplate::SkillCategory::workflow,
                                     text(QStringLiteral("workflow/SKILL.md")),
                                     {},
                                     true};
    return value;
}

const SkillTemplate& codeReviewTemplate() {
    // Filed under the workflow category, since there is no category of its own. It is not
    // recommended.
    static const SkillTemplate value{QStringLiteral("code-review"),
                                     QStringLiteral("Code Review Skill"),
                                     QStringLiteral("Domain-specific skill for reviewing code"),
                                     QStringLiteral("doc.badge.gearshape"),
                                     SkillTemplate::SkillCategory::workflow,
                                     text(QStringLiteral("code-review/SKILL.md")),
                                     {},
                                     false};
    return value;
}

SkillTemplate dataProcessingTemplate() {
    const QString id = QStringLiteral("data-processing");
    // Filed under withScripts, with a single Python script as its supporting file.
    return {id,
            QStringLiteral("Data Processing Skill"),
            QStringLiteral("Skill for analyzing and transforming data"),
            QStringLiteral("chart.bar.doc.horizontal"),
            SkillTemplate::SkillCategory::withScripts,
            text(QStringLiteral("data-processing/SKILL.md")),
            {supportingFile(id, QStringLiteral("scripts/analyze.py"),
                            QStringLiteral("Data analysis script"))},
            false};
}

} // namespace

const QList<SkillTemplate>& SkillTemplate::templates() {
    // Holds copies of the six. On the first call it reads each by-value template's resources once;
    // later calls return the same list.
    static const QList<SkillTemplate> list{simpleTemplate(),     scriptsTemplate(),
                                           referenceTemplate(),  workflowTemplate(),
                                           codeReviewTemplate(), dataProcessingTemplate()};
    return list;
}

const SkillTemplate& SkillTemplate::simple() {
    // Returns the static simple template directly, so getting it does not build the whole list.
    return simpleTemplate();
}

const QList<SkillTemplate::SkillCategory>& SkillTemplate::allCategories() {
    // The four categories in enum order. The code-review and data-processing templates reuse
    // workflow and withScripts, so every template's category is in this list.
    static const QList<SkillCategory> categories{SkillCategory::simple, SkillCategory::withScripts,
                                                 SkillCategory::withReferences,
                                                 SkillCategory::workflow};
    return categories;
}

QString SkillTemplate::categoryName(SkillCategory category) {
    // Every enumerator returns inside the switch.
    switch (category) {
    case SkillCategory::simple:
        return QStringLiteral("Simple");
    case SkillCategory::withScripts:
        return QStringLiteral("With Scripts");
    case SkillCategory::withReferences:
        return QStringLiteral("With References");
    case SkillCategory::workflow:
        return QStringLiteral("Workflow");
    }
    // Reached only for a value outside the four enumerators, such as one cast from an int; the
    // result is an empty string.
    return {};
}
