#include "app/app_delegate.h"

#include "app/settings_view.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

AppDelegate::AppDelegate(const QUrl& feedUrl, QObject* parent)
    : QObject(parent) {
    if (!feedUrl.isEmpty()) {
        m_updater = new UpdateService(feedUrl, QStringLiteral(QUILLMERE_VERSION), this);
        connect(m_updater, &UpdateService::checkFinished, this, &AppDelegate::presentResult);
        m_updater->startUpdater();
    }
}

AppDelegate::~AppDelegate() {
    delete m_settings;
}

void AppDelegate::applicationDidFinishLaunching() {
    if (m_updater)
        m_updater->clearStoredFeedUrl();
}

void AppDelegate::checkForUpdates(QWidget* parent) {
    if (!m_updater)
        return;
    m_resultParent = parent;
    m_updater->checkForUpdates();
}

void AppDelegate::showSettings() {
    if (!m_settings) {
        m_settings = new SettingsView(m_updater);
        connect(m_settings, &SettingsView::checkForUpdatesRequested, this,
                [this] { checkForUpdates(m_settings); });
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

void AppDelegate::showAbout(QWidget* parent) {
    QMessageBox box(parent);
    box.setWindowTitle(tr("About Quillmere"));
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("Quillmere %1").arg(QStringLiteral(QUILLMERE_VERSION)));
    box.setInformativeText(
        tr("Write and keep in order the instruction, memory, rule and configuration files "
           "that AI coding assistants read from your projects: CLAUDE.md, skills, agents, "
           "AGENTS.md, GEMINI.md, Cursor and Windsurf rules, Copilot instructions and "
           "Aider conventions."));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void AppDelegate::presentResult(const UpdateCheckResult& result, bool userInitiated) {
    // Automatic checks speak up only when there is something new.
    if (!userInitiated && result.status != UpdateCheckResult::Status::updateAvailable)
        return;
    auto* box = new QMessageBox(m_resultParent ? m_resultParent.data() : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(tr("Software Update"));
    switch (result.status) {
    case UpdateCheckResult::Status::upToDate:
        box->setIcon(QMessageBox::Information);
        box->setText(tr("You're up to date!"));
        box->setInformativeText(tr("Quillmere %1 is currently the newest version available.")
                                    .arg(result.currentVersion));
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case UpdateCheckResult::Status::updateAvailable: {
        box->setIcon(QMessageBox::Information);
        box->setText(tr("A new version of Quillmere is available!"));
        box->setInformativeText(tr("Quillmere %1 is now available; you have %2.")
                                    .arg(result.latestVersion, result.currentVersion));
        if (result.releaseNotes.isValid()) {
            QPushButton* notes = box->addButton(tr("Release Notes"), QMessageBox::ActionRole);
            const QUrl url = result.releaseNotes;
            // Opening a web page is the whole of the update: nothing is downloaded here.
            connect(notes, &QPushButton::clicked, box, [url] { QDesktopServices::openUrl(url); });
        }
        // With two buttons Qt finds no escape button and would ignore Escape and closing.
        box->setEscapeButton(box->addButton(QMessageBox::Ok));
        break;
    }
    case UpdateCheckResult::Status::failed:
        box->setIcon(QMessageBox::Warning);
        box->setText(tr("Update Error!"));
        box->setInformativeText(
            tr("An error occurred in retrieving update information. Please try again later."));
        box->setDetailedText(result.error);
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    box->show();
}
