#pragma once

#include "snippets/panel_type.h"

#include <QImage>
#include <QWidget>

class EditorState;
class SnippetsPanelContent;
class ViewFlags;

// The floating card from which the open file's assistant's snippets, sections
// and templates go into the buffer. It shows one content, chosen by the open
// file's kind, and starts that content afresh when the kind calls for another
// one or the panel is opened again.
class SnippetsPanel : public QWidget {
    Q_OBJECT
public:
    using PanelType = ::PanelType;

    SnippetsPanel(EditorState* state, ViewFlags* flags, QWidget* parent = nullptr);

    PanelType panelType() const { return m_type; }
    SnippetsPanelContent* content() const { return m_content; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void refreshEnabled();
    QRect cardRect() const;

    EditorState* m_state;
    ViewFlags* m_flags;
    PanelType m_type = PanelType::claude;
    SnippetsPanelContent* m_content = nullptr;
    // The card's soft shadow, drawn once per size: the host fades the panel
    // with a graphics effect, so it cannot carry a shadow effect of its own.
    QImage m_shadow;
};
