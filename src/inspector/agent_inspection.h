#pragma once

#include "platform/named_color.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the agent and slash command inspectors read from a file's frontmatter.

// The "model" text, or the items of a "model" list joined with ", ".
std::optional<QString> frontmatterModel(const QString& content);

// purple for "opus", blue for "sonnet", green for "haiku" (whole, any case),
// secondary for anything else or nothing.
NamedColor modelColor(const std::optional<QString>& model);
NamedColor permissionModeColor(const std::optional<QString>& mode);
QString permissionModeDescription(const QString& mode);

// The agent's "Tools": one row per tool, or one text shown whole.
struct AgentTools {
    enum class Form { allTools, text, rows };
    Form form = Form::allTools;
    QString text;     // Form::text
    QStringList rows; // Form::rows, in the file's order, equal names each kept

    bool operator==(const AgentTools&) const = default;
};
// A list (in any layout frontmatterList reads) gives one row per item;
// otherwise the value's text is split at ", " and gives rows when it has two
// pieces or more.
AgentTools agentTools(const QString& content);

// Whether a command's text takes "$ARGUMENTS" (exactly, anywhere).
bool commandUsesArguments(const QString& content);
