/*
 * Builds one project's card in the sidebar: a header with a tile, the name, an Active badge, the
 * file count and refresh, remove and expand buttons, and under a divider a FileTreeView of the
 * project's files. A click, Space or Return on the header toggles the active project in
 * EditorState, whose signals then drive refresh for the active look and refreshRows for the count
 * and the rows' visibility. Refresh and remove stay hidden unless the pointer is over the card or
 * the focus is inside it, and only while the header has room for them.
 */
#include "sidebar/project_card.h"

#include "platform/file_names.h"
#include "questions/unsaved_changes_prompt.h"
#include "sidebar/file_tree_view.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/file_manager.h"
#include "ui/focus_ring.h"
#include "ui/glass.h"
#include "ui/named_colors.h"
#include "ui/symbol_button.h"
#include "ui/symbol_icon.h"
#include "ui/symbol_tile.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The gap between header buttons, also added per hidden button in hasRoomForControls so the
// measured width matches the shown layout.
constexpr int controlSpacing = 4;

} // namespace

ProjectCard::ProjectCard(const Project& project, EditorState* state, CreateActions create,
                         QWidget* parent)
    : QWidget(parent)
    , m_project(project)
    , m_state(state)
    , m_create(std::move(create)) {
    setAttribute(Qt::WA_Hover);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setCursor(Qt::PointingHandCursor);
    // Tab only: a click on the header must not reveal buttons under the pointer.
    m_header->setFocusPolicy(Qt::TabFocus);
    // The filter turns header key presses and clicks into activation and menus; see eventFilter.
    m_header->installEventFilter(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(10);
    m_tile = new SymbolTile(QSize(36, 36), SymbolTileLook(), m_header);
    header->addWidget(m_tile);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(4);
    m_name = new ElidedLabel(QString(), m_header);
    m_badge = new Badge(tr("Active"), NamedColor::accent, m_header);
    // The name gets the stretch so it takes spare width and elides, while the badge keeps its
    // size.
    nameLine->addWidget(m_name, 1);
    nameLine->addWidget(m_badge);
    texts->addLayout(nameLine);
    m_count = new QLabel(m_header);
    m_count->setTextFormat(Qt::PlainText);
    QFont countFont = m_count->font();
    countFont.setPixelSize(11);
    m_count->setFont(countFont);
    QPalette countPalette = m_count->palette();
    countPalette.setColor(QPalette::WindowText, resolveColor(NamedColor::secondary, countPalette));
    m_count->setPalette(countPalette);
    texts->addWidget(m_count);
    header->addLayout(texts, 1);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(controlSpacing);
    m_refresh =
        new SymbolButton(QStringLiteral("arrow.clockwise"), 12, NamedColor::secondary, m_header);
    m_refresh->setToolTip(tr("Refresh"));
    m_remove = new SymbolButton(QStringLiteral("xmark"), 10, NamedColor::secondary, m_header);
    m_remove->setToolTip(tr("Remove"));
    m_remove->setAccessibleName(tr("Remove Project"));
    m_expand =
        new SymbolButton(QStringLiteral("chevron.right"), 12, NamedColor::tertiary, m_header);
    // The chevron starts a quarter turn round with a Collapse tooltip, the expanded look.
    m_expand->setRotation(90);
    m_expand->setToolTip(tr("Collapse"));
    for (SymbolButton* button : {m_refresh, m_remove, m_expand}) {
        button->setFrameSize(QSize(24, 24));
        controls->addWidget(button);
    }
    header->addLayout(controls);
    layout->addWidget(m_header);

    m_rowsHolder = new QWidget(this);
    auto* rowsLayout = new QVBoxLayout(m_rowsHolder);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    m_divider = new QFrame(m_rowsHolder);
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setFrameShadow(QFrame::Plain);
    m_divider->setFixedHeight(1);
    QPalette dividerPalette = m_divider->palette();
    dividerPalette.setColor(QPalette::WindowText, glassEdgeColor(dividerPalette));
    m_divider->setPalette(dividerPalette);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(12, 0, 12, 0);
    dividerRow->addWidget(m_divider);
    rowsLayout->addLayout(dividerRow);
    m_rows = new FileTreeView(m_state, m_project.id, m_create, m_rowsHolder);
    auto* rowsMargin = new QVBoxLayout;
    rowsMargin->setContentsMargins(12, 12, 12, 12);
    rowsMargin->addWidget(m_rows);
    rowsLayout->addLayout(rowsMargin);
    layout->addWidget(m_rowsHolder);

    // Both start concealed and hidden; refreshConcealed, reached through refresh below, decides
    // whether they show.
    m_refresh->setConcealed(true);
    m_remove->setConcealed(true);
    m_refresh->hide();
    m_remove->hide();

    connect(m_refresh, &SymbolButton::clicked, this, [this] { m_state->loadFileTree(m_project); });
    connect(m_remove, &SymbolButton::clicked, this, &ProjectCard::removeProject);
    connect(m_expand, &SymbolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    connect(m_state, &EditorState::activeProjectChanged, this, &ProjectCard::refresh);
    connect(m_state, &EditorState::projectFileItemsChanged, this, &ProjectCard::refreshRows);
    // Focus changes anywhere are watched so the buttons appear when Tab enters the card and go
    // when the focus leaves it.
    connect(qApp, &QApplication::focusChanged, this, &ProjectCard::refreshConcealed);
    refresh();
    refreshRows();
}

void ProjectCard::setProject(const Project& project) {
    // An equal project needs no restyle.
    if (project == m_project)
        return;
    m_project = project;
    refresh();
}

bool ProjectCard::isActive() const {
    return m_state->isActiveProject(m_project);
}

QString ProjectCard::fileCountText(qsizetype count) {
    // 1 gives "1 file"; 0 or 2 give "0 files" and "2 files".
    return tr("%1 file%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QString ProjectCard::displayName() const {
    return m_project.displayName();
}

void ProjectCard::refresh() {
    const bool active = isActive();
    const QColor tileColor =
        resolveColor(active ? NamedColor::accent : NamedColor::blue, palette());
    // The gradient spans the tile's 36x36 diagonal, from 80% opacity to the full colour.
    QLinearGradient gradient(0, 0, 36, 36);
    gradient.setColorAt(0, withOpacity(tileColor, 0.8));
    gradient.setColorAt(1, tileColor);
    SymbolTileLook look;
    look.symbol = active ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("folder.fill");
    look.symbolSize = 16;
    look.symbolBrush = QBrush(Qt::white);
    look.fill = QBrush(gradient);
    look.cornerRadius = 8;
    m_tile->setLook(look);

    m_name->setText(displayName());
    m_header->setAccessibleName(displayName());
    m_header->setAccessibleDescription(active ? tr("Active project") : tr("Project"));
    m_rows->setAccessibleName(tr("Files of %1").arg(displayName()));
    QFont nameFont = m_name->font();
    nameFont.setPixelSize(13);
    nameFont.setWeight(active ? QFont::Bold : QFont::DemiBold);
    m_name->setFont(nameFont);
    m_badge->setVisible(active);
    refreshConcealed();
}

void ProjectCard::refreshRows() {
    const qsizetype count = m_state->fileItems(m_project.id).size();
    m_count->setText(fileCountText(count));
    // With no files the divider and tree hide too, leaving only the header.
    m_rowsHolder->setVisible(m_expanded && count > 0);
    refreshConcealed();
}

void ProjectCard::setExpanded(bool expanded) {
    m_expanded = expanded;
    // The chevron animates to 90 degrees when expanded and back to 0 when collapsed.
    m_expand->rotateTo(expanded ? 90 : 0, 200);
    m_expand->setToolTip(expanded ? tr("Collapse") : tr("Expand"));
    refreshRows();
}

void ProjectCard::setHovered(bool hovered) {
    // An unchanged hover state skips the relayout and repaint.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    refreshConcealed();
}

void ProjectCard::refreshConcealed() {
    // Refresh and remove show (and take clicks) under the pointer, and take the
    // keyboard while the focus is in the card, so Tab reaches them.
    // A card too narrow for them keeps them away rather than growing past
    // the width it was given, as the sidebar's narrowest column is.
    const QWidget* focus = QApplication::focusWidget();
    // Shown needs both the pointer or the focus in the card and enough header width.
    const bool shown = (m_hovered || (focus && isAncestorOf(focus))) && hasRoomForControls();
    m_refresh->setConcealed(!shown);
    m_remove->setConcealed(!shown);
    // Away from the pointer and the focus they give their room to the name,
    // so a name that fits is not cut for buttons nobody sees.
    m_refresh->setVisible(shown);
    m_remove->setVisible(shown);
    update();
}

bool ProjectCard::hasRoomForControls() {
    // The header's least width with refresh and remove shown, from its layout
    // as it stands now: the badge or the count may just have changed.
    QLayout* layout = m_header->layout();
    // The layout is activated first so its minimum size reflects a badge or count that just
    // changed.
    layout->activate();
    int needed = layout->minimumSize().width();
    // Hidden buttons are left out of the layout's minimum, so their width plus the spacing is
    // added; with a minimum of 180 and hints of 24, needed is 180+28+28 = 236.
    for (const SymbolButton* button : {m_refresh, m_remove}) {
        if (button->isHidden())
            needed += button->sizeHint().width() + controlSpacing;
    }
    return needed <= width();
}

void ProjectCard::removeProject() {
    // The prompt comes only when the selected file is the project's path or lies inside it;
    // declining it keeps the project.
    const auto& selected = m_state->selectedFile();
    if (selected && fileops::isSameOrInside(selected->path(), m_project.path()) &&
        !confirmUnsavedChanges(m_state, window()))
        return;
    m_state->removeProject(m_project);
}

void ProjectCard::fillContextMenu(QMenu* menu) {
    m_create.addEntries(menu, m_project.url);
    menu->addSeparator();
    QAction* reload = menu->addAction(symbolIcon(QStringLiteral("arrow.clockwise")), tr("Refresh"));
    connect(reload, &QAction::triggered, this, [this] { m_state->loadFileTree(m_project); });
    const QString path = m_project.path();
    QAction* reveal =
        menu->addAction(symbolIcon(QStringLiteral("folder")), tr("Show in File Manager"));
    // The path is captured by value and the connection tied to the menu, so the action does not
    // depend on the card outliving the menu.
    connect(reveal, &QAction::triggered, menu, [path] { filemanager::revealFolder(path); });
    menu->addSeparator();
    QAction* remove =
        menu->addAction(symbolIcon(QStringLiteral("trash"), NamedColor::red), tr("Remove Project"));
    connect(remove, &QAction::triggered, this, &ProjectCard::removeProject);
}

void ProjectCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bounds are inset by a pixel so the antialiased edge and the 2-pixel active outline are
    // not clipped by the widget edge.
    const QRectF bounds = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintGlass(painter, roundedPath(bounds, 12), palette());
    if (isActive()) {
        QPen outline(resolveColor(NamedColor::accent, palette()));
        outline.setWidthF(2);
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(bounds, 12));
    }
    // The header's focus ring is drawn by the card, 3 pixels inside the header's geometry.
    if (showsFocusRing(m_header))
        paintFocusRing(painter,
                       roundedPath(QRectF(m_header->geometry()).adjusted(3, 3, -3, -3), 10),
                       palette());
}

void ProjectCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width can give or take the room the hidden buttons need.
    refreshConcealed();
}

void ProjectCard::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QWidget::enterEvent(event);
}

void ProjectCard::leaveEvent(QEvent* event) {
    setHovered(false);
    QWidget::leaveEvent(event);
}

void ProjectCard::contextMenuEvent(QContextMenuEvent* event) {
    // A keyboard-raised menu has no useful pointer position, so it is anchored to the header
    // instead.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openMenuFromKeyboard();
        return;
    }
    QMenu menu(this);
    fillContextMenu(&menu);
    menu.exec(event->globalPos());
}

void ProjectCard::openMenuFromKeyboard() {
    QMenu menu(this);
    fillContextMenu(&menu);
    // The menu opens 16 pixels in from the header's left and 4 above its bottom.
    menu.exec(m_header->mapToGlobal(QPoint(16, m_header->height() - 4)));
}

bool ProjectCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_header) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Space, Return and Enter all toggle the active project and are consumed.
            if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                key->key() == Qt::Key_Enter) {
                m_state->toggleActiveProject(m_project);
                return true;
            }
            // Only Shift alone with F10 opens the menu; extra modifiers fall through.
            if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
                openMenuFromKeyboard();
                return true;
            }
        }
        // The card repaints so its focus ring follows the header's focus.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        if (event->type() == QEvent::MouseButtonPress) {
            // Every press is swallowed, but only a left press arms the click.
            m_headerPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A click needs a left press and a left release inside the header, so dragging off
            // before release cancels it.
            const bool click = m_headerPressed && mouse->button() == Qt::LeftButton &&
                               m_header->rect().contains(mouse->position().toPoint());
            m_headerPressed = false;
            if (click)
                m_state->toggleActiveProject(m_project);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
