#include "inspector_fixture.h"

#include "inspector_views/aider_inspector_content.h"
#include "inspector_views/assistant_badge_row.h"
#include "inspector_views/assistant_count_row.h"
#include "inspector_views/assistant_row_list.h"
#include "inspector_views/assistant_statistics.h"
#include "inspector_views/assistant_value_block.h"
#include "inspector_views/codex_inspector_content.h"
#include "inspector_views/copilot_inspector_content.h"
#include "inspector_views/cursor_inspector_content.h"
#include "inspector_views/gemini_inspector_content.h"
#include "inspector_views/limit_bar.h"
#include "inspector_views/windsurf_inspector_content.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/stat_item.h"
#include "ui/symbol_label.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

// The pane's block after "File Info", as the content class it must be.
template <typename Content> Content* assistantContent(const InspectorFixture& f) {
    const auto& contents = f.view->contents();
    return contents.size() == 2 ? qobject_cast<Content*>(contents[1]) : nullptr;
}

// Every text the pane can show or hand on: labels, painted texts, rows,
// tooltips, accessible names and help texts.
QStringList everyText(const QWidget* root) {
    QStringList texts;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        texts << w->toolTip() << w->accessibleName() << w->accessibleDescription() << w->whatsThis()
              << w->statusTip();
        if (auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        if (auto* label = qobject_cast<const ElidedLabel*>(w))
            texts << label->text();
        if (auto* label = qobject_cast<const SymbolLabel*>(w))
            texts << label->text();
        if (auto* badge = qobject_cast<const Badge*>(w))
            texts << badge->text();
        if (auto* list = qobject_cast<const AssistantRowList*>(w))
            texts << list->items() << list->emptyText();
        if (auto* stat = qobject_cast<const StatItem*>(w))
            texts << stat->value() << stat->label();
    }
    texts.removeAll(QString());
    return texts;
}

QStringList assistantCards(const InspectorFixture& f) {
    QStringList titles = f.cardTitles();
    if (!titles.isEmpty() && titles.first() == u"File Info")
        titles.removeFirst();
    return titles;
}

} // namespace

TEST(AssistantInspectors, EveryKindShowsFileInfoThenItsOwnCards) {
    struct Case {
        QString path;
        QStringList cards;
        const QMetaObject* content;
    };
    const QStringList cursor{"Rule Type", "Frontmatter", "File References", "Statistics"};
    const QStringList copilot{"Scope", "Path Pattern", "Structure", "Statistics"};
    const QStringList windsurf{"File Type", "Character Limit", "Structure", "Statistics"};
    const Case cases[] = {
        {"AGENTS.md",
         {"File Level", "Override Status", "Sections", "Statistics"},
         &CodexInspectorContent::staticMetaObject},
        {"GEMINI.md",
         {"File Level", "File Imports", "Sections", "Statistics"},
         &GeminiInspectorContent::staticMetaObject},
        {".cursorrules", cursor, &CursorInspectorContent::staticMetaObject},
        {".cursor/rules/style.mdc", cursor, &CursorInspectorContent::staticMetaObject},
        {".github/copilot-instructions.md", copilot, &CopilotInspectorContent::staticMetaObject},
        {".github/instructions/web.instructions.md", copilot,
         &CopilotInspectorContent::staticMetaObject},
        {".windsurfrules", windsurf, &WindsurfInspectorContent::staticMetaObject},
        {".windsurf/rules/style.md", windsurf, &WindsurfInspectorContent::staticMetaObject},
        {".windsurf/workflows/ship.md", windsurf, &WindsurfInspectorContent::staticMetaObject},
        {".aider.conf.yml",
         {"File Type", "Configuration", "Statistics"},
         &AiderInspectorContent::staticMetaObject},
        {"CONVENTIONS.md",
         {"File Type", "Conventions", "Statistics"},
         &AiderInspectorContent::staticMetaObject},
    };
    InspectorFixture f;
    for (const Case& c : cases) {
        f.open(c.path, "## One\n- item\n");
        const QStringList titles = f.cardTitles();
        ASSERT_FALSE(titles.isEmpty()) << c.path.toStdString();
        EXPECT_EQ(titles.first(), "File Info") << c.path.toStdString();
        EXPECT_EQ(assistantCards(f), c.cards) << c.path.toStdString();
        ASSERT_EQ(f.view->contents().size(), 2) << c.path.toStdString();
        EXPECT_EQ(f.view->contents()[1]->metaObject(), c.content) << c.path.toStdString();
    }
}

TEST(AssistantInspectors, WindsurfMeasuresAgainstTheFixedLimitsAndMarksTheLegacyFile) {
    InspectorFixture f;
    f.open(".windsurfrules", QByteArray(6001, 'x'));
    auto* legacy = assistantContent<WindsurfInspectorContent>(f);
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->perRuleLimit(), 6000);
    EXPECT_EQ(legacy->totalLimit(), 12000);
    EXPECT_EQ(legacy->countLabel()->text(), "6001 / 6000");
    EXPECT_EQ(legacy->statusLabel()->text(), "Exceeds Limit");
    EXPECT_EQ(legacy->limitBar()->color(), NamedColor::red);
    EXPECT_DOUBLE_EQ(legacy->limitBar()->fraction(), 1.0);
    EXPECT_EQ(legacy->perRuleLabel()->text(), "Per rule: 6000 chars");
    EXPECT_EQ(legacy->totalLabel()->text(), "Total combined: 12000 chars");
    EXPECT_EQ(legacy->typeRow()->badge()->text(), "Rules (Legacy)");
    EXPECT_EQ(legacy->typeRow()->trailingLabel()->text(), "Legacy");
    EXPECT_EQ(legacy->typeRow()->trailingColor(), NamedColor::orange);
    EXPECT_EQ(legacy->structureCountRow()->label(), "Numbered Rules");

    // A workflow of any length gets the same limits, and counts its steps.
    QByteArray workflow = "## Step 1\n## Step 2\n## Notes\n";
    f.open(".windsurf/workflows/ship.md", workflow + QByteArray(4800 - workflow.size(), 'y'));
    auto* steps = assistantContent<WindsurfInspectorContent>(f);
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->perRuleLimit(), 6000);
    EXPECT_EQ(steps->totalLimit(), 12000);
    EXPECT_EQ(steps->statusLabel()->text(), "OK");
    EXPECT_EQ(steps->typeRow()->badge()->text(), "Workflow");
    EXPECT_EQ(steps->typeRow()->trailingLabel()->text(), "Windsurf");
    EXPECT_EQ(steps->structureCountRow()->label(), "Workflow Steps");
    EXPECT_EQ(steps->structureCountRow()->value(), "2");
    EXPECT_EQ(steps->sectionList()->look().symbol, "arrow.right.circle");

    // Only the first five titles are listed; the count says how many there are.
    f.type("## 1\n## 2\n## 3\n## 4\n## 5\n## 6\n## 7\n");
    EXPECT_EQ(steps->sectionCountRow()->value(), "7");
    EXPECT_EQ(steps->sectionList()->items(), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST(AssistantInspectors, AnEditUpdatesTheCardsWithoutASave) {
    InspectorFixture f;
    const FileItem item = f.open("GEMINI.md", "# Memory\n");
    auto* gemini = assistantContent<GeminiInspectorContent>(f);
    ASSERT_TRUE(gemini);
    EXPECT_TRUE(gemini->importList()->showsEmptyText());
    EXPECT_TRUE(gemini->importHint()->isHidden());
    EXPECT_EQ(gemini->sectionList()->emptyText(), "No sections found");

    f.type("# Memory\r\n## Style\r\nSee @./docs/style.md\r\n");
    EXPECT_TRUE(f.state->hasUnsavedChanges());
    EXPECT_EQ(testsupport::readFile(item.path()), "# Memory\n");
    EXPECT_EQ(assistantContent<GeminiInspectorContent>(f), gemini); // refreshed in place
    EXPECT_EQ(gemini->importList()->items(), QStringList{"@./docs/style.md"});
    EXPECT_FALSE(gemini->importHint()->isHidden());
    EXPECT_EQ(gemini->sectionList()->items(), QStringList{"Style"});
    EXPECT_EQ(gemini->statistics()->first()->value(), "4"); // CR LF is one line break
    EXPECT_EQ(gemini->statistics()->second()->value(), "1");

    // A Cursor rule turns "Auto Attached" as its glob list is typed.
    f.open(".cursor/rules/ts.mdc", "---\ndescription: TypeScript\n---\n");
    auto* cursor = assistantContent<CursorInspectorContent>(f);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->ruleTypeRow()->badge()->text(), "Agent Requested");
    EXPECT_TRUE(cursor->globsBlock()->isHidden());
    f.type("---\ndescription: TypeScript\nglobs:\n  - \"**/*.ts\"\n  - \"**/*.tsx\"\n---\n");
    EXPECT_EQ(cursor->ruleTypeRow()->badge()->text(), "Auto Attached");
    EXPECT_FALSE(cursor->globsBlock()->isHidden());
    EXPECT_EQ(cursor->globList()->items(), (QStringList{"**/*.ts", "**/*.tsx"}));
    f.type("---\nglobs: *.ts, *.tsx\nalwaysApply: false\n---\n");
    EXPECT_EQ(cursor->ruleTypeRow()->badge()->text(), "Auto Attached");
    EXPECT_EQ(cursor->globList()->items(), (QStringList{"*.ts", "*.tsx"}));
    EXPECT_EQ(cursor->alwaysApplyRow()->value(), "No");
    EXPECT_TRUE(cursor->descriptionBlock()->isHidden());
}

TEST(AssistantInspectors, DuplicatesShowOncePerOccurrenceAndMarkupAsWritten) {
    InspectorFixture f;
    const QString markup = QStringLiteral("<b>x</b>");
    const QString longTitle = QString(400, u'W');
    f.open("AGENTS.md", ("## " + markup + "\n## " + markup + "\n## " + longTitle + "\n").toUtf8());
    auto* codex = assistantContent<CodexInspectorContent>(f);
    ASSERT_TRUE(codex);
    EXPECT_EQ(codex->sectionList()->items(), (QStringList{markup, markup, longTitle}));
    EXPECT_LE(f.view->width(), 300);

    f.open(".cursor/rules/r.mdc", ("---\ndescription: " + markup + "\nglobs: [a.ts, a.ts]\n---\n@" +
                                   markup + " @a.md @a.md\n")
                                      .toUtf8());
    auto* cursor = assistantContent<CursorInspectorContent>(f);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->descriptionBlock()->value(), markup);
    EXPECT_EQ(cursor->globList()->items(), (QStringList{"a.ts", "a.ts"}));
    EXPECT_EQ(cursor->referenceList()->items(), (QStringList{"@a.md", "@a.md"}));
    EXPECT_EQ(cursor->statistics()->second()->value(), "2");

    f.open(".aider.conf.yml", "read:\n  - same.md\n  - same.md\nmodel: <i>m</i>\n");
    auto* aider = assistantContent<AiderInspectorContent>(f);
    ASSERT_TRUE(aider);
    EXPECT_EQ(aider->readFileList()->items(), (QStringList{"same.md", "same.md"}));
    EXPECT_EQ(aider->modelRow()->value(), "<i>m</i>");

    // No label of the pane reads its text as markup.
    for (const QLabel* label : f.view->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
}

TEST(AssistantInspectors, AnAiderKeyValueAppearsNowhere) {
    testsupport::OutputCapture output;
    QStringList messages;
    static QStringList* sink = nullptr;
    sink = &messages;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            sink->append(message);
        });

    InspectorFixture f;
    const QString secret = QStringLiteral("sk-ant-SECRET0123456789");
    f.open(".aider.conf.yml",
           ("model: sonnet\napi-key:\n  - anthropic=" + secret + "\nopenai-api-key: " + secret +
            "\nlint-cmd: ruff check # fast\nset-env:\n  - TOKEN=" + secret + "\n")
               .toUtf8());
    f.type(f.state->editorContent() + "auto-commits: no\n");
    f.view->grab(); // paint every row once
    qInstallMessageHandler(previous);
    sink = nullptr;

    auto* aider = assistantContent<AiderInspectorContent>(f);
    ASSERT_TRUE(aider);
    EXPECT_EQ(aider->modelRow()->value(), "sonnet");
    EXPECT_EQ(aider->lintBlock()->value(), "ruff check");
    EXPECT_EQ(aider->autoCommitsRow()->value(), "Disabled");
    EXPECT_EQ(aider->configurationStatistics()->second()->value(), "6");
    const QStringList texts = everyText(f.view.get());
    EXPECT_FALSE(texts.isEmpty());
    for (const QString& text : texts + output.lines() + messages)
        EXPECT_FALSE(text.contains(u"SECRET")) << text.toStdString();
}
