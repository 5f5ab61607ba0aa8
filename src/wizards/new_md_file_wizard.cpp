/*
 * Drives a wizard that writes one assistant's instruction file from the chosen tool, target folder
 * and template selection. Tools that use sections take a set of section ids, and the others take
 * one template id; both are kept, and usesSections decides which one counts. Every selection
 * change goes through setSelection, which rebuilds the preview text. Choosing a new tool, or
 * appear, resets the selection to that tool's recommended defaults. create stops at an existing
 * file and raises the replace alert, while writeFileAndDismiss writes the preview without that
 * check.
 */
#include "wizards/new_md_file_wizard.h"

#include "model/claude_form_model.h"
#include "platform/case_table.h"
#include "platform/file_names.h"
#include "platform/text.h"
#include "snippets/aider_conventions_template.h"
#include "snippets/claude_template_section.h"
#include "snippets/codex_template_section.h"
#include "snippets/copilot_template_section.h"
#include "snippets/cursor_rule_template.h"
#include "snippets/gemini_template_section.h"
#include "snippets/memory_file_content.h"
#include "snippets/windsurf_rule_template.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Each assistant's catalogue, the column of the assistants' table that lives
// above the catalogues.
struct CatalogueRow {
    CLITool key;
    QList<TemplateCatalogueRow> (*rows)();
};

constexpr CatalogueRow catalogues[] = {
    {CLITool::claude, &templateRowsOf<ClaudeTemplateSection>},
    {CLITool::codex, &templateRowsOf<CodexTemplateSection>},
    {CLITool::gemini, &templateRowsOf<GeminiTemplateSection>},
    {CLITool::cursor, &templateRowsOf<CursorRuleTemplate>},
    {CLITool::copilot, &templateRowsOf<CopilotTemplateSection>},
    {CLITool::windsurf, &templateRowsOf<WindsurfRuleTemplate>},
    {CLITool::aider, &templateRowsOf<AiderConventionsTemplate>},
};
// The table is checked at compile time against cliToolCount.
static_assert(isCaseTable(catalogues, cliToolCount));

QList<TemplateCatalogueRow> catalogue(CLITool tool) {
    // Each call builds the catalogue afresh through the row's function.
    return caseRow(catalogues, tool).rows();
}

} // namespace

NewMDFileWizard::NewMDFileWizard(EditorState* state, ViewFlags* flags, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_flags(flags) {}

bool NewMDFileWizard::usesSections(CLITool tool) {
    return cliToolUsesSections(tool);
}

void NewMDFileWizard::selectCLI(CLITool tool) {
    if (m_selectedCLI == tool)
        return;
    m_selectedCLI = tool;
    // The tool change is signalled before the selectionChanged and previewContentChanged that
    // applyDefaults may emit. The old selection's ids belong to another catalogue, so they are
    // replaced.
    emit selectedCLIChanged();
    applyDefaults();
}

void NewMDFileWizard::setTargetFolder(const std::optional<QUrl>& folder) {
    if (m_targetFolder == folder)
        return;
    m_targetFolder = folder;
    emit targetFolderChanged();
}

QString NewMDFileWizard::fileName() const {
    return cliToolFileName(m_selectedCLI);
}

QUrl NewMDFileWizard::effectiveTargetFolder() const {
    const QString folder = m_state->instructionFileFolder(m_selectedCLI, m_targetFolder);
    // An empty folder gives an empty URL, and create then skips its existence check.
    return folder.isEmpty() ? QUrl() : QUrl::fromLocalFile(folder);
}

std::optional<QString> NewMDFileWizard::targetDisplayName() const {
    if (m_targetFolder) {
        // cleanPath drops a trailing slash, so "/work/proj/" shows as "proj". The root has no file
        // name, so the path itself is shown.
        const QString path = QDir::cleanPath(m_targetFolder->toLocalFile());
        const QString name = QFileInfo(path).fileName();
        return textutil::shownName(name.isEmpty() ? path : name);
    }
    // With no explicit folder, this falls back to the project current for the flags' wizard
    // folder, or to nothing.
    if (const std::optional<Project> project =
            m_state->currentProject(m_flags->wizardTargetFolder()))
        return project->displayName();
    return std::nullopt;
}

QList<NewMDFileWizard::Row> NewMDFileWizard::rows() const {
    const bool sections = usesSections(m_selectedCLI);
    QList<Row> rows = catalogue(m_selectedCLI);
    // With sections, a row is selected by membership in the set. Otherwise it is selected by
    // equality with the one template id.
    for (Row& row : rows)
        row.isSelected =
            sections ? m_selectedSections.contains(row.id) : m_selectedTemplate == row.id;
    return rows;
}

bool NewMDFileWizard::isSectionSelected(const QString& id) const {
    return m_selectedSections.contains(id);
}

bool NewMDFileWizard::isCreateDisabled() const {
    // Create needs at least one section, or a chosen template, depending on the tool's mode.
    return usesSections(m_selectedCLI) ? m_selectedSections.isEmpty() : !m_selectedTemplate;
}

void NewMDFileWizard::setSelection(const QSet<QString>& sections,
                                   const std::optional<QString>& chosen) {
    // Equal ids still refresh the preview. After a tool change they can match, for example both
    // empty, while they index another catalogue.
    if (m_selectedSections == sections && m_selectedTemplate == chosen) {
        updatePreview();
        return;
    }
    m_selectedSections = sections;
    m_selectedTemplate = chosen;
    emit selectionChanged();
    updatePreview();
}

void NewMDFileWizard::applyDefaults() {
    const QList<TemplateCatalogueRow> table = catalogue(m_selectedCLI);
    // A section tool gets every recommended row. A template tool gets the first recommended row,
    // or the tool's fallback id when none is recommended. The mode's other half is cleared.
    if (usesSections(m_selectedCLI)) {
        QSet<QString> recommended;
        for (const TemplateCatalogueRow& row : table) {
            if (row.isRecommended)
                recommended.insert(row.id);
        }
        setSelection(recommended, std::nullopt);
        return;
    }
    const auto first =
        std::find_if(table.begin(), table.end(),
                     [](const TemplateCatalogueRow& row) { return row.isRecommended; });
    setSelection({}, first != table.end() ? first->id : cliToolFallbackTemplate(m_selectedCLI));
}

void NewMDFileWizard::updatePreview() {
    const QList<TemplateCatalogueRow> table = catalogue(m_selectedCLI);
    QString preview;
    // A template id missing from the catalogue leaves the preview empty.
    if (!usesSections(m_selectedCLI)) {
        const auto chosen =
            std::find_if(table.begin(), table.end(), [this](const TemplateCatalogueRow& row) {
                return m_selectedTemplate == row.id;
            });
        if (chosen != table.end())
            preview = chosen->content;
    } else if (m_selectedCLI == CLITool::claude) {
        QList<ClaudeTemplateSection> sections;
        for (const ClaudeTemplateSection& row : ClaudeTemplateSection::all()) {
            if (m_selectedSections.contains(row.id))
                sections.append(row);
        }
        preview = buildMemoryFileContent(sections);
    } else {
        // Contents follow catalogue order, not selection order, and are joined by a blank line:
        // sections "A" and "B" give "A\n\nB".
        QStringList parts;
        for (const TemplateCatalogueRow& row : table) {
            if (m_selectedSections.contains(row.id))
                parts.append(row.content);
        }
        preview = parts.join(QStringLiteral("\n\n"));
    }
    // previewContentChanged is emitted only for a text that differs.
    if (m_previewContent == preview)
        return;
    m_previewContent = preview;
    emit previewContentChanged();
}

void NewMDFileWizard::toggleSection(const QString& id) {
    QSet<QString> sections = m_selectedSections;
    // remove reports whether the id was present, so one lookup decides the toggle: a present id is
    // removed and an absent one is added.
    if (!sections.remove(id))
        sections.insert(id);
    setSelection(sections, m_selectedTemplate);
}

void NewMDFileWizard::selectTemplate(const QString& id) {
    // The sections are kept as they are; only the template id changes.
    setSelection(m_selectedSections, id);
}

void NewMDFileWizard::selectRecommended() {
    QSet<QString> recommended;
    for (const TemplateCatalogueRow& row : catalogue(m_selectedCLI)) {
        if (row.isRecommended)
            recommended.insert(row.id);
    }
    // Only the sections change; the template id stays.
    setSelection(recommended, m_selectedTemplate);
}

void NewMDFileWizard::selectAll() {
    QSet<QString> all;
    for (const TemplateCatalogueRow& row : catalogue(m_selectedCLI))
        all.insert(row.id);
    setSelection(all, m_selectedTemplate);
}

void NewMDFileWizard::clearSelection() {
    setSelection({}, m_selectedTemplate);
}

QString NewMDFileWizard::fileExistsMessage() const {
    return QStringLiteral("A %1 file already exists in this folder. Do you want to replace it?")
        .arg(fileName());
}

void NewMDFileWizard::dismissFileExistsAlert() {
    // Hiding an alert that is already hidden emits nothing.
    if (!m_showFileExistsAlert)
        return;
    m_showFileExistsAlert = false;
    emit showFileExistsAlertChanged();
}

QString NewMDFileWizard::errorTitle() const {
    return QStringLiteral("Failed to Create ") + fileName();
}

void NewMDFileWizard::dismissErrorAlert() {
    if (!m_showErrorAlert)
        return;
    m_showErrorAlert = false;
    emit showErrorAlertChanged();
}

void NewMDFileWizard::appear() {
    // Only a folder set in the flags replaces the current target. The defaults are applied here
    // because selectCLI skips them when the tool is unchanged.
    if (const std::optional<QUrl>& folder = m_flags->wizardTargetFolder())
        setTargetFolder(folder);
    applyDefaults();
}

void NewMDFileWizard::disappear() {
    // Clears the shared folder, so the next appear keeps the target this wizard already holds.
    m_flags->setWizardTargetFolder(std::nullopt);
}

void NewMDFileWizard::create() {
    if (isCreateDisabled())
        return;
    const QUrl folder = effectiveTargetFolder();
    // With no resolved folder the path is empty, so the existence check is skipped and the write
    // goes ahead.
    const QString path =
        folder.isEmpty() ? QString() : QDir(folder.toLocalFile()).filePath(fileName());
    // An existing file raises the replace alert and writes nothing; writing then waits for
    // writeFileAndDismiss.
    if (!path.isEmpty() && fileops::existsNoFollow(path)) {
        if (!m_showFileExistsAlert) {
            m_showFileExistsAlert = true;
            emit showFileExistsAlertChanged();
        }
        return;
    }
    writeFileAndDismiss();
}

void NewMDFileWizard::writeFileAndDismiss() {
    // The replace alert is hidden first, even when the confirmation below then declines.
    dismissFileExistsAlert();
    // The new file will replace the editor's buffer: ask before writing anything.
    if (m_confirmOpen && !m_confirmOpen())
        return;
    // An unset m_confirmOpen never stops the write.
    QString error;
    // The file receives the preview text exactly. Only the explicit target folder is passed, so
    // resolving it is left to the state. A failure keeps the wizard open with its message and the
    // error alert.
    if (!m_state->createFile(m_selectedCLI, m_previewContent, m_targetFolder, &error)) {
        m_errorMessage = error;
        m_showErrorAlert = true;
        emit showErrorAlertChanged();
        return;
    }
    // Dismissal is requested only after a successful write.
    emit dismissRequested();
}
