#include "app/quillmere_app.h"

#include "app/app_delegate.h"
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "platform/network/single_instance.h"
#include "platform/output.h"
#include "ui/symbol_icon.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

QuillmereApp::QuillmereApp(QObject* parent)
    : QObject(parent)
    , m_appDelegate(new AppDelegate(UpdateService::configuredFeedUrl(), this))
    , m_mainWindow(new ContentView(appPanelFactories(), m_appDelegate)) {
    m_mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
}

QuillmereApp::~QuillmereApp() {
    delete m_mainWindow;
}

void QuillmereApp::configureApplication() {
    initUiResources();
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quillmere.Quillmere"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/quillmere.svg")));
}

int QuillmereApp::run(int argc, char** argv) {
    QApplication application(argc, argv);
    configureApplication();
    SingleInstance instance(SingleInstance::defaultFolder());
    switch (instance.claim()) {
    case SingleInstance::Claim::alreadyRunning:
        output::printLine(
            QStringLiteral("Quillmere is already running: it was asked to show its window."));
        return 0;
    case SingleInstance::Claim::unguarded:
        output::printLine(instance.unguardedReason());
        break;
    case SingleInstance::Claim::guarded:
        break;
    }
    QuillmereApp app;
    ContentView* window = app.mainWindow();
    QObject::connect(&instance, &SingleInstance::activationRequested, window, [window] {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
    window->show();
    QTimer::singleShot(0, app.appDelegate(), &AppDelegate::applicationDidFinishLaunching);
    // Nothing is stored after this: the loop ends only once the window has
    // closed, and the window closes only once what waited was stored or the
    // user chose to quit without it. A store here could only go against that
    // answer, or fail with nobody left to tell.
    return application.exec();
}
