#pragma once

#include "model/file_item.h"

#include <QString>
#include <QWidget>

#include <functional>

// One block of the inspector pane below its header: the "File Info" card, a
// kind's inspector or a generic card. The pane makes a block once per opened
// file and brings it up to date with the current text after every change of
// it, at most once per event-loop turn and never while the pane is hidden. A
// refresh touches only the widgets whose text, colour or symbol changed, so the
// pane's scroll position and every unchanged row stay as they are.
//
// Bringing a block up to date takes two steps: reading the file and its text,
// which the pane runs on another thread when the text is long, then showing
// what was read, on the UI thread.
class InspectorContent : public QWidget {
    Q_OBJECT
public:
    // Shows one reading in the block it was read for.
    using Show = std::function<void()>;
    // Reads a file and its text. It may run on any thread, so it touches no
    // widget and nothing of the block that can change: only the Show it
    // returns does, on the UI thread.
    using Reader = std::function<Show(const FileItem& file, const QString& content)>;

    using QWidget::QWidget;
    ~InspectorContent() override;

    virtual Reader reader() = 0;
    // Whether what the block shows comes from the text; one that needs only
    // the file shows at once while a long text is being read.
    virtual bool readsText() const { return true; }
    // Reads and shows at once.
    void refresh(const FileItem& file, const QString& content) { reader()(file, content)(); }
};
