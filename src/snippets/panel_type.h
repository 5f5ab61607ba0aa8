#pragma once

#include "model/file_item.h"
#include "platform/case_table.h"

#include <optional>

// Which assistant's catalogue the snippets panel offers.
enum class PanelType { claude, skill, codex, gemini, cursor, copilot, windsurf, aider };

inline constexpr int panelTypeCount = caseCount<PanelType>();

// The open file's assistant (a column of the file kinds' table, in
// panel_type.cpp); Claude Code for no file and for every kind that no other
// assistant claims.
PanelType panelType(FileKind kind);
PanelType panelType(const std::optional<FileItem>& selectedFile);
