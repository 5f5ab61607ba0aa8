#include "app/quillmere_app.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int QuillmereApp::run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMERE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quillmere.Quillmere"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/quillmere.svg")));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillmere"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
