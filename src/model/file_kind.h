#pragma once

#include "platform/case_table.h"
#include "platform/named_color.h"

#include <QString>

// What an assistant does with a file, decided from its name and path alone.
enum class FileKind {
    folder,
    memoryFile,
    settings,
    slashCommand,
    skill,
    agent,
    mcpConfig,
    codexAgents,
    geminiMemory,
    cursorRules,
    cursorRule,
    copilotInstructions,
    copilotInstruction,
    windsurfRules,
    windsurfRule,
    windsurfWorkflow,
    aiderConfig,
    aiderConventions,
    markdown,
    json,
    yaml,
    file,
};

inline constexpr int fileKindCount = caseCount<FileKind>();

// Everything that tells the kinds apart on screen is one row of the table in
// file_kind.cpp. The editor toolbar and the inspector show a kind by its label,
// symbol and colour; the sidebar by a symbol, colour and label of its own (a
// skill shows a head in the toolbar and a star in the sidebar).

// "Memory File", "Settings", ...
QString fileKindDisplayName(FileKind kind);
// The symbol name used by the editor toolbar and the inspector ("doc.text.fill", ...).
QString fileKindIconName(FileKind kind);
NamedColor fileKindIconColor(FileKind kind);

// The sidebar's symbol, colour and type label of a kind ("star.fill", purple,
// "Skill"); an empty symbol and label for the kinds that have no row of their
// own there (folders, Markdown, JSON, YAML and other files).
QString fileKindSidebarSymbol(FileKind kind);
NamedColor fileKindSidebarColor(FileKind kind);
QString fileKindSidebarLabel(FileKind kind);

// The symbol for the file types that skills commonly carry beside their main
// file (Markdown, JSON, YAML, shell, Python), from the text after the name's
// last dot in any case; empty for any other name.
QString commonFileTypeIconName(const QString& fileName);
