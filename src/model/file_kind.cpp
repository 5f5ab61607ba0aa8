/*
 * Keeps one row per FileKind with its toolbar and inspector label, symbol and colour, plus the
 * sidebar's own symbol, colour and label. Each accessor reads one field of the kind's row. row
 * sends any value outside the enum's range to the file row, so a cast integer still gets the
 * generic look. commonFileTypeIconName stands apart from the table and picks a symbol from a
 * name's extension alone.
 */
#include "model/file_kind.h"

#include "platform/case_table.h"

namespace {

// The two sets of columns can differ: aiderConventions is mint in the toolbar but teal in the
// sidebar, and windsurfWorkflow uses wind.circle in cyan against arrow.triangle.branch in purple.
struct KindRow {
    FileKind key;
    // The editor toolbar and the inspector.
    const char16_t* displayName;
    const char16_t* iconName;
    NamedColor iconColor;
    // The sidebar; null for a kind without a row of its own there.
    const char16_t* sidebarSymbol;
    NamedColor sidebarColor;
    const char16_t* sidebarLabel;
};

// clang-format off
constexpr KindRow kindRows[] = {
    {FileKind::folder, u"Folder", u"folder.fill", NamedColor::accent, nullptr, NamedColor::gray, nullptr},
    {FileKind::memoryFile, u"Memory File", u"doc.text.fill", NamedColor::blue, u"brain.fill", NamedColor::blue, u"Memory File"},
    {FileKind::settings, u"Settings", u"gearshape.fill", NamedColor::gray, u"gearshape.fill", NamedColor::gray, u"Configuration"},
    {FileKind::slashCommand, u"Slash Command", u"terminal.fill", NamedColor::orange, u"terminal.fill", NamedColor::orange, u"Command"},
    {FileKind::skill, u"Skill", u"brain.head.profile", NamedColor::purple, u"star.fill", NamedColor::purple, u"Skill"},
    {FileKind::agent, u"Agent", u"person.crop.circle.fill", NamedColor::green, u"person.fill", NamedColor::green, u"Agent"},
    {FileKind::mcpConfig, u"MCP Config", u"plug.fill", NamedColor::cyan, u"plug.fill", NamedColor::cyan, u"MCP Server"},
    {FileKind::codexAgents, u"Codex Agents", u"person.2.fill", NamedColor::green, u"person.2.fill", NamedColor::green, u"Codex Agents"},
    {FileKind::geminiMemory, u"Gemini Memory", u"diamond.fill", NamedColor::indigo, u"diamond.fill", NamedColor::indigo, u"Gemini Memory"},
    {FileKind::cursorRules, u"Cursor Rules", u"cursorarrow.rays", NamedColor::teal, u"cursorarrow.rays", NamedColor::teal, u"Cursor Rules (Legacy)"},
    {FileKind::cursorRule, u"Cursor Rule", u"cursorarrow.rays", NamedColor::teal, u"cursorarrow.rays", NamedColor::teal, u"Cursor Rule"},
    {FileKind::copilotInstructions, u"Copilot Instructions", u"airplane", NamedColor::orange, u"airplane", NamedColor::orange, u"Copilot Instructions"},
    {FileKind::copilotInstruction, u"Copilot Instruction", u"airplane", NamedColor::orange, u"airplane", NamedColor::orange, u"Path Instructions"},
    {FileKind::windsurfRules, u"Windsurf Rules", u"wind", NamedColor::cyan, u"wind", NamedColor::cyan, u"Windsurf Rules (Legacy)"},
    {FileKind::windsurfRule, u"Windsurf Rule", u"wind", NamedColor::cyan, u"wind", NamedColor::cyan, u"Windsurf Rule"},
    {FileKind::windsurfWorkflow, u"Windsurf Workflow", u"wind.circle", NamedColor::cyan, u"arrow.triangle.branch", NamedColor::purple, u"Windsurf Workflow"},
    {FileKind::aiderConfig, u"Aider Config", u"gearshape.2.fill", NamedColor::mint, u"gearshape.2.fill", NamedColor::mint, u"Aider Config"},
    {FileKind::aiderConventions, u"Aider Conventions", u"book.closed.fill", NamedColor::mint, u"book.closed.fill", NamedColor::teal, u"Aider Conventions"},
    {FileKind::markdown, u"Markdown", u"doc.text", NamedColor::primary, nullptr, NamedColor::gray, nullptr},
    {FileKind::json, u"JSON", u"curlybraces", NamedColor::orange, nullptr, NamedColor::gray, nullptr},
    {FileKind::yaml, u"YAML", u"list.bullet.rectangle", NamedColor::purple, nullptr, NamedColor::gray, nullptr},
    {FileKind::file, u"File", u"doc.fill", NamedColor::secondary, nullptr, NamedColor::gray, nullptr},
};
// clang-format on
static_assert(isCaseTable(kindRows, fileKindCount));

// int(kind) outside 0 to fileKindCount - 1, for example FileKind(99), is replaced by
// FileKind::file before the lookup, so every accessor returns the generic file row for it.
const KindRow& row(FileKind kind) {
    const int index = int(kind);
    return caseRow(kindRows, (index >= 0 && index < fileKindCount) ? kind : FileKind::file);
}

} // namespace

QString fileKindDisplayName(FileKind kind) {
    return caseText(row(kind).displayName);
}

QString fileKindIconName(FileKind kind) {
    return caseText(row(kind).iconName);
}

NamedColor fileKindIconColor(FileKind kind) {
    return row(kind).iconColor;
}

// Reads sidebarSymbol, which is null for the five generic kinds; sidebarLabel at 557 has the same
// gaps.
QString fileKindSidebarSymbol(FileKind kind) {
    return caseText(row(kind).sidebarSymbol);
}

NamedColor fileKindSidebarColor(FileKind kind) {
    return row(kind).sidebarColor;
}

QString fileKindSidebarLabel(FileKind kind) {
    return caseText(row(kind).sidebarLabel);
}

// Uses the same rule as FileItem: the text after the last dot, lower-cased. "run.SH" gives "sh",
// which returns "terminal".
QString commonFileTypeIconName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    if (extension == u"md" || extension == u"markdown")
        return QStringLiteral("doc.text");
    if (extension == u"json")
        return QStringLiteral("curlybraces");
    if (extension == u"yaml" || extension == u"yml")
        return QStringLiteral("list.bullet.rectangle");
    if (extension == u"sh" || extension == u"bash")
        return QStringLiteral("terminal");
    if (extension == u"py")
        return QStringLiteral("chevron.left.forwardslash.chevron.right");
    // A name with no dot, such as "Makefile", or an extension not listed here, such as "txt",
    // returns an empty string.
    return QString();
}
