/*
 * Builds the section form of a CLAUDE.md document and turns each form action into an undoable edit
 * of the document text. The constructor places a header card, an empty-state card and a foot
 * button on the scroll area's viewport, then binds the editor state's section model. bindModel
 * rebuilds one Slot per section whenever the state swaps models, and onSectionsReplaced splices
 * the slots of a replaced range, reusing the cards whose section ids survive. Every action goes
 * through commit, which snapshots the affected sections, runs the model change, records a
 * ClaudeSectionsStep and writes the text back. During an undo or redo, the step or readBack notes
 * a focus hint, and historyStepDone turns it into focus on the changed field.
 */
#include "editor/claude_form_editor.h"

#include "editor/busy_cursor.h"
#include "editor/form_undo_step.h"
#include "platform/text.h"
#include "ui/glass_card.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

using Section = ClaudeFormModel::ClaudeSection;

} // namespace

// One form edit in the document's history: the sections it replaced and the
// ones it put there, so that undo and redo bring the model back with the text.
class ClaudeSectionsStep : public FormUndoStep {
public:
    // The editor is held through a QPointer and the model through a weak_ptr, so a step still in
    // the history after either is gone changes nothing.
    ClaudeSectionsStep(ClaudeFormEditor* editor, qsizetype index, QList<Section> before,
                       QList<Section> after)
        : m_editor(editor)
        , m_model(editor->m_model)
        , m_index(index)
        , m_before(std::move(before))
        , m_after(std::move(after)) {}

    void undo() override { apply(m_after, m_before); }
    void redo() override { apply(m_before, m_after); }
    // Two steps merge only when they are at the same index and the later one replaces exactly the
    // sections this one put there. An example is two keystrokes in one section's content: the
    // first step's `before` stays and the later `after` is taken, so one undo goes back past both.
    // In any other case this step is left as it was.
    void absorb(std::unique_ptr<FormUndoStep> later) override {
        const auto* next = dynamic_cast<const ClaudeSectionsStep*>(later.get());
        if (next && next->m_index == m_index && next->m_before.size() == m_after.size())
            m_after = next->m_after;
    }

private:
    // Only while the model still holds `from` there: a model rebuilt from the
    // text since (the form shown again) is read back from the text instead.
    void apply(const QList<Section>& from, const QList<Section>& to) {
        const std::shared_ptr<ClaudeFormModel> model = m_model.lock();
        // A step from a model the editor no longer shows, or from a destroyed editor, does
        // nothing.
        if (!m_editor || !model || m_editor->m_model != model)
            return;
        const QList<Section>& sections = model->sections();
        if (m_index + from.size() > sections.size())
            return;
        for (qsizetype i = 0; i < from.size(); ++i) {
            const Section& held = sections[m_index + i];
            // An id that matches but carries other text means the section was edited since this
            // step, so the model is left alone.
            if (held.id != from[i].id || !held.hasSameText(from[i]))
                return;
        }
        if (m_editor->isInHistoryStep())
            m_editor->noteFocusHint(m_index, from, to);
        model->replaceSections(m_index, from.size(), to);
        m_editor->noteStepRan();
    }

    QPointer<ClaudeFormEditor> m_editor;
    std::weak_ptr<ClaudeFormModel> m_model;
    qsizetype m_index;
    QList<Section> m_before;
    QList<Section> m_after;
};

// The entries of the Add Section menu, in menu order.
const QStringList& ClaudeFormEditor::suggestedTitles() {
    static const QStringList titles{
        QStringLiteral("Overview"),          QStringLiteral("Build Commands"),
        QStringLiteral("Architecture"),      QStringLiteral("Code Style"),
        QStringLiteral("Testing"),           QStringLiteral("Documentation"),
        QStringLiteral("Deployment"),        QStringLiteral("Dependencies"),
        QStringLiteral("Environment Setup"), QStringLiteral("Contributing")};
    return titles;
}

// The sections Use Template appends, each at level 2.
const QStringList& ClaudeFormEditor::templateTitles() {
    static const QStringList titles{QStringLiteral("Overview"), QStringLiteral("Build Commands"),
                                    QStringLiteral("Architecture"), QStringLiteral("Code Style")};
    return titles;
}

QString ClaudeFormEditor::sectionCountText(qsizetype count) {
    return textutil::countText(count, QStringLiteral("section"), QStringLiteral("sections"));
}

// With 5 sections, index 2 gives (2, 1) going up and (2, 4) going down. Up from index 0, down from
// index 4, and any index outside 0..4 give none.
std::optional<std::pair<int, int>> ClaudeFormEditor::moveArguments(int index, int count, bool up) {
    if (index < 0 || index >= count)
        return std::nullopt;
    if (up)
        return index == 0 ? std::nullopt : std::optional(std::pair{index, index - 1});
    // moveSection puts the section before the one at `to`: one place down is index + 2.
    return index == count - 1 ? std::nullopt : std::optional(std::pair{index, index + 2});
}

ClaudeFormEditor::ClaudeFormEditor(EditorState* state, QWidget* parent)
    : FormEditor(state, &EditorState::syncContentFromClaudeForm, parent) {
    // The form scrolls by itself over every section's height; the controls
    // stand on the viewport, placed where their part of the page shows.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Twenty pixels per arrow step of the scroll bar.
    verticalScrollBar()->setSingleStep(20);
    QWidget* page = viewport();
    page->setBackgroundRole(QPalette::Base);
    page->setAutoFillBackground(true);

    // Header card
    auto* header = new GlassCard(12, page);
    header->setGlassStyle(GlassStyle::clear);
    m_header = header;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(makeLabel(QStringLiteral("Quillmere"), textFont(TextStyle::headline),
                                NamedColor::primary, header));
    // Starts at zero; bindModel at the end of the constructor sets the real count.
    m_count =
        makeLabel(sectionCountText(0), textFont(TextStyle::caption), NamedColor::secondary, header);
    titles->addWidget(m_count);
    headerRow->addLayout(titles);
    headerRow->addStretch(1);
    m_addMenu = new QToolButton(header);
    m_addMenu->setText(QStringLiteral("Add Section"));
    m_addMenu->setIcon(symbolIcon(QStringLiteral("plus.circle"), NamedColor::accent));
    m_addMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Pressing the button only opens the menu; it has no action of its own.
    m_addMenu->setPopupMode(QToolButton::InstantPopup);
    m_addMenu->setAutoRaise(true);
    auto* menu = new QMenu(m_addMenu);
    for (const QString& title : suggestedTitles())
        menu->addAction(title, this, [this, title] { addSection(title); });
    m_addMenu->setMenu(menu);
    headerRow->addWidget(m_addMenu);

    // Empty state
    auto* emptyCard = new GlassCard(12, page);
    emptyCard->setGlassStyle(GlassStyle::clear);
    m_emptyState = emptyCard;
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setContentsMargins(40, 40, 40, 40);
    empty->setSpacing(16);
    auto* emptyIcon = new QLabel(m_emptyState);
    emptyIcon->setPixmap(symbolPixmap(QStringLiteral("doc.text"), 48,
                                      resolveColor(NamedColor::tertiary), devicePixelRatioF()));
    emptyIcon->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyIcon);
    auto* emptyTitle = makeLabel(QStringLiteral("No sections yet"), textFont(TextStyle::headline),
                                 NamedColor::secondary, m_emptyState);
    emptyTitle->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyTitle);
    auto* emptyText = makeLabel(QStringLiteral("Add sections to structure your CLAUDE.md file"),
                                textFont(TextStyle::caption), NamedColor::tertiary, m_emptyState);
    emptyText->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyText);
    auto* emptyButtons = new QHBoxLayout;
    emptyButtons->setSpacing(12);
    emptyButtons->addStretch(1);
    m_emptyAdd = new QPushButton(QStringLiteral("Add Section"), m_emptyState);
    m_emptyAdd->setDefault(true);
    m_useTemplate = new QPushButton(QStringLiteral("Use Template"), m_emptyState);
    emptyButtons->addWidget(m_emptyAdd);
    emptyButtons->addWidget(m_useTemplate);
    emptyButtons->addStretch(1);
    empty->addLayout(emptyButtons);

    // Add button at the foot
    m_addButton =
        new QPushButton(symbolIcon(QStringLiteral("plus.circle.fill"), NamedColor::accent),
                        QStringLiteral("Add Section"), page);
    m_addButton->setFont(textFont(TextStyle::subheadline));
    m_addButton->setFlat(true);
    m_addButton->setCursor(Qt::PointingHandCursor);
    // The foot button's fill and edge are read from the palette once, here; while pressed, the
    // button is filled with the edge colour.
    const QColor fill = glassFillColor(palette(), GlassStyle::clear);
    const QColor edge = glassEdgeColor(palette());
    m_addButton->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 10px; "
                       "padding: 12px 16px; } QPushButton:pressed { background: %2; }")
            .arg(fill.name(QColor::HexArgb), edge.name(QColor::HexArgb)));

    const QString newSection = QStringLiteral("New Section");
    connect(m_emptyAdd, &QPushButton::clicked, this,
            [this, newSection] { addSection(newSection); });
    connect(m_addButton, &QPushButton::clicked, this,
            [this, newSection] { addSection(newSection); });
    connect(m_useTemplate, &QPushButton::clicked, this, &ClaudeFormEditor::useTemplate);
    // The connection is made before the first bind, so every later model swap rebuilds the slots
    // as well.
    connect(m_state, &EditorState::claudeFormModelChanged, this, &ClaudeFormEditor::bindModel);
    bindModel();

    // A card of an empty section gives the narrowest width a card can take; minimumSizeHint adds
    // the page margins, the frame and the scroll bar to it.
    m_cardMinimumWidth = SectionCard(Section{}).minimumSizeHint().width();
}

ClaudeFormEditor::~ClaudeFormEditor() = default;

QString ClaudeFormEditor::countText() const {
    return m_count->text();
}

// isHidden reads the card's own flag, set by refreshCountAndEmptyState, so the answer holds even
// while the form itself is not shown.
bool ClaudeFormEditor::showsEmptyState() const {
    return !m_emptyState->isHidden();
}

qsizetype ClaudeFormEditor::sectionCount() const {
    return m_model ? m_model->sections().size() : 0;
}

QList<SectionCard*> ClaudeFormEditor::cards() const {
    QList<SectionCard*> made;
    // Slots keep section order, and slots without a made card are skipped.
    for (const Slot& slot : m_slots) {
        if (slot.card)
            made.append(slot.card);
    }
    return made;
}

// ensureSectionVisible lays the cards out, which makes this one. In a hidden form no layout runs,
// so the result may still be null for an index in range.
SectionCard* ClaudeFormEditor::card(qsizetype index) {
    if (index < 0 || index >= qsizetype(m_slots.size()))
        return nullptr;
    ensureSectionVisible(index);
    return m_slots[index].card;
}

// --- the model ------------------------------------------------------------------

void ClaudeFormEditor::bindModel() {
    // The old model's replacements must no longer reach slots that are about to describe the new
    // one.
    disconnect(m_modelConnection);
    // Letting go of a card that holds the focus moves it on, which scrolls.
    m_slotsChanging = true;
    m_model = m_state->claudeFormModel();
    // A new model (new ids) means every card shows a new section.
    for (Slot& slot : m_slots) {
        if (slot.card)
            release(slot.card);
    }
    m_slots.clear();
    // Collapsed ids and pending hints refer to sections of the old model.
    m_collapsed.clear();
    m_focusHint.reset();
    m_silentEdit.reset();
    if (m_model) {
        m_modelConnection = connect(m_model.get(), &ClaudeFormModel::sectionsReplaced, this,
                                    &ClaudeFormEditor::onSectionsReplaced);
        const QList<Section>& sections = m_model->sections();
        m_slots.reserve(sections.size());
        for (const Section& section : sections)
            m_slots.push_back(makeSlot(section));
        // Heights are estimated only after every slot exists, because estimate reads both the slot
        // and the model's section at the same index.
        for (qsizetype i = 0; i < qsizetype(m_slots.size()); ++i)
            m_slots[i].height = estimate(i);
    }
    m_topsDirty = true;
    // Cleared before the layout call, because layoutCards returns at once while this flag is set.
    m_slotsChanging = false;
    refreshCountAndEmptyState();
    layoutCards();
}

// Moving the section at 3 down replaces two sections at 3 with the same two in swapped order. Both
// ids are found among the kept cards, so both cards are reused and rebound with showSection, and
// neither is rebuilt.
void ClaudeFormEditor::onSectionsReplaced(qsizetype index, qsizetype removed, qsizetype inserted) {
    if (!m_model)
        return;
    m_slotsChanging = true;
    const QList<Section>& sections = m_model->sections();
    // Sections that stay (an edit, a move) keep their cards.
    QHash<QUuid, Slot> kept;
    // The bound on the slot count guards a removed range that reaches past the slots.
    for (qsizetype i = index; i < index + removed && i < qsizetype(m_slots.size()); ++i) {
        if (m_slots[i].card)
            kept.insert(m_slots[i].card->section().id, m_slots[i]);
    }
    std::vector<Slot> fresh;
    fresh.reserve(inserted);
    for (qsizetype i = index; i < index + inserted; ++i) {
        const Section& section = sections[i];
        Slot slot = makeSlot(section);
        // A reused card keeps its measured height, so the layout does not jump.
        if (const auto it = kept.constFind(section.id); it != kept.cend()) {
            slot.card = it->card;
            slot.height = it->height;
            slot.measured = it->measured;
            slot.card->showSection(section);
            kept.remove(section.id);
        }
        fresh.push_back(slot);
    }
    // Cards of sections that left go back to the pool or are deleted by release.
    for (const Slot& gone : std::as_const(kept))
        release(gone.card);
    // The removed range is clamped to the existing slots; the fresh slots go in where the erased
    // ones stood.
    const auto at = m_slots.begin() + std::min<qsizetype>(index, qsizetype(m_slots.size()));
    const auto end = at + std::min<qsizetype>(removed, m_slots.end() - at);
    m_slots.insert(m_slots.erase(at, end), fresh.begin(), fresh.end());
    // Runs after the insert, because estimate reads m_slots at the index. Only cardless slots are
    // estimated.
    for (qsizetype i = index; i < index + inserted; ++i) {
        if (!m_slots[i].card)
            m_slots[i].height = estimate(i);
    }
    m_topsDirty = true;
    m_slotsChanging = false;
    refreshCountAndEmptyState();
    layoutCards();
}

template <typename Change>
void ClaudeFormEditor::commit(qsizetype index, qsizetype count, const QString& typingKey,
                              Change change) {
    // A snapshot of the sections the change will replace; it becomes the step's `before`.
    QList<Section> before = m_model->sections().mid(index, count);
    // A keystroke that left the text as it was (a line break typed at the
    // end of the last section) made no step of its own: the typing it began
    // is undone to before it.
    const std::optional<SilentEdit> silent = std::exchange(m_silentEdit, std::nullopt);
    // A silent edit counts only for the same typing key at the same index and over the same number
    // of sections.
    if (silent && !typingKey.isEmpty() && silent->typingKey == typingKey &&
        silent->index == index && silent->before.size() == count)
        before = silent->before;
    const qsizetype oldSize = m_model->sections().size();
    change();
    // The sections put in place are derived from the size change. For example, Use Template on 5
    // sections gives oldSize 5 and 9 after, so inserted is 0 + 9 - 5 = 4 and the step's `after` is
    // sections 5 to 8.
    const qsizetype inserted = count + m_model->sections().size() - oldSize;
    auto step = std::make_unique<ClaudeSectionsStep>(this, index, before,
                                                     m_model->sections().mid(index, inserted));
    // The text before the write, to tell whether the write changed it.
    const QString text = m_state->editorContent();
    writeBack(typingKey, std::move(step));
    // A typed edit that left the text unchanged is remembered, so the next keystroke of the same
    // typing starts its step from this `before`.
    if (!typingKey.isEmpty() && m_state->editorContent() == text)
        m_silentEdit = SilentEdit{index, typingKey, before};
}

void ClaudeFormEditor::addSection(const QString& title) {
    if (!m_model) {
        // With no model there is nothing to change; only the write-back runs.
        writeBack();
        return;
    }
    // Appends at the end, at level 2: the step replaces no sections there and inserts the new one.
    commit(m_model->sections().size(), 0, QString(), [&] { m_model->addSection(title, 2); });
}

void ClaudeFormEditor::useTemplate() {
    if (!m_model) {
        writeBack();
        return;
    }
    commit(m_model->sections().size(), 0, QString(), [&] {
        for (const QString& title : templateTitles())
            m_model->addSection(title, 2);
    });
}

void ClaudeFormEditor::updateSection(const Section& section, SectionCard::Field field) {
    // The section is looked up by id, since its index may have changed since the card sent it.
    const qsizetype index = m_model ? m_model->indexOf(section.id) : -1;
    if (index < 0) {
        writeBack();
        return;
    }
    // Typing in one field is one step, as in the raw editor; a level is a step of its own.
    QString key;
    // A level change gets no key, so it never joins typing and is never treated as a silent edit.
    if (field == SectionCard::Field::title)
        key = section.id.toString() + QStringLiteral("/title");
    else if (field == SectionCard::Field::content)
        key = section.id.toString() + QStringLiteral("/content");
    commit(index, 1, key, [&] {
        m_model->updateSection(section.id, section.title, section.level, section.content);
    });
}

void ClaudeFormEditor::deleteSection(QUuid id) {
    const qsizetype index = m_model ? m_model->indexOf(id) : -1;
    if (index < 0) {
        if (m_model)
            m_model->removeSection(id);
        writeBack();
        return;
    }
    // The step replaces the one section with none.
    commit(index, 1, QString(), [&] { m_model->removeSection(id); });
}

void ClaudeFormEditor::moveSection(QUuid id, bool up) {
    if (!m_model)
        return;
    const int index = int(m_model->indexOf(id));
    const auto args = moveArguments(index, int(m_model->sections().size()), up);
    if (!args)
        return;
    // The step covers both sections that trade places: moving up from 4 covers 3 and 4, and moving
    // down from 4 covers 4 and 5.
    const int first = up ? index - 1 : index;
    commit(first, 2, QString(), [&] { m_model->moveSection(args->first, args->second); });
}

void ClaudeFormEditor::readBack() {
    BusyCursor busy(m_state->editorContent().size());
    // The text changed from outside the form, so a remembered silent edit no longer applies.
    m_silentEdit.reset();
    const QList<Section> before = m_model->sections();
    std::optional<std::tuple<qsizetype, qsizetype, qsizetype>> replaced;
    // Only the first replacement during the read is recorded, which is the range the focus hint is
    // taken from.
    const QMetaObject::Connection watch =
        connect(m_model.get(), &ClaudeFormModel::sectionsReplaced, this,
                [&replaced](qsizetype index, qsizetype removed, qsizetype inserted) {
                    if (!replaced)
                        replaced = std::tuple{index, removed, inserted};
                });
    m_model->readText(m_state->editorContent());
    // Disconnected before returning, because the lambda writes to a local variable that ends with
    // this call.
    disconnect(watch);
    if (replaced && isInHistoryStep()) {
        const auto [index, removed, inserted] = *replaced;
        // `before` was taken before the read, so its part at `index` is exactly what the read
        // replaced.
        noteFocusHint(index, before.mid(index, removed), m_model->sections().mid(index, inserted));
    }
}

// --- focus after undo and redo ------------------------------------------------------

// The control that shows what changed: the first field that differs, else a
// section that is new, else the section that took the place of a removed one.
void ClaudeFormEditor::noteFocusHint(qsizetype index, const QList<Section>& from,
                                     const QList<Section>& to) {
    // The first hint of a history step wins; later replacements in the same step do not move it.
    if (m_focusHint)
        return;
    // A section with no match in `from` is new and gets its title focused. A matched section gets
    // the first of title, content and level that differs.
    for (const Section& section : to) {
        const auto old = std::find(from.cbegin(), from.cend(), section);
        std::optional<SectionCard::Field> field;
        if (old == from.cend() || old->title != section.title)
            field = SectionCard::Field::title;
        else if (old->content != section.content)
            field = SectionCard::Field::content;
        else if (old->level != section.level)
            field = SectionCard::Field::level;
        if (field) {
            m_focusHint = FocusHint{section.id, *field, index};
            return;
        }
    }
    // Reached when every section is found with its fields unchanged, as after a move; the first
    // section of the range is focused.
    if (!to.isEmpty()) {
        m_focusHint = FocusHint{to.first().id, SectionCard::Field::title, index};
        return;
    }
    // Only removed: the section now in its place, or the one before it.
    m_focusHint = FocusHint{QUuid(), SectionCard::Field::title, index};
}

void ClaudeFormEditor::historyStepStarting() {
    // Both are cleared so that only what this step itself changes decides the focus.
    m_focusHint.reset();
    m_silentEdit.reset();
}

void ClaudeFormEditor::historyStepDone() {
    const std::optional<FocusHint> hint = std::exchange(m_focusHint, std::nullopt);
    if (!hint || !m_model) {
        return;
    }
    // A hint without an id falls back to the index where the change was.
    qsizetype index = hint->id.isNull() ? hint->index : m_model->indexOf(hint->id);
    // After removing the last of 5 sections at index 4, index 4 is past the end, so it becomes 3,
    // the section before. With no section left, it becomes -1.
    if (hint->id.isNull() && index >= m_model->sections().size())
        index = m_model->sections().size() - 1;
    if (index < 0) {
        // No section left: the empty state's button adds the next.
        m_emptyAdd->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Makes the card if it is not made and scrolls it into view.
    SectionCard* target = card(index);
    if (!target)
        return;
    QWidget* field = target->fieldWidget(hint->field);
    field->setFocus(Qt::OtherFocusReason);
    // Scrolls on to the caret or the field itself, whichever ensureWidgetVisible finds.
    ensureWidgetVisible(field);
}
