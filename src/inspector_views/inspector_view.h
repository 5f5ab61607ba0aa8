#pragma once

#include "inspector/inspector_block.h"
#include "inspector_views/inspector_content.h"
#include "model/file_item.h"

#include <QList>
#include <QThreadPool>
#include <QWidget>

#include <optional>
#include <vector>

class EditorState;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The right-hand pane that describes the open file: "File Info", then what the
// file's kind gets (inspectorBlocks). It only reads the window's state.
//
// It refreshes at most once per event-loop turn however many changes arrive,
// never while hidden, and once when shown again. An edit refreshes the blocks in
// place, keeping the scroll position; another file replaces the blocks and
// starts at the top. Its body takes the keyboard focus, shows it with a ring
// and scrolls with the arrows, Page Up and Down, Home and End.
//
// A long text is read on another thread, so that no keystroke waits for it:
// one reading at a time, the next one of the text as it is when that ends.
// The blocks show the last finished reading until then, never one of another
// file, and one of the current text once the reading has caught up. Until the
// first reading of a file ends, only what needs no text shows, above a
// "Reading…" line.
class InspectorView : public QWidget {
    Q_OBJECT
public:
    explicit InspectorView(EditorState* state, QWidget* parent = nullptr);

    // How often the pane has been brought up to date (for tests and benchmarks).
    int refreshCount() const { return m_refreshCount; }
    // Whether the blocks show a reading of the current text: no refresh is
    // due and no reading under way (for tests and benchmarks).
    bool isUpToDate() const { return !m_dirty && !m_pending && !m_reading; }
    // Where readings of long texts run: one thread of the pane's own.
    QThreadPool* readingPool() { return &m_readingPool; }
    // The blocks' widgets, top to bottom; empty while no file is open.
    const QList<InspectorContent*>& contents() const { return m_contents; }
    QScrollArea* scrollArea() const { return m_scroll; }
    bool showsPlaceholder() const;
    // Brings the pane up to date now, on this thread, whether or not a
    // refresh is pending.
    void refreshNow();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        QString path;
        FileKind kind = FileKind::file;
        bool loaded = true;
        bool operator==(const Shown&) const = default;
    };

    void scheduleRefresh();
    // `now` reads on this thread whatever the length of the text.
    void refresh(bool now);
    void readElsewhere(const FileItem& file, const QString& content);
    void finishReading(int epoch, const std::vector<InspectorContent::Show>& shows);
    void rebuild(const FileItem& file, bool loaded);
    // Until the first reading of a file ends, the blocks that read its text
    // give way to the "Reading…" line.
    void awaitFirstReading(const FileItem& file, const QString& content);
    void endAwaitingReading();
    QWidget* makePlaceholder();

    EditorState* m_state;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_placeholder = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_blocks = nullptr;
    QLabel* m_unreadable = nullptr;
    QLabel* m_readingNote = nullptr;
    // The blocks show no reading of the open file yet.
    bool m_awaitingReading = false;
    QList<InspectorContent*> m_contents;
    std::optional<Shown> m_shown;
    bool m_dirty = true;
    bool m_pending = false;
    int m_refreshCount = 0;
    // Raised whenever the blocks show a reading or are replaced: a reading
    // begun before then is dropped when it ends.
    int m_epoch = 0;
    bool m_reading = false;
    bool m_readAgain = false;
    QThreadPool m_readingPool;
};
