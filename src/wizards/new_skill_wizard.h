#pragma once

#include "library/skill_template.h"
#include "library/skill_type.h"
#include "library/skill_validation_result.h"
#include "model/project.h"
#include "wizards/template_catalogue_row.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class EditorState;
class ViewFlags;

// The choices and the creation of the new skill sheet: a Claude skill folder
// in the personal library (optionally installed into the current project), or
// a Cursor rule, Windsurf rule, Windsurf workflow or Copilot path instruction
// in the current project. Lives as long as one presentation of the sheet.
class NewSkillWizard : public QObject {
    Q_OBJECT
public:
    // The texts that change with the kind being created.
    using TypeTexts = SkillTypeTexts;
    static TypeTexts texts(SkillType type) { return skillTypeTexts(type); }

    struct NameValidation {
        bool isValid = false;
        QStringList errors;
        bool operator==(const NameValidation&) const = default;
    };

    // One card of the template grid.
    using TemplateRow = TemplateCatalogueRow;

    static inline const QString placeholderSkillName = QStringLiteral("skill-name");
    static inline const QString placeholderName = QStringLiteral("name");
    static inline const QString placeholderDescription =
        QStringLiteral("Brief description of what this does and when to use it");

    NewSkillWizard(EditorState* state, ViewFlags* flags, QObject* parent = nullptr);

    EditorState* state() const { return m_state; }

    // --- the user's choices -----------------------------------------------------
    SkillType selectedType() const { return m_selectedType; }
    // A new kind gets its default template and a new preview.
    void setSelectedType(SkillType type);
    const QString& skillName() const { return m_skillName; }
    // A skill's name is cleaned as it is typed; the other kinds keep it as typed.
    void setSkillName(const QString& name);
    const QString& skillDescription() const { return m_skillDescription; }
    void setSkillDescription(const QString& description);
    bool installToProject() const { return m_installToProject; }
    void setInstallToProject(bool install);

    // The chosen template of each kind, by id; a choice stays while other kinds are shown.
    std::optional<QString> selectedTemplateId(SkillType type) const;
    std::optional<SkillTemplate> selectedClaudeTemplate() const;
    // Chooses the row `id` of the selected kind's catalogue.
    void selectTemplate(const QString& id);
    // The selected kind's catalogue in order, marking the chosen row.
    QList<TemplateRow> templateRows() const;

    const QString& previewContent() const { return m_previewContent; }

    // --- derived values ----------------------------------------------------------
    NameValidation nameValidation() const;
    SkillValidationResult::DescriptionValidation descriptionValidation() const;
    bool hasSelectedTemplate() const;
    bool hasTarget() const;
    // Everything the create button needs.
    bool canCreate() const;
    // The project the new item goes into: the window's current project, save
    // that the personal ~/.claude folder is none for the kinds other than skills.
    std::optional<Project> currentProject() const;
    // ~/.claude/skills/<name>, "skill-name" standing in for an empty name.
    QString skillFolderPath() const;
    QString targetFileName() const;
    int selectedAdditionalFilesCount() const;
    // Where the location section says the item goes: "~/.claude/skills/<name>/"
    // for a skill, the project-relative path for the other kinds.
    QString locationPath() const;

    // --- alerts ------------------------------------------------------------------
    bool showFolderExistsAlert() const { return m_showFolderExistsAlert; }
    QString folderExistsTitle() const;
    // Names every copy that Replace would replace.
    QString folderExistsMessage() const;
    void dismissFolderExistsAlert();
    bool showErrorAlert() const { return m_showErrorAlert; }
    const QString& errorTitle() const { return m_errorTitle; }
    const QString& errorMessage() const { return m_errorMessage; }
    void dismissErrorAlert();
    void showError(const QString& title, const QString& message);

    // --- the sheet's life --------------------------------------------------------
    void appear();
    // Clears the window's wizard target folder.
    void disappear();
    void selectDefaultTemplate();
    void updatePreview();
    // Asked after any replace confirmation and before anything is written (the
    // new file will be opened); false stops the creation with nothing written.
    void setOpenConfirmation(std::function<bool()> confirm) { m_confirmOpen = std::move(confirm); }

    void create();
    void replaceExisting();
    void createClaudeSkill(bool replace);
    void createCursorRule(bool replace);
    void createWindsurfRule(bool replace);
    void createWindsurfWorkflow(bool replace);
    void createCopilotInstruction(bool replace);

    // Builds the skill folder under a temporary name and puts it in place only
    // when complete; a failure leaves what was there before, or nothing.
    // Returns the failure's description.
    std::optional<QString> writeSkillFiles(const QString& name, const QString& description,
                                           const SkillTemplate& skillTemplate, bool replace);

    // The SKILL.md text: frontmatter with the name and the description on one
    // line each, then the template's body with its title.
    static QString skillFileText(const QString& name, const QString& description,
                                 const SkillTemplate& skillTemplate);

signals:
    void selectedTypeChanged();
    void skillNameChanged();
    void skillDescriptionChanged();
    void installToProjectChanged();
    void selectedTemplateChanged();
    void previewContentChanged();
    void showFolderExistsAlertChanged();
    void showErrorAlertChanged();
    // The creation is complete: the sheet should close.
    void dismissRequested();

private:
    // Which copies a Claude skill's creation would replace.
    struct ExistingSkill {
        bool inLibrary = false;
        std::optional<Project> project;
    };
    ExistingSkill existingSkill() const;
    std::optional<QString> projectSkillFolder(const Project& project) const;
    std::optional<QString> templateContent(SkillType type) const;
    void runCreator(bool replace);
    void createProjectItem(SkillType type, bool replace);
    void setPreviewContent(const QString& content);
    void setShowFolderExistsAlert(bool show);

    EditorState* m_state;
    ViewFlags* m_flags;
    SkillType m_selectedType = SkillType::claudeSkill;
    QString m_skillName;
    QString m_skillDescription;
    QHash<SkillType, QString> m_selectedTemplates;
    bool m_installToProject = true;
    QString m_previewContent;
    bool m_showFolderExistsAlert = false;
    bool m_showErrorAlert = false;
    QString m_errorMessage;
    QString m_errorTitle = QStringLiteral("Error");
    std::function<bool()> m_confirmOpen;
};
