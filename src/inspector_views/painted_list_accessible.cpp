/*
 * Shows a custom-painted list to screen readers as a List whose children are lightweight per-row
 * interfaces. child() creates each row interface on first request and registers it with Qt's
 * accessibility cache, keeping the returned Id in a row-to-Id hash so later requests reuse it. A
 * row holds only a guarded list pointer and an index, and reads its text, rectangle and state from
 * the list each time it is asked. When the list's row-count generation differs from the one last
 * seen, or the owning interface is destroyed, every registered row is deleted from the cache and
 * the hash is emptied.
 */
#include "inspector_views/painted_list_accessible.h"

#include "inspector_views/painted_list.h"

#include <QPointer>
#include <QWindow>

namespace {

// One row of the list, read live from the list each time it is asked.
class PaintedListRow : public QAccessibleInterface {
public:
    PaintedListRow(PaintedList* list, int row)
        : m_list(list)
        , m_row(row) {}

    int row() const { return m_row; }

    // A row is valid only while the list still exists and its index is below the list's current
    // shown count. For example, row 5 becomes invalid once the list shrinks to 3 rows, and text(),
    // rect() and state() then return empty or hidden results.
    bool isValid() const override { return m_list && m_row < m_list->shownRowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return m_list->shownRowText(m_row);
        case QAccessible::Description:
            return m_list->shownRowDescription(m_row);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local = m_list->rowRect(m_row);
        return {m_list->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // Offscreen covers three cases: an invalid row, a hidden list, or a row rectangle outside
        // the list's visible region, such as a row scrolled out of view. Invisible is set only for
        // the first two cases, so a scrolled-away row is reported as offscreen but not invisible.
        if (!isValid() || !m_list->isVisible() ||
            !m_list->visibleRegion().intersects(m_list->rowRect(m_row))) {
            state.invisible = !isValid() || !m_list->isVisible();
            state.offscreen = true;
        }
        return state;
    }

private:
    // QPointer becomes null when the list is destroyed, which is why every accessor tests m_list
    // before using it.
    QPointer<PaintedList> m_list;
    int m_row;
};

} // namespace

PaintedListAccessible::PaintedListAccessible(PaintedList* list)
    : QAccessibleWidget(list, QAccessible::List) {}

PaintedListAccessible::~PaintedListAccessible() {
    forgetRows();
}

PaintedList* PaintedListAccessible::list() const {
    return static_cast<PaintedList*>(widget());
}

// This is const because the const child() calls it, and m_rows is mutable.
// deleteAccessibleInterface removes each row from Qt's cache and destroys it.
void PaintedListAccessible::forgetRows() const {
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
    m_rows.clear();
}

int PaintedListAccessible::childCount() const {
    return list()->shownRowCount();
}

QAccessibleInterface* PaintedListAccessible::child(int index) const {
    // A change in the list's row-count generation makes every cached row suspect, so all of them
    // are dropped and recreated on demand. m_generation starts at -1, so the first call only
    // records the list's current generation.
    if (m_generation != list()->rowCountGeneration()) {
        forgetRows();
        m_generation = list()->rowCountGeneration();
    }
    if (index < 0 || index >= childCount())
        return nullptr;
    // Reusing the registered Id returns the same interface object for an index until the
    // generation changes.
    if (const auto found = m_rows.constFind(index); found != m_rows.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* row = new PaintedListRow(list(), index);
    // The registered Id is what forgetRows needs later to delete this row from Qt's cache.
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

// The cast rejects interfaces of any other type. The parent comparison rejects rows that belong to
// another list's accessible interface, and rows whose index is past the current count return -1.
int PaintedListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* row = dynamic_cast<const PaintedListRow*>(child))
        return row->isValid() && row->parent() == this ? row->row() : -1;
    return -1;
}

QAccessibleInterface* PaintedListAccessible::childAt(int x, int y) const {
    // Qt passes screen coordinates, so the point is mapped into list coordinates first. A negative
    // rowAt result means no row is under the point.
    const int row = list()->rowAt(list()->mapFromGlobal(QPoint(x, y)));
    return row >= 0 ? child(row) : nullptr;
}
