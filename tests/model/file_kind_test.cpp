/*
 * Tests how a FileItem is classified into a FileKind and a FileType, and the per-kind tables of
 * labels, icons, colours and sidebar entries. itemAt builds an item in memory with a fresh id, a
 * local-file URL and the last path segment as its name, so the kind and type come only from the
 * path and the directory flag, with no file on disk. The classifier cases follow the rule in the
 * test's name that the first matching test decides, so a row's expected kind depends on which
 * tests come before it. The table tests then loop over every kind index up to fileKindCount, which
 * relies on the kinds being numbered from zero with no gaps.
 */
#include "model/file_item.h"
#include "model/file_kind.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The name is the text after the last '/', so "/p/.claude/skills/x/SKILL.md" gives "SKILL.md".
FileItem itemAt(const QString& path, bool isDirectory = false) {
    FileItem item;
    item.id = QUuid::createUuid();
    item.url = QUrl::fromLocalFile(path);
    item.name = path.section(u'/', -1);
    item.isDirectory = isDirectory;
    return item;
}

// The label is kept in a static buffer so the returned pointer stays valid while gtest streams it;
// each call overwrites the buffer, so only one call may be used per message.
const char* kindName(FileKind kind) {
    static QByteArray name;
    name = fileKindDisplayName(kind).toUtf8();
    return name.constData();
}

} // namespace

TEST(FileKindClassifier, FirstMatchingTestDecides) {
    struct Case {
        QString path;
        FileKind kind;
        bool isDirectory = false;
    };
    // The rows show that case matters ("claude.md" is plain markdown), that a directory is a
    // folder whatever its name, that SKILL.md counts as a skill anywhere, that folder context
    // decides several kinds (copilot-instructions.md only under .github, .mdc only under
    // .cursor/rules, .md under any agents folder), and that a name with no known rule falls back
    // to its extension, or to a plain file when the extension is unknown or empty, as in "notes.".
    const Case cases[] = {
        {"/p/CLAUDE.md", FileKind::memoryFile},
        {"/p/.claude/commands/CLAUDE.md", FileKind::memoryFile},
        {"/p/CLAUDE.local.md", FileKind::memoryFile},
        {"/p/claude.md", FileKind::markdown},
        {"/p/CLAUDE.md", FileKind::folder, true},
        {"/p/.claude/skills/x/SKILL.md", FileKind::skill},
        {"/elsewhere/SKILL.md", FileKind::skill},
        {"/p/.mcp.json", FileKind::mcpConfig},
        {"/p/AGENTS.md", FileKind::codexAgents},
        {"/p/AGENTS.override.md", FileKind::codexAgents},
        {"/p/GEMINI.md", FileKind::geminiMemory},
        {"/p/.cursorrules", FileKind::cursorRules},
        {"/p/.windsurfrules", FileKind::windsurfRules},
        {"/p/.aider.conf.yml", FileKind::aiderConfig},
        {"/p/CONVENTIONS.md", FileKind::aiderConventions},
        {"/p/.github/copilot-instructions.md", FileKind::copilotInstructions},
        {"/p/docs/copilot-instructions.md", FileKind::markdown},
        {"/p/commands/copilot-instructions.md", FileKind::slashCommand},
        {"/p/.claude/settings.json", FileKind::settings},
        {"/p/.claude/settings.local.json", FileKind::settings},
        {"/p/settings.json", FileKind::json},
        {"/p/.cursor/rules/a.mdc", FileKind::cursorRule},
        {"/p/.cursor/rules/a.MDC", FileKind::cursorRule},
        {"/p/rules/a.mdc", FileKind::file},
        {"/p/.github/instructions/ts.instructions.md", FileKind::copilotInstruction},
        {"/p/.github/ts.instructions.md", FileKind::markdown},
        {"/p/instructions/ts.instructions.md", FileKind::markdown},
        {"/p/.windsurf/rules/commands/a.md", FileKind::windsurfRule},
        {"/p/.windsurf/rules/a.MD", FileKind::windsurfRule},
        {"/p/.windsurf/workflows/deploy.md", FileKind::windsurfWorkflow},
        {"/p/workflows/deploy.md", FileKind::markdown},
        {"/p/.claude/commands/review.markdown", FileKind::slashCommand},
        {"/p/docs/agents/helper.md", FileKind::agent},
        {"/p/agents.md", FileKind::markdown},
        {"/p/.claude/agents/helper.txt", FileKind::file},
        {"/p/config.yml", FileKind::yaml},
        {"/p/config.YAML", FileKind::yaml},
        {"/p/pyproject.toml", FileKind::file},
        {"/p/Makefile", FileKind::file},
        {"/p/notes.", FileKind::file},
    };
    for (const Case& c : cases) {
        const FileItem item = itemAt(c.path, c.isDirectory);
        // On failure the message shows the path and the kind actually produced, not just the two
        // enum numbers.
        EXPECT_EQ(item.kind(), c.kind) << c.path.toStdString() << " is " << kindName(item.kind());
    }
}

// Only the last extension counts and it is compared in lower case: "a.Markdown" is markdown, but
// "a.md.bak" and "archive.tar.gz" are other, a leading-dot name such as ".mcp.json" still has the
// extension json, and a directory is a folder even when named "x.md".
TEST(FileKindClassifier, FileTypeFromTheLowerCasedExtension) {
    struct Case {
        QString name;
        FileItem::FileType type;
    };
    const Case cases[] = {
        {"a.md", FileItem::FileType::markdown},        {"a.Markdown", FileItem::FileType::markdown},
        {"a.JSON", FileItem::FileType::json},          {"a.yml", FileItem::FileType::yaml},
        {"a.yaml", FileItem::FileType::yaml},          {"a.md.bak", FileItem::FileType::other},
        {"README", FileItem::FileType::other},         {".mcp.json", FileItem::FileType::json},
        {"archive.tar.gz", FileItem::FileType::other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemAt("/p/" + c.name).fileType(), c.type) << c.name.toStdString();
    EXPECT_EQ(itemAt("/p/x.md", true).fileType(), FileItem::FileType::folder);
    EXPECT_EQ(fileTypeDescription(FileItem::FileType::yaml), "YAML");
    EXPECT_EQ(fileTypeDescription(FileItem::FileType::other), "Other");
}

// Spot-checks some kinds' label, icon and colour, then requires every kind to have a non-empty
// icon and a label no other kind uses.
TEST(FileKindTable, LabelsIconsAndColoursPerKind) {
    struct Case {
        FileKind kind;
        const char* label;
        const char* icon;
        NamedColor color;
    };
    const Case cases[] = {
        {FileKind::folder, "Folder", "folder.fill", NamedColor::accent},
        {FileKind::memoryFile, "Memory File", "doc.text.fill", NamedColor::blue},
        {FileKind::mcpConfig, "MCP Config", "plug.fill", NamedColor::cyan},
        {FileKind::cursorRule, "Cursor Rule", "cursorarrow.rays", NamedColor::teal},
        {FileKind::windsurfWorkflow, "Windsurf Workflow", "wind.circle", NamedColor::cyan},
        {FileKind::aiderConventions, "Aider Conventions", "book.closed.fill", NamedColor::mint},
        {FileKind::markdown, "Markdown", "doc.text", NamedColor::primary},
        {FileKind::file, "File", "doc.fill", NamedColor::secondary},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileKindDisplayName(c.kind), c.label);
        EXPECT_EQ(fileKindIconName(c.kind), c.icon);
        EXPECT_EQ(fileKindIconColor(c.kind), c.color) << c.label;
    }
    QSet<QString> labels;
    for (int i = 0; i < fileKindCount; ++i) {
        EXPECT_FALSE(fileKindIconName(FileKind(i)).isEmpty());
        labels.insert(fileKindDisplayName(FileKind(i)));
    }
    // A set drops duplicates, so its size equals the count only if all labels differ.
    EXPECT_EQ(labels.size(), fileKindCount);

    // A skill item's own icon and colour differ from the sidebar symbol checked below, so the two
    // tables are separate.
    const FileItem skill = itemAt("/p/.claude/skills/x/SKILL.md");
    EXPECT_EQ(skill.iconName(), "brain.head.profile");
    EXPECT_EQ(skill.iconColor(), NamedColor::purple);

    // The sidebar has a symbol of its own for a skill, and no row of its own
    // for the kinds of no assistant.
    EXPECT_EQ(fileKindSidebarSymbol(FileKind::skill), "star.fill");
    EXPECT_EQ(fileKindSidebarLabel(FileKind::skill), "Skill");
    // These five kinds belong to no assistant; each of them must have an empty sidebar symbol and
    // label, and every other kind must have both.
    const QList<FileKind> plain{FileKind::folder, FileKind::markdown, FileKind::json,
                               FileKind::yaml, FileKind::file};
    for (int i = 0; i < fileKindCount; ++i) {
        const FileKind kind = FileKind(i);
        EXPECT_EQ(fileKindSidebarSymbol(kind).isEmpty(), plain.contains(kind)) << kindName(kind);
        EXPECT_EQ(fileKindSidebarLabel(kind).isEmpty(), plain.contains(kind)) << kindName(kind);
    }
}
