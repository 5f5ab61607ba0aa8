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

QString cliToolSymbol(CLITool tool) {
    switch (tool) {
    case CLITool::claude:
        return QStringLiteral("brain.fill");
    case CLITool::codex:
        return QStringLiteral("person.2.fill");
    case CLITool::gemini:
        return QStringLiteral("diamond.fill");
    case CLITool::cursor:
        return QStringLiteral("cursorarrow.rays");
    case CLITool::copilot:
        return QStringLiteral("airplane");
    case CLITool::windsurf:
        return QStringLiteral("wind");
    case CLITool::aider:
        return QStringLiteral("gearshape.2.fill");
    }
    return {};
}

NamedColor cliToolColor(CLITool tool) {
    switch (tool) {
    case CLITool::claude:
        return NamedColor::blue;
    case CLITool::codex:
        return NamedColor::green;
    case CLITool::gemini:
        return NamedColor::indigo;
    case CLITool::cursor:
        return NamedColor::teal;
    case CLITool::copilot:
        return NamedColor::orange;
    case CLITool::windsurf:
        return NamedColor::cyan;
    case CLITool::aider:
        return NamedColor::mint;
    }
    return NamedColor::primary;
}

QString cliToolPillLabel(CLITool tool) {
    switch (tool) {
    case CLITool::claude:
        return QStringLiteral("Claude");
    case CLITool::codex:
        return QStringLiteral("Codex");
    case CLITool::gemini:
        return QStringLiteral("Gemini");
    case CLITool::cursor:
        return QStringLiteral("Cursor");
    case CLITool::copilot:
        return QStringLiteral("Copilot");
    case CLITool::windsurf:
        return QStringLiteral("Windsurf");
    case CLITool::aider:
        return QStringLiteral("Aider");
    }
    return {};
}
