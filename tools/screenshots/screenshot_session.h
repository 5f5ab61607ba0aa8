#pragma once

#include "app/quillmere_app.h"
#include "harness.h"

#include <QApplication>
#include <QCursor>
#include <QDir>

// What every screenshot program starts with: a sandboxed home and settings
// store, the application with its own look, the pointer kept off the windows
// so nothing shows hovered, and the folder the pictures go to (the first
// argument, else docs/screenshots).
class ScreenshotSession {
public:
    ScreenshotSession(int& argc, char** argv)
        : m_application(argc, argv)
        , m_out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots")) {
        QuillmereApp::configureApplication();
        QCursor::setPos(0, 0);
        QDir().mkpath(m_out);
    }

    bool isValid() const { return m_work.isValid(); }
    // A path inside the sandbox; its "home" folder is HOME.
    QString filePath(const QString& name) const { return m_work.filePath(name); }
    QString home() const { return m_work.filePath(QStringLiteral("home")); }
    const QString& out() const { return m_out; }

private:
    // Before the application: it points HOME and the settings store into the sandbox.
    harness::Sandbox m_work;
    QApplication m_application;
    QString m_out;
};
