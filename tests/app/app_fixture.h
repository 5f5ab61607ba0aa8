#pragma once

#include "platform/settings_store.h"
#include "support/test_support.h"
#include "ui/failure_alert.h"
#include "ui/file_manager.h"
#include "ui/folder_picker.h"
#include "ui/unsaved_changes_prompt.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

// A clean home and settings store for each test of the shell, with the folder
// panel, the file manager and the unsaved-changes question answered by the test.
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
        setFailureAlertHandler([this](const QString& summary, const QString& reason) {
            alerts.append({summary, reason});
        });
    }

    void TearDown() override {
        FolderPicker::setHandler({});
        filemanager::setHandler({});
        setUnsavedChangesAsker({});
        setFailureAlertHandler({});
        m_home.reset();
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
    return QTest::qWaitForWindowActive(window);
}

// Waits for the next modal message box, notes its text and clicks the button
// with `buttonText`. Call before the action that opens the box.
inline void answerNextMessageBox(const QString& buttonText, QString* text = nullptr,
                                 QString* informativeText = nullptr) {
    auto* timer = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (waited->elapsed() > 5000) {
                timer->deleteLater();
                delete waited;
            }
            return;
        }
        if (text)
            *text = box->textFormat() == Qt::PlainText ? box->text() : QStringLiteral("<rich>");
        if (informativeText)
            *informativeText = box->informativeText();
        bool clicked = false;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == buttonText) {
                button->click();
                clicked = true;
                break;
            }
        }
        if (!clicked) {
            ADD_FAILURE() << "no button " << buttonText.toStdString();
            box->done(-1);
        }
        timer->stop();
        timer->deleteLater();
        delete waited;
    });
    timer->start();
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
