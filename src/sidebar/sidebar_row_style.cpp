#include "sidebar/sidebar_row_style.h"

#include "model/file_item.h"

FolderRowStyle folderRowStyle(const QString& folderName) {
    struct Entry {
        const char16_t* name;
        const char16_t* symbol;
        NamedColor color;
    };
    static constexpr Entry table[] = {
        {u".claude", u"gearshape.fill", NamedColor::gray},
        {u"commands", u"terminal.fill", NamedColor::orange},
        {u"agents", u"person.2.fill", NamedColor::green},
        {u".cursor", u"cursorarrow.rays", NamedColor::teal},
        {u"rules", u"text.alignleft", NamedColor::teal},
        {u".github", u"airplane", NamedColor::orange},
        {u"instructions", u"doc.text.fill", NamedColor::orange},
        {u".windsurf", u"wind", NamedColor::cyan},
        {u"workflows", u"arrow.triangle.branch", NamedColor::cyan},
    };
    for (const Entry& entry : table) {
        if (folderName == QStringView(entry.name))
            return {QString::fromUtf16(entry.symbol), entry.color};
    }
    return {QStringLiteral("folder.fill"), NamedColor::blue};
}

FileRowStyle fileRowStyle(FileKind kind, const QString& fileName) {
    auto style = [](const char* symbol, NamedColor color, const char* label) {
        return FileRowStyle{QString::fromLatin1(symbol), color, QString::fromLatin1(label), 0.15};
    };
    switch (kind) {
    case FileKind::memoryFile:
        return style("brain.fill", NamedColor::blue, "Memory File");
    case FileKind::settings:
        return style("gearshape.fill", NamedColor::gray, "Configuration");
    case FileKind::slashCommand:
        return style("terminal.fill", NamedColor::orange, "Command");
    case FileKind::skill:
        return style("star.fill", NamedColor::purple, "Skill");
    case FileKind::agent:
        return style("person.fill", NamedColor::green, "Agent");
    case FileKind::mcpConfig:
        return style("plug.fill", NamedColor::cyan, "MCP Server");
    case FileKind::codexAgents:
        return style("person.2.fill", NamedColor::green, "Codex Agents");
    case FileKind::geminiMemory:
        return style("diamond.fill", NamedColor::indigo, "Gemini Memory");
    case FileKind::cursorRules:
        return style("cursorarrow.rays", NamedColor::teal, "Cursor Rules (Legacy)");
    case FileKind::cursorRule:
        return style("cursorarrow.rays", NamedColor::teal, "Cursor Rule");
    case FileKind::copilotInstructions:
        return style("airplane", NamedColor::orange, "Copilot Instructions");
    case FileKind::copilotInstruction:
        return style("airplane", NamedColor::orange, "Path Instructions");
    case FileKind::windsurfRules:
        return style("wind", NamedColor::cyan, "Windsurf Rules (Legacy)");
    case FileKind::windsurfRule:
        return style("wind", NamedColor::cyan, "Windsurf Rule");
    case FileKind::windsurfWorkflow:
        return style("arrow.triangle.branch", NamedColor::purple, "Windsurf Workflow");
    case FileKind::aiderConfig:
        return style("gearshape.2.fill", NamedColor::mint, "Aider Config");
    case FileKind::aiderConventions:
        return style("book.closed.fill", NamedColor::teal, "Aider Conventions");
    case FileKind::folder:
    case FileKind::markdown:
    case FileKind::json:
    case FileKind::yaml:
    case FileKind::file:
        break;
    }
    if (fileName.toLower() == u"readme.md")
        return style("book.fill", NamedColor::brown, "Documentation");
    return {QStringLiteral("doc.text.fill"), NamedColor::gray, QString(), 0.10};
}

FileRowStyle fileRowStyle(const FileItem& item) {
    return fileRowStyle(item.kind(), item.name);
}
