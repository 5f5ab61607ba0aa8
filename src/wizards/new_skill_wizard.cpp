/*
 * Creates either a personal Claude skill (a folder holding SKILL.md and the template's supporting
 * files) or one project file (a Cursor rule, Windsurf rule or workflow, or Copilot instruction)
 * from a per-kind catalogue of templates. The setters keep the chosen kind, name, description and
 * a per-kind template choice, and each change that affects the output rebuilds the preview.
 * create() checks the choices, raises the replace alert when something already stands at the
 * target, and otherwise calls runCreator; replaceExisting() runs it again with replacing allowed.
 * runCreator asks the open confirmation first, then writes, and on success opens the new file and
 * emits dismissRequested, while a failure fills the error alert. Folders made along the way are
 * removed again, while empty, when a creation fails.
 */
#include "wizards/new_skill_wizard.h"

#include "library/skill_library.h"
#include "library/skill_library_support.h"
#include "library/skill_service.h"
#include "model/file_item.h"
#include "model/frontmatter_yaml.h"
#include "platform/case_table.h"
#include "platform/file_names.h"
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"
#include "platform/output.h"
#include "platform/text.h"
#include "snippets/copilot_path_template.h"
#include "snippets/cursor_rule_template.h"
#include "snippets/windsurf_rule_template.h"
#include "snippets/windsurf_workflow_template.h"
#include "wizards/skill_creation_error.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The file written in every new skill folder, and the one opened once creation succeeds.
const QString skillFileName = QStringLiteral("SKILL.md");
// Replaced in the template body by SkillService::displayName of the skill name; see skillFileText.
const QString skillTitlePlaceholder = QStringLiteral("{SKILL_NAME}");

// Converts each SkillTemplate into a catalogue row, carrying its supporting-file count and its
// body text, in the order SkillTemplate::templates() returns them.
QList<TemplateCatalogueRow> claudeSkillRows() {
    QList<TemplateCatalogueRow> rows;
    for (const SkillTemplate& row : SkillTemplate::templates())
        rows.append({row.id, row.name, row.description, row.systemImage, row.isRecommended, false,
                     int(row.additionalFiles.size()), row.bodyContent});
    return rows;
}

// Each kind's catalogue, the column of the kinds' table that lives above the
// catalogues.
struct CatalogueRow {
    // The skill kind this entry serves.
    SkillType key;
    // Builds the kind's rows afresh on each call; nothing is cached.
    QList<TemplateCatalogueRow> (*rows)();
};

// One entry per SkillType, each pointing at the function that builds that kind's catalogue.
constexpr CatalogueRow catalogues[] = {
    {SkillType::claudeSkill, &claudeSkillRows},
    {SkillType::cursorRule, &templateRowsOf<CursorRuleTemplate>},
    {SkillType::windsurfRule, &templateRowsOf<WindsurfRuleTemplate>},
    {SkillType::windsurfWorkflow, &templateRowsOf<WindsurfWorkflowTemplate>},
    {SkillType::copilotInstruction, &templateRowsOf<CopilotPathTemplate>},
};
// Checked at compile time with isCaseTable against skillTypeCount kinds.
static_assert(isCaseTable(catalogues, skillTypeCount));

// Rebuilds the list on every call, so selectTemplate, templateRows and templateContent each work
// on a fresh copy.
QList<TemplateCatalogueRow> catalogue(SkillType type) {
    return caseRow(catalogues, type).rows();
}

// A frontmatter value on one line: every line break (CR LF being one) becomes a space.
QString oneLine(const QString& text) {
    // For example "Reads\r\nPDFs\nfast" becomes "Reads PDFs fast".
    return textutil::splitLines(text).join(u' ');
}

// Why a rule, workflow or instruction name cannot become its file name. A name
// over the length limit is refused without a message of its own: the counter
// turns red.
QStringList projectNameErrors(const QString& name) {
    // Each failed flag adds one message, so a name that passes every check gives an empty list.
    // Length is left to isProjectNameValid.
    const skilllibrary::EntryNameCheck check = skilllibrary::checkEntryName(name);
    QStringList errors;
    if (check.hidden)
        errors.append(QStringLiteral("Name cannot start with a period"));
    if (check.separator)
        errors.append(QStringLiteral("Name cannot contain slashes"));
    if (check.lineBreakOrControl)
        errors.append(QStringLiteral("Name cannot contain line breaks or control characters"));
    if (check.invisible)
        errors.append(QStringLiteral(
            "Name cannot contain invisible characters (direction marks, zero-width spaces)"));
    return errors;
}

// An empty name is refused. Length counts graphemes, not UTF-16 units, so an emoji built from
// several code points counts once against maxNameLength.
bool isProjectNameValid(const QString& name) {
    return !name.isEmpty() && textutil::graphemeCount(name) <= SkillService::maxNameLength &&
           skilllibrary::checkEntryName(name).isValid();
}

// The skill name rules, and what installing and copying the skill will ask of
// its folder's name.
bool isSkillNameValid(const QString& name) {
    // Both rule sets must pass: SkillService's skill-name rules and the entry-name checks shared
    // with the project kinds.
    return SkillService::validateName(name).isValid && skilllibrary::checkEntryName(name).isValid();
}

// The name goes through shownName before it is quoted in the message.
QString refusedNameMessage(const QString& name) {
    return QStringLiteral("“%1” cannot be used as a file name.").arg(textutil::shownName(name));
}

// Folders made on the way to a new item, removed again (only while empty)
// when the creation fails, so a failed creation leaves nothing behind.
class CreatedFolders {
public:
    // Walks up from the cleaned path and collects each ancestor that is missing. For /a/b/c with
    // only /a present, missing becomes [/a/b, /a/b/c]. After makeFolders, each folder that now
    // exists is prepended, so m_created holds [/a/b/c, /a/b], deepest first. Folders made before a
    // partial failure are still recorded.
    bool make(const QString& path, QString* error) {
        QStringList missing;
        for (QString folder = QDir::cleanPath(path);
             !folder.isEmpty() && !fileops::existsNoFollow(folder);) {
            missing.prepend(folder);
            const QString parent = QFileInfo(folder).path();
            // At the file-system root a folder is its own parent, so the walk ends there.
            if (parent == folder)
                break;
            folder = parent;
        }
        // Everything already exists, so makeFolders is not called and nothing is recorded.
        if (missing.isEmpty())
            return true;
        const bool made = fileops::makeFolders(path, error);
        for (const QString& folder : missing) {
            if (fileops::existsNoFollow(folder))
                m_created.prepend(folder);
        }
        return made;
    }
    // Deepest first; a folder that holds something stays.
    void removeEmpty() {
        // rmdir refuses a folder that is not empty. Removing the deepest first lets a parent
        // become empty before its turn comes.
        for (const QString& folder : std::as_const(m_created))
            QDir().rmdir(folder);
        m_created.clear();
    }

private:
    QStringList m_created;
};

// The same rule switched off: its file under the ".disabled" name, which the
// library lists as the rule itself. A folder of that name is no rule.
std::optional<QString> disabledTwin(const QString& path) {
    // The twin is the path with disabledSuffix appended, for example the rule file's name plus
    // that suffix.
    const QString twin = path + skilllibrary::disabledSuffix;
    if (fileops::existsNoFollow(twin) && !fileops::isFolder(twin))
        return twin;
    return std::nullopt;
}

// Writes `text` to `path` when neither the file nor its disabled twin stands
// there, or, told to replace, in the place of both: a file or a link (never
// its target), never a folder.
bool writeNewFile(const QString& path, const QString& text, bool replace, QString* error) {
    const std::optional<QString> twin = disabledTwin(path);
    // value_or gives an empty path when there is no twin, and the isEmpty test skips it. Both the
    // file and its twin go through the same checks.
    for (const QString& existing : {path, twin.value_or(QString())}) {
        if (existing.isEmpty() || !fileops::existsNoFollow(existing))
            continue;
        const QString name = textutil::shownName(QFileInfo(existing).fileName());
        // Without replace, any entry at either name stops the write before anything is touched.
        if (!replace) {
            *error = QStringLiteral("“%1” already exists.").arg(name);
            return false;
        }
        // A symlink that points to a folder passes this test, so the link itself is replaced and
        // its target is left alone.
        if (fileops::isFolder(existing) && !fileops::isSymLink(existing)) {
            *error = QStringLiteral("“%1” is a folder; it was not replaced.").arg(name);
            return false;
        }
    }
    // With no twin to remove, a single atomic replacement of the path is enough.
    if (!twin)
        return fileops::replaceTextAtomically(path, text, error);
    // The new file and the twin's removal succeed or fail together.
    const fileops::WorkInProgress work;
    // When the guard refuses, its message is returned and nothing has been written.
    if (work.refused()) {
        *error = *work.refused();
        return false;
    }
    // The text is written to a temporary sibling first, then replaceEntry moves it over the path
    // and takes the twin along. On any failure the temporary is removed and that removal's own
    // error is ignored.
    const QString building = fileops::temporarySibling(path);
    if (!fileops::writeTextAtomically(building, text, error) ||
        !fileops::replaceEntry(building, path, error, {*twin})) {
        fileops::removePath(building, nullptr);
        return false;
    }
    return true;
}

} // namespace

NewSkillWizard::NewSkillWizard(EditorState* state, ViewFlags* flags, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_flags(flags) {
    // The Claude skill kind starts with the simple template already chosen, so
    // selectDefaultTemplate leaves it as it is.
    m_selectedTemplates.insert(SkillType::claudeSkill, SkillTemplate::simple().id);
}

// --- choices ---------------------------------------------------------------------

void NewSkillWizard::setSelectedType(SkillType type) {
    // Choices are kept per kind in m_selectedTemplates. Switching back to a kind restores its
    // earlier template, and only a kind never chosen before gets a default.
    if (m_selectedType == type)
        return;
    m_selectedType = type;
    emit selectedTypeChanged();
    selectDefaultTemplate();
    updatePreview();
}

void NewSkillWizard::setSkillName(const QString& name) {
    // Only Claude skill names are sanitized, and only when they contain a space or an upper-case
    // letter. Names for the other kinds are kept exactly as typed.
    QString cleaned = name;
    if (m_selectedType == SkillType::claudeSkill &&
        (cleaned.contains(u' ') || cleaned != cleaned.toLower()))
        cleaned = SkillService::sanitizeName(cleaned);
    if (m_skillName == cleaned) {
        // The field may show the uncleaned text: tell it again.
        if (cleaned != name)
            emit skillNameChanged();
        return;
    }
    m_skillName = cleaned;
    emit skillNameChanged();
    updatePreview();
}

void NewSkillWizard::setSkillDescription(const QString& description) {
    if (m_skillDescription == description)
        return;
    m_skillDescription = description;
    emit skillDescriptionChanged();
    updatePreview();
}

// The install flag does not change the preview, so there is no updatePreview call here.
void NewSkillWizard::setInstallToProject(bool install) {
    if (m_installToProject == install)
        return;
    m_installToProject = install;
    emit installToProjectChanged();
}

// Gives nullopt for a kind that has never had a template chosen.
std::optional<QString> NewSkillWizard::selectedTemplateId(SkillType type) const {
    const auto it = m_selectedTemplates.constFind(type);
    if (it == m_selectedTemplates.constEnd())
        return std::nullopt;
    return *it;
}

// Looks the stored id up in the current template list, and gives nullopt if no template carries
// it.
std::optional<SkillTemplate> NewSkillWizard::selectedClaudeTemplate() const {
    const std::optional<QString> id = selectedTemplateId(SkillType::claudeSkill);
    if (!id)
        return std::nullopt;
    for (const SkillTemplate& row : SkillTemplate::templates()) {
        if (row.id == *id)
            return row;
    }
    return std::nullopt;
}

// Ids outside the current kind's catalogue are ignored, and so is picking the row already chosen.
// Only a real change emits a signal and rebuilds the preview.
void NewSkillWizard::selectTemplate(const QString& id) {
    const QList<TemplateCatalogueRow> rows = catalogue(m_selectedType);
    if (std::none_of(rows.begin(), rows.end(),
                     [&id](const TemplateCatalogueRow& row) { return row.id == id; }))
        return;
    if (selectedTemplateId(m_selectedType) == id)
        return;
    m_selectedTemplates.insert(m_selectedType, id);
    emit selectedTemplateChanged();
    updatePreview();
}

// Marks as selected only the row whose id equals the stored choice. With no choice, every row
// stays unselected.
QList<NewSkillWizard::TemplateRow> NewSkillWizard::templateRows() const {
    const std::optional<QString> chosen = selectedTemplateId(m_selectedType);
    QList<TemplateRow> rows = catalogue(m_selectedType);
    for (TemplateRow& row : rows)
        row.isSelected = chosen == row.id;
    return rows;
}

// Gives the chosen row's text for the given kind. Both the preview and the written project file
// use it.
std::optional<QString> NewSkillWizard::templateContent(SkillType type) const {
    const std::optional<QString> id = selectedTemplateId(type);
    if (!id)
        return std::nullopt;
    for (const TemplateCatalogueRow& row : catalogue(type)) {
        if (row.id == *id)
            return row.content;
    }
    return std::nullopt;
}

// --- derived values ----------------------------------------------------------------

NewSkillWizard::NameValidation NewSkillWizard::nameValidation() const {
    // Validity needs both the SkillService rules and the entry-name checks, but the listed
    // messages come from SkillService alone.
    if (m_selectedType == SkillType::claudeSkill) {
        const auto result = SkillService::validateName(m_skillName);
        return {isSkillNameValid(m_skillName), result.errors};
    }
    // An empty name for the other kinds is invalid and has no message of its own.
    if (m_skillName.isEmpty())
        return {false, {}};
    return {isProjectNameValid(m_skillName), projectNameErrors(m_skillName)};
}

// Only Claude skills have description rules. The other kinds accept any description, including an
// empty one.
SkillValidationResult::DescriptionValidation NewSkillWizard::descriptionValidation() const {
    if (m_selectedType == SkillType::claudeSkill)
        return SkillService::validateDescription(m_skillDescription);
    SkillValidationResult::DescriptionValidation valid;
    valid.description = m_skillDescription;
    valid.isValid = true;
    return valid;
}

bool NewSkillWizard::hasSelectedTemplate() const {
    if (m_selectedType == SkillType::claudeSkill)
        return selectedClaudeTemplate().has_value();
    return templateContent(m_selectedType).has_value();
}

// A Claude skill goes into the personal library, so only the other kinds need a project.
bool NewSkillWizard::hasTarget() const {
    return m_selectedType == SkillType::claudeSkill || currentProject().has_value();
}

bool NewSkillWizard::canCreate() const {
    return nameValidation().isValid && descriptionValidation().isValid && hasSelectedTemplate() &&
           hasTarget();
}

std::optional<Project> NewSkillWizard::currentProject() const {
    // The project comes from the folder kept on the view flags for the wizard.
    std::optional<Project> project = m_state->currentProject(m_flags->wizardTargetFolder());
    // The personal ~/.claude folder is no project for the other assistants:
    // nothing reads a rule written there.
    if (project && m_selectedType != SkillType::claudeSkill &&
        skilllibrary::isPersonalClaudeFolder(skilllibrary::projectRoot(*project)))
        return std::nullopt;
    return project;
}

// An empty name shows placeholderSkillName, so the displayed path always ends in a folder name.
QString NewSkillWizard::skillFolderPath() const {
    return skilllibrary::personalSkillsFolder() + u'/' +
           (m_skillName.isEmpty() ? placeholderSkillName : m_skillName);
}

// The other kinds fall back to placeholderName, which is a different placeholder from the skill
// one.
QString NewSkillWizard::targetFileName() const {
    return skillTypeFileName(m_selectedType, m_skillName.isEmpty() ? placeholderName : m_skillName);
}

// Only Claude skill templates carry supporting files, so every other kind reports zero.
int NewSkillWizard::selectedAdditionalFilesCount() const {
    if (m_selectedType != SkillType::claudeSkill)
        return 0;
    const std::optional<SkillTemplate> chosen = selectedClaudeTemplate();
    return chosen ? int(chosen->additionalFiles.size()) : 0;
}

// Claude skills show the fixed library location with a trailing slash; the other kinds show the
// path relative to the project.
QString NewSkillWizard::locationPath() const {
    if (m_selectedType == SkillType::claudeSkill)
        return QStringLiteral("~/.claude/skills/") +
               (m_skillName.isEmpty() ? placeholderSkillName : m_skillName) + u'/';
    return skillTypeRelativePath(m_selectedType,
                                 m_skillName.isEmpty() ? placeholderName : m_skillName);
}

// --- alerts --------------------------------------------------------------------------

QString NewSkillWizard::folderExistsTitle() const {
    return texts(m_selectedType).existsTitle;
}

// The other kinds always use the file message. For a skill, existingSkill picks one of three
// texts: both library and project, project only, or library only.
QString NewSkillWizard::folderExistsMessage() const {
    const QString quoted = u'\'' + textutil::shownName(m_skillName) + u'\'';
    if (m_selectedType != SkillType::claudeSkill)
        return QStringLiteral("A file named %1 already exists. Do you want to replace it?")
            .arg(quoted);
    const ExistingSkill existing = existingSkill();
    if (existing.project) {
        const QString project = u'\'' + existing.project->displayName() + u'\'';
        if (existing.inLibrary)
            return QStringLiteral("A skill named %1 already exists in your library and in the "
                                  "project %2. Do you want to replace both?")
                .arg(quoted, project);
        return QStringLiteral(
                   "A skill named %1 already exists in the project %2. Do you want to replace it?")
            .arg(quoted, project);
    }
    return QStringLiteral(
               "A skill named %1 already exists in your library. Do you want to replace it?")
        .arg(quoted);
}

// The signal fires only when the flag actually changes.
void NewSkillWizard::setShowFolderExistsAlert(bool show) {
    if (m_showFolderExistsAlert == show)
        return;
    m_showFolderExistsAlert = show;
    emit showFolderExistsAlertChanged();
}

void NewSkillWizard::dismissFolderExistsAlert() {
    setShowFolderExistsAlert(false);
}

void NewSkillWizard::dismissErrorAlert() {
    if (!m_showErrorAlert)
        return;
    m_showErrorAlert = false;
    emit showErrorAlertChanged();
}

// The title and message are stored before the flag is raised, so a listener reacting to the signal
// reads both.
void NewSkillWizard::showError(const QString& title, const QString& message) {
    m_errorTitle = title;
    m_errorMessage = message;
    m_showErrorAlert = true;
    emit showErrorAlertChanged();
}

// --- the sheet's life ----------------------------------------------------------------

void NewSkillWizard::appear() {
    selectDefaultTemplate();
    updatePreview();
}

// Clears the folder on the flags so it does not outlive this presentation of the sheet.
void NewSkillWizard::disappear() {
    m_flags->setWizardTargetFolder(std::nullopt);
}

// An existing choice for the kind is kept. Otherwise the first recommended row is taken, or the
// first row if none is recommended. An empty catalogue leaves no choice, so hasSelectedTemplate,
// and with it canCreate, is false.
void NewSkillWizard::selectDefaultTemplate() {
    if (m_selectedTemplates.contains(m_selectedType))
        return;
    const QList<TemplateCatalogueRow> rows = catalogue(m_selectedType);
    if (rows.isEmpty())
        return;
    const auto recommended =
        std::find_if(rows.begin(), rows.end(),
                     [](const TemplateCatalogueRow& row) { return row.isRecommended; });
    m_selectedTemplates.insert(m_selectedType,
                               recommended != rows.end() ? recommended->id : rows.first().id);
    emit selectedTemplateChanged();
}

// For name "pdf-tools" and description "Reads\nPDFs", this gives "---\n", the name entry, a
// description entry holding "Reads PDFs", "---\n\n", and then the body with {SKILL_NAME} replaced.
QString NewSkillWizard::skillFileText(const QString& name, const QString& description,
                                      const SkillTemplate& skillTemplate) {
    QString body = skillTemplate.bodyContent;
    body.replace(skillTitlePlaceholder, SkillService::displayName(name));
    // Each value on one line, quoted where it must be, so the frontmatter reads
    // back what was typed and a description can never start a key of its own.
    return QStringLiteral("---\n") + frontmatterEntry(QStringLiteral("name"), oneLine(name)) +
           frontmatterEntry(QStringLiteral("description"), oneLine(description)) +
           QStringLiteral("---\n\n") + body;
}

// The skill preview fills placeholders for an empty name or description. The other kinds show the
// template text unchanged, without the name, and with no template chosen the preview is empty.
void NewSkillWizard::updatePreview() {
    if (m_selectedType == SkillType::claudeSkill) {
        const std::optional<SkillTemplate> chosen = selectedClaudeTemplate();
        setPreviewContent(
            chosen ? skillFileText(m_skillName.isEmpty() ? placeholderSkillName : m_skillName,
                                   m_skillDescription.isEmpty() ? placeholderDescription
                                                                : m_skillDescription,
                                   *chosen)
                   : QString());
        return;
    }
    setPreviewContent(templateContent(m_selectedType).value_or(QString()));
}

void NewSkillWizard::setPreviewContent(const QString& content) {
    if (m_previewContent == content)
        return;
    m_previewContent = content;
    emit previewContentChanged();
}

// --- creation --------------------------------------------------------------------------

std::optional<QString> NewSkillWizard::projectSkillFolder(const Project& project) const {
    // No folder is given when the project has no local root or when that root holds the personal
    // library. childPath can also refuse the name.
    const QString root = skilllibrary::projectRoot(project);
    if (root.isEmpty() || skilllibrary::holdsPersonalLibrary(root))
        return std::nullopt;
    return fileops::childPath(root + u'/' + skillTypeFolder(SkillType::claudeSkill), m_skillName);
}

NewSkillWizard::ExistingSkill NewSkillWizard::existingSkill() const {
    ExistingSkill existing;
    // Links are not followed when testing the library entry, so a dangling link still counts as
    // existing.
    if (const auto folder = fileops::childPath(skilllibrary::personalSkillsFolder(), m_skillName))
        existing.inLibrary = fileops::existsNoFollow(*folder);
    // The project copy counts only when installing to the project is switched on.
    if (m_installToProject) {
        if (const std::optional<Project> project = currentProject()) {
            const std::optional<QString> folder = projectSkillFolder(*project);
            if (folder && fileops::existsNoFollow(*folder))
                existing.project = project;
        }
    }
    return existing;
}

// Every path below assumes canCreate holds. For the other kinds, the file or its disabled twin
// raises the alert. If childPath refuses the target, runCreator goes ahead and createProjectItem
// reports the refused name.
void NewSkillWizard::create() {
    if (!canCreate())
        return;
    if (m_selectedType == SkillType::claudeSkill) {
        const ExistingSkill existing = existingSkill();
        if (existing.inLibrary || existing.project)
            setShowFolderExistsAlert(true);
        else
            runCreator(false);
        return;
    }
    const std::optional<Project> project = currentProject();
    if (!project)
        return;
    const QString root = skilllibrary::projectRoot(*project);
    const std::optional<QString> target =
        fileops::childPath(root + u'/' + skillTypeFolder(m_selectedType),
                           skillTypeFileName(m_selectedType, m_skillName));
    if (target && (fileops::existsNoFollow(*target) || disabledTwin(*target)))
        setShowFolderExistsAlert(true);
    else
        runCreator(false);
}

// The replace alert is hidden before creating, so an error alert raised by the creation can show.
void NewSkillWizard::replaceExisting() {
    setShowFolderExistsAlert(false);
    runCreator(true);
}

// Called with false from create and with true from replaceExisting.
void NewSkillWizard::runCreator(bool replace) {
    // The new file will replace the editor's buffer: ask before writing anything.
    if (m_confirmOpen && !m_confirmOpen())
        return;
    if (m_selectedType == SkillType::claudeSkill)
        createClaudeSkill(replace);
    else
        createProjectItem(m_selectedType, replace);
}

// Returns nullopt on success, or the message to show. The folder is built under a temporary name
// beside the final one and then moved or swapped into place.
std::optional<QString> NewSkillWizard::writeSkillFiles(const QString& name,
                                                       const QString& description,
                                                       const SkillTemplate& skillTemplate,
                                                       bool replace) {
    const QString parent = skilllibrary::personalSkillsFolder();
    const std::optional<QString> folder = fileops::childPath(parent, name);
    // The name must pass the skill rules, and the resulting folder must sit directly inside the
    // library folder, so a name cannot reach another place.
    if (!isSkillNameValid(name) || !folder || !skilllibrary::isDirectlyInside(*folder, parent))
        return refusedNameMessage(name);

    CreatedFolders created;
    QString error;
    // Only the library folder itself may need making here. The folders made are recorded so that
    // fail can remove them again while they are empty.
    if (!created.make(parent, &error))
        return SkillCreationError::directoryCreationFailed(error).errorDescription();

    // From the first file of the new folder to the swap.
    const fileops::WorkInProgress work;
    if (work.refused())
        return SkillCreationError::directoryCreationFailed(*work.refused()).errorDescription();
    // The temporary folder is a sibling of the final one, so the last step moves an entry within
    // the same parent.
    const QString building = fileops::temporarySibling(*folder);
    // Every failure after this point removes the partly built folder and any empty folders made,
    // then returns the message.
    const auto fail = [&](const QString& message) -> std::optional<QString> {
        fileops::removePath(building, nullptr);
        created.removeEmpty();
        return message;
    };
    if (!fileops::makeFolders(building, &error))
        return fail(SkillCreationError::directoryCreationFailed(error).errorDescription());
    if (!fileops::writeTextAtomically(building + u'/' + skillFileName,
                                      skillFileText(name, description, skillTemplate), &error))
        return fail(SkillCreationError::fileWriteFailed(error).errorDescription());

    for (const SkillTemplate::SupportingFile& file : skillTemplate.additionalFiles) {
        // "scripts/run.sh" splits into ["scripts", "run.sh"], and "a//b" into ["a", "b"]. Every
        // part must pass isSafeComponent or the whole creation is refused.
        const QStringList parts = file.filename.split(u'/', Qt::SkipEmptyParts);
        if (parts.isEmpty() || !std::all_of(parts.begin(), parts.end(), [](const QString& part) {
                return fileops::isSafeComponent(part);
            }))
            return fail(refusedNameMessage(file.filename));
        const QString path = building + u'/' + parts.join(u'/');
        // Subfolders of a nested supporting file are made inside the temporary folder.
        if (parts.size() > 1 && !fileops::makeFolders(QFileInfo(path).path(), &error))
            return fail(error);
        if (!fileops::writeTextAtomically(path, file.content, &error))
            return fail(
                SkillCreationError::fileWriteFailed(file.filename + QStringLiteral(": ") + error)
                    .errorDescription());
        // Shell scripts get owner read, write and execute, plus read and execute for group and
        // others. The result of setPermissions is not checked.
        if (file.filename.endsWith(QStringLiteral(".sh")))
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther);
    }

    // The target is tested again after staging, because it may have appeared since the check in
    // create. Without replace that gives alreadyExists.
    if (fileops::existsNoFollow(*folder)) {
        if (!replace)
            return fail(
                SkillCreationError{SkillCreationError::Kind::alreadyExists, {}}.errorDescription());
        // The old copy (a folder, or a link: never what it points to) is whole
        // again after a failed swap.
        if (!fileops::replaceEntry(building, *folder, &error))
            return fail(error);
        return std::nullopt;
    }
    // Nothing stands at the target, so the staged folder is simply moved into place.
    if (!fileops::movePath(building, *folder, &error))
        return fail(error);
    return std::nullopt;
}

// Writes the skill, reloads the personal library, optionally installs the skill into the project,
// and then opens SKILL.md.
void NewSkillWizard::createClaudeSkill(bool replace) {
    const std::optional<SkillTemplate> chosen = selectedClaudeTemplate();
    if (!chosen)
        return;
    const QString failureTitle = texts(SkillType::claudeSkill).failureTitle;
    if (const std::optional<QString> error =
            writeSkillFiles(m_skillName, m_skillDescription, *chosen, replace)) {
        showError(failureTitle, *error);
        return;
    }
    SkillLibrary* library = m_state->skillLibrary();
    library->loadPersonalSkills();

    const std::optional<Project> project = currentProject();
    if (m_installToProject && project) {
        const QString installFailed =
            QStringLiteral("Skill was created in your library, but failed to install to project: ");
        // By its folder: another skill may carry the same name in its frontmatter.
        const QString folderPath = QStringLiteral("/.claude/skills/") + m_skillName;
        // The match is by exact folderPath string.
        const QList<SkillLibrary::LibrarySkill>& skills = library->personalSkills();
        const auto skill = std::find_if(skills.begin(), skills.end(),
                                        [&folderPath](const SkillLibrary::LibrarySkill& candidate) {
                                            return candidate.folderPath == folderPath;
                                        });
        if (skill == skills.end()) {
            showError(QStringLiteral("Skill Created"),
                      installFailed +
                          QStringLiteral("the new skill was not found in the library."));
            return;
        }
        // An error that did not leave files behind counts as a failed install. Its title still
        // says "Skill Created", because the library copy stands, and the sheet stays open without
        // opening the file.
        const SkillLibraryResult error = library->installSkill(*skill, *project);
        if (error && !error->leftFilesBehind()) {
            showError(QStringLiteral("Skill Created"),
                      installFailed + error->localizedDescription());
            return;
        }
        // Installed: what of the copy it replaced could not be removed is noted.
        if (error)
            output::printLine(error->localizedDescription());
        // The project's file tree and rules are reloaded so the installed copy shows up.
        m_state->loadFileTree(*project);
        library->scanProjectRules(*project);
    }

    // The library's SKILL.md is opened even when the skill was also installed into a project.
    m_state->openFile(FileItem::make(skilllibrary::personalSkillsFolder() + u'/' + m_skillName +
                                     u'/' + skillFileName));
    emit dismissRequested();
}

// This and the next three wrappers only pass their fixed kind to createProjectItem.
void NewSkillWizard::createCursorRule(bool replace) {
    createProjectItem(SkillType::cursorRule, replace);
}

void NewSkillWizard::createWindsurfRule(bool replace) {
    createProjectItem(SkillType::windsurfRule, replace);
}

void NewSkillWizard::createWindsurfWorkflow(bool replace) {
    createProjectItem(SkillType::windsurfWorkflow, replace);
}

void NewSkillWizard::createCopilotInstruction(bool replace) {
    createProjectItem(SkillType::copilotInstruction, replace);
}

// Each failure below shows the kind's failure title and leaves the sheet open. A missing project
// or template returns without any message.
void NewSkillWizard::createProjectItem(SkillType type, bool replace) {
    const std::optional<Project> project = currentProject();
    if (!project)
        return;
    const std::optional<QString> content = templateContent(type);
    if (!content)
        return;
    const QString failureTitle = texts(type).failureTitle;
    const QString root = skilllibrary::projectRoot(*project);
    if (root.isEmpty()) {
        showError(failureTitle, QStringLiteral("The project has no local folder."));
        return;
    }
    // The kind's folder under the project root, which is created if it is missing.
    const QString folder = root + u'/' + skillTypeFolder(type);
    const std::optional<QString> target =
        fileops::childPath(folder, skillTypeFileName(type, m_skillName));
    // A name that fails the project rules, or whose file would not sit directly in the kind's
    // folder (one containing a slash, for example), is refused.
    if (!isProjectNameValid(m_skillName) || !target ||
        !skilllibrary::isDirectlyInside(*target, folder)) {
        showError(failureTitle, refusedNameMessage(m_skillName));
        return;
    }

    CreatedFolders created;
    QString error;
    // If either the folders or the file fail, the folders made for this attempt are removed while
    // empty, and the alert shows the error that was filled in.
    if (!created.make(folder, &error) || !writeNewFile(*target, *content, replace, &error)) {
        created.removeEmpty();
        showError(failureTitle, error);
        return;
    }

    // The tree and rules are reloaded before the new file is opened, then the sheet is dismissed.
    m_state->loadFileTree(*project);
    m_state->skillLibrary()->scanProjectRules(*project);
    m_state->openFile(FileItem::make(*target));
    emit dismissRequested();
}
