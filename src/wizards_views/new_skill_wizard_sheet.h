#pragma once

#include <QDialog>
#include <QList>

class ArrowKeyGroup;
class ElidedLabel;
class EditorState;
class ViewFlags;
class GenericDirectoryPreview;
class GlassCard;
class NewSkillWizard;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class SkillTypePill;
class TemplateCard;

// The sheet that creates a Claude skill, a Cursor rule, a Windsurf rule or
// workflow, or a Copilot path instruction: type pills, the name and
// description fields, the template grid and the location on the left, the
// directory tree and the text on the right, the create button below. Tab
// reaches the pills and the template cards in turn; the arrow keys move
// within the pills and within the cards, and Space or Return chooses.
class NewSkillWizardSheet : public QDialog {
    Q_OBJECT
public:
    NewSkillWizardSheet(EditorState* state, ViewFlags* flags, QWidget* parent = nullptr);

    NewSkillWizard* wizard() const { return m_wizard; }
    QLineEdit* nameField() const { return m_nameField; }
    QPlainTextEdit* descriptionField() const { return m_descriptionField; }
    QPushButton* createButton() const { return m_createButton; }
    QCheckBox* installSwitch() const { return m_installSwitch; }
    const QList<SkillTypePill*>& typePills() const { return m_pills; }
    const QList<TemplateCard*>& templateCards() const { return m_cards; }
    QPlainTextEdit* previewText() const { return m_preview; }
    GenericDirectoryPreview* directoryPreview() const { return m_tree; }
    // The file name over the preview text.
    ElidedLabel* previewFileName() const { return m_fileName; }
    // The orange mark of "Select a project in the sidebar to create this file".
    QLabel* noProjectSymbol() const { return m_noProjectSymbol; }
    QWidget* noProjectWarning() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTypeSection();
    QWidget* buildFormColumn();
    QWidget* buildNameSection();
    QWidget* buildDescriptionSection();
    QWidget* buildTemplateSection();
    QWidget* buildLocationSection();
    QWidget* buildPreviewColumn();
    QWidget* buildFooter();

    void rebuildTemplateGrid();
    void refresh();
    void refreshMessages(QVBoxLayout* layout, const QStringList& errors,
                         const QStringList& warnings);
    void presentFolderExistsAlert();

    NewSkillWizard* m_wizard = nullptr;
    bool m_appeared = false;

    QLabel* m_headerIcon = nullptr;
    QLabel* m_headerTitle = nullptr;
    QList<SkillTypePill*> m_pills;
    ArrowKeyGroup* m_pillKeys = nullptr;
    ArrowKeyGroup* m_cardKeys = nullptr;

    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameField = nullptr;
    QLabel* m_nameCounter = nullptr;
    QLabel* m_nameStatus = nullptr;
    QVBoxLayout* m_nameErrors = nullptr;
    QLabel* m_nameHint = nullptr;

    QWidget* m_descriptionSection = nullptr;
    QPlainTextEdit* m_descriptionField = nullptr;
    QLabel* m_descriptionCounter = nullptr;
    QLabel* m_descriptionStatus = nullptr;
    QVBoxLayout* m_descriptionMessages = nullptr;

    QGridLayout* m_grid = nullptr;
    QList<TemplateCard*> m_cards;

    QWidget* m_skillLocation = nullptr;
    ElidedLabel* m_libraryPath = nullptr;
    QWidget* m_installHint = nullptr;
    QWidget* m_installRow = nullptr;
    QCheckBox* m_installSwitch = nullptr;
    ElidedLabel* m_installProject = nullptr;
    GlassCard* m_noProjectWarning = nullptr;
    QLabel* m_noProjectSymbol = nullptr;
    GlassCard* m_projectBox = nullptr;
    QLabel* m_projectIcon = nullptr;
    ElidedLabel* m_projectName = nullptr;
    ElidedLabel* m_projectPath = nullptr;

    GenericDirectoryPreview* m_tree = nullptr;
    ElidedLabel* m_fileName = nullptr;
    QLabel* m_charCount = nullptr;
    QPlainTextEdit* m_preview = nullptr;

    QLabel* m_footerLocation = nullptr;
    QLabel* m_footerFiles = nullptr;
    QLabel* m_tokens = nullptr;
    QPushButton* m_createButton = nullptr;
};
