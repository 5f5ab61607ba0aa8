#pragma once

#include "library_browser/rule_actions.h"

#include <QPixmap>
#include <QStyledItemDelegate>

// Paints the library pane's rows, keeping their look: a project row's enable
// switch, the kind's symbol, the title with its "Disabled" mark and the
// description, on clear glass; while the pointer is over a row, its "Open in
// Editor" and menu buttons; and a focus ring on the row the keyboard stands
// on. Each row's height holds the gap above it. A title or description that
// does not fit is cut with an ellipsis and shows whole in the row's tooltip.
class RuleRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Rule = SkillLibrary::ProjectRule;

    explicit RuleRowDelegate(RuleActions::Row kind, QObject* parent = nullptr);

    static constexpr int rowSpacing = 4;
    // The row itself inside its item rectangle, without the gap above.
    static QRect rowRect(const QRect& itemRect, int row);
    QRect switchRect(const QRect& row) const;
    static QRect menuButtonRect(const QRect& row);
    static QRect openButtonRect(const QRect& row);

    // The row the pointer is over, which shows its buttons; -1 for none.
    void setHoveredRow(int row) { m_hoveredRow = row; }
    int hoveredRow() const { return m_hoveredRow; }

    // The title and description as drawn in `row` (the row's rectangle, not
    // the item's), and whether either is cut.
    struct Texts {
        QString title;
        QString description;
        bool cut = false;
    };
    Texts texts(const Rule& rule, const QRect& row, bool hovered) const;
    // The whole texts of a row whose title or description is cut; empty otherwise.
    QString toolTip(const Rule& rule, const QRect& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // The view decides what a click and a key do.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex&) override {
        return false;
    }

private:
    // Where the texts go in a row: their left edge and width.
    struct TextArea {
        int left = 0;
        int width = 0;
    };
    TextArea textArea(const QRect& row, bool hovered) const;
    int rowHeight(const Rule& rule) const;
    QPixmap background(QSize size, const QPalette& palette, qreal ratio) const;

    RuleActions::Row m_kind;
    int m_hoveredRow = -1;
    // Rows come in two heights: their glass is drawn once per size and look.
    mutable QList<QPixmap> m_backgrounds;
    mutable qint64 m_backgroundPalette = 0;
};
