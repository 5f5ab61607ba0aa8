/*
 * Builds and updates the skills and rules side pane. It has a header with a refresh button, a
 * scrolling stack (filter, project card, search field, library card) and a footer showing the
 * total count. Library, editor state and filter signals all end in scheduleRefresh. Its
 * zero-interval single-shot timer merges them into one refresh(), which sorts the filtered rules
 * by SkillType into one RuleGroupSection per type in each card. Work happens only while m_shown is
 * set. showEvent clears the search, expands the groups, refreshes and queues a rescan.
 * followCurrentProject compares project ids to decide what to scan, and the leftEdge signals carry
 * the keyboard between group lists.
 */
#include "library_browser/skill_library_view.h"

#include "library/skill_library.h"
#include "library_browser/count_badge.h"
#include "library_browser/rule_actions.h"
#include "library_browser/rule_filter_section.h"
#include "library_browser/rule_group_section.h"
#include "library_browser/rule_row_list.h"
#include "platform/text.h"
#include "ui/capsule_button.h"
#include "ui/elided_label.h"
#include "ui/glass.h"
#include "ui/glass_card.h"
#include "ui/labels.h"
#include "ui/motion.h"
#include "ui/named_colors.h"
#include "ui/symbol_button.h"
#include "ui/symbol_icon.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QAction>
#include <QActionEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// This is the pane's preferred and widest size, which sizeHint reports.
const int paneWidth = 320;
// A window no wider than a small screen (1024) still holds the sidebar, the
// editor, the inspector and this pane side by side: there the pane gives up
// some of its width rather than push the window past the screen's edge.
const int narrowestPaneWidth = 280;

QLabel* symbolLabel(const QString& symbol, int size, NamedColor color, QWidget* parent) {
    auto* label = new QLabel(parent);
    // The pixmap is rendered for the label's device pixel ratio at creation, while the label's
    // fixed size stays in logical pixels.
    label->setPixmap(symbolPixmap(symbol, size, resolveColor(color), label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QBrush diagonalGradient(QSize size, QColor from, QColor to) {
    // The gradient runs from the top-left corner to the bottom-right of `size` and converts to a
    // QBrush on return.
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// A centred column of widgets with room above and below.
QWidget* centredColumn(int spacing, int margin, QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* column = new QVBoxLayout(frame);
    // Only the top and bottom get margins. The sides come from the enclosing card.
    column->setContentsMargins(0, margin, 0, margin);
    column->setSpacing(spacing);
    column->setAlignment(Qt::AlignHCenter);
    return frame;
}

void addCentred(QWidget* frame, QWidget* widget) {
    // This needs a frame made by centredColumn, whose layout is a QVBoxLayout.
    static_cast<QVBoxLayout*>(frame->layout())->addWidget(widget, 0, Qt::AlignHCenter);
}

} // namespace

SkillLibraryView::SkillLibraryView(EditorState* state, ViewFlags* flags, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_flags(flags)
    , m_actions(new RuleActions(state, flags, this)) {
    // The pane's width stays between 280 and 320.
    setMinimumWidth(narrowestPaneWidth);
    setMaximumWidth(paneWidth);
    setAttribute(Qt::WA_StyledBackground, false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so nothing ever needs a horizontal scroll.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // What it holds takes the focus; the pane around it is no Tab stop.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(16);
    m_filterFrame = new QWidget(content);
    auto* filterInset = new QVBoxLayout(m_filterFrame);
    filterInset->setContentsMargins(2, 0, 2, 0);
    m_filter = new RuleFilterSection(state->skillLibrary(), m_filterFrame);
    filterInset->addWidget(m_filter);
    stack->addWidget(m_filterFrame);
    stack->addWidget(buildProjectSection());
    stack->addWidget(buildSearchField());
    stack->addWidget(buildLibrarySection());
    // The stretch keeps the cards at the top when they are shorter than the viewport.
    stack->addStretch(1);
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);
    column->addWidget(buildFooter());

    // Signals that arrive in the same turn share one refresh. For example, personalSkillsChanged
    // followed by projectRulesChanged starts the timer only once.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SkillLibraryView::refresh);

    SkillLibrary* library = state->skillLibrary();
    // These two change what the library holds, so the footer total must be counted again.
    for (auto signal : {&SkillLibrary::personalSkillsChanged, &SkillLibrary::projectRulesChanged})
        connect(library, signal, this, [this] {
            m_totalStale = true;
            scheduleRefresh();
        });
    for (auto signal : {&SkillLibrary::isLoadingChanged, &SkillLibrary::allProjectsChanged})
        connect(library, signal, this, &SkillLibraryView::scheduleRefresh);
    connect(m_filter, &RuleFilterSection::selectedFiltersChanged, this,
            &SkillLibraryView::scheduleRefresh);
    // These go through followCurrentProject, which may start scans before it queues the refresh.
    for (auto signal : {&EditorState::activeProjectChanged, &EditorState::selectedFileChanged,
                        &EditorState::projectsChanged})
        connect(state, signal, this, &SkillLibraryView::followCurrentProject);
    connect(flags, &ViewFlags::wizardTargetFolderChanged, this,
            &SkillLibraryView::followCurrentProject);
}

// --- building ---------------------------------------------------------------------

QWidget* SkillLibraryView::buildHeader() {
    m_header = new QWidget(this);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    const QColor gray = resolveColor(NamedColor::gray);
    SymbolTileLook look;
    look.symbol = QStringLiteral("star.fill");
    look.symbolSize = 14;
    look.symbolBrush = resolveColor(NamedColor::secondary);
    // The header tile fades from 30 % to 15 % gray from corner to corner.
    look.fill = diagonalGradient({32, 32}, withOpacity(gray, 0.3), withOpacity(gray, 0.15));
    row->addWidget(new SymbolTile({32, 32}, look, m_header));
    row->addWidget(makeLabel(tr("Skills & Rules"), textFont(TextStyle::title3, QFont::DemiBold),
                             NamedColor::primary, m_header));
    row->addStretch(1);
    m_refreshButton =
        new SymbolButton(QStringLiteral("arrow.clockwise"), 14, NamedColor::secondary, m_header);
    m_refreshButton->setToolTip(tr("Refresh rules"));
    connect(m_refreshButton, &SymbolButton::clicked, this, &SkillLibraryView::refreshRules);
    row->addWidget(m_refreshButton);
    return m_header;
}

QWidget* SkillLibraryView::buildProjectSection() {
    auto* card = new GlassCard(12);
    m_projectCard = card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(
        symbolLabel(QStringLiteral("checkmark.circle.fill"), 14, NamedColor::green, card));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(makeLabel(tr("Installed in Project"),
                                textFont(TextStyle::caption, QFont::DemiBold), NamedColor::primary,
                                card));
    m_projectName = new ElidedLabel(QString(), card);
    m_projectName->setFont(textFont(TextStyle::caption2));
    m_projectName->setColor(NamedColor::secondary);
    titles->addWidget(m_projectName);
    heading->addLayout(titles, 1);
    m_projectCount =
        new CountBadge(textFont(TextStyle::caption, QFont::DemiBold), NamedColor::green, card);
    // The count is hidden until refresh finds rules.
    m_projectCount->setFill(CountBadge::Fill::glass, NamedColor::green, 0.2);
    heading->addWidget(m_projectCount);
    column->addLayout(heading);

    // This empty state is shown only when the filtered project rules come out empty.
    m_projectEmpty = centredColumn(6, 16, card);
    addCentred(m_projectEmpty, symbolLabel(QStringLiteral("tray"), 20, NamedColor::tertiary, card));
    addCentred(m_projectEmpty, makeLabel(tr("No rules found"), textFont(TextStyle::caption),
                                         NamedColor::tertiary, card));
    column->addWidget(m_projectEmpty);

    m_projectGroupsFrame = new QWidget(card);
    auto* groups = new QVBoxLayout(m_projectGroupsFrame);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(8);
    // Groups are created in allSkillTypes order. That order is also the one moveToNeighbourGroup
    // walks.
    for (SkillType type : allSkillTypes()) {
        auto* group =
            new RuleGroupSection(type, RuleActions::Row::project, m_actions, m_projectGroupsFrame);
        connect(
            group->rows(), &RuleRowList::leftEdge, this,
            [this, rows = group->rows()](int direction) { moveToNeighbourGroup(rows, direction); });
        m_projectGroups.insert(type, group);
        groups->addWidget(group);
    }
    column->addWidget(m_projectGroupsFrame);
    return card;
}

QWidget* SkillLibraryView::buildSearchField() {
    auto* card = new GlassCard(10);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), 14, NamedColor::tertiary, card));
    m_searchField = new QLineEdit(card);
    m_searchField->setPlaceholderText(tr("Search skills..."));
    m_searchField->setAccessibleName(tr("Search skills"));
    m_searchField->setFrame(false);
    m_searchField->setFont(textFont(TextStyle::subheadline));
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A transparent field lets the card's glass show through.
    m_searchField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    connect(m_searchField, &QLineEdit::textChanged, this, &SkillLibraryView::setSearchText);
    row->addWidget(m_searchField, 1);
    m_clearSearch =
        new SymbolButton(QStringLiteral("xmark.circle.fill"), 14, NamedColor::tertiary, card);
    m_clearSearch->setFrameSize({16, 16});
    m_clearSearch->setAccessibleName(tr("Clear Search"));
    // The clear button stays hidden until refresh sees search text.
    m_clearSearch->setVisible(false);
    // Clearing the field emits textChanged, so the search empties through setSearchText.
    connect(m_clearSearch, &SymbolButton::clicked, m_searchField, &QLineEdit::clear);
    row->addWidget(m_clearSearch);
    return card;
}

QWidget* SkillLibraryView::buildLibrarySection() {
    auto* card = new GlassCard(12);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(
        symbolLabel(QStringLiteral("books.vertical.fill"), 14, NamedColor::blue, card));
    heading->addWidget(makeLabel(tr("Library"), textFont(TextStyle::caption, QFont::DemiBold),
                                 NamedColor::primary, card));
    heading->addStretch(1);
    // The font is monospaced at the caption2 pixel size.
    m_libraryCount = new CountBadge(monospacedFont(textFont(TextStyle::caption2).pixelSize()),
                                    NamedColor::tertiary, card);
    m_libraryCount->setFill(CountBadge::Fill::glass, NamedColor::blue, 0.1);
    heading->addWidget(m_libraryCount);
    column->addLayout(heading);

    m_libraryLoading = centredColumn(16, 40, card);
    auto* progress = new QProgressBar(m_libraryLoading);
    // A range of 0 to 0 makes the bar an indeterminate busy bar.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(96, 7);
    addCentred(m_libraryLoading, progress);
    addCentred(m_libraryLoading, makeLabel(tr("Loading skills..."), textFont(TextStyle::caption),
                                           NamedColor::secondary, card));
    column->addWidget(m_libraryLoading);

    m_libraryEmpty = centredColumn(20, 32, card);
    SymbolTileLook look;
    look.symbol = QStringLiteral("tray.fill");
    look.symbolSize = 28;
    look.symbolBrush = resolveColor(NamedColor::secondary);
    look.fill = diagonalGradient({64, 64}, withOpacity(resolveColor(NamedColor::blue), 0.3),
                                 withOpacity(resolveColor(NamedColor::cyan), 0.2));
    addCentred(m_libraryEmpty, new SymbolTile({64, 64}, look, card));
    auto* texts = new QWidget(card);
    auto* textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(6);
    textColumn->addWidget(makeLabel(tr("No rules found"),
                                    textFont(TextStyle::subheadline, QFont::DemiBold),
                                    NamedColor::primary, texts),
                          0, Qt::AlignHCenter);
    textColumn->addWidget(makeLabel(tr("Create skills or rules in your projects"),
                                    textFont(TextStyle::caption), NamedColor::tertiary, texts),
                          0, Qt::AlignHCenter);
    addCentred(m_libraryEmpty, texts);
    m_createNewRule = new CapsuleButton(tr("Create New Rule"), QStringLiteral("plus"), card);
    m_createNewRule->setLook(CapsuleButton::Look::prominent);
    m_createNewRule->setFillColor(NamedColor::blue);
    m_createNewRule->setTextColor(NamedColor::white);
    m_createNewRule->setFont(textFont(TextStyle::subheadline, QFont::Medium));
    m_createNewRule->setSymbolSize(12);
    m_createNewRule->setPadding(16, 10);
    // The button stays disabled until refreshCreateButton finds an enabled action.
    m_createNewRule->setEnabled(false);
    // Only raises the sheet's flag: no target folder goes with it.
    connect(m_createNewRule, &CapsuleButton::clicked, this, [this] {
        // The action is checked again at click time, since it may have changed since the last
        // update.
        if (m_newSkillAction && m_newSkillAction->isEnabled())
            m_flags->setShowNewSkillWizard(true);
    });
    addCentred(m_libraryEmpty, m_createNewRule);
    column->addWidget(m_libraryEmpty);

    m_libraryGroupsFrame = new QWidget(card);
    auto* groups = new QVBoxLayout(m_libraryGroupsFrame);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(8);
    for (SkillType type : allSkillTypes()) {
        auto* group =
            new RuleGroupSection(type, RuleActions::Row::library, m_actions, m_libraryGroupsFrame);
        connect(
            group->rows(), &RuleRowList::leftEdge, this,
            [this, rows = group->rows()](int direction) { moveToNeighbourGroup(rows, direction); });
        m_libraryGroups.insert(type, group);
        groups->addWidget(group);
    }
    column->addWidget(m_libraryGroupsFrame);
    return card;
}

QWidget* SkillLibraryView::buildFooter() {
    m_footer = new QWidget(this);
    auto* row = new QHBoxLayout(m_footer);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(
        symbolLabel(QStringLiteral("tray.full.fill"), 12, NamedColor::secondary, m_footer));
    row->addWidget(makeLabel(tr("All Projects"),
                             monospacedFont(textFont(TextStyle::caption).pixelSize()),
                             NamedColor::secondary, m_footer));
    row->addStretch(1);
    m_total =
        new CountBadge(textFont(TextStyle::caption, QFont::Medium), NamedColor::tertiary, m_footer);
    row->addWidget(m_total);
    return m_footer;
}

// --- state ------------------------------------------------------------------------

void SkillLibraryView::setSearchText(const QString& text) {
    // Unchanged text, including a repeat from the signal, does no work.
    if (m_searchText == text)
        return;
    m_searchText = text;
    // Every keystroke filters at once; no rows are made for it.
    refresh();
}

void SkillLibraryView::scheduleRefresh() {
    // A timer that is already running is not restarted, so the pending refresh keeps its turn.
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start();
}

void SkillLibraryView::refreshCreateButton() {
    // The button is enabled only while an action is attached and that action is enabled.
    m_createNewRule->setEnabled(m_newSkillAction && m_newSkillAction->isEnabled());
}

std::optional<Project> SkillLibraryView::currentProject() const {
    // Which project is current is decided by the editor state, given the wizard's target folder.
    return m_state->currentProject(m_flags->wizardTargetFolder());
}

void SkillLibraryView::refresh() {
    // A direct call cancels any pending timer, so it is not followed by a second refresh.
    m_refreshTimer.stop();
    // A hidden pane does nothing. The next showEvent refreshes it.
    if (!m_shown)
        return;
    SkillLibrary* library = m_state->skillLibrary();
    const std::optional<Project> project = currentProject();

    // Without a project, the project groups are not updated and are only hidden along with their
    // card.
    m_filterFrame->setVisible(project.has_value());
    m_projectCard->setVisible(project.has_value());
    if (project) {
        m_filter->setProject(*project);
        m_projectName->setText(project->displayName());
        // Each type's bucket keeps the order that filteredRules returned.
        QHash<SkillType, QList<SkillLibrary::ProjectRule>> groups;
        const QList<SkillLibrary::ProjectRule> rules =
            library->filteredRules(*project, m_searchText, m_filter->selectedFilters());
        for (const auto& rule : rules)
            groups[rule.type].append(rule);
        m_projectCount->setText(QString::number(rules.size()));
        m_projectCount->setVisible(!rules.isEmpty());
        // Exactly one of the empty state and the groups frame is shown.
        m_projectEmpty->setVisible(rules.isEmpty());
        m_projectGroupsFrame->setVisible(!rules.isEmpty());
        for (SkillType type : allSkillTypes()) {
            RuleGroupSection* group = m_projectGroups.value(type);
            const auto typeRules = groups.value(type);
            group->setRules(typeRules, project);
            // A type with no matching rules hides its whole group.
            group->setVisible(!typeRules.isEmpty());
        }
    }

    m_clearSearch->setVisible(!m_searchText.isEmpty());

    // While loading, the library is not asked for rules. The list stays empty, so the count, the
    // empty state and the groups are hidden, and only the loading column shows.
    const bool loading = library->isLoading();
    QList<SkillLibrary::ProjectRule> rules;
    if (!loading)
        rules = library->libraryRules(m_searchText, m_filter->selectedFilters(), project);
    m_libraryCount->setText(textutil::countText(rules.size(), tr("rule"), tr("rules")));
    m_libraryCount->setVisible(!rules.isEmpty());
    m_libraryLoading->setVisible(loading);
    m_libraryEmpty->setVisible(!loading && rules.isEmpty());
    m_libraryGroupsFrame->setVisible(!loading && !rules.isEmpty());
    QHash<SkillType, QList<SkillLibrary::ProjectRule>> groups;
    for (const auto& rule : std::as_const(rules))
        groups[rule.type].append(rule);
    for (SkillType type : allSkillTypes()) {
        RuleGroupSection* group = m_libraryGroups.value(type);
        const auto typeRules = groups.value(type);
        group->setRules(typeRules, project);
        group->setVisible(!typeRules.isEmpty());
    }

    // The total ignores filters and search: only new scans change it.
    if (m_totalStale) {
        // The stored total is reused until a personal or project rule change marks it stale.
        m_total->setText(textutil::countText(library->libraryRuleCount(), tr("rule"), tr("rules")));
        m_totalStale = false;
    }
    refreshCreateButton();
}

void SkillLibraryView::followCurrentProject() {
    // While hidden, nothing is tracked. showEvent records the project id itself.
    if (!m_shown)
        return;
    const std::optional<Project> current = currentProject();
    // Projects are compared by id, so the same project with changed fields starts no scan.
    const std::optional<QUuid> id = current ? std::optional(current->id) : std::nullopt;
    if (id != m_projectId) {
        // Inserted means going from no project to one.
        const bool inserted = !m_projectId && id;
        m_projectId = id;
        if (id) {
            SkillLibrary* library = m_state->skillLibrary();
            // The project section comes into being: it scans what it shows.
            if (inserted)
                library->scanProjectRules(*current);
            // The project with the same id in the state's own list is scanned again and has its
            // skills loaded.
            for (const Project& project : m_state->projects()) {
                if (project.id != *id)
                    continue;
                library->scanProjectRules(project);
                library->loadProjectSkills(project);
                break;
            }
        }
    }
    // A refresh is queued whether or not the project changed.
    scheduleRefresh();
}

void SkillLibraryView::moveToNeighbourGroup(RuleRowList* from, int direction) {
    bool inProject = false;
    // Finds which card `from` belongs to, so the move stays within that card.
    for (RuleGroupSection* group : std::as_const(m_projectGroups))
        inProject = inProject || group->rows() == from;
    const QHash<SkillType, RuleGroupSection*>& groups =
        inProject ? m_projectGroups : m_libraryGroups;
    QList<RuleRowList*> shown;
    for (SkillType type : allSkillTypes()) {
        RuleRowList* rows = groups.value(type)->rows();
        // Only lists that are shown and non-empty count, plus `from` itself, so it can always be
        // found.
        if (rows == from || (rows->isVisibleTo(this) && rows->rowCount() > 0))
            shown.append(rows);
    }
    // For example, with shown lists [A, B, C], Down from B gives index 2, C. Down from C gives 3,
    // which is out of range, so the keyboard stays.
    const qsizetype next = shown.indexOf(from) + direction;
    if (next < 0 || next >= shown.size())
        return;
    RuleRowList* to = shown[next];
    // Moving down lands on the next list's first row, and moving up on the previous list's last
    // row.
    to->setCurrentRow(direction > 0 ? 0 : to->rowCount() - 1);
    to->setFocus(Qt::OtherFocusReason);
}

void SkillLibraryView::rescanInsertedProject() {
    // The delayed call may arrive after a hide, or after the project has gone.
    if (!m_shown || !m_projectId)
        return;
    for (const Project& project : m_state->projects()) {
        if (project.id == *m_projectId) {
            m_state->skillLibrary()->scanProjectRules(project);
            return;
        }
    }
}

void SkillLibraryView::refreshRules() {
    m_isRefreshing = true;
    // The refresh symbol turns to 360 degrees over 500 ms while personal skills, then the current
    // project's skills and rules, reload.
    m_refreshButton->rotateTo(360, 500);
    SkillLibrary* library = m_state->skillLibrary();
    library->loadPersonalSkills();
    if (const std::optional<Project> project = currentProject()) {
        library->loadProjectSkills(*project);
        library->scanProjectRules(*project);
    }
    // Each press resets on its own, half a second later.
    QTimer::singleShot(motion::duration(500), this, [this] {
        m_isRefreshing = false;
        // The symbol turns back to 0 over 350 ms.
        m_refreshButton->rotateTo(0, 350);
    });
}

// --- showing ------------------------------------------------------------------------

QSize SkillLibraryView::sizeHint() const {
    // The width is the preferred pane width, and the height comes from the layout.
    return {paneWidth, QWidget::sizeHint().height()};
}

void SkillLibraryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show while already marked shown, such as after a spontaneous hide, keeps the pane's state.
    if (m_shown)
        return;
    m_shown = true;
    // Shown again, the pane starts over: no search, not turning, groups open.
    m_searchText.clear();
    {
        // Signals are blocked so that clearing the field does not call setSearchText and refresh
        // before setup is finished.
        const QSignalBlocker blocker(m_searchField);
        m_searchField->clear();
    }
    m_isRefreshing = false;
    m_refreshButton->setRotation(0);
    // The total is counted again on the refresh below.
    m_totalStale = true;
    for (RuleGroupSection* group : std::as_const(m_projectGroups))
        group->setExpanded(true);
    for (RuleGroupSection* group : std::as_const(m_libraryGroups))
        group->setExpanded(true);
    const std::optional<Project> current = currentProject();
    // The id is recorded here so that followCurrentProject does not treat this project as newly
    // inserted.
    m_projectId = current ? std::optional(current->id) : std::nullopt;
    // What the library holds shows at once; the project section's rescan
    // follows right after, on the next turn.
    refresh();
    if (m_projectId)
        QTimer::singleShot(0, this, &SkillLibraryView::rescanInsertedProject);
}

void SkillLibraryView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window hides the pane only for a while.
    if (!event->spontaneous() && !isVisible())
        m_shown = false;
}

void SkillLibraryView::actionEvent(QActionEvent* event) {
    QWidget::actionEvent(event);
    if (event->type() == QEvent::ActionAdded) {
        // The most recently added action becomes the one behind Create New Rule, and each of its
        // changes updates the button.
        m_newSkillAction = event->action();
        connect(event->action(), &QAction::changed, this, &SkillLibraryView::refreshCreateButton);
    } else if (event->type() == QEvent::ActionRemoved && event->action() == m_newSkillAction) {
        // Only removing the tracked action clears it. Other removals leave it in place.
        m_newSkillAction = nullptr;
    }
    refreshCreateButton();
}

void SkillLibraryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    QPainterPath whole;
    whole.addRect(QRectF(rect()));
    // The whole pane gets one ultra-thin glass layer. The header and footer, which are direct
    // children in this widget's coordinates, get a second layer.
    paintGlass(painter, whole, pal, GlassStyle::ultraThin);
    for (QWidget* bar : {m_header, m_footer}) {
        QPainterPath path;
        path.addRect(QRectF(bar->geometry()));
        paintGlass(painter, path, pal, GlassStyle::ultraThin);
    }
}
