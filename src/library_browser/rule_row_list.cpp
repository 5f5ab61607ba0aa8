/*
 * Shows one kind's rules as list rows and turns pointer and keyboard input on them into calls on
 * RuleActions. setRules loads the rules into the RuleListModel, resizes the list so it exactly
 * fits its rows, and puts the current row back on the same rule, found by its key. Row geometry
 * comes from the RuleRowDelegate. rowAt and the release handler use it to choose between toggling,
 * opening the menu and opening the rule. Hover is stored as the rule's key, so it follows the rule
 * across rebuilds, and it is copied into the delegate as a row index for painting. A left press
 * records its row, and only a release on that same row acts.
 */
#include "library_browser/rule_row_list.h"

#include "library_browser/rule_list_model.h"
#include "library_browser/rule_row_delegate.h"
#include "ui/scroll_reveal.h"

#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

RuleRowList::RuleRowList(RuleActions::Row kind, RuleActions* actions, QWidget* parent)
    : QListView(parent)
    , m_kind(kind)
    , m_actions(actions)
    , m_model(new RuleListModel(kind, this))
    , m_delegate(new RuleRowDelegate(kind, this)) {
    setModel(m_model);
    setItemDelegate(m_delegate);
    // The delegate sizes each row from its own rule, so the view must ask for every row's height.
    setUniformItemSizes(false);
    // There is no selection: the current index only marks where the keyboard stands, and clicks
    // act directly.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    setFrameShape(QFrame::NoFrame);
    // Both scroll bars stay off because fitHeight makes the list as tall as all its rows.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keyboard users come with Tab; a click opens a rule without taking the
    // focus from the editor.
    setFocusPolicy(Qt::TabFocus);
    // Mouse tracking and WA_Hover send moves with no button held, which keeps the hovered row
    // current.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // With no rows yet the sum is 0, which equals the starting m_height, so no fixed height is set
    // until rules arrive.
    fitHeight();
}

const QList<RuleRowList::Rule>& RuleRowList::rules() const {
    return m_model->rules();
}

int RuleRowList::rowCount() const {
    return m_model->rowCount();
}

void RuleRowList::setRules(const QList<Rule>& rules, const std::optional<Project>& project) {
    m_project = project;
    // An unchanged list keeps its current index and any press in progress. Only the project is
    // updated.
    if (m_model->rules() != rules) {
        const int oldRow = currentRow();
        // The key has to be read before setRules resets the model, because the old index no longer
        // exists afterwards.
        const QString currentKey = m_model->key(oldRow);
        m_model->setRules(rules);
        // A press made on the old rows cannot be matched to a release on the new ones.
        m_pressedRow = -1;
        fitHeight();
        // The keyboard stays on its rule: a switched rule keeps its row.
        if (oldRow >= 0 && rowCount() > 0) {
            int row = m_model->rowOfKey(currentKey);
            // If the rule is gone, the row is clamped. For example, old row 5 with 3 rows left
            // gives min(5, 2) = 2, the last row.
            if (row < 0)
                row = std::min(oldRow, rowCount() - 1);
            setCurrentRow(row);
        }
    }
    // The hovered rule may now be at another index, so the row is looked up again by key.
    m_delegate->setHoveredRow(hoveredRow());
    viewport()->update();
}

void RuleRowList::fitHeight() {
    int height = 0;
    for (int row = 0; row < rowCount(); ++row)
        height += m_delegate->sizeHint(QStyleOptionViewItem(), m_model->index(row)).height();
    // The fixed height and the layout update happen only when the total actually changes.
    if (height != m_height) {
        m_height = height;
        setFixedHeight(height);
        updateGeometry();
    }
}

QSize RuleRowList::sizeHint() const {
    // The width is only a hint. The height is exact.
    return {200, m_height};
}

QSize RuleRowList::minimumSizeHint() const {
    return {0, m_height};
}

QRect RuleRowList::rowRect(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    // visualRect includes the gap above the row, and the delegate's rowRect removes it.
    return RuleRowDelegate::rowRect(visualRect(m_model->index(row)), row);
}

QRect RuleRowList::switchRect(int row) const {
    const QRect r = rowRect(row);
    return r.isNull() ? QRect() : m_delegate->switchRect(r);
}

QRect RuleRowList::menuButtonRect(int row) const {
    const QRect r = rowRect(row);
    return r.isNull() ? QRect() : RuleRowDelegate::menuButtonRect(r);
}

QRect RuleRowList::openButtonRect(int row) const {
    const QRect r = rowRect(row);
    return r.isNull() ? QRect() : RuleRowDelegate::openButtonRect(r);
}

int RuleRowList::rowAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return -1;
    // The gap above a row belongs to no row.
    return rowRect(index.row()).contains(pos) ? index.row() : -1;
}

int RuleRowList::rowTitled(const QString& title) const {
    for (int i = 0; i < rowCount(); ++i) {
        // Returns the first row whose base name matches, so a duplicate title gives the earlier
        // row.
        if (SkillLibrary::baseName(rules()[i]) == title)
            return i;
    }
    return -1;
}

int RuleRowList::hoveredRow() const {
    // The hovered row is looked up by key on every call, so after a rebuild it gives the rule's
    // new row.
    return m_model->rowOfKey(m_hoveredKey);
}

int RuleRowList::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RuleRowList::setCurrentRow(int row) {
    setCurrentIndex(m_model->index(row));
}

QString RuleRowList::rowToolTip(int row) const {
    if (row < 0 || row >= rowCount())
        return {};
    return m_delegate->toolTip(rules()[row], rowRect(row));
}

void RuleRowList::setHovered(int row) {
    const QString key = m_model->key(row);
    // Comparing keys means moving within one row causes no repaint.
    if (key == m_hoveredKey)
        return;
    m_hoveredKey = key;
    m_delegate->setHoveredRow(row);
    viewport()->update();
}

QMenu* RuleRowList::makeMenu(int row, QWidget* parent) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    auto* menu = new QMenu(parent);
    if (m_kind == RuleActions::Row::project) {
        // A project row without a project gets an empty menu, which is still returned to the
        // caller.
        if (m_project)
            m_actions->fillProjectRowMenu(menu, rules()[row], *m_project);
    } else {
        m_actions->fillLibraryRowMenu(menu, rules()[row], m_project);
    }
    return menu;
}

void RuleRowList::choose(int row) {
    if (row < 0 || row >= rowCount())
        return;
    // Copy: opening can rebuild the rows.
    const Rule rule = rules()[row];
    if (m_kind == RuleActions::Row::project) {
        if (m_project)
            m_actions->openProjectRule(rule, *m_project);
    } else {
        m_actions->openLibraryRule(rule);
    }
}

void RuleRowList::toggle(int row) {
    // Only project rows that have a project can switch. For any other row, Space is accepted and
    // does nothing.
    if (m_kind != RuleActions::Row::project || !m_project || row < 0 || row >= rowCount())
        return;
    const Rule rule = rules()[row];
    m_actions->toggleEnabled(rule, *m_project);
}

void RuleRowList::openMenu(int row, const QPoint& globalPos) {
    QMenu* menu = makeMenu(row, this);
    if (!menu)
        return;
    // The menu opens without blocking and deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

// --- keyboard ----------------------------------------------------------------------

void RuleRowList::keyPressEvent(QKeyEvent* event) {
    // MenuKeys gets the first look at every key. When it reports the key as handled, nothing else
    // runs.
    if (m_menuKeys.keyPressed(event))
        return;
    const int row = currentRow();
    // The keypad flag is ignored, so keypad arrows count as plain Up and Down.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers == Qt::NoModifier && rowCount() > 0) {
            const int step = event->key() == Qt::Key_Up ? -1 : 1;
            // With no current row yet, Down starts at the first row and Up at the last.
            if (row < 0)
                setCurrentRow(step > 0 ? 0 : rowCount() - 1);
            else if (row + step < 0 || row + step >= rowCount())
                emit leftEdge(step);
            else
                setCurrentRow(row + step);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Select:
        if (modifiers == Qt::NoModifier) {
            // Auto-repeat is skipped so that holding Space flips the rule only once. The key is
            // still accepted, so the base view never sees it.
            if (!event->isAutoRepeat())
                toggle(row);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return is used only when there is a current row. Otherwise it goes to the base view.
        if (row >= 0) {
            if (!event->isAutoRepeat())
                choose(row);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void RuleRowList::contextMenuEvent(QContextMenuEvent* event) {
    m_menuKeys.menuCame();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const int row = currentRow();
        if (row < 0) {
            event->ignore();
            return;
        }
        const QRect r = rowRect(row);
        // A menu opened from the keyboard is anchored inside the current row, 16 px from its left
        // and 4 px above its bottom.
        openMenu(row, viewport()->mapToGlobal(QPoint(r.left() + 16, r.bottom() - 4)));
        return;
    }
    // Project rows and library rows alike.
    const int row = rowAt(event->pos());
    if (row < 0) {
        event->ignore();
        return;
    }
    openMenu(row, event->globalPos());
}

void RuleRowList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    revealCurrent();
}

void RuleRowList::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    revealCurrent();
}

void RuleRowList::revealCurrent() {
    // The pane scrolls, not this list: bring the focused row into its sight.
    if (hasFocus())
        revealInScrollAreas(viewport(), rowRect(currentRow()));
}

// --- pointer -----------------------------------------------------------------------

bool RuleRowList::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        // rowAt gives -1 over the gaps, so moving into a gap clears the hover.
        setHovered(rowAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        setHovered(-1);
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void RuleRowList::mouseMoveEvent(QMouseEvent* event) {
    setHovered(rowAt(event->position().toPoint()));
    QListView::mouseMoveEvent(event);
}

void RuleRowList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The hover is set on press as well, so the pressed row shows its buttons even if no move
        // came first.
        m_pressedRow = rowAt(event->position().toPoint());
        setHovered(m_pressedRow);
    }
    QListView::mousePressEvent(event);
}

void RuleRowList::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QPoint pos = event->position().toPoint();
    const int row = rowAt(pos);
    // A press on row 1 released on row 2 does nothing.
    const bool sameRow = event->button() == Qt::LeftButton && row >= 0 && row == m_pressedRow;
    m_pressedRow = -1;
    if (!sameRow)
        return;
    // The switch is tested first, so a click on it never falls through to opening the rule.
    if (switchRect(row).contains(pos)) {
        toggle(row);
        return;
    }
    // The menu button counts only while the row is hovered. Otherwise the same spot opens the
    // rule.
    if (hoveredRow() == row && menuButtonRect(row).contains(pos)) {
        openMenu(row, viewport()->mapToGlobal(menuButtonRect(row).bottomLeft()));
        return;
    }
    // The open button and the rest of the row both open the rule.
    choose(row);
}

void RuleRowList::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    // A new font changes the row heights, so the list is refitted.
    if (event->type() == QEvent::FontChange)
        fitHeight();
}
