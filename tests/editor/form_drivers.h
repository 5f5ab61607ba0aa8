#pragma once

// Drives the two forms the way a user does, one random action at a time,
// through their widgets: scrolling to a card and pressing its buttons, typing
// in titles, bodies and fields, ticking tool chips, Ctrl+Z and Ctrl+Shift+Z,
// switching between raw and form. Beside the widgets runs a small reference
// model of the document with its own undo history; after every action the
// text must equal the reference's, the form must hold what a fresh reading of
// the text gives, and every card must show the section it stands for.
//
// The choices come from a `Chooser`: the tests use seeded generators, and any
// other source of choices drives the same actions. The CLAUDE.md driver is
// here, the SKILL.md one in skill_form_driver.h.

#include "editor/claude_form_editor.h"
#include "editor/editor_fixture.h"
#include "editor/growing_text_edit.h"
#include "editor/line_input.h"
#include "editor/raw_text_editor.h"
#include "editor/section_card.h"
#include "editor/skill_form_editor.h"
#include "model/claude_form_model.h"
#include "ui/capsule_button.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <functional>
#include <optional>
#include <random>

namespace formdrive {

// Where the random choices come from.
class Chooser {
public:
    virtual ~Chooser() = default;
    // A number from 0 to count - 1; count is at least 1.
    virtual int pick(int count) = 0;
    bool chance(int percent) { return pick(100) < percent; }
};

class SeededChooser : public Chooser {
public:
    explicit SeededChooser(unsigned seed)
        : m_engine(seed) {}
    int pick(int count) override { return int(m_engine() % unsigned(count)); }

private:
    std::mt19937 m_engine;
};

inline QString letters(Chooser& chooser, int most) {
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QString out;
    const int count = 1 + chooser.pick(most);
    for (int i = 0; i < count; ++i)
        out += alphabet[chooser.pick(int(alphabet.size()))];
    return out;
}

// Two runs of letters with a line break of any kind between, as pasted into a
// one-line field: `pasted`, and `shown`, the one line the field makes of it.
struct PastedLines {
    QString pasted;
    QString shown;
};

inline PastedLines pastedLines(Chooser& chooser) {
    const QList<testsupport::LineBreak> breaks = testsupport::lineBreaks();
    const QString before = letters(chooser, 3);
    const QString after = letters(chooser, 3);
    return {before + breaks[chooser.pick(int(breaks.size()))].text + after, before + u' ' + after};
}

inline QString words(Chooser& chooser, int most) {
    static const QStringList list{"build", "test", "run",  "the",  "make",  "check", "code",
                                  "style", "use",  "docs", "keep", "small", "clear", "fast"};
    QStringList out;
    const int count = 1 + chooser.pick(most);
    for (int i = 0; i < count; ++i)
        out.append(list[chooser.pick(int(list.size()))]);
    return out.join(u' ');
}

// A document's undo history as the user sees it: each change one step, but
// keystrokes in one field that follow each other make a single step.
template <typename State> class History {
public:
    explicit History(State start)
        : m_current(std::move(start)) {}

    const State& current() const { return m_current; }
    bool canUndo() const { return !m_undo.isEmpty(); }

    // `typingKey` names the field typed in; empty for any other change. A
    // change that leaves the text as it was records nothing.
    void change(State next, const QString& typingKey,
                const std::function<QString(const State&)>& text) {
        if (text(next) == text(m_current)) {
            m_current = std::move(next);
            return;
        }
        const bool joins = !typingKey.isEmpty() && typingKey == m_openKey;
        if (!joins)
            m_undo.append(m_current);
        m_redo.clear();
        m_current = std::move(next);
        m_openKey = typingKey;
    }
    // One that finds nothing to undo or redo changes nothing, not even the
    // run of typing.
    bool undo() {
        if (m_undo.isEmpty())
            return false;
        m_openKey.clear();
        m_redo.append(m_current);
        m_current = m_undo.takeLast();
        return true;
    }
    bool redo() {
        if (m_redo.isEmpty())
            return false;
        m_openKey.clear();
        m_undo.append(m_current);
        m_current = m_redo.takeLast();
        return true;
    }

private:
    State m_current;
    QList<State> m_undo;
    QList<State> m_redo;
    QString m_openKey;
};

// What the driver checks after each action: an empty text when all holds.
using Problem = QString;

// Where two texts part, with a little of each around it.
inline QString difference(const QString& actual, const QString& expected) {
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 80);
    return QStringLiteral("the text (%1 characters) parts at %2 from what it should be (%3):\n"
                          "...%4\n--- should be\n...%5")
        .arg(actual.size())
        .arg(at)
        .arg(expected.size())
        .arg(actual.mid(from, at - from + 120), expected.mid(from, at - from + 120));
}

// The shared part of both drivers: the editor pane, the recorded actions.
class DriverBase : public EditorFixture {
public:
    virtual ~DriverBase() = default;

    // One random action; an empty text when every check holds after it.
    virtual Problem step(Chooser& chooser) = 0;

    // Undoes every step through the keyboard: the text is the file again.
    Problem undoAll() {
        int guard = 0;
        while (canUndo() && guard++ < 10000) {
            if (Problem p = history(true); !p.isEmpty())
                return p;
        }
        if (state->editorContent() != m_file)
            return QStringLiteral("after undoing everything ") +
                   difference(state->editorContent(), m_file);
        if (view->rawEditor()->document()->isUndoAvailable())
            return QStringLiteral("after undoing everything there is more to undo");
        return Problem();
    }

    // The actions so far, for the report of a failing check.
    QString trail() const { return m_trail.join(u'\n'); }

protected:
    void note(const QString& action) {
        m_trail.append(QStringLiteral("%1: %2").arg(++m_actions).arg(action));
        if (m_trail.size() > 60)
            m_trail.removeFirst();
    }
    // Ctrl+Z or Ctrl+Shift+Z where the keyboard focus is, or on `fallback`
    // when the focus is outside the editor's body.
    void pressHistoryKey(bool undo, QWidget* fallback) {
        QWidget* body = view->rawEditor();
        if (inForm() && view->claudeFormEditor()->isVisible())
            body = view->claudeFormEditor();
        else if (inForm())
            body = view->skillFormEditor();
        QWidget* target = QApplication::focusWidget();
        if (!target || !(target == body || body->isAncestorOf(target)) || !target->isVisible())
            target = fallback;
        if (!target)
            return;
        QTest::keyClick(target, Qt::Key_Z,
                        undo ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        settle();
    }
    bool inForm() const { return state->editorMode() == EditorMode::form; }
    void chooseMode(EditorMode mode) {
        QTest::mouseClick(view->modeButton(mode), Qt::LeftButton);
        settle();
    }
    // The text, the unsaved-changes flag and the raw editor.
    Problem checkBuffer(const QString& expected) const {
        settle();
        const QString& text = state->editorContent();
        if (text != expected)
            return difference(text, expected);
        if (state->hasUnsavedChanges() != (text != state->originalContent()))
            return QStringLiteral("the unsaved-changes flag is wrong");
        if (view->rawEditor()->documentText() != text)
            return QStringLiteral("the raw editor shows another text");
        return Problem();
    }

    // In raw mode: Ctrl+Z, Ctrl+Shift+Z or back to the form.
    Problem rawStep(Chooser& chooser) {
        switch (chooser.pick(4)) {
        case 0:
            return history(true);
        case 1:
            return history(false);
        default:
            note(QStringLiteral("switch to form"));
            chooseMode(EditorMode::form);
            formReadAgain();
            return check();
        }
    }
    // The form was shown again, read anew from the text.
    virtual void formReadAgain() {}
    // Ctrl+Z or Ctrl+Shift+Z, and the checks after it.
    virtual Problem history(bool undo) = 0;
    // The checks after an action: an empty text when all hold.
    virtual Problem check() = 0;
    // Whether the reference has a step to undo.
    virtual bool canUndo() const = 0;

    QString m_file;
    QStringList m_trail;
    int m_actions = 0;
};

// --- CLAUDE.md -------------------------------------------------------------------

struct RefSection {
    int serial = 0; // which section this is, across moves and undo
    QString title;
    int level = 2;
    QString content;
    bool operator==(const RefSection&) const = default;
};

struct ClaudeRefState {
    QList<RefSection> sections;
    // The file as read, while nothing was written over it.
    std::optional<QString> literal;
    bool operator==(const ClaudeRefState&) const = default;
};

// The markdown of sections that all have a heading, in the shape the form
// writes: an empty line after each heading that has text, one between sections.
inline QString renderSections(const QList<RefSection>& sections, const QString& between = "\n\n") {
    QStringList parts;
    for (const RefSection& s : sections) {
        QString part = QString(s.level, u'#') + u' ' + s.title + u'\n';
        if (!s.content.isEmpty())
            part += u'\n' + s.content;
        parts.append(part);
    }
    return parts.join(between);
}

inline QString claudeText(const ClaudeRefState& state) {
    if (state.literal)
        return *state.literal;
    QString text = renderSections(state.sections);
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

class ClaudeDriver : public DriverBase {
public:
    // A CLAUDE.md of `count` heading sections (levels 1 to 4, some without
    // text), sometimes with more empty lines between them than the form writes.
    void openFile(Chooser& chooser, int count) {
        QList<RefSection> sections;
        for (int i = 0; i < count; ++i) {
            RefSection s;
            s.serial = m_nextSerial++;
            s.level = QList<int>{1, 2, 2, 2, 3, 4}[chooser.pick(6)];
            s.title = QStringLiteral("Part %1 %2").arg(i + 1).arg(letters(chooser, 5));
            QStringList lines;
            const int lineCount = chooser.pick(4);
            for (int l = 0; l < lineCount; ++l)
                lines.append(chooser.chance(30) ? QStringLiteral("- ") + words(chooser, 4)
                                                : words(chooser, 6));
            if (lineCount > 1 && chooser.chance(30))
                lines.insert(1, QString());
            s.content = lines.join(u'\n');
            sections.append(s);
        }
        QString file = renderSections(sections, chooser.chance(50) ? "\n\n" : "\n\n\n");
        if (!file.endsWith(u'\n'))
            file += u'\n';
        m_file = file;
        m_history.emplace(ClaudeRefState{sections, file});
        open(QStringLiteral("proj/CLAUDE.md"), file.toUtf8());
        chooseMode(EditorMode::form);
        m_known.clear();
        m_trail.append(QStringLiteral("0: open %1 sections in the form").arg(count));
    }

    Problem step(Chooser& chooser) override {
        if (!inForm())
            return rawStep(chooser);
        const int count = int(refSections().size());
        if (count == 0) {
            switch (chooser.pick(5)) {
            case 0:
                return add(chooser);
            case 1:
                return history(true);
            case 2:
                return history(false);
            case 3:
                return switchToRaw();
            default:
                return add(chooser);
            }
        }
        switch (chooser.pick(22)) {
        case 0:
            return scroll(chooser);
        case 1:
        case 2:
        case 3:
            return remove(chooser);
        case 4:
        case 5:
            return move(chooser, true);
        case 6:
        case 7:
            return move(chooser, false);
        case 8:
        case 9:
            return level(chooser);
        case 10:
            return collapse(chooser);
        case 11:
        case 12:
            return add(chooser);
        case 13:
        case 14:
            return typeTitle(chooser);
        case 15:
        case 16:
            return typeContent(chooser);
        case 17:
        case 18:
            return history(true);
        case 19:
        case 20:
            return history(false);
        default:
            return switchToRaw();
        }
    }

    ClaudeFormEditor* form() const { return view->claudeFormEditor(); }

private:
    const QList<RefSection>& refSections() const { return m_history->current().sections; }

    // A state with the sections changed and the file's own text given up.
    ClaudeRefState changed(QList<RefSection> sections) const { return {std::move(sections), {}}; }

    void record(QList<RefSection> sections, const QString& typingKey = QString()) {
        if (sections == refSections())
            return; // nothing written
        m_history->change(changed(std::move(sections)), typingKey, claudeText);
    }

    // The card of section `index`, scrolled into view, and that it shows that section.
    SectionCard* cardAt(int index, Problem& problem) {
        SectionCard* card = form()->card(index);
        settle();
        if (!card) {
            problem = QStringLiteral("no card for section %1").arg(index);
            return nullptr;
        }
        const RefSection& s = refSections()[index];
        if (card->editedTitle() != s.title || card->editedContent() != s.content) {
            problem = QStringLiteral("the card of section %1 shows \"%2\", not \"%3\"")
                          .arg(index)
                          .arg(card->editedTitle(), s.title);
            return nullptr;
        }
        const QRect shown = card->geometry().intersected(form()->viewport()->rect());
        if (!card->isVisible() || shown.isEmpty()) {
            problem = QStringLiteral("the card of section %1 is not in view").arg(index);
            return nullptr;
        }
        return card;
    }

    Problem scroll(Chooser& chooser) {
        QScrollBar* bar = form()->verticalScrollBar();
        const int value = bar->maximum() > 0 ? chooser.pick(bar->maximum() + 1) : 0;
        note(QStringLiteral("scroll to %1 of %2").arg(value).arg(bar->maximum()));
        bar->setValue(value);
        settle();
        return check();
    }

    Problem remove(Chooser& chooser) {
        const int index = chooser.pick(int(refSections().size()));
        note(QStringLiteral("delete card %1").arg(index));
        Problem problem;
        SectionCard* card = cardAt(index, problem);
        if (!card)
            return problem;
        QTest::mouseClick(card->deleteButton(), Qt::LeftButton);
        settle();
        QList<RefSection> sections = refSections();
        sections.removeAt(index);
        record(sections);
        return check();
    }

    Problem move(Chooser& chooser, bool up) {
        const int count = int(refSections().size());
        const int index = chooser.pick(count);
        note(QStringLiteral("move card %1 %2").arg(index).arg(up ? "up" : "down"));
        Problem problem;
        SectionCard* card = cardAt(index, problem);
        if (!card)
            return problem;
        QTest::mouseClick(up ? card->moveUpButton() : card->moveDownButton(), Qt::LeftButton);
        settle();
        QList<RefSection> sections = refSections();
        const int other = up ? index - 1 : index + 1;
        if (other >= 0 && other < count)
            sections.swapItemsAt(index, other);
        record(sections);
        return check();
    }

    Problem level(Chooser& chooser) {
        const int index = chooser.pick(int(refSections().size()));
        const int segment = chooser.pick(3);
        note(QStringLiteral("card %1: level %2").arg(index).arg(segment + 1));
        Problem problem;
        SectionCard* card = cardAt(index, problem);
        if (!card)
            return problem;
        QTest::mouseClick(card->levelButton(segment), Qt::LeftButton);
        settle();
        QList<RefSection> sections = refSections();
        sections[index].level = segment + 1;
        record(sections);
        return check();
    }

    Problem collapse(Chooser& chooser) {
        const int index = chooser.pick(int(refSections().size()));
        note(QStringLiteral("collapse or expand card %1").arg(index));
        Problem problem;
        SectionCard* card = cardAt(index, problem);
        if (!card)
            return problem;
        const bool was = card->isCollapsed();
        QTest::mouseClick(card->collapseButton(), Qt::LeftButton);
        settle();
        m_known.insert(refSections()[index].serial, !was);
        // Collapsing writes nothing and leaves a run of typing open.
        return check();
    }

    Problem add(Chooser& chooser) {
        QList<RefSection> sections = refSections();
        const auto append = [&](const QString& title) {
            sections.append({m_nextSerial++, title, 2, QString()});
        };
        const int way = chooser.pick(sections.isEmpty() ? 4 : 2);
        if (way == 0) {
            note(QStringLiteral("\"Add Section\" at the foot"));
            QTest::mouseClick(form()->addSectionButton(), Qt::LeftButton);
            append(QStringLiteral("New Section"));
        } else if (way == 1) {
            const QList<QAction*> items = form()->addMenuButton()->menu()->actions();
            const int item = chooser.pick(int(items.size()));
            note(QStringLiteral("add \"%1\" from the menu").arg(items[item]->text()));
            items[item]->trigger();
            append(ClaudeFormEditor::suggestedTitles()[item]);
        } else if (way == 2) {
            note(QStringLiteral("\"Add Section\" of the empty state"));
            QTest::mouseClick(form()->emptyAddButton(), Qt::LeftButton);
            append(QStringLiteral("New Section"));
        } else {
            note(QStringLiteral("\"Use Template\""));
            QTest::mouseClick(form()->useTemplateButton(), Qt::LeftButton);
            for (const QString& title : ClaudeFormEditor::templateTitles())
                append(title);
        }
        settle();
        record(sections);
        return check();
    }

    Problem typeTitle(Chooser& chooser) {
        const int index = chooser.pick(int(refSections().size()));
        Problem problem;
        SectionCard* card = cardAt(index, problem);
        if (!card)
            return problem;
        QLineEdit* field = card->titleField();
        QList<RefSection> sections = refSections();
        QString& title = sections[index].title;
        const int at = chooser.pick(int(title.size()) + 1);
        field->setFocus(Qt::MouseFocusReason);
        field->setCursorPosition(at);
        // A title that ends or starts with a space reads back without it.
        const QString shorter = at > 0 ? QString(title).remove(at - 1, 1) : title;
        if (at > 0 && shorter.trimmed() == shorter && chooser.chance(25)) {
            note(QStringLiteral("card %1: backspace in the title at %2").arg(index).arg(at));
            QTest::keyClick(field, Qt::Key_Backspace);
            title.remove(at - 1, 1);
        } else if (chooser.chance(15)) {
            const PastedLines lines = pastedLines(chooser);
            note(QStringLiteral("card %1: paste \"%2\" in the title at %3")
                     .arg(index)
                     .arg(lines.shown)
                     .arg(at));
            lineinput::put(field, lineinput::Way::paste, lines.pasted);
            title.insert(at, lines.shown);
        } else {
            const QString typed = letters(chooser, 4);
            note(QStringLiteral("card %1: type \"%2\" in the title at %3")
                     .arg(index)
                     .arg(typed)
                     .arg(at));
            QTest::keyClicks(field, typed);
            title.insert(at, typed);
        }
        settle();
        record(sections, typingKey(sections[index].serial, QStringLiteral("title")));
        return check();
    }

    Problem typeContent(Chooser& chooser) {
        const int index = chooser.pick(int(refSections().size()));
        Problem problem;
        SectionCard* card = cardAt(index, problem);
        if (!card)
            return problem;
        if (card->isCollapsed()) {
            note(QStringLiteral("card %1: expand to type").arg(index));
            QTest::mouseClick(card->collapseButton(), Qt::LeftButton);
            settle();
            m_known.insert(refSections()[index].serial, false);
            if (Problem p = check(); !p.isEmpty())
                return p;
            card = cardAt(index, problem);
            if (!card)
                return problem;
        }
        GrowingTextEdit* editor = card->contentEditor();
        QList<RefSection> sections = refSections();
        QString& content = sections[index].content;
        const int at = chooser.pick(int(content.size()) + 1);
        editor->setFocus(Qt::MouseFocusReason);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(at);
        editor->setTextCursor(cursor);
        // A new line only after text, so the section's text never starts or
        // ends with an empty line (the text would read back without it).
        const bool newLine = at > 0 && chooser.chance(30);
        const QString word = letters(chooser, 5);
        note(QStringLiteral("card %1: type %2\"%3\" in the text at %4")
                 .arg(index)
                 .arg(newLine ? "Return and " : "")
                 .arg(word)
                 .arg(at));
        if (newLine)
            QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, word);
        content.insert(at, newLine ? u'\n' + word : word);
        settle();
        record(sections, typingKey(sections[index].serial, QStringLiteral("content")));
        return check();
    }

    bool canUndo() const override { return m_history->canUndo(); }

    Problem history(bool undo) override {
        note(undo ? QStringLiteral("Ctrl+Z") : QStringLiteral("Ctrl+Shift+Z"));
        QWidget* fallback = nullptr;
        if (inForm()) {
            const QList<SectionCard*> cards = form()->cards();
            fallback = cards.isEmpty() ? static_cast<QWidget*>(form()->emptyAddButton())
                                       : cards.first()->titleField();
        } else {
            fallback = view->rawEditor();
        }
        pressHistoryKey(undo, fallback);
        if (undo)
            m_history->undo();
        else
            m_history->redo();
        // What an undone step brings back is the section as it was, collapsed or not.
        m_known.clear();
        return check();
    }

    Problem switchToRaw() {
        note(QStringLiteral("switch to raw"));
        chooseMode(EditorMode::raw);
        return check();
    }

    void formReadAgain() override {
        // New sections, cards and collapse states.
        ++m_generation;
        m_known.clear();
    }

    QString typingKey(int serial, const QString& field) const {
        return QStringLiteral("%1/%2/%3").arg(m_generation).arg(serial).arg(field);
    }

    Problem check() override {
        const ClaudeRefState& ref = m_history->current();
        if (Problem p = checkBuffer(claudeText(ref)); !p.isEmpty() || !inForm())
            return p;
        const auto model = state->claudeFormModel();
        if (!model)
            return QStringLiteral("the form has no model");
        // The form holds what the text reads as.
        const auto fresh = ClaudeFormModel::parse(state->editorContent());
        const auto& held = model->sections();
        if (held.size() != fresh->sections().size())
            return QStringLiteral("the form holds %1 sections, the text %2")
                .arg(held.size())
                .arg(fresh->sections().size());
        for (qsizetype i = 0; i < held.size(); ++i) {
            if (!held[i].hasSameText(fresh->sections()[i])) {
                const auto describe = [](const ClaudeFormModel::ClaudeSection& s) {
                    return QStringLiteral("level %1 \"%2\": \"%3\"")
                        .arg(s.level)
                        .arg(s.title, s.content);
                };
                return QStringLiteral("section %1 of the form is %2, of the text %3")
                    .arg(i)
                    .arg(describe(held[i]), describe(fresh->sections()[i]));
            }
        }
        if (form()->sectionCount() != ref.sections.size() ||
            form()->countText() != ClaudeFormEditor::sectionCountText(ref.sections.size()))
            return QStringLiteral("the header counts %1").arg(form()->countText());
        if (form()->showsEmptyState() != ref.sections.isEmpty())
            return QStringLiteral("the empty state shows wrongly");
        // Every card shows its own section, in order down the page.
        qsizetype last = -1;
        int lastTop = INT_MIN;
        for (SectionCard* card : form()->cards()) {
            const qsizetype index = model->indexOf(card->section().id);
            if (index < 0)
                return QStringLiteral("a card shows a section that is gone");
            if (index <= last)
                return QStringLiteral("the cards are out of order");
            const RefSection& s = ref.sections[index];
            if (card->editedTitle() != s.title || card->editedContent() != s.content ||
                card->editedLevel() != SectionCard::initialLevel(s.level))
                return QStringLiteral("the card of section %1 shows \"%2\", not \"%3\"")
                    .arg(index)
                    .arg(card->editedTitle(), s.title);
            if (card->isVisible() && card->geometry().top() <= lastTop)
                return QStringLiteral("the card of section %1 is placed above the one before it")
                    .arg(index);
            if (card->isVisible())
                lastTop = card->geometry().top();
            if (const auto known = m_known.constFind(s.serial);
                known != m_known.cend() && *known != card->isCollapsed())
                return QStringLiteral("the card of section %1 is %2")
                    .arg(index)
                    .arg(card->isCollapsed() ? "collapsed" : "expanded");
            last = index;
        }
        return Problem();
    }

    std::optional<History<ClaudeRefState>> m_history;
    QHash<int, bool> m_known; // collapse states the user set since the last reading
    int m_generation = 0;
    int m_nextSerial = 0;
};

} // namespace formdrive
