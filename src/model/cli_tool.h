#pragma once

#include <QList>
#include <QString>

#include <optional>

// The seven assistants a new instruction file can be made for.
enum class CLITool { claude, codex, gemini, cursor, copilot, windsurf, aider };

const QList<CLITool>& allCLITools();
// The display name, which is also the tool's identity ("Claude Code", ...).
QString cliToolName(CLITool tool);
std::optional<CLITool> cliToolFromName(const QString& name);
// The file createFile writes ("CLAUDE.md", ...); Copilot's goes into ".github".
QString cliToolFileName(CLITool tool);
bool cliToolUsesGithubFolder(CLITool tool);
