/*
 * Builds the pieces the creation sheets share and stacks them on a sheet. stack and row make
 * layouts with one margin on all sides; makeHeader, makePicker and makePreviewText return widgets
 * without a parent, and layOut is what places them on the sheet, between hairlines, the middle row
 * giving the preview column its spare width. Adding a widget to a layout on the sheet reparents
 * it, so the sheet ends up owning every part.
 */
#include "wizards_views/wizard_sheet_parts.h"

#include "ui/labels.h"
#include "ui/type_scale.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wizardsheet {

// The margin applies to all four sides, and owner takes the layout.
QVBoxLayout* stack(QWidget* owner, int spacing, int margin) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout* row(QWidget* owner, int spacing, int margin) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* verticalDivider() {
    QWidget* line = hairline();
    // Clears the height bounds and pins the width to one pixel, so the line takes the height of
    // the row it stands in.
    line->setMinimumHeight(0);
    line->setMaximumHeight(QWIDGETSIZE_MAX);
    line->setFixedWidth(1);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return line;
}

void layOut(QDialog* sheet, QWidget* header, QWidget* picker, QWidget* leftColumn,
            QWidget* previewColumn, QWidget* footer) {
    auto* layout = stack(sheet, 0);
    layout->addWidget(header);
    layout->addWidget(hairline());
    layout->addWidget(picker);
    layout->addWidget(hairline());
    auto* main = new QWidget;
    auto* mainLayout = row(main, 0);
    mainLayout->addWidget(leftColumn);
    mainLayout->addWidget(verticalDivider());
    // Stretch 1: the preview takes the width the left column leaves.
    mainLayout->addWidget(previewColumn, 1);
    // The middle row takes the sheet's spare height; the bars keep their own.
    layout->addWidget(main, 1);
    layout->addWidget(hairline());
    layout->addWidget(footer);
}

Header makeHeader(QDialog* sheet) {
    Header header;
    header.bar = new QWidget;
    auto* layout = row(header.bar, 8, inset);
    header.icon = new QLabel;
    layout->addWidget(header.icon);
    header.title =
        makeLabel(QString(), textFont(TextStyle::title2, QFont::Bold), NamedColor::primary);
    layout->addWidget(header.title);
    layout->addStretch(1);
    auto* cancel = new QPushButton(QObject::tr("Cancel"));
    // Without auto-default, Return does not press Cancel.
    cancel->setAutoDefault(false);
    // Cancel rejects, which finishes the dialog.
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    layout->addWidget(cancel);
    return header;
}

QWidget* makePicker(const QString& caption, const QList<QAbstractButton*>& pills) {
    auto* section = new QWidget;
    auto* layout = stack(section, 8, inset);
    layout->addWidget(
        makeLabel(caption, textFont(TextStyle::subheadline, QFont::Bold), NamedColor::secondary));
    auto* strip = new QWidget;
    auto* pillRow = row(strip, 8);
    for (QAbstractButton* pill : pills)
        pillRow->addWidget(pill);
    pillRow->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The pills take the focus, not the strip; it scrolls to follow it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(strip);
    // The height is fixed once to the strip's size hint, so the row never scrolls vertically;
    // pills added later do not change it.
    scroll->setFixedHeight(strip->sizeHint().height());
    layout->addWidget(scroll);
    return section;
}

QPlainTextEdit* makePreviewText() {
    auto* preview = new QPlainTextEdit;
    preview->setReadOnly(true);
    preview->setFrameShape(QFrame::NoFrame);
    preview->setFont(monospacedFont(textFont(TextStyle::body).pixelSize()));
    // Always shown, so the text keeps its width whether it overflows or not.
    preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The inset margin lines the text up with the sheet's columns.
    preview->document()->setDocumentMargin(inset);
    return preview;
}

} // namespace wizardsheet
