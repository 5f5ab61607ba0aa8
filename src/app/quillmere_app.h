#pragma once

// The application object: creates the Qt application, the delegate with the
// update service and the main window, and runs the event loop.
class QuillmereApp {
public:
    static int run(int argc, char** argv);
};
