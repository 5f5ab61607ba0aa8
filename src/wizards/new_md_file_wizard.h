#pragma once

#include "model/cli_tool.h"
#include "wizards/template_catalogue_row.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class EditorState;
class ViewFlags;

// The choices and the creation of the new instruction file sheet: one
// assistant's main file, assembled from ticked catalogue sections or one rule
// template. Lives as long as one presentation of the sheet.
class NewMDFileWizard : public QObject {
    Q_OBJECT
public:
    // One row of the left column.
    using Row = TemplateCatalogueRow;

    NewMDFileWizard(EditorState* state, ViewFlags* flags, QObject* parent = nullptr);

    EditorState* state() const { return m_state; }

    // Whether the assistant's file is assembled from ticked sections (else
    // from one chosen template).
    static bool usesSections(CLITool tool);

    CLITool selectedCLI() const { return m_selectedCLI; }
    // Another assistant starts again from its recommended rows.
    void selectCLI(CLITool tool);
    const QSet<QString>& selectedSections() const { return m_selectedSections; }
    const std::optional<QString>& selectedTemplate() const { return m_selectedTemplate; }
    const std::optional<QUrl>& targetFolder() const { return m_targetFolder; }
    void setTargetFolder(const std::optional<QUrl>& folder);
    const QString& previewContent() const { return m_previewContent; }

    QString fileName() const;
    // The folder the file goes into (".github" added for Copilot): the one
    // createFile resolves for the same choices.
    QUrl effectiveTargetFolder() const;
    std::optional<QString> targetDisplayName() const;
    // The selected assistant's catalogue in table order, marking the chosen rows.
    QList<Row> rows() const;
    bool isSectionSelected(const QString& id) const;
    bool isCreateDisabled() const;

    void applyDefaults();
    void updatePreview();
    void toggleSection(const QString& id);
    void selectTemplate(const QString& id);
    void selectRecommended();
    void selectAll();
    void clearSelection();

    bool showFileExistsAlert() const { return m_showFileExistsAlert; }
    QString fileExistsMessage() const;
    void dismissFileExistsAlert();
    bool showErrorAlert() const { return m_showErrorAlert; }
    // "Failed to Create " and the file name.
    QString errorTitle() const;
    const QString& errorMessage() const { return m_errorMessage; }
    void dismissErrorAlert();

    // Takes over the sidebar's folder, then the assistant's defaults.
    void appear();
    // Clears the window's wizard target folder.
    void disappear();
    // Asked after any replace confirmation and before anything is written (the
    // new file will be opened); false stops with nothing written.
    void setOpenConfirmation(std::function<bool()> confirm) { m_confirmOpen = std::move(confirm); }

    void create();
    // Writes the file; only a success closes the sheet, a failure shows the error alert.
    void writeFileAndDismiss();

signals:
    void selectedCLIChanged();
    void selectionChanged();
    void targetFolderChanged();
    void previewContentChanged();
    void showFileExistsAlertChanged();
    void showErrorAlertChanged();
    void dismissRequested();

private:
    void setSelection(const QSet<QString>& sections, const std::optional<QString>& chosen);

    EditorState* m_state;
    ViewFlags* m_flags;
    CLITool m_selectedCLI = CLITool::claude;
    QSet<QString> m_selectedSections;
    std::optional<QString> m_selectedTemplate;
    std::optional<QUrl> m_targetFolder;
    QString m_previewContent;
    bool m_showFileExistsAlert = false;
    bool m_showErrorAlert = false;
    QString m_errorMessage;
    std::function<bool()> m_confirmOpen;
};
