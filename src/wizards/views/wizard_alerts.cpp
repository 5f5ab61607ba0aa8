/*
 * Shows a modal replace-or-cancel warning and reports whether Replace was pressed. setTexts puts
 * the title in both the window title and the heading, and forces every text to plain format.
 */
#include "wizards/views/wizard_alerts.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace wizardalerts {

namespace {

void setTexts(QMessageBox& box, const QString& title, const QString& message) {
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(title);
    box.setInformativeText(message);
    // The informative label guesses its format; the message may hold a typed name.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
}

} // namespace

bool confirmReplace(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    setTexts(box, title, message);
    QPushButton* replace = box.addButton(QObject::tr("Replace"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(replace);
    box.setEscapeButton(cancel);
    box.exec();
    // Cancel, and Escape through the escape button, leave clickedButton different from replace, so
    // both return false.
    return box.clickedButton() == replace;
}

} // namespace wizardalerts
