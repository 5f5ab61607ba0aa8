#include "sidebar/project_sidebar_view.h"

#include "sidebar/file_tree_model.h"
#include "sidebar/file_tree_view.h"
#include "sidebar/project_card.h"
#include "ui/capsule_button.h"
#include "ui/folder_picker.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_button.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

ProjectSidebarView::ProjectSidebarView(EditorState* state, CreateActions create, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_create(std::move(create)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 12);
    QFont titleFont = font();
    titleFont.setPixelSize(13);
    titleFont.setWeight(QFont::DemiBold);
    header->addWidget(makeLabel(tr("Projects"), titleFont, NamedColor::primary, this));
    header->addStretch(1);
    m_add = new SymbolButton(QStringLiteral("plus.circle.fill"), 18, NamedColor::blue, this);
    m_add->setFrameSize(QSize(24, 24));
    m_add->setToolTip(tr("Add Project"));
    header->addWidget(m_add);
    layout->addLayout(header);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    m_emptyState = new QWidget(m_stack);
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setContentsMargins(16, 16, 16, 16);
    empty->setSpacing(20);
    empty->addStretch(1);
    const QColor blue = resolveColor(NamedColor::blue, palette());
    SymbolTileLook look;
    look.symbol = QStringLiteral("folder.badge.plus");
    look.symbolSize = 32;
    look.symbolBrush = QBrush(blue);
    look.fill = QBrush(withOpacity(blue, 0.1));
    empty->addWidget(new SymbolTile(QSize(80, 80), look, m_emptyState), 0, Qt::AlignHCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    QLabel* title = makeLabel(tr("No Projects Yet"), textFont(TextStyle::headline),
                              NamedColor::primary, m_emptyState);
    QLabel* hint = makeLabel(tr("Add a project to start editing\nClaude configuration files"),
                             textFont(TextStyle::caption), NamedColor::secondary, m_emptyState);
    for (QLabel* text : {title, hint}) {
        text->setAlignment(Qt::AlignCenter);
        texts->addWidget(text);
    }
    empty->addLayout(texts);
    auto* emptyAdd = new CapsuleButton(tr("Add Project"), QStringLiteral("plus"), m_emptyState);
    emptyAdd->setLook(CapsuleButton::Look::prominent);
    emptyAdd->setFillColor(NamedColor::accent);
    emptyAdd->setFont(textFont(TextStyle::subheadline, QFont::Medium));
    emptyAdd->setPadding(14, 7);
    emptyAdd->setSymbolSize(12);
    m_emptyAdd = emptyAdd;
    empty->addWidget(emptyAdd, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    m_stack->addWidget(m_emptyState);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The controls inside take the focus; the list follows the focused row.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(m_scroll);
    list->setAutoFillBackground(false);
    m_cardsLayout = new QVBoxLayout(list);
    m_cardsLayout->setContentsMargins(12, 12, 12, 12);
    m_cardsLayout->setSpacing(12);
    m_cardsLayout->addStretch(1);
    m_scroll->setWidget(list);
    m_scroll->viewport()->setAutoFillBackground(false);
    // However the viewport's width changes (the window resized by its window
    // manager, the splitter dragged, a scroll bar coming or going), the
    // cards are fitted to it again.
    m_scroll->viewport()->installEventFilter(this);
    // The scroll bar stands in the list's right margin rather than narrowing the cards.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        const int bar = m_scroll->verticalScrollBar()->sizeHint().width();
        m_cardsLayout->setContentsMargins(12, 12, max > 0 ? qMax(0, 12 - bar) : 12, 12);
        fitCardsToViewport();
    });
    m_stack->addWidget(m_scroll);
    // The hover wash follows the rows as they scroll under a resting pointer.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        for (ProjectCard* card : std::as_const(m_order))
            card->rowsView()->refreshHover();
    });

    connect(m_add, &SymbolButton::clicked, this, &ProjectSidebarView::addProjects);
    connect(emptyAdd, &CapsuleButton::clicked, this, &ProjectSidebarView::addProjects);
    connect(m_state, &EditorState::projectsChanged, this, &ProjectSidebarView::syncCards);
    // A project made active, also by adding its folder again, comes into sight.
    connect(m_state, &EditorState::activeProjectChanged, this, [this] {
        if (const auto& active = m_state->activeProject()) {
            if (ProjectCard* card = m_cards.value(active->id))
                m_scroll->ensureWidgetVisible(card->header(), 0, 12);
        }
    });
    syncCards();
}

QList<ProjectCard*> ProjectSidebarView::cards() const {
    return m_order;
}

ProjectCard* ProjectSidebarView::cardFor(const QUuid& projectId) const {
    return m_cards.value(projectId);
}

bool ProjectSidebarView::showsEmptyState() const {
    return m_stack->currentWidget() == m_emptyState;
}

void ProjectSidebarView::addProjects() {
    const QList<QUrl> folders = FolderPicker::choose(window(), folderpanels::addProjects());
    for (const QUrl& folder : folders)
        m_state->addProject(folder);
}

bool ProjectSidebarView::revealFile(const QString& path) {
    for (ProjectCard* card : std::as_const(m_order)) {
        if (!card->rowsView()->fileModel()->indexOfPath(path).isValid())
            continue;
        card->setExpanded(true);
        return card->rowsView()->revealPath(path);
    }
    return false;
}

void ProjectSidebarView::syncCards() {
    // Cards live with their project's id, so a card keeps its expansion while
    // others come and go; a removed project's card goes once its event is done.
    QHash<QUuid, ProjectCard*> remaining = m_cards;
    QList<ProjectCard*> order;
    for (const Project& project : m_state->projects()) {
        ProjectCard* card = remaining.take(project.id);
        if (!card) {
            card = new ProjectCard(project, m_state, m_create, m_scroll->widget());
            m_cards.insert(project.id, card);
        } else {
            card->setProject(project);
        }
        order.append(card);
    }
    for (auto it = remaining.cbegin(); it != remaining.cend(); ++it) {
        m_cards.remove(it.key());
        it.value()->hide();
        it.value()->deleteLater();
    }
    if (order != m_order) {
        for (ProjectCard* card : std::as_const(m_order))
            m_cardsLayout->removeWidget(card);
        for (qsizetype i = 0; i < order.size(); ++i)
            m_cardsLayout->insertWidget(int(i), order[i]);
        m_order = order;
    }
    m_stack->setCurrentWidget(m_order.isEmpty() ? m_emptyState : static_cast<QWidget*>(m_scroll));
    fitCardsToViewport();
}

void ProjectSidebarView::fitCardsToViewport() {
    // No card is wider than the viewport leaves it. The list is as wide as
    // its widest card asks, so one card asking for more than the viewport
    // gives would widen every card past it, all of them cut at the scroll
    // bar; held to this width, a card makes room inside itself instead.
    const QMargins margins = m_cardsLayout->contentsMargins();
    const int room = qMax(0, m_scroll->viewport()->width() - margins.left() - margins.right());
    for (ProjectCard* card : std::as_const(m_order))
        card->setMaximumWidth(room);
}

bool ProjectSidebarView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitCardsToViewport();
    return QWidget::eventFilter(watched, event);
}

void ProjectSidebarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}
