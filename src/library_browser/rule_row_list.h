#pragma once

#include "library/skill_library.h"
#include "library_browser/rule_actions.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

class QMenu;

// The rows of one group, painted rather than built from widgets so that a
// library of thousands of rules shows and filters at once. A project row
// holds the enable switch, the kind's symbol, the title with its "Disabled"
// mark and the description; a library row the symbol, title and description.
// While the pointer is over a row it shows "Open in Editor" and the menu of
// its action items; a click elsewhere on the row opens the rule, and a library
// row also offers its items as a context menu.
class RuleRowList : public QWidget {
    Q_OBJECT
public:
    using Rule = SkillLibrary::ProjectRule;

    RuleRowList(RuleActions::Row kind, RuleActions* actions, QWidget* parent = nullptr);

    // Rows in the given order. `project` is a project row's own project, or
    // the project a library row adds to (none when there is no current one).
    void setRules(const QList<Rule>& rules, const std::optional<Project>& project);
    const QList<Rule>& rules() const { return m_rules; }
    int rowCount() const { return int(m_rules.size()); }

    // Geometry and entry points of one row, as the pointer reaches them.
    QRect rowRect(int row) const;
    QRect switchRect(int row) const;
    QRect openButtonRect(int row) const;
    QRect menuButtonRect(int row) const;
    int rowAt(const QPoint& pos) const;
    int rowTitled(const QString& title) const;
    int hoveredRow() const;
    // The row's action items, in a new menu owned by `parent`.
    QMenu* makeMenu(int row, QWidget* parent) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString rowKey(const Rule& rule) const;
    int rowHeight(const Rule& rule) const;
    void measureRows();
    void relayout();
    void setHovered(int row);
    void choose(int row);
    void paintRow(QPainter& painter, int row);
    QPixmap rowBackground(QSize size);

    RuleActions::Row m_kind;
    RuleActions* m_actions;
    QList<Rule> m_rules;
    std::optional<Project> m_project;
    QList<int> m_tops;
    int m_height = 0;
    int m_shortRow = 0;
    int m_tallRow = 0;
    // Hover follows the rule, not the index, across refreshes.
    QString m_hoveredKey;
    QList<QPixmap> m_backgrounds;
    int m_pressedRow = -1;
};
