#include "editor/claude_form_editor.h"

#include "editor/growing_text_edit.h"
#include "platform/text.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

// The cards of a long file are made only as they scroll into view, and reused
// once they scroll away: the form lays out what the viewport shows and
// estimates the rest.
namespace {

constexpr int pageMargin = 16;
constexpr int cardSpacing = 16;
// Cards kept for reuse once their sections scroll away.
constexpr std::size_t poolSize = 12;
// A file of a few dozen sections has all its cards, wherever it is scrolled.
constexpr std::size_t allCardsUpTo = 30;

using Section = ClaudeFormModel::ClaudeSection;

// The number of lines of a text and the length of its longest one.
std::pair<qsizetype, qsizetype> lineStats(QStringView text) {
    qsizetype lines = 1;
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (textutil::isNewline(text[i])) {
            longest = std::max(longest, i - start);
            ++lines;
            start = i + 1;
        }
    }
    return {lines, std::max(longest, text.size() - start)};
}

// The rows a text takes when each row holds `columns` characters.
qsizetype wrappedRows(QStringView text, qsizetype columns) {
    qsizetype rows = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || textutil::isNewline(text[i])) {
            rows += std::max<qsizetype>(1, (i - start + columns - 1) / columns);
            start = i + 1;
        }
    }
    return rows;
}

} // namespace

// How many lines a section's text has and how long the longest is: what the
// estimate of its card's height starts from.
ClaudeFormEditor::Slot ClaudeFormEditor::makeSlot(const Section& section) const {
    Slot slot;
    std::tie(slot.lines, slot.longest) = lineStats(section.content);
    return slot;
}

// --- layout -------------------------------------------------------------------------

void ClaudeFormEditor::measureMetrics() {
    const int width = std::max(1, viewport()->width() - 2 * pageMargin);
    if (width == m_metrics.cardWidth)
        return;
    // A card that is never shown tells the fixed heights; a document in its
    // text box's font tells the height of a line.
    SectionCard probe(Section{});
    probe.resize(width, probe.sizeHint().height());
    probe.layout()->activate();
    GrowingTextEdit* editor = probe.contentEditor();
    m_metrics.cardWidth = width;
    m_metrics.header = probe.headerHeight();
    m_metrics.minEditor = editor->maximumHeight();
    m_metrics.chrome = probe.heightForWidth(width) - m_metrics.minEditor;
    const qreal margin = editor->document()->documentMargin();
    m_metrics.textMargins = int(std::ceil(2 * margin));
    QTextDocument lines;
    lines.setDefaultFont(editor->font());
    lines.setDocumentMargin(margin);
    lines.setPlainText(QStringLiteral("x\nx\nx\nx\nx\nx\nx\nx\nx\nx"));
    lines.setTextWidth(10000);
    m_metrics.lineHeight = (lines.size().height() - 2 * margin) / 10.0;
    const qreal advance = QFontMetricsF(editor->font()).horizontalAdvance(u'x');
    const qreal textWidth = editor->width() - 2 * margin;
    m_metrics.columns = std::max<qsizetype>(1, qsizetype(textWidth / std::max<qreal>(1, advance)));
    // Every height is an estimate for the old width now.
    for (qsizetype i = 0; i < qsizetype(m_slots.size()); ++i) {
        m_slots[i].measured = false;
        m_slots[i].height = estimate(i);
    }
    m_topsDirty = true;
}

int ClaudeFormEditor::estimate(qsizetype index) const {
    if (m_metrics.cardWidth < 0 || !m_model)
        return 200;
    const Section& section = m_model->sections()[index];
    if (m_collapsed.contains(section.id))
        return m_metrics.header;
    const Slot& slot = m_slots[index];
    const qsizetype rows = slot.longest > m_metrics.columns
                               ? wrappedRows(section.content, m_metrics.columns)
                               : slot.lines;
    const int text = int(std::ceil(qreal(rows) * m_metrics.lineHeight)) + m_metrics.textMargins;
    return m_metrics.chrome + std::max(m_metrics.minEditor, text);
}

QSize ClaudeFormEditor::minimumSizeHint() const {
    // However narrow the window gets, no control of a card lies over another.
    const int cards = m_cardMinimumWidth + 2 * pageMargin + 2 * frameWidth() +
                      verticalScrollBar()->sizeHint().width();
    return FormEditor::minimumSizeHint().expandedTo(QSize(cards, 0));
}

void ClaudeFormEditor::ensureTops() {
    if (!m_topsDirty && m_tops.size() == m_slots.size() + 1)
        return;
    m_tops.resize(m_slots.size() + 1);
    qint64 y = 0;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_tops[i] = y;
        y += m_slots[i].height + cardSpacing;
    }
    m_tops[m_slots.size()] = m_slots.empty() ? 0 : y - cardSpacing;
    m_topsDirty = false;
}

qint64 ClaudeFormEditor::cardsTop() const {
    return pageMargin + m_header->sizeHint().height() + cardSpacing;
}

qint64 ClaudeFormEditor::cardTop(qsizetype index) const {
    return cardsTop() + m_tops[index];
}

qint64 ClaudeFormEditor::contentHeight() const {
    const qint64 middle =
        m_slots.empty() ? m_emptyState->sizeHint().height() : m_tops[m_slots.size()];
    return cardsTop() + middle + cardSpacing + m_addButton->sizeHint().height() + pageMargin;
}

qsizetype ClaudeFormEditor::slotAt(qint64 y) const {
    const qint64 relative = y - cardsTop();
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end() - 1, relative);
    return std::max<qsizetype>(0, (it - m_tops.begin()) - 1);
}

void ClaudeFormEditor::scheduleLayout() {
    if (m_layoutQueued)
        return;
    m_layoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutQueued = false;
            layoutCards();
        },
        Qt::QueuedConnection);
}

int ClaudeFormEditor::cardHeight(SectionCard* card, int width) {
    if (card->width() != width)
        card->resize(width, std::max(1, card->height()));
    card->layout()->activate();
    // The header takes two rows on a narrow card.
    return card->heightForWidth(width);
}

void ClaudeFormEditor::layoutCards() {
    if (m_layingOut) {
        m_layoutAgain = true;
        return;
    }
    // The slots are being rebuilt and do not match the model yet; the
    // rebuild lays the cards out when it is done.
    if (m_slotsChanging)
        return;
    // Cards measured in a hidden form would take wrong heights: it is laid
    // out when it shows.
    if (!isVisible())
        return;
    const QScopedValueRollback<bool> layingOut(m_layingOut, true);
    measureMetrics();
    const int width = m_metrics.cardWidth;
    QScrollBar* bar = verticalScrollBar();
    const int viewHeight = viewport()->height();
    // A screen's height above and below is made ready, so that scrolling a
    // little and moving the focus to the next card find their cards made.
    const qint64 reach =
        m_slots.size() <= allCardsUpTo ? qint64(INT_MAX) : std::max(200, viewHeight / 2);
    const QWidget* focus = QApplication::focusWidget();

    for (int round = 0; round < 8; ++round) {
        m_layoutAgain = false;
        ensureTops();
        const int maximum =
            int(std::clamp<qint64>(contentHeight() - viewHeight, 0, qint64(INT_MAX)));
        if (bar->maximum() != maximum || bar->pageStep() != viewHeight) {
            bar->setRange(0, maximum);
            bar->setPageStep(viewHeight);
        }
        const qint64 scroll = bar->value();
        if (m_slots.empty())
            break;
        // The card at the top of the view stays where it shows while cards
        // above it turn out taller or shorter than estimated.
        const qsizetype anchor = slotAt(scroll);
        const qint64 anchorOffset = cardTop(anchor) - scroll;
        bool changed = false;
        for (qsizetype i = slotAt(scroll - reach);
             i < qsizetype(m_slots.size()) && cardTop(i) < scroll + viewHeight + reach; ++i) {
            Slot& slot = m_slots[i];
            if (!slot.card)
                slot.card = realize(i);
            const int height = cardHeight(slot.card, width);
            if (height != slot.height) {
                slot.height = height;
                changed = true;
            }
            slot.measured = true;
        }
        if (!changed && !m_layoutAgain)
            break;
        m_topsDirty = true;
        ensureTops();
        const qint64 target = cardTop(anchor) - anchorOffset;
        if (target != scroll) {
            const int newMaximum =
                int(std::clamp<qint64>(contentHeight() - viewHeight, 0, qint64(INT_MAX)));
            bar->setRange(0, newMaximum);
            bar->setValue(int(std::clamp<qint64>(target, 0, newMaximum)));
        }
    }

    // Place what is within reach; let go of the rest, but for a card that
    // holds the focus, which keeps it (and its caret) wherever it is.
    const qint64 scroll = bar->value();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (!slot.card)
            continue;
        const qint64 top = cardTop(qsizetype(i));
        const bool inReach =
            top + slot.height > scroll - reach && top < scroll + viewHeight + reach;
        if (!inReach && !(focus && slot.card->isAncestorOf(focus))) {
            release(slot.card);
            slot.card = nullptr;
            continue;
        }
        const QRect geometry(pageMargin,
                             int(std::clamp<qint64>(top - scroll, -INT_MAX / 2, INT_MAX / 2)),
                             width, slot.height);
        if (slot.card->geometry() != geometry)
            slot.card->setGeometry(geometry);
    }
    placeFixedControls(scroll);
    refreshTabOrder();
}

void ClaudeFormEditor::placeFixedControls(qint64 scroll) {
    const int width = std::max(1, viewport()->width() - 2 * pageMargin);
    const auto place = [&](QWidget* widget, qint64 top) {
        const QRect geometry(pageMargin, int(top - scroll), width, widget->sizeHint().height());
        if (widget->geometry() != geometry)
            widget->setGeometry(geometry);
    };
    place(m_header, pageMargin);
    if (m_slots.empty())
        place(m_emptyState, cardsTop());
    ensureTops();
    place(m_addButton, contentHeight() - pageMargin - m_addButton->sizeHint().height());
}

SectionCard* ClaudeFormEditor::realize(qsizetype index) {
    const Section& section = m_model->sections()[index];
    SectionCard* card = nullptr;
    if (!m_pool.empty()) {
        card = m_pool.back();
        m_pool.pop_back();
        card->bind(section, m_collapsed.contains(section.id));
    } else {
        card = new SectionCard(section, viewport());
        card->setCollapsed(m_collapsed.contains(section.id));
        card->installEventFilter(this);
        // The change a card asks for may bind it to another section before
        // the change is done: each action takes a copy of the id it was
        // pressed on, never the card's own.
        connect(card, &SectionCard::updateRequested, this, &ClaudeFormEditor::updateSection);
        connect(card, &SectionCard::deleteRequested, this,
                [this, card] { deleteSection(card->section().id); });
        connect(card, &SectionCard::moveUpRequested, this,
                [this, card] { moveSection(card->section().id, true); });
        connect(card, &SectionCard::moveDownRequested, this,
                [this, card] { moveSection(card->section().id, false); });
        connect(card, &SectionCard::collapsedToggled, this, [this, card](bool collapsed) {
            const QUuid id = card->section().id;
            if (collapsed)
                m_collapsed.insert(id);
            else
                m_collapsed.remove(id);
            layoutCards();
        });
    }
    card->show();
    return card;
}

void ClaudeFormEditor::release(SectionCard* card) {
    card->hide();
    if (m_pool.size() < poolSize)
        m_pool.push_back(card);
    else
        card->deleteLater();
}

// Tab goes from the header through the cards in section order to the foot,
// whichever order the cards were made in.
void ClaudeFormEditor::refreshTabOrder() {
    const QList<SectionCard*> made = cards();
    if (made == m_tabOrder)
        return;
    m_tabOrder = made;
    QWidget* previous = m_addMenu;
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    if (m_slots.empty()) {
        chain(m_emptyAdd);
        chain(m_useTemplate);
    }
    for (SectionCard* card : made) {
        for (QWidget* control : card->focusChain())
            chain(control);
    }
    chain(m_addButton);
}

std::optional<qsizetype> ClaudeFormEditor::neighbourSection(bool next) const {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || m_slots.empty())
        return std::nullopt;
    const qsizetype last = qsizetype(m_slots.size()) - 1;
    if (focus == m_addMenu)
        return next ? std::optional<qsizetype>(0) : std::nullopt;
    if (focus == m_addButton)
        return next ? std::nullopt : std::optional(last);
    const SectionCard* holder = nullptr;
    for (const QWidget* up = focus; up && up != viewport(); up = up->parentWidget()) {
        if ((holder = qobject_cast<const SectionCard*>(up)))
            break;
    }
    if (!holder || !m_model)
        return std::nullopt;
    // Only from the card's first or last control does Tab leave it.
    QList<QWidget*> stops = holder->focusChain();
    stops.removeIf([holder](const QWidget* control) {
        return !control->isVisibleTo(holder) || !control->isEnabled();
    });
    if (stops.isEmpty() || focus != (next ? stops.last() : stops.first()))
        return std::nullopt;
    const qsizetype index = m_model->indexOf(holder->section().id) + (next ? 1 : -1);
    if (index < 0 || index > last || m_slots[index].card)
        return std::nullopt;
    return index;
}

void ClaudeFormEditor::refreshCountAndEmptyState() {
    m_count->setText(sectionCountText(qsizetype(m_slots.size())));
    m_emptyState->setVisible(m_slots.empty());
}

void ClaudeFormEditor::ensureSectionVisible(qsizetype index) {
    if (index < 0 || index >= qsizetype(m_slots.size()))
        return;
    layoutCards();
    ensureTops();
    QScrollBar* bar = verticalScrollBar();
    const qint64 top = cardTop(index);
    const qint64 bottom = top + std::min<qint64>(m_slots[index].height, viewport()->height());
    if (top < bar->value())
        bar->setValue(int(top));
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(int(bottom - viewport()->height()));
    layoutCards();
}

void ClaudeFormEditor::ensureWidgetVisible(QWidget* child, int xmargin, int ymargin) {
    Q_UNUSED(xmargin);
    if (!child || !viewport()->isAncestorOf(child))
        return;
    const QRect caret = child->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect plain = child->QWidget::inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect local = caret != plain ? caret : child->rect();
    QScrollBar* bar = verticalScrollBar();
    const qint64 top = child->mapTo(viewport(), local.topLeft()).y() + qint64(bar->value());
    const qint64 bottom = top + local.height();
    const int view = viewport()->height();
    if (top >= bar->value() && bottom <= bar->value() + view)
        return;
    if (bottom - top + 2 * ymargin > view)
        bar->setValue(int((top + bottom) / 2 - view / 2));
    else if (bottom + ymargin > bar->value() + view)
        bar->setValue(int(bottom + ymargin - view));
    else
        bar->setValue(int(top - ymargin));
}

// --- events -------------------------------------------------------------------------

void ClaudeFormEditor::resizeEvent(QResizeEvent* event) {
    FormEditor::resizeEvent(event);
    layoutCards();
}

void ClaudeFormEditor::showEvent(QShowEvent* event) {
    FormEditor::showEvent(event);
    layoutCards();
}

void ClaudeFormEditor::scrollContentsBy(int, int) {
    layoutCards();
}

bool ClaudeFormEditor::focusNextPrevChild(bool next) {
    // The control Tab goes to next may be on a card not made yet (the next
    // section lies more than a screen away): make it first, in sight.
    if (const std::optional<qsizetype> index = neighbourSection(next))
        card(*index);
    if (!QWidget::focusNextPrevChild(next))
        return false;
    if (QWidget* focus = focusWidget())
        ensureWidgetVisible(focus);
    return true;
}

bool ClaudeFormEditor::eventFilter(QObject* watched, QEvent* event) {
    // A card that grew or shrank (a line typed, a collapse) moves the ones below.
    if (event->type() == QEvent::LayoutRequest && qobject_cast<SectionCard*>(watched))
        scheduleLayout();
    return FormEditor::eventFilter(watched, event);
}
