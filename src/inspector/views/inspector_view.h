#pragma once

#include "inspector/inspector_block.h"
#include "model/file_item.h"

#include <QList>
#include <QWidget>

#include <optional>

class EditorState;
class InspectorContent;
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
// starts at the top. The pane never takes the keyboard focus.
class InspectorView : public QWidget {
    Q_OBJECT
public:
    explicit InspectorView(EditorState* state, QWidget* parent = nullptr);

    // How often the pane has been brought up to date (for tests and benchmarks).
    int refreshCount() const { return m_refreshCount; }
    // The blocks' widgets, top to bottom; empty while no file is open.
    const QList<InspectorContent*>& contents() const { return m_contents; }
    QScrollArea* scrollArea() const { return m_scroll; }
    bool showsPlaceholder() const;
    // Brings the pane up to date now, whether or not a refresh is pending.
    void refreshNow();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown {
        QString path;
        FileKind kind = FileKind::file;
        bool loaded = true;
        bool operator==(const Shown&) const = default;
    };

    void scheduleRefresh();
    void rebuild(const FileItem& file, bool loaded);
    QWidget* makePlaceholder();

    EditorState* m_state;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_placeholder = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_blocks = nullptr;
    QLabel* m_unreadable = nullptr;
    QList<InspectorContent*> m_contents;
    std::optional<Shown> m_shown;
    bool m_dirty = true;
    bool m_pending = false;
    int m_refreshCount = 0;
};
