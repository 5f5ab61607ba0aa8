#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QDialog;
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

} // namespace wizardsheet
