/*
 * Keeps a reference model of a SKILL.md file beside the real editor and checks that the two stay
 * in step. SkillRefState holds the name, the description, the tool entries with their exact
 * spelling and comment lines, and the body, and skillText renders it to the text the editor buffer
 * should hold. SkillDriver opens a file built from that model in one of the four tool layouts.
 * Each step drives one action through the widgets, waits for it to settle, applies the matching
 * change to the model through m_history, and then calls check. check compares the buffer with the
 * rendered model, the form's model with a fresh parse of the buffer, and the widgets with the
 * model.
 */
#pragma once

// The SKILL.md form driven as a user drives it: ticking tool chips, typing in
// the name, the description and the body, Ctrl+Z and Ctrl+Shift+Z, switching
// between raw and form, beside a reference model of the file (see
// form_drivers.h for the drive itself).

#include "editor/form_drivers.h"
#include "editor/form_text_editor.h"
#include "editor/form_text_field.h"
#include "editor/form_tools_picker.h"
#include "editor/tool_chip.h"
#include "model/skill_form_model.h"

namespace formdrive {

// --- SKILL.md --------------------------------------------------------------------

// How the allowed tools are written in the file.
enum class ToolsLayout { block, flowLine, flowLines, commaText };

// One entry of the tools list in file order. Comment lines are entries too, with an empty tool, so
// the layouts that have lines can write them back in place.
struct RefTool {
    QString tool;       // empty for a comment line
    QString written;    // the item as written (quotes kept), or the comment line
    QString comment;    // for an item: what follows it on its line
    bool comma = false; // in a list over lines: a comma after the item
    bool operator==(const RefTool&) const = default;
};

// The whole file as the reference sees it; the defaulted equality compares every field, including
// each RefTool.
struct SkillRefState {
    QString name;
    QString description;
    ToolsLayout layout = ToolsLayout::block;
    QList<RefTool> tools; // items and, in the layouts with lines, comment lines
    QString body;
    bool operator==(const SkillRefState&) const = default;

    // Leaves out comment entries and keeps file order, which is the order the form's model and the
    // chip picker are compared against.
    QStringList toolNames() const {
        QStringList out;
        for (const RefTool& t : tools) {
            if (!t.tool.isEmpty())
                out.append(t.tool);
        }
        return out;
    }
};

// Renders only the allowed-tools key, or nothing when no real tool is left, so comment lines alone
// never bring the key back.
inline QString skillToolsText(const SkillRefState& s) {
    const QStringList names = s.toolNames();
    if (names.isEmpty())
        return QString(); // the key goes with its last tool
    QStringList items;
    for (const RefTool& t : s.tools) {
        if (!t.tool.isEmpty())
            items.append(t.written);
    }
    switch (s.layout) {
    case ToolsLayout::commaText:
        // For example, Bash and Read as written give "allowed-tools: Bash, Read\n"; comment
        // entries are dropped here and in flowLine.
        return QStringLiteral("allowed-tools: ") + items.join(QStringLiteral(", ")) + u'\n';
    case ToolsLayout::flowLine:
        // The trailing comment is fixed, so in this layout comment text held in the entries is
        // never written.
        return QStringLiteral("allowed-tools: [") + items.join(QStringLiteral(", ")) +
               QStringLiteral("]  # granted without asking\n");
    case ToolsLayout::block: {
        QString out = QStringLiteral("allowed-tools:\n");
        // Comment entries already carry their own indent and are written as they stand; items get
        // the "  - " prefix and their trailing comment.
        for (const RefTool& t : s.tools)
            out += (t.tool.isEmpty() ? t.written : QStringLiteral("  - ") + t.written + t.comment) +
                   u'\n';
        return out;
    }
    case ToolsLayout::flowLines: {
        QString out = QStringLiteral("allowed-tools: [\n");
        for (const RefTool& t : s.tools) {
            // For example, Bash with a comma and the comment "   # shell" becomes "  Bash,   #
            // shell\n".
            out += t.tool.isEmpty()
                       ? t.written + u'\n'
                       : QStringLiteral("  ") + t.written +
                             (t.comma ? QStringLiteral(",") : QString()) + t.comment + u'\n';
        }
        return out + QStringLiteral("]\n");
    }
    }
    // Reached only for a value outside the four enumerators.
    return QString();
}

// The body gets one newline appended, so the model's body never ends with its own break;
// user-invocable and the blank line before the body are fixed.
inline QString skillText(const SkillRefState& s) {
    return QStringLiteral("---\nname: ") + s.name + QStringLiteral("\ndescription: ") +
           s.description + u'\n' + skillToolsText(s) +
           QStringLiteral("user-invocable: true\n---\n\n") + s.body + u'\n';
}

class SkillDriver : public DriverBase {
public:
    // Must run before step or check, since it is what sets m_history.
    void openFile(ToolsLayout layout) {
        SkillRefState s;
        s.name = QStringLiteral("pdf-tools");
        s.description = QStringLiteral("Fills PDF forms. Use when the user asks about PDFs.");
        s.layout = layout;
        switch (layout) {
        case ToolsLayout::block:
            s.tools = {
                {QString(), QStringLiteral("  # shell first"), QString()},
                {QStringLiteral("Bash"), QStringLiteral("Bash"), QString()},
                {QStringLiteral("Read"), QStringLiteral("\"Read\""), QStringLiteral("  # reading")},
                {QString(), QStringLiteral("  # search"), QString()},
                {QStringLiteral("Grep"), QStringLiteral("'Grep'"), QString()},
                {QStringLiteral("Bash(git log:*)"), QStringLiteral("\"Bash(git log:*)\""),
                 QString()}};
            break;
        case ToolsLayout::flowLine:
            s.tools = {{QStringLiteral("Bash"), QStringLiteral("Bash"), QString()},
                       {QStringLiteral("Read"), QStringLiteral("\"Read\""), QString()},
                       {QStringLiteral("Glob"), QStringLiteral("Glob"), QString()}};
            break;
        case ToolsLayout::flowLines:
            // Only this layout sets comma flags: Bash and Read carry the file's commas and Glob,
            // the last item, has none.
            s.tools = {{QStringLiteral("Bash"), QStringLiteral("Bash"),
                        QStringLiteral("   # shell"), true},
                       {QString(), QStringLiteral("  # reading"), QString()},
                       {QStringLiteral("Read"), QStringLiteral("'Read'"), QString(), true},
                       {QStringLiteral("Glob"), QStringLiteral("Glob"), QString()}};
            break;
        case ToolsLayout::commaText:
            s.tools = {{QStringLiteral("Bash"), QStringLiteral("Bash"), QString()},
                       {QStringLiteral("Read"), QStringLiteral("Read"), QString()}};
            break;
        }
        s.body = QStringLiteral("# PDF tools\n\nFill the form.\n- one\n- two");
        // Records which tools have a comma in the file as opened, so untick can tell those commas
        // from ones a tick added.
        for (const RefTool& t : std::as_const(s.tools)) {
            if (t.comma)
                m_commasInFile.append(t.tool);
        }
        // The buffer is opened from the rendered model, so the first check compares like with
        // like.
        m_file = skillText(s);
        m_history.emplace(s);
        open(QStringLiteral("proj/.claude/skills/pdf/SKILL.md"), m_file.toUtf8());
        chooseMode(EditorMode::form);
        m_trail.append(QStringLiteral("0: open a skill in the form"));
    }

    Problem step(Chooser& chooser) override {
        if (!inForm())
            return rawStep(chooser);
        // Cases 0–4 tick a chip, 5–7 type in the name, description and body, 8–9 undo, and 10–11
        // redo. Any other value switches to raw mode, and rawStep handles every step after that.
        switch (chooser.pick(14)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return tick(chooser);
        case 5:
            return type(chooser, Field::name);
        case 6:
            return type(chooser, Field::description);
        case 7:
            return type(chooser, Field::body);
        case 8:
        case 9:
            return history(true);
        case 10:
        case 11:
            return history(false);
        default:
            note(QStringLiteral("switch to raw"));
            chooseMode(EditorMode::raw);
            return check();
        }
    }

    SkillFormEditor* form() const { return view->skillFormEditor(); }

private:
    enum class Field { name, description, body };

    // A chip clicked: a tool added after the last one, in the quotes of the
    // list's last item, or the first copy of a chosen one taken out.
    Problem tick(Chooser& chooser) {
        // Chips for tools outside the standard list (extra chips) are also candidates, so tools
        // read from the file can be unticked.
        FormToolsPicker* picker = form()->toolsPicker();
        QStringList names = SkillFormEditor::availableTools();
        for (ToolChip* extra : picker->extraChips())
            names.append(extra->tool());
        const QString tool = names[chooser.pick(int(names.size()))];
        ToolChip* chip = picker->chip(tool);
        SkillRefState next = m_history->current();
        const QStringList chosen = next.toolNames();
        note(QStringLiteral("%1 %2").arg(chosen.contains(tool) ? "untick" : "tick", tool));
        if (!chip)
            return QStringLiteral("no chip for %1").arg(tool);
        // The chip's shown state is checked against the model before the click, so a stale chip is
        // reported, not silently toggled.
        if (chip->isSelected() != chosen.contains(tool))
            return QStringLiteral("the chip of %1 shows the wrong state").arg(tool);
        form()->ensureWidgetVisible(chip);
        QTest::mouseClick(chip, Qt::LeftButton);
        settle();
        if (chosen.contains(tool)) {
            qsizetype at = 0;
            // The tool is in chosen, so this loop stops at its first entry.
            while (next.tools[at].tool != tool)
                ++at;
            const RefTool gone = next.tools.takeAt(at);
            // An item over lines goes with its line alone; the one before it,
            // now the last, keeps a comma the file has, not one a tick added.
            if (next.layout == ToolsLayout::flowLines && !gone.comma) {
                qsizetype before = at - 1;
                while (before >= 0 && next.tools[before].tool.isEmpty())
                    --before;
                // Computed after takeAt: it is true when no real item follows the removed one. For
                // example, in flowLines, unticking Glob leaves Read last, and Read keeps its comma
                // because the file had one there.
                const bool wasLast =
                    std::none_of(next.tools.begin() + at, next.tools.end(),
                                 [](const RefTool& t) { return !t.tool.isEmpty(); });
                if (before >= 0 && wasLast && !m_commasInFile.contains(next.tools[before].tool))
                    next.tools[before].comma = false;
            }
            // The key goes with its last tool, comments and all.
            if (next.toolNames().isEmpty())
                next.tools.clear();
        } else if (chosen.isEmpty()) {
            // A new key, written the plainest way.
            next.layout = ToolsLayout::commaText;
            next.tools = {{tool, tool, QString()}};
        } else {
            // Finds the last real item; chosen is not empty here, so last is at least 0.
            qsizetype last = -1;
            for (qsizetype i = 0; i < next.tools.size(); ++i) {
                if (!next.tools[i].tool.isEmpty())
                    last = i;
            }
            // For example, the block layout's last item is "\"Bash(git log:*)\"", so a new tool is
            // written in double quotes; commaText items are never quoted.
            const QChar quote = next.tools[last].written[0];
            const bool quoted =
                next.layout != ToolsLayout::commaText && (quote == u'"' || quote == u'\'');
            // Over lines, the new item ends as the last one did, which takes
            // a comma if it had none.
            const bool comma = next.tools[last].comma;
            if (next.layout == ToolsLayout::flowLines)
                next.tools[last].comma = true;
            next.tools.insert(last + 1,
                              {tool, quoted ? quote + tool + quote : tool, QString(), comma});
        }
        // The model changes only after the click has settled, so check sees the form's finished
        // reaction.
        m_history->change(next, QString(), skillText);
        return check();
    }

    Problem type(Chooser& chooser, Field field) {
        SkillRefState next = m_history->current();
        QString& value = field == Field::name          ? next.name
                         : field == Field::description ? next.description
                                                       : next.body;
        // Never at the very start or end of the body with a new line: the
        // text would read back without it.
        const int at = chooser.pick(int(value.size()) + 1);
        // The offset may equal the value's length, so typing can append at the end.
        const bool newLine = field == Field::body && at > 0 && chooser.chance(30);
        // Lines pasted into the one-line name come in as one line.
        const std::optional<PastedLines> pasted = field == Field::name && chooser.chance(15)
                                                      ? std::optional(pastedLines(chooser))
                                                      : std::nullopt;
        // The model records what the field shows; pasted->pasted is what is actually put into the
        // line edit.
        const QString typed =
            pasted ? pasted->shown
                   : (newLine ? QStringLiteral("\n") : QString()) + letters(chooser, 5);
        const QString key = field == Field::name          ? QStringLiteral("name")
                            : field == Field::description ? QStringLiteral("description")
                                                          : QStringLiteral("body");
        note(QStringLiteral("%1 \"%2\" in the %3 at %4")
                 .arg(pasted ? QStringLiteral("paste") : QStringLiteral("type"), typed, key)
                 .arg(at));
        if (field == Field::name) {
            QLineEdit* edit = form()->nameField()->lineEdit();
            edit->setFocus(Qt::MouseFocusReason);
            edit->setCursorPosition(at);
            if (pasted)
                lineinput::put(edit, lineinput::Way::paste, pasted->pasted);
            else
                QTest::keyClicks(edit, typed);
        } else {
            GrowingTextEdit* edit = field == Field::description
                                        ? form()->descriptionEditor()->editor()
                                        : form()->bodyEditor()->editor();
            edit->setFocus(Qt::MouseFocusReason);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(at);
            edit->setTextCursor(cursor);
            // Return is sent as a key press and the remaining letters are typed after it, so
            // typed.mid(1) skips the "\n" already sent.
            if (newLine)
                QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClicks(edit, typed.mid(newLine ? 1 : 0));
        }
        settle();
        // The same insert at the same offset is applied to the model, which must then render to
        // the buffer text.
        value.insert(at, typed);
        m_history->change(next, key, skillText);
        return check();
    }

    // Reports whether the reference history can undo, not the editor's document.
    bool canUndo() const override { return m_history->canUndo(); }

    Problem history(bool undo) override {
        note(undo ? QStringLiteral("Ctrl+Z") : QStringLiteral("Ctrl+Shift+Z"));
        // The key goes to the name field in form mode and to the raw editor otherwise. The model
        // undoes or redoes regardless, so a missed key shows up as a mismatch in check.
        pressHistoryKey(undo, inForm() ? static_cast<QWidget*>(form()->nameField()->lineEdit())
                                       : view->rawEditor());
        if (undo)
            m_history->undo();
        else
            m_history->redo();
        return check();
    }

    Problem check() override {
        const SkillRefState& ref = m_history->current();
        // In raw mode, matching the buffer is the whole check.
        if (Problem p = checkBuffer(skillText(ref)); !p.isEmpty() || !inForm())
            return p;
        const auto model = state->skillFormModel();
        if (!model)
            return QStringLiteral("the form has no model");
        // The form's model must agree with a fresh parse of the buffer it edits, field by field.
        const auto fresh = SkillFormModel::parse(state->editorContent());
        if (model->name() != fresh->name() || model->description() != fresh->description() ||
            model->allowedTools() != fresh->allowedTools() ||
            model->bodyContent() != fresh->bodyContent())
            return QStringLiteral("the form holds name \"%1\", tools %2, the text \"%3\", %4")
                .arg(model->name(), model->allowedTools().join(u','), fresh->name(),
                     fresh->allowedTools().join(u','));
        // The parsed tools must also match the reference in order, comment entries left out.
        if (model->allowedTools() != ref.toolNames())
            return QStringLiteral("the form holds the tools %1, not %2")
                .arg(model->allowedTools().join(u','), ref.toolNames().join(u','));
        // Finally the widgets themselves must show the reference values.
        if (form()->nameField()->text() != ref.name ||
            form()->descriptionEditor()->text() != ref.description ||
            form()->toolsPicker()->selectedTools() != ref.toolNames())
            return QStringLiteral("the form's fields show other values than the text");
        return Problem();
    }

    // Optional because there is no state to build it from until openFile.
    std::optional<History<SkillRefState>> m_history;
    // The tools that a comma follows in the file as opened, a list over lines.
    QStringList m_commasInFile;
};

} // namespace formdrive
