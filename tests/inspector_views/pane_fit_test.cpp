#include "inspector_fixture.h"

#include "inspector_views/agent_inspector_content.h"
#include "inspector_views/aider_inspector_content.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/codex_inspector_content.h"
#include "inspector_views/copilot_inspector_content.h"
#include "inspector_views/gemini_inspector_content.h"
#include "inspector_views/heading_list.h"
#include "inspector_views/memory_inspector_content.h"
#include "inspector_views/settings_inspector_content.h"
#include "inspector_views/slash_command_inspector_content.h"
#include "inspector_views/structure_card.h"
#include "inspector_views/windsurf_inspector_content.h"
#include "ui/stat_item.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollArea>

#include <functional>

// The inspector over long files and long values: it keeps to its pane, a value
// it cuts can still be read whole, every value it shows reaches a screen
// reader, and its painted rows draw whole.
namespace {

// Folders whose names alone are wider than the pane.
const QString deepFolder = QStringLiteral(
    "a-folder-whose-name-goes-on-well-past-any-pane/and-another-one-just-as-long-as-the-first/");

// A markdown text of `characters` characters: headings, list items, a long
// line without a space and an import.
QByteArray longMarkdown(int characters, const QByteArray& heading = "## ") {
    QByteArray text =
        "# Project memory\n\nSee @docs/architecture/overview-of-the-whole-system.md\n";
    for (int i = 0; text.size() < characters; ++i) {
        text += heading + "Section " + QByteArray::number(i) + " about snake_case and typing\n";
        text += "- Always run `make test JOBS=3` before pushing; never skip the sanitizers.\n";
        text += "- A-rule-without-any-space-in-it-that-goes-on-" + QByteArray(60, 'x') + "\n";
        text += "1. Keep the change as simple as the fault allows.\n\n";
    }
    text.truncate(characters);
    return text;
}

const QByteArray longModel = "claude-opus-4-1-20250805-with-a-very-long-custom-deployment-suffix";
const QByteArray longRule =
    "Bash(docker compose -f docker-compose.yml -f docker-compose.override.yml run --rm web)";

struct FileCase {
    QString path;
    QByteArray text;
};

QList<FileCase> fileCases() {
    const QByteArray frontmatterValue = "a-value-with-no-space-" + QByteArray(80, 'v');
    return {
        {deepFolder + "CLAUDE.md", longMarkdown(20000)},
        {deepFolder + "CLAUDE.md", longMarkdown(9000)},
        {deepFolder + "CLAUDE.md", longMarkdown(123456)},
        {deepFolder + ".claude/settings.json",
         "{\"model\": \"" + longModel + "\", \"permissions\": {\"allow\": [\"" + longRule +
             "\"], \"deny\": [\"" + longRule + "\"]}, \"env\": {\"" + QByteArray(90, 'E') +
             "\": \"1\"}, \"hooks\": {\"" + QByteArray(90, 'H') + "\": []}}"},
        {deepFolder + ".claude/agents/" + QByteArray(80, 'a') + ".md",
         "---\nname: " + frontmatterValue + "\ndescription: " + frontmatterValue +
             "\nmodel: " + longModel + "\npermissionMode: " + longModel + "\ntools: Read, " +
             QByteArray(90, 't') + "\n---\n" + longMarkdown(20000)},
        {deepFolder + ".claude/commands/review.md",
         "---\ndescription: " + frontmatterValue + "\nallowed-tools: " + longRule +
             "\nmodel: " + longModel + "\n---\n$ARGUMENTS\n" + longMarkdown(20000)},
        {deepFolder + ".claude/skills/review/SKILL.md",
         "---\nname: " + frontmatterValue + "\ndescription: " + frontmatterValue +
             "\nallowed-tools: " + longRule + "\n---\n" + longMarkdown(20000)},
        {deepFolder + "AGENTS.md", longMarkdown(20000)},
        {deepFolder + "GEMINI.md", longMarkdown(20000)},
        {deepFolder + ".cursor/rules/style.mdc", "---\ndescription: " + frontmatterValue +
                                                     "\nglobs: " + frontmatterValue + "\n---\n" +
                                                     longMarkdown(20000)},
        {deepFolder + ".github/instructions/web.instructions.md",
         "---\napplyTo: \"" + frontmatterValue + "\"\n---\n" + longMarkdown(20000)},
        {deepFolder + ".windsurf/workflows/ship.md", longMarkdown(20000, "## Step ")},
        {deepFolder + ".aider.conf.yml", "model: " + longModel + "\nlint-cmd: " + longRule +
                                             "\nread:\n  - " + QByteArray(90, 'r') + ".md\n"},
        {deepFolder + "CONVENTIONS.md", longMarkdown(20000)},
        {deepFolder + "README.md",
         "---\n" + QByteArray(60, 'k') + ": " + frontmatterValue + "\n---\n" + longMarkdown(20000)},
        {deepFolder + "package.json", "{\"" + QByteArray(90, 'k') + "\": 1}"},
        {deepFolder + "broken.json", "{\"" + QByteArray(200, 'k') + "\": "},
    };
}

// The visible widgets of the pane's body that reach past the viewport's
// right edge, each with its class and names.
QStringList widgetsPastThePane(const InspectorView& view) {
    const QWidget* viewport = view.scrollArea()->viewport();
    QStringList past;
    for (const QWidget* widget : view.scrollArea()->widget()->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(viewport))
            continue;
        const int right = widget->mapTo(viewport, QPoint(widget->width(), 0)).x();
        if (right > viewport->width())
            past.append(QStringLiteral("%1 %2 \"%3\" reaches %4")
                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                 widget->objectName(), widget->accessibleName())
                            .arg(right));
    }
    return past;
}

} // namespace

// Whatever a file holds, at the narrowest and the widest width the pane may
// take, no card, label, badge or tile reaches past the pane's right edge.
TEST(InspectorPaneFit, NothingIsWiderThanThePaneAtItsNarrowestAndWidest) {
    for (const int width : {250, 300}) {
        InspectorFixture f;
        f.view->resize(width, 900);
        for (const FileCase& file : fileCases()) {
            SCOPED_TRACE(QStringLiteral("%1 px, %2 (%3 bytes)")
                             .arg(width)
                             .arg(file.path)
                             .arg(file.text.size())
                             .toStdString());
            f.open(file.path, file.text);
            ASSERT_EQ(f.view->width(), width);
            const QWidget* viewport = f.view->scrollArea()->viewport();
            EXPECT_LE(f.view->scrollArea()->widget()->width(), viewport->width());
            EXPECT_EQ(widgetsPastThePane(*f.view), QStringList());
        }
    }
}

// A model name, a permission mode or a settings model too long for its capsule
// is cut with an ellipsis; its whole text is then the capsule's tooltip, and
// always its accessible name. A short one is shown whole and needs no tooltip.
TEST(InspectorCapsules, ACutValueIsWholeInItsTooltipAndAccessibleName) {
    struct Case {
        QString path;
        QByteArray text; // with "%1" for the value
        std::function<Badge*(const InspectorFixture&)> capsule;
    };
    const Case cases[] = {
        {".claude/agents/a.md", "---\nname: a\nmodel: %1\n---\n",
         [](const InspectorFixture& f) { return f.content<AgentInspectorContent>()->model(); }},
        {".claude/agents/a.md", "---\nname: a\npermissionMode: %1\n---\n",
         [](const InspectorFixture& f) { return f.content<AgentInspectorContent>()->mode(); }},
        {".claude/commands/c.md", "---\ndescription: c\nmodel: %1\n---\n",
         [](const InspectorFixture& f) {
             return f.content<SlashCommandInspectorContent>()->model();
         }},
        {".claude/settings.json", "{\"model\": \"%1\"}",
         [](const InspectorFixture& f) {
             return f.content<SettingsInspectorContent>()->modelBadge();
         }},
    };
    for (const int width : {250, 300}) {
        InspectorFixture f;
        f.view->resize(width, 900);
        for (const Case& c : cases) {
            for (const QString& value : {QStringLiteral("opus"), QString::fromUtf8(longModel)}) {
                SCOPED_TRACE(
                    QStringLiteral("%1 px, %2, %3").arg(width).arg(c.path, value).toStdString());
                f.open(c.path, QString::fromUtf8(c.text).arg(value).toUtf8());
                Badge* capsule = c.capsule(f);
                ASSERT_TRUE(capsule);
                ASSERT_TRUE(capsule->isVisibleTo(f.view.get()));
                EXPECT_EQ(capsule->text(), value);
                const bool cut = value.size() > 10;
                EXPECT_EQ(capsule->width() < capsule->sizeHint().width(), cut);
                EXPECT_EQ(capsule->toolTip(), cut ? value : QString());
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(capsule);
                ASSERT_TRUE(face);
                EXPECT_EQ(face->text(QAccessible::Name), value);
                EXPECT_EQ(widgetsPastThePane(*f.view), QStringList());
            }
        }
    }
}

// A screen reader hears every value the pane shows, not only the caption
// beside it: over every kind of file, each visible widget that shows a text
// reads as static text named by the whole of that text.
TEST(InspectorAccessibility, EveryShownValueReadsAsWhatItShows) {
    const QByteArray agentlike = "---\nname: helper\ndescription: Helps.\nmodel: sonnet\n"
                                 "permissionMode: default\ntools: Read, Grep\n---\n$ARGUMENTS\n";
    const QList<FileCase> files{
        {"CLAUDE.md", "# Memory\nSee @docs/a.md\n## Build\n" + QByteArray(9000, 'x')},
        {".claude/settings.json",
         R"({"model": "opus", "permissions": {"allow": ["Read"]}, "env": {"A_B": "1"}})"},
        {".claude/commands/review.md", agentlike},
        {".claude/skills/pdf/SKILL.md", "---\nname: pdf\ndescription: Reads PDF files.\n---\nB\n"},
        {".claude/agents/tester.md", agentlike},
        {".mcp.json", R"({"mcpServers": {}})"},
        {"AGENTS.md", "## Setup\n"},
        {"GEMINI.md", "## Setup\n@./a.md\n"},
        {".cursorrules", "Use tabs.\n"},
        {".cursor/rules/style.mdc", "---\ndescription: Style\nglobs: *.ts\n---\nUse tabs.\n"},
        {".github/copilot-instructions.md", "## Style\n"},
        {".github/instructions/web.instructions.md", "---\napplyTo: \"*.ts\"\n---\n## Web\n"},
        {".windsurfrules", "1. Use tabs.\n"},
        {".windsurf/rules/style.md", "## Style\n1. Use tabs.\n"},
        {".windsurf/workflows/ship.md", "## Step 1\n"},
        {".aider.conf.yml", "model: gpt-4o\nauto-commits: true\nlint-cmd: ruff\n"},
        {"CONVENTIONS.md", "## Style\n"},
        {"README.md", "---\ntitle: Readme\n---\n# Readme\n[a](b)\n"},
        {"package.json", R"({"name": "x"})"},
        {"broken.json", "{"},
        {"compose.yaml", "a: 1\n"},
        {"notes.txt", "notes\n"},
    };
    InspectorFixture f;
    for (const FileCase& file : files) {
        SCOPED_TRACE(file.path.toStdString());
        f.open(file.path, file.text);
        int values = 0;
        for (QWidget* widget : f.view->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(f.view.get()))
                continue;
            QStringList shown;
            if (auto* label = qobject_cast<QLabel*>(widget))
                shown << label->text();
            else if (auto* elided = qobject_cast<ElidedLabel*>(widget))
                shown << elided->text();
            else if (auto* symbol = qobject_cast<SymbolLabel*>(widget))
                shown << symbol->text();
            else if (auto* badge = qobject_cast<Badge*>(widget))
                shown << badge->text();
            else if (auto* tile = qobject_cast<StatItem*>(widget))
                shown << tile->value() << tile->label();
            else
                continue;
            // A symbol alone, or a value left empty by the file, shows no text.
            if (shown.join(QString()).isEmpty())
                continue;
            ++values;
            const QString what = QString::fromLatin1(widget->metaObject()->className()) + " \"" +
                                 shown.join(u' ') + '"';
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
            ASSERT_TRUE(face) << what.toStdString();
            const QString name = face->text(QAccessible::Name);
            EXPECT_EQ(face->role(), QAccessible::StaticText) << what.toStdString();
            if (shown.size() == 1) {
                EXPECT_EQ(name, shown.first()) << what.toStdString();
            } else {
                for (const QString& part : std::as_const(shown))
                    EXPECT_TRUE(name.contains(part))
                        << what.toStdString() << " reads \"" << name.toStdString() << '"';
            }
        }
        // The file's name and path at least.
        EXPECT_GE(values, 2);
    }
}

namespace {

// Which pixels of `area` of `image` carry ink: those that stand out from the
// background at the same height, taken at the area's right end where the
// short texts of these tests never reach.
std::string inkMask(const QImage& image, const QRect& area) {
    std::string mask;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QColor background = image.pixelColor(area.right(), y);
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int difference = std::abs(pixel.red() - background.red()) +
                                   std::abs(pixel.green() - background.green()) +
                                   std::abs(pixel.blue() - background.blue());
            mask += difference > 60 ? '#' : '.';
        }
        mask += '\n';
    }
    return mask;
}

template <class Content> PaintedList* sectionsOf(const InspectorFixture& f) {
    return f.content<Content>()->sectionList();
}

} // namespace

// Every painted row of the section lists draws whole: the last one keeps the
// underscores and the bottoms of g and y that the rows above it keep in the
// gap below them.
TEST(InspectorPaintedRows, TheLastRowOfASectionListDrawsWholeAsTheRowsAboveIt) {
    struct Case {
        QString path;
        std::function<PaintedList*(const InspectorFixture&)> list;
    };
    const Case cases[] = {
        {"CLAUDE.md", sectionsOf<MemoryInspectorContent>},
        {"README.md",
         [](const InspectorFixture& f) { return f.content<StructureCard>()->headerList(); }},
        {"GEMINI.md", sectionsOf<GeminiInspectorContent>},
        {"AGENTS.md", sectionsOf<CodexInspectorContent>},
        {".github/copilot-instructions.md", sectionsOf<CopilotInspectorContent>},
        {".windsurf/rules/style.md", sectionsOf<WindsurfInspectorContent>},
        {"CONVENTIONS.md", sectionsOf<AiderInspectorContent>},
    };
    InspectorFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        f.open(c.path, "## snake_case gy\n## snake_case gy\n## snake_case gy\n");
        PaintedList* list = c.list(f);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->shownRowCount(), 3);
        const QImage grab = f.view->grab().toImage();
        const int stride = list->rowRect(1).top() - list->rowRect(0).top();
        // Each row with the room a row has below it before the next one.
        const auto rowArea = [&](int row) {
            const QRect rect = list->rowRect(row);
            return QRect(list->mapTo(f.view.get(), rect.topLeft()), QSize(rect.width(), stride));
        };
        const std::string first = inkMask(grab, rowArea(0));
        ASSERT_NE(first.find('#'), std::string::npos);
        EXPECT_EQ(inkMask(grab, rowArea(1)), first);
        EXPECT_EQ(inkMask(grab, rowArea(2)), first);
    }
}
