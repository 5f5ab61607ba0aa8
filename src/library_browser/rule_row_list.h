#pragma once

#include "library/skill_library.h"
#include "library_browser/rule_actions.h"
#include "ui/menu_keys.h"

#include <QListView>

#include <optional>

class QMenu;
class RuleListModel;
class RuleRowDelegate;

// The rows of one kind's group in the library pane: a list view over a
// RuleListModel, painted by a RuleRowDelegate, as tall as its rows (the pane
// scrolls, not the list). A project row holds the enable switch, the kind's
// symbol, the title with its "Disabled" mark and the description; a library
// row the symbol, title and description. While the pointer is over a row it
// shows "Open in Editor" and the menu of its action items; a click elsewhere
// on the row opens the rule, and a right-click opens the same menu.
//
// Tab brings the keyboard to the list and a ring to its current row. Up and
// Down move (past the first or last row, on to the neighbouring group, see
// leftEdge), Space switches a project rule on or off, Return opens the rule,
// and the Menu key or Shift+F10 opens the row's menu. The current row stays
// on its rule when a rescan rebuilds the rows.
class RuleRowList : public QListView {
    Q_OBJECT
public:
    using Rule = SkillLibrary::ProjectRule;

    RuleRowList(RuleActions::Row kind, RuleActions* actions, QWidget* parent = nullptr);

    // Rows in the given order. `project` is a project row's own project, or
    // the project a library row adds to (none when there is no current one).
    void setRules(const QList<Rule>& rules, const std::optional<Project>& project);
    const QList<Rule>& rules() const;
    int rowCount() const;
    RuleListModel* ruleModel() const { return m_model; }
    RuleRowDelegate* rowDelegate() const { return m_delegate; }

    // Geometry and entry points of one row in the viewport, as the pointer
    // reaches them.
    QRect rowRect(int row) const;
    QRect switchRect(int row) const;
    QRect openButtonRect(int row) const;
    QRect menuButtonRect(int row) const;
    int rowAt(const QPoint& pos) const;
    int rowTitled(const QString& title) const;
    int hoveredRow() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // The row's action items, in a new menu owned by `parent`.
    QMenu* makeMenu(int row, QWidget* parent) const;
    // The whole title and description of a row that shows them cut; empty otherwise.
    QString rowToolTip(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Up on the first row (-1) or Down on the last (1): the keyboard goes on
    // to the neighbouring group's rows.
    void leftEdge(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();
    void setHovered(int row);
    void choose(int row);
    void toggle(int row);
    void openMenu(int row, const QPoint& globalPos);
    void revealCurrent();

    RuleActions::Row m_kind;
    RuleActions* m_actions;
    RuleListModel* m_model;
    RuleRowDelegate* m_delegate;
    std::optional<Project> m_project;
    int m_height = 0;
    // Hover follows the rule, not the index, across refreshes.
    QString m_hoveredKey;
    int m_pressedRow = -1;
    MenuKeys m_menuKeys{this, [this](QContextMenuEvent* menu) { contextMenuEvent(menu); }};
};
