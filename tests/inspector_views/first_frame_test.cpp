#include "inspector_fixture.h"

#include "inspector_views/file_info_card.h"
#include "inspector_views/held_readings.h"
#include "inspector_views/settings_inspector_content.h"
#include "inspector_views/validation_inspector_section.h"
#include "ui/inspector_empty_state.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Past the length the pane reads on its own thread.
constexpr qsizetype longText = 520 * 1024;

QByteArray repeated(const QByteArray& head, const QByteArray& line, const QByteArray& tail = {}) {
    QByteArray text = head;
    while (text.size() < longText)
        text += line;
    return text + tail;
}

QByteArray longMarkdown() {
    return repeated("---\nname: deploy\ndescription: Ships the build\nmodel: opus\n---\n# Deploy\n",
                    "- Run the checks, then tag the release and push it upstream.\n");
}

// Rules of `ruleLength` characters: files of other lengths hold other counts.
QByteArray longSettings(int ruleLength) {
    return repeated("{\"permissions\": {\"allow\": [\"Read\"",
                    ", \"Bash(" + QByteArray(ruleLength, 'x') + ")\"", "]}}");
}

QByteArray longJson() {
    return repeated("{\"mcpServers\": {}, \"items\": [0", ", 12345678", "]}");
}

QByteArray longYaml() {
    return repeated("model: sonnet\nauto-commits: false\n", "# a comment line of the config\n");
}

QByteArray longRules() {
    return repeated("Always write tests.\n", "Prefer small functions over long ones.\n");
}

// The pane shows File Info for `item` whole and nothing read from the text:
// no other block, and the "Reading…" line in their place.
void expectOnlyFileInfoAndReading(const InspectorFixture& f, const FileItem& item) {
    auto* info = f.content<FileInfoCard>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->nameLabel()->text(), item.name);
    EXPECT_EQ(info->pathLabel()->text(), item.path());
    EXPECT_EQ(info->categoryLabel()->text(), fileKindDisplayName(item.kind()));
    EXPECT_EQ(f.cardTitles(), QStringList{QStringLiteral("File Info")});
    for (InspectorContent* block : f.view->contents()) {
        if (block != info) {
            EXPECT_FALSE(block->isVisibleTo(f.view.get())) << block->metaObject()->className();
        }
    }
    QStringList notes;
    for (const InspectorEmptyState* note : f.view->findChildren<InspectorEmptyState*>()) {
        if (note->isVisibleTo(f.view.get()))
            notes.append(note->text());
    }
    EXPECT_EQ(notes, QStringList{QStringLiteral("Reading…")});
}

// Once the reading ends, the blocks show it and the "Reading…" line is gone.
void expectReadingShown(const InspectorFixture& f) {
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.view->isUpToDate(); }));
    f.settle();
    EXPECT_GT(f.cardTitles().size(), 1) << f.cardTitles().join(u',').toStdString();
    for (const InspectorEmptyState* note : f.view->findChildren<InspectorEmptyState*>())
        EXPECT_NE(note->text(), QStringLiteral("Reading…"));
}

struct LongFile {
    const char* path;
    FileKind kind;
    std::function<QByteArray()> text;
};

// Every kind whose blocks read the text, opened long: until the reading
// ends, File Info shows the file whole and no block shows a finding about a
// text it has not read (a green seal, "Invalid JSON", no imports).
TEST(InspectorFirstFrame, ALongFileShowsItsFileInfoAndThatItIsReading) {
    const LongFile files[] = {
        {"CLAUDE.md", FileKind::memoryFile, longMarkdown},
        {".claude/settings.json", FileKind::settings, [] { return longSettings(30); }},
        {".claude/commands/build.md", FileKind::slashCommand, longMarkdown},
        {".claude/skills/deploy/SKILL.md", FileKind::skill, longMarkdown},
        {".claude/agents/reviewer.md", FileKind::agent, longMarkdown},
        {".mcp.json", FileKind::mcpConfig, longJson},
        {"AGENTS.md", FileKind::codexAgents, longMarkdown},
        {"GEMINI.md", FileKind::geminiMemory, longMarkdown},
        {".cursorrules", FileKind::cursorRules, longRules},
        {".cursor/rules/style.mdc", FileKind::cursorRule, longMarkdown},
        {".github/copilot-instructions.md", FileKind::copilotInstructions, longMarkdown},
        {".github/instructions/api.instructions.md", FileKind::copilotInstruction, longMarkdown},
        {".windsurfrules", FileKind::windsurfRules, longRules},
        {".windsurf/rules/style.md", FileKind::windsurfRule, longMarkdown},
        {".windsurf/workflows/release.md", FileKind::windsurfWorkflow, longMarkdown},
        {".aider.conf.yml", FileKind::aiderConfig, longYaml},
        {"CONVENTIONS.md", FileKind::aiderConventions, longMarkdown},
        {"docs/README.md", FileKind::markdown, longMarkdown},
        {"package.json", FileKind::json, longJson},
    };
    for (const LongFile& file : files) {
        SCOPED_TRACE(file.path);
        // Opened in the shown pane, and opened while it is hidden, then shown.
        for (const bool hiddenFirst : {false, true}) {
            SCOPED_TRACE(hiddenFirst ? "pane shown after" : "pane shown");
            InspectorFixture f;
            const QByteArray text = file.text();
            ASSERT_GE(text.size(), longText);
            HeldReadings held(f.view->readingPool());
            if (hiddenFirst)
                f.view->hide();
            const FileItem item = f.open(QString::fromLatin1(file.path), text);
            ASSERT_EQ(item.kind(), file.kind);
            if (hiddenFirst) {
                f.view->show();
                f.settle();
            }
            expectOnlyFileInfoAndReading(f, item);
            held.release();
            expectReadingShown(f);
        }
    }
}

// From one long file to another, of the same kind or not: the first file's
// findings never show for the second, nor the empty blocks, until the second
// is read.
TEST(InspectorFirstFrame, SwitchingLongFilesShowsNothingOfTheLastOne) {
    InspectorFixture f;
    f.open(QStringLiteral(".claude/settings.json"), longSettings(30));
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.view->isUpToDate(); }));
    f.settle();
    ASSERT_NE(f.content<SettingsInspectorContent>(), nullptr);
    const QString firstCount = f.content<SettingsInspectorContent>()->allowCount()->text();

    struct Step {
        const char* path;
        QByteArray text;
        std::function<void()> expectRead;
    };
    const Step steps[] = {
        // Not JSON: "Invalid JSON" shows once it is read, not before.
        {"other/.claude/settings.json", repeated("{\"permissions\": [", "1, "),
         [&] { EXPECT_TRUE(f.content<SettingsInspectorContent>()->showsError()); }},
        {".claude/settings.local.json", longSettings(40),
         [&] {
             EXPECT_FALSE(f.content<SettingsInspectorContent>()->showsError());
             EXPECT_NE(f.content<SettingsInspectorContent>()->allowCount()->text(), firstCount);
         }},
        {"CLAUDE.md", longMarkdown(),
         [&] {
             ASSERT_NE(f.content<ValidationInspectorSection>(), nullptr);
             EXPECT_TRUE(f.content<ValidationInspectorSection>()->showsIssues());
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        HeldReadings held(f.view->readingPool());
        const FileItem item = f.open(QString::fromLatin1(step.path), step.text);
        expectOnlyFileInfoAndReading(f, item);
        held.release();
        expectReadingShown(f);
        step.expectRead();
    }
}

} // namespace
