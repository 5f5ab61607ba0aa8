#pragma once

#include "platform/settings_store.h"
#include "questions/unsaved_changes_prompt.h"
#include "questions/unstored_changes_prompt.h"
#include "support/test_support.h"
#include "ui/failure_alert.h"
#include "ui/file_manager.h"
#include "ui/folder_picker.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// A clean home and settings store for each test of the shell, with the folder
// panel, the file manager and the unsaved- and unstored-changes questions
// answered by the test.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::clearSettings();
        m_home = std::make_unique<testsupport::TempHome>();
        // Most tests want the window without the first-run introduction.
        SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
        FolderPicker::setHandler([this](QWidget*, const FolderPanelOptions& options) {
            panelRequests.append(options);
            return chosenFolders;
        });
        filemanager::setHandler([this](filemanager::Reveal kind, const QString& path) {
            reveals.append({kind, path});
        });
        setUnsavedChangesAsker([this](const QString& name, bool canSave) {
            unsavedQuestions.append({name, canSave});
            return unsavedAnswer;
        });
        setUnstoredChangesAsker([this](const QStringList& whatWaits, const QString& reason) {
            unstoredQuestions.append({whatWaits, reason});
            return unstoredAnswer;
        });
        setFailureAlertHandler([this](const QString& summary, const QString& reason) {
            alerts.append({summary, reason});
        });
    }

    void TearDown() override {
        // A box or menu the test waited for and never saw is not waited for
        // in the next test.
        qDeleteAll(qApp->findChildren<QTimer*>(QStringLiteral("actOnceShown"),
                                               Qt::FindDirectChildrenOnly));
        FolderPicker::setHandler({});
        filemanager::setHandler({});
        setUnsavedChangesAsker({});
        setUnstoredChangesAsker({});
        setFailureAlertHandler({});
        m_home.reset();
        // A change a test left waiting is not the next test's.
        testsupport::clearSettings();
    }

    QString home() const { return m_home->path(); }

    // A folder under the temporary home with files (relative path -> content).
    QString makeProject(const QString& name, const QStringList& files) {
        const QString root = home() + u'/' + name;
        QDir().mkpath(root);
        for (const QString& file : files) {
            if (file.endsWith(u'/'))
                QDir().mkpath(root + u'/' + file);
            else
                testsupport::writeFile(root + u'/' + file, "# " + file.toUtf8() + "\n");
        }
        return root;
    }

    struct Reveal {
        filemanager::Reveal kind;
        QString path;
    };
    struct Question {
        QString fileName;
        bool canSave;
    };

    QList<QUrl> chosenFolders;
    QList<FolderPanelOptions> panelRequests;
    QList<Reveal> reveals;
    UnsavedChangesAnswer unsavedAnswer = UnsavedChangesAnswer::cancel;
    QList<Question> unsavedQuestions;
    struct Unstored {
        QStringList whatWaits;
        QString reason;
    };
    UnstoredChangesAnswer unstoredAnswer = UnstoredChangesAnswer::cancel;
    QList<Unstored> unstoredQuestions;
    struct Alert {
        QString summary;
        QString reason;
    };
    QList<Alert> alerts;

private:
    std::unique_ptr<testsupport::TempHome> m_home;
};

// Shortcuts reach only the active window.
inline bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, testsupport::waitLimitMs);
}

// Calls `act` with the first widget `find` returns, looking on every turn of
// the event loop, also inside the modal loop that widget may run. What is
// still looking when the test ends stops then (see AppFixture::TearDown).
inline void actOnceShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("actOnceShown"));
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
        QWidget* shown = find();
        if (!shown)
            return;
        timer->stop();
        timer->deleteLater();
        act(shown);
    });
    timer->start();
}

// Waits for the next modal message box, notes its text and clicks the button
// with `buttonText`. Call before the action that opens the box.
inline void answerNextMessageBox(const QString& buttonText, QString* text = nullptr,
                                 QString* informativeText = nullptr) {
    actOnceShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                 [=](QWidget* shown) {
                     auto* box = static_cast<QMessageBox*>(shown);
                     if (text)
                         *text = box->textFormat() == Qt::PlainText ? box->text()
                                                                    : QStringLiteral("<rich>");
                     if (informativeText)
                         *informativeText = box->informativeText();
                     for (QAbstractButton* button : box->buttons()) {
                         // "&Cancel" is found as "Cancel".
                         if (QString(button->text()).remove(u'&') == buttonText) {
                             button->click();
                             return;
                         }
                     }
                     ADD_FAILURE() << "no button " << buttonText.toStdString();
                     box->done(-1);
                 });
}

// Waits for the next popup menu, notes its entries ("---" for a separator)
// and closes it. Call before the action that opens the menu.
inline void closeNextPopupMenu(QStringList* entries) {
    actOnceShown([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                 [entries](QWidget* shown) {
                     auto* menu = static_cast<QMenu*>(shown);
                     entries->clear();
                     for (const QAction* action : menu->actions())
                         entries->append(action->isSeparator() ? QStringLiteral("---")
                                                               : action->text());
                     menu->close();
                 });
}

#include "workspace/editor_state.h"

// The first item named `name` in a project's tree, at any depth.
inline std::optional<FileItem> findItem(const QList<FileItem>& items, const QString& name) {
    for (const FileItem& item : items) {
        if (item.name == name)
            return item;
        if (item.children) {
            const QList<FileItem> children(item.children->begin(), item.children->end());
            if (auto found = findItem(children, name))
                return found;
        }
    }
    return std::nullopt;
}

inline std::optional<FileItem> findItem(const EditorState& state, const QString& name) {
    for (const Project& project : state.projects()) {
        if (auto found = findItem(state.fileItems(project.id), name))
            return found;
    }
    return std::nullopt;
}
