/*
 * Hands the command line to QuillmereApp::run and exits with its result.
 */
#include "app/quillmere_app.h"

int main(int argc, char** argv) {
    return QuillmereApp::run(argc, argv);
}
