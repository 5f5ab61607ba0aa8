#pragma once

#include "editor/editor_view.h"
#include "model/file_item.h"
#include "support/test_support.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

// A window's state and flags with HOME and the settings redirected, an editor
// pane on them, and files written into a temporary project folder.
class EditorFixture {
public:
    EditorFixture() {
        testsupport::clearSettings();
        state = std::make_unique<EditorState>();
        view = std::make_unique<EditorView>(state.get(), &flags);
        view->resize(900, 700);
        view->show();
    }

    // Writes `content` at `relativePath` under the project folder and opens it.
    FileItem open(const QString& relativePath, const QByteArray& content) {
        const QString path =
            testsupport::writeFile(QDir(home.path()).filePath(relativePath), content);
        const FileItem item = FileItem::make(path);
        state->selectFile(item);
        settle();
        return item;
    }

    static void settle() { QCoreApplication::processEvents(); }

    testsupport::TempHome home;
    std::unique_ptr<EditorState> state;
    ViewFlags flags;
    std::unique_ptr<EditorView> view;
};
