#pragma once

#include "questions/unsaved_changes_prompt.h"
#include "ui/failure_alert.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

// The frame the creation sheets share: a header bar, a picker strip, a left
// column beside the preview and a footer, with the same insets and dividers.
namespace wizardsheet {

// The standard inset of the sheet's bars and columns.
inline constexpr int inset = 16;

QVBoxLayout* stack(QWidget* owner, int spacing, int margin = 0);
QHBoxLayout* row(QWidget* owner, int spacing, int margin = 0);
// A one-pixel line between two columns, as tall as they are.
QWidget* verticalDivider();

// Stacks the parts on `sheet`, top to bottom, with a hairline between each.
// The parts are built by the caller beforehand, in this order.
void layOut(QDialog* sheet, QWidget* header, QWidget* picker, QWidget* leftColumn,
            QWidget* previewColumn, QWidget* footer);

// The header bar: the kind's symbol and title, and "Cancel", which rejects.
struct Header {
    QWidget* bar = nullptr;
    QLabel* icon = nullptr;
    QLabel* title = nullptr;
};
Header makeHeader(QDialog* sheet);

// The picker strip: a caption over one row of pills that never scrolls
// vertically. The strip itself takes no focus.
QWidget* makePicker(const QString& caption, const QList<QAbstractButton*>& pills);

// The read-only text of the file to be written.
QPlainTextEdit* makePreviewText();

// What both sheets do with their wizard: ask before a new file replaces
// unsaved changes in the editor, refresh with the current project and the
// target folder, show a failure, close when the wizard is done and tell it
// when they close.
template <typename Wizard>
void connectWizard(QDialog* sheet, Wizard* wizard, ViewFlags* flags,
                   const std::function<void()>& refresh) {
    wizard->setOpenConfirmation(
        [sheet, wizard] { return confirmUnsavedChanges(wizard->state(), sheet); });
    for (auto signal : {&EditorState::projectsChanged, &EditorState::activeProjectChanged,
                        &EditorState::selectedFileChanged})
        QObject::connect(wizard->state(), signal, sheet, refresh);
    QObject::connect(flags, &ViewFlags::wizardTargetFolderChanged, sheet, refresh);
    QObject::connect(wizard, &Wizard::showErrorAlertChanged, sheet, [sheet, wizard] {
        if (!wizard->showErrorAlert())
            return;
        showFailureAlert(sheet, wizard->errorTitle(), wizard->errorMessage());
        wizard->dismissErrorAlert();
    });
    QObject::connect(wizard, &Wizard::dismissRequested, sheet, &QDialog::accept);
    QObject::connect(sheet, &QDialog::finished, wizard, &Wizard::disappear);
}

} // namespace wizardsheet
