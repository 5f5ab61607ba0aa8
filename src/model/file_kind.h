#pragma once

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

inline constexpr int fileKindCount = 22;

// "Memory File", "Settings", ...
QString fileKindDisplayName(FileKind kind);
// The symbol name used by the editor toolbar and the inspector ("doc.text.fill", ...).
QString fileKindIconName(FileKind kind);
NamedColor fileKindIconColor(FileKind kind);

// The symbol for the file types that skills commonly carry beside their main
// file (Markdown, JSON, YAML, shell, Python), from the text after the name's
// last dot in any case; empty for any other name.
QString commonFileTypeIconName(const QString& fileName);
