#pragma once

#include "editor/form_editor.h"
#include "editor/section_card.h"
#include "model/claude_form_model.h"

#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class EditorState;
class QLabel;
class QPushButton;
class QToolButton;

// The form of a CLAUDE.md: a header with the section count and the add menu,
// one card per heading section, and the add buttons. Every action goes to the
// section model and at once back into the document text, as a step of its one
// undo history; showing the form writes nothing.
//
// A file may hold thousands of sections, so only the cards on screen and
// around it exist: a card is made (or one that scrolled away is reused) as its
// section scrolls into view. The form scrolls over the height every section
// would take, measured for the cards made and estimated for the others; what
// a card keeps of its own (collapsed or not) is kept by section meanwhile.
class ClaudeFormEditor : public FormEditor {
    Q_OBJECT
public:
    static const QStringList& suggestedTitles();
    static const QStringList& templateTitles();
    static QString sectionCountText(qsizetype count);
    // The (from, to) of ClaudeFormModel::moveSection that moves the section at
    // `index` one place; none at either end.
    static std::optional<std::pair<int, int>> moveArguments(int index, int count, bool up);

    explicit ClaudeFormEditor(EditorState* state, QWidget* parent = nullptr);
    ~ClaudeFormEditor() override;

    void addSection(const QString& title);
    void useTemplate();
    void updateSection(const ClaudeFormModel::ClaudeSection& section,
                       SectionCard::Field field = SectionCard::Field::content);
    // By value: a card's own section id changes as soon as the card is
    // bound to another section, which the change itself may cause.
    void deleteSection(QUuid id);
    void moveSection(QUuid id, bool up);

    qsizetype sectionCount() const;
    // The cards that exist, in section order: the ones on screen and around it.
    QList<SectionCard*> cards() const;
    // The card of the section at `index`, scrolled into view; none out of range.
    SectionCard* card(qsizetype index);
    void ensureSectionVisible(qsizetype index);
    // Scrolls so that `child`, a control of this form, shows with `margin`
    // pixels around it.
    void ensureWidgetVisible(QWidget* child, int xmargin = 50, int ymargin = 50);

    // Wide enough for a card's header beside the page's margins and the scroll bar.
    QSize minimumSizeHint() const override;

    QString countText() const;
    bool showsEmptyState() const;
    QToolButton* addMenuButton() const { return m_addMenu; }
    QPushButton* addSectionButton() const { return m_addButton; }
    QPushButton* emptyAddButton() const { return m_emptyAdd; }
    QPushButton* useTemplateButton() const { return m_useTemplate; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool hasModel() const override { return bool(m_model); }
    void readBack() override;
    void historyStepStarting() override;
    void historyStepDone() override;

private:
    friend class ClaudeSectionsStep;

    // One section's place in the list.
    struct Slot {
        int height = 0; // measured when `measured`, else estimated
        bool measured = false;
        SectionCard* card = nullptr;
        qsizetype lines = 1;   // of the content, for the estimate
        qsizetype longest = 0; // its longest line, in characters
    };
    // What estimates are made of, for the current card width.
    struct Metrics {
        int cardWidth = -1;
        int header = 0;    // a collapsed card
        int chrome = 0;    // an expanded card but its text box
        int minEditor = 0; // the text box of an empty section
        qreal lineHeight = 0;
        int textMargins = 0; // around the text inside its box
        qsizetype columns = 1;
    };
    // A form edit that left the text unchanged, and so made no step.
    struct SilentEdit {
        qsizetype index = 0;
        QString typingKey;
        QList<ClaudeFormModel::ClaudeSection> before;
    };
    // The control to focus once an undo or redo has shown its change.
    struct FocusHint {
        QUuid id; // none when the change only removed sections
        SectionCard::Field field = SectionCard::Field::title;
        qsizetype index = 0; // where the change was
    };

    void bindModel();
    void onSectionsReplaced(qsizetype index, qsizetype removed, qsizetype inserted);
    // Runs `change` on the model, which replaces the `count` sections from
    // `index`, and writes it back as one step of the history.
    template <typename Change>
    void commit(qsizetype index, qsizetype count, const QString& typingKey, Change change);
    void noteFocusHint(qsizetype index, const QList<ClaudeFormModel::ClaudeSection>& from,
                       const QList<ClaudeFormModel::ClaudeSection>& to);

    Slot makeSlot(const ClaudeFormModel::ClaudeSection& section) const;
    void measureMetrics();
    int estimate(qsizetype index) const;
    void ensureTops();
    qint64 cardsTop() const;
    qint64 cardTop(qsizetype index) const;
    qint64 contentHeight() const;
    // The index of the slot at virtual height `y` (the last one below it).
    qsizetype slotAt(qint64 y) const;
    void scheduleLayout();
    // Makes the cards of what shows (and a margin around it), measures them,
    // places every control and lets go of the cards out of reach.
    void layoutCards();
    SectionCard* realize(qsizetype index);
    void release(SectionCard* card);
    int cardHeight(SectionCard* card, int width);
    void placeFixedControls(qint64 scroll);
    void refreshTabOrder();
    // The section whose card Tab (`next`) or Shift+Tab leads to from the
    // focused control, when that card is not made; none otherwise.
    std::optional<qsizetype> neighbourSection(bool next) const;
    void refreshCountAndEmptyState();

    std::shared_ptr<ClaudeFormModel> m_model;
    QMetaObject::Connection m_modelConnection;

    QWidget* m_header = nullptr;
    QLabel* m_count = nullptr;
    QToolButton* m_addMenu = nullptr;
    QWidget* m_emptyState = nullptr;
    QPushButton* m_emptyAdd = nullptr;
    QPushButton* m_useTemplate = nullptr;
    QPushButton* m_addButton = nullptr;

    std::vector<Slot> m_slots;
    // Where each slot starts below the first one, and (last) where they all end.
    std::vector<qint64> m_tops;
    bool m_topsDirty = true;
    Metrics m_metrics;
    int m_cardMinimumWidth = 0;
    QSet<QUuid> m_collapsed;
    std::vector<SectionCard*> m_pool;
    QList<SectionCard*> m_tabOrder;
    bool m_layingOut = false;
    bool m_slotsChanging = false;
    bool m_layoutAgain = false;
    bool m_layoutQueued = false;
    std::optional<FocusHint> m_focusHint;
    std::optional<SilentEdit> m_silentEdit;
};
