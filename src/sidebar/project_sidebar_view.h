#pragma once

#include "questions/create_actions.h"

#include <QHash>
#include <QUuid>
#include <QWidget>

class EditorState;
class ProjectCard;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SymbolButton;

// The left column of the main window: "Projects" with its add button, then
// one card per project, or an empty state with its own add button.
class ProjectSidebarView : public QWidget {
    Q_OBJECT
public:
    // `create` runs the window's New actions from the folders' "Create ..." entries.
    explicit ProjectSidebarView(EditorState* state, CreateActions create = {},
                                QWidget* parent = nullptr);

    // The cards in list order.
    QList<ProjectCard*> cards() const;
    ProjectCard* cardFor(const QUuid& projectId) const;
    bool showsEmptyState() const;
    SymbolButton* addButton() const { return m_add; }
    QWidget* emptyStateAddButton() const { return m_emptyAdd; }

    // Both add buttons: the folder panel, then each chosen folder in order.
    void addProjects();
    // Brings the row of the file at `path` into sight and makes it the current
    // row of its project (opening its card and folders), for a file just made.
    // False when no project shows the file.
    bool revealFile(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncCards();
    void fitCardsToViewport();

    EditorState* m_state;
    CreateActions m_create;
    SymbolButton* m_add;
    QWidget* m_emptyAdd;
    QStackedWidget* m_stack;
    QWidget* m_emptyState;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cardsLayout;
    QHash<QUuid, ProjectCard*> m_cards;
    QList<ProjectCard*> m_order;
};
