#include "wizards_views/wizard_alerts.h"

#include "ui/question_box.h"

#include <QPushButton>

namespace wizardalerts {

bool confirmReplace(QWidget* parent, const QString& title, const QString& message) {
    // Replacing loses what is there: Return and Escape both keep it.
    QuestionBox box(parent, title, title, message);
    QPushButton* replace = box.addChoice(QuestionBox::replaceText());
    box.exec();
    return box.clickedButton() == replace;
}

} // namespace wizardalerts
