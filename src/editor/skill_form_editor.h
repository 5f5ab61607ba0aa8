#pragma once

#include "editor/form_editor.h"
#include "editor/validation_state.h"
#include "model/skill_form_model.h"
#include "ui/stat_badge.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QUuid>

#include <memory>
#include <optional>

class EditorState;
class FormSection;
class FormTextEditor;
class FormTextField;
class FormToolsPicker;
class HookRow;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The form of a SKILL.md: name and description, allowed tools, hooks and the
// instruction body, each written into the skill model and at once back into
// the document text. Showing the form writes nothing.
class SkillFormEditor : public FormEditor {
    Q_OBJECT
public:
    enum class HookList { preToolUse, postToolUse };

    struct BodyStats {
        QString lines;
        StatBadge::Status linesStatus = StatBadge::Status::ok;
        QString tokens;
        bool operator==(const BodyStats&) const = default;
    };

    static const QStringList& availableTools();
    static QString defaultHookCommand(HookList list);
    static QString bodyTemplate();
    static ValidationState nameValidation(const QString& name);
    static ValidationState descriptionValidation(const QString& description);
    static BodyStats bodyStats(const QString& body);
    // The "Allowed Tools" and "Hooks" card badges.
    static std::optional<QString> toolsBadge(const QStringList& tools);
    // "Configured" also for hooks kept as written that the form cannot show.
    static std::optional<QString> hooksBadge(const SkillFormModel::SkillHooks& hooks,
                                             bool keptAsWritten = false);

    explicit SkillFormEditor(EditorState* state, QWidget* parent = nullptr);

    void addHook(HookList list);
    void updateHook(const QUuid& id, const QString& command, HookList list);
    void deleteHook(const QUuid& id, HookList list);

    FormTextField* nameField() const { return m_name; }
    FormTextEditor* descriptionEditor() const { return m_description; }
    FormToolsPicker* toolsPicker() const { return m_tools; }
    FormTextEditor* bodyEditor() const { return m_body; }
    FormSection* toolsSection() const { return m_toolsSection; }
    FormSection* hooksSection() const { return m_hooksSection; }
    QList<HookRow*> hookRows(HookList list) const;
    // "No pre-tool hooks" / "No post-tool hooks", and the note on hooks kept as written.
    QLabel* noHooksLabel(HookList list) const;
    QLabel* keptHooksNote() const { return m_keptHooksNote; }
    // The notes beside fields whose keys the form keeps as written.
    QLabel* keptNameNote() const { return m_keptNameNote; }
    QLabel* keptDescriptionNote() const { return m_keptDescriptionNote; }
    QLabel* keptToolsNote() const { return m_keptToolsNote; }
    StatBadge* linesBadge() const { return m_linesBadge; }
    StatBadge* tokensBadge() const { return m_tokensBadge; }

protected:
    void historyStepStarting() override;
    void historyStepDone() override;

private:
    // What the form shows, to find what an undo or redo changed.
    struct Shown {
        QString name;
        QString description;
        QStringList tools;
        QStringList preToolUse;
        QStringList postToolUse;
        QString body;
    };

    struct HookBlock {
        QToolButton* add = nullptr;
        QVBoxLayout* rows = nullptr;
        QLabel* emptyLabel = nullptr;
        QList<HookRow*> rowList;
        QHash<QUuid, HookRow*> byId;
    };

    QWidget* buildHookBlock(HookList list);
    void bindModel();
    bool hasModel() const override { return bool(m_model); }
    void refreshName();
    void refreshDescription();
    void refreshTools();
    void refreshHooks();
    void refreshBody();
    void reconcileHookRows(HookList list,
                           const QList<SkillFormModel::SkillHooks::HookCommand>& hooks);
    HookBlock& block(HookList list) { return list == HookList::preToolUse ? m_pre : m_post; }
    // The model, or an empty stand-in that is shown but never stored.
    const SkillFormModel& formModel() const;
    Shown shown() const;

    std::shared_ptr<SkillFormModel> m_model;
    std::shared_ptr<SkillFormModel> m_emptyModel;
    QList<QMetaObject::Connection> m_modelConnections;

    FormTextField* m_name = nullptr;
    FormTextEditor* m_description = nullptr;
    FormToolsPicker* m_tools = nullptr;
    FormTextEditor* m_body = nullptr;
    FormSection* m_toolsSection = nullptr;
    FormSection* m_hooksSection = nullptr;
    QLabel* m_keptHooksNote = nullptr;
    QLabel* m_keptNameNote = nullptr;
    QLabel* m_keptDescriptionNote = nullptr;
    QLabel* m_keptToolsNote = nullptr;
    StatBadge* m_linesBadge = nullptr;
    StatBadge* m_tokensBadge = nullptr;
    HookBlock m_pre;
    HookBlock m_post;
    std::optional<Shown> m_beforeStep;
};
