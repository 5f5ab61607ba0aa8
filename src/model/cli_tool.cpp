#include "model/cli_tool.h"

const QList<CLITool>& allCLITools() {
    static const QList<CLITool> tools{CLITool::claude, CLITool::codex,   CLITool::gemini,
                                      CLITool::cursor, CLITool::copilot, CLITool::windsurf,
                                      CLITool::aider};
    return tools;
}

QString cliToolName(CLITool tool) {
    switch (tool) {
    case CLITool::claude:
        return QStringLiteral("Claude Code");
    case CLITool::codex:
        return QStringLiteral("OpenAI Codex");
    case CLITool::gemini:
        return QStringLiteral("Google Gemini");
    case CLITool::cursor:
        return QStringLiteral("Cursor");
    case CLITool::copilot:
        return QStringLiteral("GitHub Copilot");
    case CLITool::windsurf:
        return QStringLiteral("Windsurf");
    case CLITool::aider:
        return QStringLiteral("Aider");
    }
    return {};
}

std::optional<CLITool> cliToolFromName(const QString& name) {
    for (CLITool tool : allCLITools()) {
        if (cliToolName(tool) == name)
            return tool;
    }
    return std::nullopt;
}

QString cliToolFileName(CLITool tool) {
    switch (tool) {
    case CLITool::claude:
        return QStringLiteral("CLAUDE.md");
    case CLITool::codex:
        return QStringLiteral("AGENTS.md");
    case CLITool::gemini:
        return QStringLiteral("GEMINI.md");
    case CLITool::cursor:
        return QStringLiteral(".cursorrules");
    case CLITool::copilot:
        return QStringLiteral("copilot-instructions.md");
    case CLITool::windsurf:
        return QStringLiteral(".windsurfrules");
    case CLITool::aider:
        return QStringLiteral("CONVENTIONS.md");
    }
    return {};
}

bool cliToolUsesGithubFolder(CLITool tool) {
    return tool == CLITool::copilot;
}
