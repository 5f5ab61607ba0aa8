#pragma once

#include "platform/case_table.h"
#include "platform/named_color.h"

#include <QList>
#include <QString>

#include <optional>

// The seven assistants a new instruction file can be made for. Each is one row
// of the table in cli_tool.cpp.
enum class CLITool { claude, codex, gemini, cursor, copilot, windsurf, aider };

inline constexpr int cliToolCount = caseCount<CLITool>();

const QList<CLITool>& allCLITools();
// The display name, which is also the tool's identity ("Claude Code", ...).
QString cliToolName(CLITool tool);
std::optional<CLITool> cliToolFromName(const QString& name);
// The file createFile writes ("CLAUDE.md", ...); Copilot's goes into ".github".
QString cliToolFileName(CLITool tool);
bool cliToolUsesGithubFolder(CLITool tool);

// How each assistant is shown by the new instruction file sheet: its symbol,
// its colour and the short label of its pill ("Claude", "Codex", ...).
QString cliToolSymbol(CLITool tool);
NamedColor cliToolColor(CLITool tool);
QString cliToolPillLabel(CLITool tool);

// Whether the sheet assembles the assistant's file from ticked catalogue
// sections (Claude Code, Codex, Gemini, Copilot, Aider) or from one chosen
// template (Cursor, Windsurf).
bool cliToolUsesSections(CLITool tool);
// The template a template assistant starts on when its catalogue recommends
// none ("always", "general"); empty for the section assistants.
QString cliToolFallbackTemplate(CLITool tool);
