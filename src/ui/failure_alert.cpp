#include "ui/failure_alert.h"

#include "ui/window_placement.h"

#include <QMessageBox>

namespace {

FailureAlertHandler& handler() {
    static FailureAlertHandler instance;
    return instance;
}

} // namespace

void showFailureAlert(QWidget* parent, const QString& summary, const QString& reason) {
    if (handler()) {
        handler()(summary, reason);
        return;
    }
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(summary);
    // One plain-text label: the informative label would read markup in a name.
    box->setTextFormat(Qt::PlainText);
    box->setText(summary + QStringLiteral("\n\n") + reason);
    box->setStandardButtons(QMessageBox::Ok);
    windowplacement::keepTitleWhole(box);
    // Window-modal and not waited for: a failure found inside another prompt
    // or a drag must not start a second event loop there.
    box->open();
}

void setFailureAlertHandler(FailureAlertHandler newHandler) {
    handler() = std::move(newHandler);
}
