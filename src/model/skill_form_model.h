#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

// SKILL.md as name, description, allowed tools, hooks and body: the model
// behind the skill form. Texts use "\n"; the file's line ending is remembered
// and written back, and so are a leading byte-order mark and whether the text
// ends with a line break. Frontmatter keys the model does not know are kept as
// they stood and written back in their place.
class SkillFormModel : public QObject {
    Q_OBJECT
public:
    struct SkillHooks {
        struct HookCommand {
            QUuid id;
            QString command;
            bool operator==(const HookCommand&) const = default;
        };
        QList<HookCommand> preToolUse;
        QList<HookCommand> postToolUse;
        bool operator==(const SkillHooks&) const = default;
    };

    // `savedText`, the file as last read or written, tells the commas of a
    // tool list over lines that the file has from those a tick put there
    // since; without it, `content` is taken for the file.
    static std::shared_ptr<SkillFormModel>
    parse(const QString& content, const std::optional<QString>& savedText = std::nullopt);
    QString toMarkdown() const;

    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QStringList allowedTools() const { return m_allowedTools; }
    SkillHooks hooks() const { return m_hooks; }
    QString bodyContent() const { return m_bodyContent; }

    // Equal values are stored silently; `setHooks` notifies on every assignment.
    // A field kept as written (keptFields) takes no new value. New tools
    // change the allowed-tools lines item by item, in the list's own layout;
    // without tools the key goes.
    void setName(const QString& name);
    void setDescription(const QString& description);
    void setAllowedTools(const QStringList& tools);
    void setHooks(const SkillHooks& hooks);
    void setBodyContent(const QString& body);

    QString lineEnding() const { return m_lineEnding; }

    // Hooks the form cannot edit (the nested matcher / hooks / type / command
    // layout, events other than PreToolUse and PostToolUse): they are kept
    // exactly as written and edited in the raw text.
    struct KeptHooks {
        bool preToolUse = false;
        bool postToolUse = false;
        bool otherEvents = false;
        bool any() const { return preToolUse || postToolUse || otherEvents; }
        bool operator==(const KeptHooks&) const = default;
    };
    KeptHooks keptHooks() const;

    // Fields whose value stands in a layout the form cannot show faithfully (a
    // list or mapping where text belongs, a truth value, tools that are no
    // list or text of tools): their keys are written back exactly as they
    // stood, whatever else changes, and are edited in the raw text.
    struct KeptFields {
        bool name = false;
        bool description = false;
        bool allowedTools = false;
        bool operator==(const KeptFields&) const = default;
    };
    KeptFields keptFields() const;

signals:
    void nameChanged();
    void descriptionChanged();
    void allowedToolsChanged();
    void hooksChanged();
    void bodyContentChanged();

private:
    SkillFormModel() = default;

    QString m_name;
    QString m_description;
    QStringList m_allowedTools;
    SkillHooks m_hooks;
    QString m_bodyContent;
    QString m_lineEnding = QStringLiteral("\n");
    bool m_byteOrderMark = false; // written back in front of the text
    // Whether the text ended with a line break, and so what is written does;
    // none for an empty text, which had no last line.
    std::optional<bool> m_finalLineBreak;
    // The frontmatter as it was read: the lines of every key in order, and the
    // values the form's fields were read from. A field still holding its read
    // value is written back in its own lines; keys the form does not edit are
    // always written back as they stood.
    struct Layout;
    std::shared_ptr<const Layout> m_layout;
};
