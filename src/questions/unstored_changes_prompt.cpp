#include "questions/unstored_changes_prompt.h"

#include "ui/question_box.h"
#include "workspace/editor_state.h"

#include <QGuiApplication>
#include <QPushButton>

namespace {

UnstoredChangesAsker& asker() {
    static UnstoredChangesAsker instance;
    return instance;
}

// "the project list and the settings", whatever the locale: the words are
// the app's own, so is the way they are joined.
QString joined(const QStringList& parts) {
    if (parts.size() < 2)
        return parts.value(0);
    return QObject::tr("%1 and %2")
        .arg(parts.first(parts.size() - 1).join(QStringLiteral(", ")), parts.last());
}

UnstoredChangesAnswer askWithDialog(EditorState* state, const QStringList& whatWaits,
                                    const QString& reason, QWidget* parent) {
    QuestionBox box(
        parent, QObject::tr("Unstored Changes"),
        QObject::tr("Do you want to store the changes you made to %1?").arg(joined(whatWaits)),
        reason + QStringLiteral("\n\n") +
            QObject::tr("Your changes will be lost if you quit without storing them."));
    QPushButton* tryAgain = box.addChoice(QObject::tr("&Try Again"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addChoice(QObject::tr("&Quit Without Storing"));
    // The other copy let go meanwhile and what waited is stored: the
    // question is answered, and no longer true.
    QObject::connect(state, &EditorState::storedWhatWaited, &box, [state, &box, tryAgain] {
        if (state->whatWaits().isEmpty())
            tryAgain->click();
    });
    box.exec();
    if (box.clickedButton() == tryAgain)
        return UnstoredChangesAnswer::tryAgain;
    if (box.clickedButton() == quit)
        return UnstoredChangesAnswer::quitWithoutStoring;
    return UnstoredChangesAnswer::cancel;
}

// A store waits for another copy's a while: the window says it is busy.
std::optional<QString> storeShowingBusy(EditorState* state) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<QString> error = state->storeWhatWaits();
    QGuiApplication::restoreOverrideCursor();
    return error;
}

} // namespace

bool storeWhatWaitsBeforeClosing(EditorState* state, QWidget* parent) {
    if (!state)
        return true;
    // Nothing waits: no store, so no wait for another copy's.
    while (!state->whatWaits().isEmpty()) {
        const std::optional<QString> error = storeShowingBusy(state);
        // What the store left waiting is what the question names.
        const QStringList waiting = state->whatWaits();
        if (!error || waiting.isEmpty())
            return true;
        const UnstoredChangesAnswer answer =
            asker() ? asker()(waiting, *error) : askWithDialog(state, waiting, *error, parent);
        switch (answer) {
        case UnstoredChangesAnswer::tryAgain:
            continue;
        case UnstoredChangesAnswer::quitWithoutStoring:
            return true;
        case UnstoredChangesAnswer::cancel:
            return false;
        }
        return false;
    }
    return true;
}

void setUnstoredChangesAsker(UnstoredChangesAsker newAsker) {
    asker() = std::move(newAsker);
}
