#pragma once

#include "workspace/panel_content.h"

#include <QList>
#include <QWidget>

class CatalogueChip;
class CataloguePill;
class CatalogueRow;
class EditorState;
class QLabel;
class QLineEdit;
class QScrollArea;
class SidewaysScroller;
class SymbolButton;
class ViewFlags;

// One assistant's snippets in the panel's frame: header with the close
// button, the search field, the category pills, the list of snippets and the
// strip of sections or templates. The category and the search text live here,
// so a new content starts afresh. As in any popup, Escape clears a search that
// holds text, and otherwise closes the panel. As in a search field over a
// list, Down in the field goes to the first snippet listed.
class SnippetsPanelContent : public QWidget {
    Q_OBJECT
public:
    SnippetsPanelContent(PanelContent content, EditorState* state, ViewFlags* flags,
                         QWidget* parent = nullptr);

    const PanelContent& content() const { return m_content; }
    int selectedCategory() const { return m_selectedCategory; }
    void selectCategory(int category);
    QString searchText() const;

    // Rows and chips insert only where the result can be seen and saved.
    void setInsertsEnabled(bool enabled);

    QLineEdit* searchField() const { return m_search; }
    SymbolButton* closeButton() const { return m_close; }
    const QList<CataloguePill*>& pills() const { return m_pills; }
    const QList<CatalogueRow*>& rows() const { return m_rows; }
    const QList<CatalogueChip*>& chips() const { return m_chips; }
    SidewaysScroller* pillRow() const { return m_pillRow; }
    SidewaysScroller* chipRow() const { return m_chipRow; }
    // The names of the rows now listed, in order.
    QStringList listedNames() const;
    QLabel* emptyMessage() const { return m_empty; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildPills();
    QWidget* buildList();
    QWidget* buildStrip();
    void refilter();
    // Gives the first row listed the focus, scrolled into sight; false when
    // none is listed or it cannot take the focus.
    bool focusFirstResult();

    PanelContent m_content;
    EditorState* m_state;
    ViewFlags* m_flags;
    int m_selectedCategory = 0;
    QLineEdit* m_search = nullptr;
    SymbolButton* m_close = nullptr;
    QList<CataloguePill*> m_pills;
    QList<CatalogueRow*> m_rows;
    QList<CatalogueChip*> m_chips;
    QLabel* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QScrollArea* m_listScroller = nullptr;
    QWidget* m_strip = nullptr;
    SidewaysScroller* m_pillRow = nullptr;
    SidewaysScroller* m_chipRow = nullptr;
};
