/*
 * Reads the agent and slash command fields out of a file's text. The model and tools come from the
 * frontmatter, colors and descriptions come from fixed case-insensitive word tables, and command
 * arguments come from a plain search. The functions keep no state and can be called in any order.
 */
#include "inspector/agent_inspection.h"

#include "model/frontmatter.h"
#include "platform/text.h"

std::optional<QString> frontmatterModel(const QString& content) {
    // A list names models to try in turn: all of them are shown.
    if (const std::optional<QStringList> models =
            frontmatterList(content, QStringLiteral("model"))) {
        // An empty model list counts as no model at all, not as an empty text.
        if (models->isEmpty())
            return std::nullopt;
        return models->join(QStringLiteral(", "));
    }
    // Not a list: the plain "model" text, if the frontmatter has one.
    return frontmatterText(parseFrontmatter(content).frontmatter, QStringLiteral("model"));
}

NamedColor modelColor(const std::optional<QString>& model) {
    if (!model)
        return NamedColor::secondary;
    const QString lowered = model->toLower();
    if (lowered == u"opus")
        return NamedColor::purple;
    if (lowered == u"sonnet")
        return NamedColor::blue;
    if (lowered == u"haiku")
        return NamedColor::green;
    return NamedColor::secondary;
}

NamedColor permissionModeColor(const std::optional<QString>& mode) {
    if (!mode)
        return NamedColor::secondary;
    // Compared lowered, so "bypassPermissions" as written in a file matches.
    const QString lowered = mode->toLower();
    if (lowered == u"auto")
        return NamedColor::orange;
    if (lowered == u"bypasspermissions")
        return NamedColor::red;
    if (lowered == u"default")
        return NamedColor::blue;
    return NamedColor::secondary;
}

QString permissionModeDescription(const QString& mode) {
    const QString lowered = mode.toLower();
    if (lowered == u"auto")
        return QStringLiteral("Automatically approve allowed tools");
    if (lowered == u"bypasspermissions")
        return QStringLiteral("Skip permission checks (use with caution)");
    if (lowered == u"default")
        return QStringLiteral("Always ask for user permission");
    return QStringLiteral("Custom permission mode");
}

AgentTools agentTools(const QString& content) {
    const std::optional<Frontmatter> frontmatter = parseFrontmatter(content).frontmatter;
    AgentTools tools;
    if (!frontmatter)
        return tools;
    // No "tools" key leaves the form at allTools.
    const auto it = frontmatter->constFind(QStringLiteral("tools"));
    if (it == frontmatter->constEnd())
        return tools;
    const std::optional<QStringList> items = frontmatterList(content, QStringLiteral("tools"));
    // An empty list falls through to the text reading below.
    if (items && !items->isEmpty()) {
        tools.form = AgentTools::Form::rows;
        tools.rows = *items;
        return tools;
    }
    const QString text = describeFrontmatterValue(*it);
    const QStringList pieces = text.split(QStringLiteral(", "));
    // One piece means the text holds no ", ". For example, "Read, Grep" gives two rows, while
    // "Read,Grep" stays one text.
    if (pieces.size() < 2) {
        tools.form = AgentTools::Form::text;
        tools.text = text;
        return tools;
    }
    tools.form = AgentTools::Form::rows;
    for (const QString& piece : pieces)
        tools.rows.append(textutil::trimmed(piece));
    return tools;
}

bool commandUsesArguments(const QString& content) {
    return content.contains(QStringLiteral("$ARGUMENTS"));
}
