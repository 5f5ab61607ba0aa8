/*
 * Builds the skill form as four cards (configuration, allowed tools, hooks and instructions) on
 * one scrolling page and keeps them in step with the SkillFormModel that EditorState holds. On a
 * user edit, the new value goes into the model when there is one. Then writeBack runs, with a
 * field key for text fields and none for tool or hook list changes, and that card is refreshed
 * from the model. The model's change signals also refresh the cards, and skillFormModelChanged
 * rebinds everything. Without a model, each card shows an empty model parsed from an empty string.
 * Around an undo or redo, historyStepStarting takes a snapshot and historyStepDone compares
 * against it to focus the changed control.
 */
#include "editor/skill_form_editor.h"

#include "editor/form_section.h"
#include "editor/form_text_editor.h"
#include "editor/form_text_field.h"
#include "editor/form_tools_picker.h"
#include "editor/growing_text_edit.h"
#include "editor/hook_row.h"
#include "editor/tool_chip.h"
#include "library/skill_service.h"
#include "platform/text.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"
#include "workspace/editor_state.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Built once, on the first call, as a function-local static and returned by reference, so the
// reference stays valid for the rest of the program.
const QStringList& SkillFormEditor::availableTools() {
    static const QStringList tools{QStringLiteral("Bash"),      QStringLiteral("Read"),
                                   QStringLiteral("Write"),     QStringLiteral("Edit"),
                                   QStringLiteral("Glob"),      QStringLiteral("Grep"),
                                   QStringLiteral("Task"),      QStringLiteral("WebFetch"),
                                   QStringLiteral("WebSearch"), QStringLiteral("TodoWrite")};
    return tools;
}

// Any list other than preToolUse gets the post-tool command.
QString SkillFormEditor::defaultHookCommand(HookList list) {
    return list == HookList::preToolUse ? QStringLiteral("echo \"Pre-tool hook\"")
                                        : QStringLiteral("echo \"Post-tool hook\"");
}

QString SkillFormEditor::bodyTemplate() {
    return QStringLiteral(
        "# Skill Name\n\n## Overview\n\nDescribe the skill's purpose and "
        "capabilities.\n\n## Workflow\n\n1. Step one\n2. Step two\n3. Step three");
}

// The empty case is answered here before SkillService sees it. Names never carry warnings, while
// descriptions pass the service's warnings through unchanged.
ValidationState SkillFormEditor::nameValidation(const QString& name) {
    if (name.isEmpty())
        return {false, {QStringLiteral("Name is required")}, {}};
    const auto result = SkillService::validateName(name);
    return {result.isValid, result.errors, {}};
}

ValidationState SkillFormEditor::descriptionValidation(const QString& description) {
    if (description.isEmpty())
        return {false, {QStringLiteral("Description is required")}, {}};
    const auto result = SkillService::validateDescription(description);
    return {result.isValid, result.errors, result.warnings};
}

// The lines badge warns only when the count is strictly above maxBodyLines. The token estimate is
// the grapheme count divided by 4 with integer division, so 10 graphemes give "~2" and 3 graphemes
// give "~0".
SkillFormEditor::BodyStats SkillFormEditor::bodyStats(const QString& body) {
    const qsizetype lines = textutil::lineCount(body);
    return {QString::number(lines),
            lines > SkillService::maxBodyLines ? StatBadge::Status::warning : StatBadge::Status::ok,
            QStringLiteral("~") + QString::number(textutil::graphemeCount(body) / 4)};
}

// No badge for an empty list, otherwise the count: three tools give "3".
std::optional<QString> SkillFormEditor::toolsBadge(const QStringList& tools) {
    if (tools.isEmpty())
        return std::nullopt;
    return QString::number(tools.size());
}

// The badge shows when either list has a hook or some hooks are kept as written, and it is absent
// only when all three are false.
std::optional<QString> SkillFormEditor::hooksBadge(const SkillFormModel::SkillHooks& hooks,
                                                   bool keptAsWritten) {
    if (hooks.preToolUse.isEmpty() && hooks.postToolUse.isEmpty() && !keptAsWritten)
        return std::nullopt;
    return QStringLiteral("Configured");
}

namespace {

// The orange line beside a field whose key the form keeps as written.
QLabel* keptNote(const QString& text, QWidget* parent) {
    // Created hidden; refreshName, refreshDescription or refreshTools shows it while the model
    // marks that key as kept.
    QLabel* note = makeLabel(text, textFont(TextStyle::caption), NamedColor::orange, parent);
    note->setWordWrap(true);
    note->hide();
    return note;
}

} // namespace

SkillFormEditor::SkillFormEditor(EditorState* state, QWidget* parent)
    : FormEditor(state, &EditorState::syncContentFromSkillForm, parent)
    , m_emptyModel(SkillFormModel::parse(QString())) {
    // makePage hands back the page's layout, and the page itself is that layout's parent widget.
    QVBoxLayout* layout = makePage(20);
    QWidget* page = layout->parentWidget();

    // Skill Configuration
    auto* config = new FormSection(QStringLiteral("Skill Configuration"),
                                   QStringLiteral("gearshape"), false, std::nullopt, true, page);
    auto* configBody = new QWidget;
    auto* configLayout = new QVBoxLayout(configBody);
    configLayout->setContentsMargins(0, 0, 0, 0);
    configLayout->setSpacing(4);
    // Starts with the verdict for an empty name, so "Name is required" shows until bindModel's
    // refresh at the end of the constructor replaces it.
    m_name = new FormTextField(
        QStringLiteral("Name"), QStringLiteral("processing-pdfs"), nameValidation(QString()),
        SkillService::maxNameLength,
        QStringLiteral("Use lowercase letters, numbers, and hyphens. Gerund naming recommended."));
    configLayout->addWidget(m_name);
    m_keptNameNote = keptNote(QStringLiteral("The name is written in a layout this form cannot "
                                             "show. It is kept as written; edit it in Raw mode."),
                              configBody);
    configLayout->addWidget(m_keptNameNote);
    configLayout->addSpacing(4);
    configLayout->addWidget(hairline(configBody));
    configLayout->addSpacing(4);
    m_description = new FormTextEditor(
        QStringLiteral("Description"),
        QStringLiteral("Explain what the skill does AND when to use it. Write in third person."),
        descriptionValidation(QString()), SkillService::maxDescriptionLength, 80,
        QStringLiteral(
            "Tip: Include \"Use when...\" to help Claude know when to apply this skill."));
    configLayout->addWidget(m_description);
    m_keptDescriptionNote =
        keptNote(QStringLiteral("The description is written in a layout this form cannot show. "
                                "It is kept as written; edit it in Raw mode."),
                 configBody);
    configLayout->addWidget(m_keptDescriptionNote);
    config->setContent(configBody);
    layout->addWidget(config);

    // Allowed Tools
    m_toolsSection =
        new FormSection(QStringLiteral("Allowed Tools"), QStringLiteral("wrench.and.screwdriver"),
                        false, std::nullopt, true, page);
    auto* toolsBody = new QWidget;
    auto* toolsLayout = new QVBoxLayout(toolsBody);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    toolsLayout->setSpacing(8);
    // The picker offers exactly the fixed tool list above; a selected name outside that list has
    // no chip for historyStepDone to focus.
    m_tools = new FormToolsPicker(availableTools());
    toolsLayout->addWidget(m_tools);
    m_keptToolsNote = keptNote(QStringLiteral("The allowed tools are written in a layout this form "
                                              "cannot show. They are kept as written; edit them "
                                              "in Raw mode."),
                               toolsBody);
    toolsLayout->addWidget(m_keptToolsNote);
    m_toolsSection->setContent(toolsBody);
    layout->addWidget(m_toolsSection);

    // Hooks
    m_hooksSection =
        new FormSection(QStringLiteral("Hooks"), QStringLiteral("arrow.triangle.branch"), true,
                        std::nullopt, true, page);
    auto* hooksBody = new QWidget;
    auto* hooksLayout = new QVBoxLayout(hooksBody);
    hooksLayout->setContentsMargins(0, 0, 0, 0);
    hooksLayout->setSpacing(16);
    hooksLayout->addWidget(buildHookBlock(HookList::preToolUse));
    hooksLayout->addWidget(hairline(hooksBody));
    hooksLayout->addWidget(buildHookBlock(HookList::postToolUse));
    auto* hooksNote =
        makeLabel(QStringLiteral("Hooks run shell commands before or after tool execution"),
                  textFont(TextStyle::caption), NamedColor::tertiary, hooksBody);
    hooksNote->setWordWrap(true);
    hooksLayout->addWidget(hooksNote);
    m_keptHooksNote = makeLabel(
        QStringLiteral("Some hooks are written in a layout this form cannot edit. They are kept "
                       "as written; edit them in Raw mode."),
        textFont(TextStyle::caption), NamedColor::orange, hooksBody);
    m_keptHooksNote->setWordWrap(true);
    m_keptHooksNote->hide();
    hooksLayout->addWidget(m_keptHooksNote);
    m_hooksSection->setContent(hooksBody);
    layout->addWidget(m_hooksSection);

    // Instructions
    auto* instructions = new FormSection(QStringLiteral("Instructions"), QStringLiteral("doc.text"),
                                         false, std::nullopt, true, page);
    auto* instructionsBody = new QWidget;
    auto* instructionsLayout = new QVBoxLayout(instructionsBody);
    instructionsLayout->setContentsMargins(0, 0, 0, 0);
    instructionsLayout->setSpacing(12);
    // The instructions editor has no title, no validation and no length limit. The body template
    // only serves as its placeholder text.
    m_body = new FormTextEditor(std::nullopt, bodyTemplate(), std::nullopt, std::nullopt, 300,
                                QStringLiteral("Use markdown formatting. Keep under 500 lines for "
                                               "best results."));
    // Monospaced at the same pixel size as body text, so the markdown lines up.
    m_body->setEditorFont(monospacedFont(textFont(TextStyle::body).pixelSize()));
    instructionsLayout->addWidget(m_body);
    auto* stats = new QHBoxLayout;
    stats->setSpacing(16);
    m_linesBadge = new StatBadge(QStringLiteral("Lines"), QString(), StatBadge::Status::ok);
    m_tokensBadge = new StatBadge(QStringLiteral("Tokens"), QString(), StatBadge::Status::ok);
    stats->addWidget(m_linesBadge);
    stats->addWidget(m_tokensBadge);
    stats->addStretch(1);
    instructionsLayout->addLayout(stats);
    instructions->setContent(instructionsBody);
    layout->addWidget(instructions);
    layout->addStretch(1);
    setWidget(page);

    // User edits: into the model when there is one, then always the sync.
    connect(m_name, &FormTextField::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setName(text);
        writeBack(QStringLiteral("name"));
        refreshName();
    });
    connect(m_description, &FormTextEditor::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setDescription(text);
        writeBack(QStringLiteral("description"));
        refreshDescription();
    });
    connect(m_tools, &FormToolsPicker::selectedToolsEdited, this, [this](const QStringList& tools) {
        if (m_model)
            m_model->setAllowedTools(tools);
        // A tool toggle passes no field key to writeBack, unlike the three text fields.
        writeBack();
        refreshTools();
    });
    connect(m_body, &FormTextEditor::textEdited, this, [this](const QString& text) {
        if (m_model)
            m_model->setBodyContent(text);
        writeBack(QStringLiteral("body"));
        refreshBody();
    });

    // Rebinds whenever the state swaps its skill model. The direct call fills the form from
    // whatever model exists now.
    connect(m_state, &EditorState::skillFormModelChanged, this, &SkillFormEditor::bindModel);
    bindModel();
}

// Builds one hook list: a header with an add button, the "no hooks" label and an empty rows
// layout, which reconcileHookRows fills. The add button's object name is what historyStepDone
// looks up with findChild when a list has no rows left.
QWidget* SkillFormEditor::buildHookBlock(HookList list) {
    const bool pre = list == HookList::preToolUse;
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(makeLabel(pre ? QStringLiteral("PreToolUse") : QStringLiteral("PostToolUse"),
                                textFont(TextStyle::subheadline, QFont::Bold), NamedColor::primary,
                                widget));
    header->addStretch(1);
    auto* add = new QToolButton(widget);
    add->setAutoRaise(true);
    add->setIcon(symbolIcon(QStringLiteral("plus.circle"), NamedColor::accent));
    add->setToolTip(pre ? QStringLiteral("Add PreToolUse hook")
                        : QStringLiteral("Add PostToolUse hook"));
    add->setObjectName(pre ? QStringLiteral("addPreToolUse") : QStringLiteral("addPostToolUse"));
    // list is captured by value, so each button always adds to its own list.
    connect(add, &QToolButton::clicked, this, [this, list] { addHook(list); });
    header->addWidget(add);
    layout->addLayout(header);

    HookBlock& b = block(list);
    b.add = add;
    b.emptyLabel =
        makeLabel(pre ? QStringLiteral("No pre-tool hooks") : QStringLiteral("No post-tool hooks"),
                  textFont(TextStyle::caption), NamedColor::tertiary, widget);
    layout->addWidget(b.emptyLabel);
    b.rows = new QVBoxLayout;
    b.rows->setSpacing(8);
    layout->addLayout(b.rows);
    return widget;
}

const SkillFormModel& SkillFormEditor::formModel() const {
    return m_model ? *m_model : *m_emptyModel;
}

QLabel* SkillFormEditor::noHooksLabel(HookList list) const {
    return (list == HookList::preToolUse ? m_pre : m_post).emptyLabel;
}

QList<HookRow*> SkillFormEditor::hookRows(HookList list) const {
    return list == HookList::preToolUse ? m_pre.rowList : m_post.rowList;
}

void SkillFormEditor::bindModel() {
    // Old connections are dropped first, so signals from a replaced model no longer refresh this
    // form.
    for (const auto& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_model = m_state->skillFormModel();
    if (m_model) {
        SkillFormModel* model = m_model.get();
        m_modelConnections = {
            connect(model, &SkillFormModel::nameChanged, this, &SkillFormEditor::refreshName),
            connect(model, &SkillFormModel::descriptionChanged, this,
                    &SkillFormEditor::refreshDescription),
            connect(model, &SkillFormModel::allowedToolsChanged, this,
                    &SkillFormEditor::refreshTools),
            connect(model, &SkillFormModel::hooksChanged, this, &SkillFormEditor::refreshHooks),
            connect(model, &SkillFormModel::bodyContentChanged, this,
                    &SkillFormEditor::refreshBody)};
    }
    // A new model is a new document: every hook row is built afresh.
    for (HookList list : {HookList::preToolUse, HookList::postToolUse})
        reconcileHookRows(list, {});
    // The refreshes run after the rows are cleared, so refreshHooks rebuilds every row from the
    // new model's hooks.
    refreshName();
    refreshDescription();
    refreshTools();
    refreshHooks();
    refreshBody();
}

void SkillFormEditor::refreshName() {
    const QString name = formModel().name();
    m_name->setText(name);
    m_name->setValidation(nameValidation(name));
    // A kept field is disabled so it cannot be edited here, and its orange note explains why.
    const bool kept = formModel().keptFields().name;
    m_name->setEnabled(!kept);
    m_keptNameNote->setVisible(kept);
}

void SkillFormEditor::refreshDescription() {
    const QString description = formModel().description();
    m_description->setText(description);
    m_description->setValidation(descriptionValidation(description));
    const bool kept = formModel().keptFields().description;
    m_description->setEnabled(!kept);
    m_keptDescriptionNote->setVisible(kept);
}

void SkillFormEditor::refreshTools() {
    const QStringList tools = formModel().allowedTools();
    m_tools->setSelectedTools(tools);
    const bool kept = formModel().keptFields().allowedTools;
    m_tools->setEnabled(!kept);
    m_keptToolsNote->setVisible(kept);
    m_toolsSection->setBadge(toolsBadge(tools));
}

void SkillFormEditor::refreshHooks() {
    const SkillFormModel::SkillHooks hooks = formModel().hooks();
    // reconcileHookRows also sets each empty label from the rows alone. The two lines below must
    // come after it, so that kept hooks can hide the label again.
    reconcileHookRows(HookList::preToolUse, hooks.preToolUse);
    reconcileHookRows(HookList::postToolUse, hooks.postToolUse);
    const SkillFormModel::KeptHooks kept = formModel().keptHooks();
    m_hooksSection->setBadge(hooksBadge(hooks, kept.any()));
    m_keptHooksNote->setVisible(kept.any());
    // "No pre-tool hooks" would be untrue while hooks of that event are kept.
    m_pre.emptyLabel->setVisible(hooks.preToolUse.isEmpty() && !kept.preToolUse);
    m_post.emptyLabel->setVisible(hooks.postToolUse.isEmpty() && !kept.postToolUse);
}

// Only the lines badge can warn; the tokens badge is always shown as ok.
void SkillFormEditor::refreshBody() {
    const QString body = formModel().bodyContent();
    m_body->setText(body);
    const BodyStats stats = bodyStats(body);
    m_linesBadge->setValue(stats.lines, stats.linesStatus);
    m_tokensBadge->setValue(stats.tokens, StatBadge::Status::ok);
}

// Rows keep their identity (and what is typed in them) as long as their hook
// does; only new hooks get new rows.
void SkillFormEditor::reconcileHookRows(
    HookList list, const QList<SkillFormModel::SkillHooks::HookCommand>& hooks) {
    // Rows are taken out of byId as their hooks are found, so whatever is left in byId afterwards
    // belongs to hooks that are gone. A repeated id in hooks is skipped after its first time. New
    // rows capture their hook's id, so an edit or delete reaches the right hook even after the
    // rows are reordered.
    HookBlock& b = block(list);
    QHash<QUuid, HookRow*> keep;
    QList<HookRow*> ordered;
    for (const auto& hook : hooks) {
        if (keep.contains(hook.id))
            continue;
        HookRow* row = b.byId.take(hook.id);
        if (!row) {
            row = new HookRow(hook.command);
            const QUuid id = hook.id;
            connect(row, &HookRow::commandEdited, this,
                    [this, id, list](const QString& command) { updateHook(id, command, list); });
            connect(row, &HookRow::deleteRequested, this,
                    [this, id, list] { deleteHook(id, list); });
        }
        keep.insert(hook.id, row);
        ordered.append(row);
    }
    // deleteLater: a row may be going away inside the click of its own button.
    for (HookRow* gone : std::as_const(b.byId)) {
        gone->hide();
        b.rows->removeWidget(gone);
        gone->deleteLater();
    }
    b.byId = keep;
    // The layout is rebuilt only when the order changed. For example, rows [A, B, C] with hooks
    // [C, A] delete B, then remove C and A and add them back as C, A. addWidget appends, so
    // removing all of them first is what lets the new order take effect.
    if (ordered != b.rowList) {
        for (HookRow* row : std::as_const(ordered))
            b.rows->removeWidget(row);
        for (HookRow* row : std::as_const(ordered))
            b.rows->addWidget(row);
    }
    b.rowList = ordered;
    b.emptyLabel->setVisible(ordered.isEmpty());
    // Rows are made after the rest of the form: Tab takes them where they
    // show, after their list's add button.
    QWidget* previous = b.add;
    for (HookRow* row : std::as_const(ordered)) {
        QWidget::setTabOrder(previous, row->field());
        QWidget::setTabOrder(row->field(), row->deleteButton());
        previous = row->deleteButton();
    }
}

// The new hook gets a fresh id, which gives it a new row on the next reconcile. writeBack runs
// even when there is no model.
void SkillFormEditor::addHook(HookList list) {
    if (m_model) {
        SkillFormModel::SkillHooks hooks = m_model->hooks();
        auto& target = list == HookList::preToolUse ? hooks.preToolUse : hooks.postToolUse;
        target.append({QUuid::createUuid(), defaultHookCommand(list)});
        m_model->setHooks(hooks);
    }
    writeBack();
}

// Nothing is written when there is no model or the id is no longer in that list. The write key
// names the one hook, as "hook/" followed by its id.
void SkillFormEditor::updateHook(const QUuid& id, const QString& command, HookList list) {
    if (!m_model)
        return;
    SkillFormModel::SkillHooks hooks = m_model->hooks();
    auto& target = list == HookList::preToolUse ? hooks.preToolUse : hooks.postToolUse;
    for (auto& hook : target) {
        if (hook.id == id) {
            hook.command = command;
            m_model->setHooks(hooks);
            writeBack(QStringLiteral("hook/") + id.toString());
            return;
        }
    }
}

void SkillFormEditor::deleteHook(const QUuid& id, HookList list) {
    if (m_model) {
        SkillFormModel::SkillHooks hooks = m_model->hooks();
        auto& target = list == HookList::preToolUse ? hooks.preToolUse : hooks.postToolUse;
        // Removes every hook with that id, not just the first.
        target.removeIf([&id](const auto& hook) { return hook.id == id; });
        m_model->setHooks(hooks);
    }
    writeBack();
}

// --- focus after undo and redo ------------------------------------------------------

SkillFormEditor::Shown SkillFormEditor::shown() const {
    // Hooks are compared by their command text alone, so two snapshots whose hooks differ only in
    // id count as equal.
    const SkillFormModel& model = formModel();
    const auto commands = [](const QList<SkillFormModel::SkillHooks::HookCommand>& hooks) {
        QStringList out;
        for (const auto& hook : hooks)
            out.append(hook.command);
        return out;
    };
    const SkillFormModel::SkillHooks hooks = model.hooks();
    return {model.name(),
            model.description(),
            model.allowedTools(),
            commands(hooks.preToolUse),
            commands(hooks.postToolUse),
            model.bodyContent()};
}

void SkillFormEditor::historyStepStarting() {
    // Taken before the step runs, to be compared against what the form shows once the step is
    // done.
    m_beforeStep = shown();
}

// The focus goes to the control that shows what the step changed, its caret
// where the change ends, and the form scrolls to it.
void SkillFormEditor::historyStepDone() {
    // std::exchange clears the snapshot, so a done without a matching start, or a second done,
    // does nothing.
    const std::optional<Shown> before = std::exchange(m_beforeStep, std::nullopt);
    if (!before)
        return;
    const Shown now = shown();
    QWidget* field = nullptr;
    const auto text = [&field](QLineEdit* edit, const QString& was, const QString& is) {
        // The caret goes where the changed text ends, as textutil::changeEnd computes it from the
        // old and new values.
        edit->setCursorPosition(int(textutil::changeEnd(was, is)));
        field = edit;
    };
    const auto document = [&field](GrowingTextEdit* edit, const QString& was, const QString& is) {
        QTextCursor cursor = edit->textCursor();
        // Clamped to characterCount() - 1, because QTextDocument counts a final paragraph
        // separator that no caret can sit after.
        cursor.setPosition(
            std::min(int(textutil::changeEnd(was, is)), edit->document()->characterCount() - 1));
        edit->setTextCursor(cursor);
        field = edit;
    };
    const auto hook = [&](HookList list, const QStringList& was, const QStringList& is) {
        const QList<HookRow*> rows = hookRows(list);
        qsizetype index = 0;
        // index ends at the first position where the old and new command lists differ. For a
        // changed hook (["a", "b"] to ["a", "c"]) it is 1, and row 1 gets the caret. For an added
        // hook (["a"] to ["a", "x"]) it is 1, with no old text. For a removed hook (["a", "b"] to
        // ["a"]) it is 1 with only one row, so the last row gets the focus.
        while (index < was.size() && index < is.size() && was[index] == is[index])
            ++index;
        if (index < rows.size() && index < was.size()) {
            text(rows[index]->field(), was[index], is[index]);
        } else if (index < rows.size()) {
            text(rows[index]->field(), QString(), is[index]);
        } else {
            // The hook went away: the one before it, else the list's add button.
            field = rows.isEmpty()
                        ? static_cast<QWidget*>(findChild<QToolButton*>(
                              list == HookList::preToolUse ? QStringLiteral("addPreToolUse")
                                                           : QStringLiteral("addPostToolUse")))
                        : rows.last()->field();
        }
    };
    // Only the first changed part, checked in this order, gets the focus, even if one step changed
    // several.
    if (now.name != before->name) {
        text(m_name->lineEdit(), before->name, now.name);
    } else if (now.description != before->description) {
        document(m_description->editor(), before->description, now.description);
    } else if (now.tools != before->tools) {
        // The focus stays on the picker itself unless a changed tool has a chip.
        field = m_tools;
        // The first tool whose count differs between the two lists is the one toggled. An added
        // tool is met in now.tools, a removed one only in before->tools.
        for (const QString& tool : now.tools + before->tools) {
            if (now.tools.count(tool) != before->tools.count(tool)) {
                if (ToolChip* chip = m_tools->chip(tool))
                    field = chip;
                break;
            }
        }
    } else if (now.preToolUse != before->preToolUse) {
        hook(HookList::preToolUse, before->preToolUse, now.preToolUse);
    } else if (now.postToolUse != before->postToolUse) {
        hook(HookList::postToolUse, before->postToolUse, now.postToolUse);
    } else if (now.body != before->body) {
        document(m_body->editor(), before->body, now.body);
    }
    // When nothing the form shows has changed, the focus is left alone.
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    ensureWidgetVisible(field);
}
