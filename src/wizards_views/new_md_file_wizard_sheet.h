#pragma once

#include <QDialog>
#include <QList>

class ArrowKeyGroup;
class CapsuleButton;
class CLIToolPill;
class EditorState;
class ElidedLabel;
class ViewFlags;
class NewMDFileWizard;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class SelectableRow;

// The sheet that creates an assistant's main instruction file: the assistant
// pills, the catalogue rows on the left, the exact text on the right, the
// folder and the create button below. Tab reaches the pills and the rows in
// turn; the arrow keys move within the pills and within the rows, and Space
// or Return chooses.
class NewMDFileWizardSheet : public QDialog {
    Q_OBJECT
public:
    NewMDFileWizardSheet(EditorState* state, ViewFlags* flags, QWidget* parent = nullptr);

    NewMDFileWizard* wizard() const { return m_wizard; }
    const QList<CLIToolPill*>& pills() const { return m_pills; }
    const QList<SelectableRow*>& rows() const { return m_rows; }
    QPushButton* createButton() const { return m_createButton; }
    QPushButton* chooseFolderButton() const { return m_chooseFolder; }
    QPlainTextEdit* previewText() const { return m_preview; }
    QLabel* sizeLine() const { return m_size; }
    ElidedLabel* folderLine() const { return m_folder; }
    // The "Creating for:" line's name; hidden with its line when there is none.
    ElidedLabel* creatingFor() const { return m_creatingForName; }
    QWidget* bulkBar() const { return m_bulkBar; }

private:
    QWidget* buildPicker();
    QWidget* buildLeftColumn();
    QWidget* buildPreviewColumn();
    QWidget* buildFooter();
    void rebuildRows();
    void refresh();
    void chooseFolder();
    void presentFileExistsAlert();

    NewMDFileWizard* m_wizard = nullptr;
    QLabel* m_headerIcon = nullptr;
    QLabel* m_headerTitle = nullptr;
    QList<CLIToolPill*> m_pills;
    ArrowKeyGroup* m_pillKeys = nullptr;
    ArrowKeyGroup* m_rowKeys = nullptr;
    QLabel* m_listTitle = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<SelectableRow*> m_rows;
    QWidget* m_bulkDivider = nullptr;
    QWidget* m_bulkBar = nullptr;
    CapsuleButton* m_badge = nullptr;
    QPlainTextEdit* m_preview = nullptr;
    QWidget* m_creatingForRow = nullptr;
    ElidedLabel* m_creatingForName = nullptr;
    ElidedLabel* m_folder = nullptr;
    QPushButton* m_chooseFolder = nullptr;
    QLabel* m_size = nullptr;
    QPushButton* m_createButton = nullptr;
};
