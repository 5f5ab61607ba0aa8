#pragma once

#include <QObject>

class AppDelegate;
class ContentView;

// The application: the delegate with the update service and the settings
// window, and one main window. `run` is the whole of the program's start.
class QuillmereApp : public QObject {
    Q_OBJECT
public:
    QuillmereApp(QObject* parent = nullptr);
    ~QuillmereApp() override;

    // Names the application (settings store, desktop file, icon); call once a
    // QApplication exists.
    static void configureApplication();
    static int run(int argc, char** argv);

    AppDelegate* appDelegate() const { return m_appDelegate; }
    ContentView* mainWindow() const { return m_mainWindow; }

private:
    AppDelegate* m_appDelegate;
    ContentView* m_mainWindow;
};
