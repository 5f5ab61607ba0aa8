#include "ui/question_box.h"

#include "ui/window_placement.h"

#include <QLabel>
#include <QPushButton>

QuestionBox::QuestionBox(QWidget* parent, const QString& title, const QString& text,
                         const QString& informativeText)
    : QMessageBox(parent) {
    setIcon(QMessageBox::Warning);
    setWindowTitle(title);
    setTextFormat(Qt::PlainText);
    setText(text);
    setInformativeText(informativeText);
    // The second label guesses its format on its own; a name may look like markup.
    if (auto* informative = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    m_cancel = addButton(cancelText(), QMessageBox::RejectRole);
    setDefaultButton(m_cancel);
    setEscapeButton(m_cancel);
}

QPushButton* QuestionBox::addChoice(const QString& text, ButtonRole role) {
    QPushButton* button = addButton(text, role);
    // Adding a button may make it the default; Cancel stays the one Return presses.
    setDefaultButton(m_cancel);
    return button;
}

QString QuestionBox::saveText() {
    return tr("&Save");
}

QString QuestionBox::dontSaveText() {
    return tr("&Don't Save");
}

QString QuestionBox::cancelText() {
    return tr("&Cancel");
}

QString QuestionBox::replaceText() {
    return tr("&Replace");
}

QString QuestionBox::deleteText() {
    return tr("&Delete");
}

void QuestionBox::showEvent(QShowEvent* event) {
    // Once its texts are set: setting some of them builds the layout anew.
    if (!m_titleKept) {
        m_titleKept = true;
        windowplacement::keepTitleWhole(this);
    }
    QMessageBox::showEvent(event);
}
