#pragma once

#include "model/file_item.h"

#include <optional>

// Which assistant's catalogue the snippets panel offers.
enum class PanelType { claude, skill, codex, gemini, cursor, copilot, windsurf, aider };

// The open file's assistant; Claude Code for no file and for every kind that
// no other assistant claims.
PanelType panelType(FileKind kind);
PanelType panelType(const std::optional<FileItem>& selectedFile);
