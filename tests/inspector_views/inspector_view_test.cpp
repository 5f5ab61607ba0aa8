/*
 * Tests the inspector pane through InspectorFixture: each test opens a file by path and text, lets
 * queued events run, then reads back the cards, labels and scroll bars the view built. The
 * fixture's state drives the view, and a change reaches the view only through a refresh that runs
 * once events are processed, so checks follow open(), type() or settle(). The kind table and
 * expectedCards together pin the card titles each file kind shows below File Info. Other tests
 * check that file text is shown as written, that long paths and headings never widen the pane, and
 * that an edit reuses cards and keeps the scroll position while another file starts at the top.
 */
#include "inspector_fixture.h"

#include "inspector_views/file_info_card.h"
#include "inspector_views/heading_list.h"
#include "inspector_views/json_structure_card.h"
#include "inspector_views/memory_inspector_content.h"
#include "inspector_views/row_list.h"
#include "inspector_views/structure_card.h"
#include "ui/elided_label.h"
#include "ui/inspector_empty_state.h"
#include "ui/named_colors.h"
#include "ui/symbol_label.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// Pairs a kind with a path the fixture classifies as that kind; EveryKindShowsFileInfoFirst
// asserts the pairing, so a path that classifies differently fails there instead of quietly
// testing another kind.
struct KindFile {
    FileKind kind;
    QString path;
};

// One file of every kind a project can hold.
const QList<KindFile>& kindFiles() {
    // Built once on first call and returned by reference; it holds one row per kind except folder,
    // which is why the count check in EveryKindShowsFileInfoFirst adds one, and a new FileKind
    // without a row here fails that check.
    static const QList<KindFile> files{
        {FileKind::memoryFile, "CLAUDE.md"},
        {FileKind::settings, ".claude/settings.json"},
        {FileKind::slashCommand, ".claude/commands/review.md"},
        {FileKind::skill, ".claude/skills/pdf/SKILL.md"},
        {FileKind::agent, ".claude/agents/tester.md"},
        {FileKind::mcpConfig, ".mcp.json"},
        {FileKind::codexAgents, "AGENTS.md"},
        {FileKind::geminiMemory, "GEMINI.md"},
        {FileKind::cursorRules, ".cursorrules"},
        {FileKind::cursorRule, ".cursor/rules/style.mdc"},
        {FileKind::copilotInstructions, ".github/copilot-instructions.md"},
        {FileKind::copilotInstruction, ".github/instructions/web.instructions.md"},
        {FileKind::windsurfRules, ".windsurfrules"},
        {FileKind::windsurfRule, ".windsurf/rules/style.md"},
        {FileKind::windsurfWorkflow, ".windsurf/workflows/ship.md"},
        {FileKind::aiderConfig, ".aider.conf.yml"},
        {FileKind::aiderConventions, "CONVENTIONS.md"},
        {FileKind::markdown, "README.md"},
        {FileKind::json, "package.json"},
        {FileKind::yaml, "compose.yaml"},
        {FileKind::file, "notes.txt"},
    };
    return files;
}

// Clearing the selection after a file was shown must bring the placeholder back and empty
// contents(), not merely cover the old cards.
TEST(InspectorView, NoFileShowsOnlyThePlaceholder) {
    InspectorFixture f;
    EXPECT_TRUE(f.view->showsPlaceholder());
    EXPECT_TRUE(f.view->contents().isEmpty());
    EXPECT_TRUE(f.cardTitles().isEmpty());

    f.open("CLAUDE.md", "# A\n");
    EXPECT_FALSE(f.view->showsPlaceholder());
    // The new selection only schedules a refresh; settle() runs it before the view is checked.
    f.state->setSelectedFile(std::nullopt);
    f.settle();
    EXPECT_TRUE(f.view->showsPlaceholder());
    EXPECT_TRUE(f.view->contents().isEmpty());
}

// The cards each kind shows below "File Info", for a text with a frontmatter key.
QStringList expectedCards(FileKind kind) {
    // The lists match the text EveryKindShowsFileInfoFirst writes, a frontmatter block with one
    // key followed by "{}"; kinds with no case here, such as yaml, file and folder, fall to the
    // default and show File Info alone.
    switch (kind) {
    case FileKind::memoryFile:
        return {"Memory Level", "Imports", "Sections", "Size", "Validation"};
    case FileKind::settings:
        return {"Permissions", "Hooks", "Environment Variables", "Model Override"};
    case FileKind::slashCommand:
        return {"Command Info", "Arguments"};
    case FileKind::skill:
        return {"Skill Info", "Validation", "Allowed Tools",
                "Hooks",      "Statistics", "Supporting Files"};
    case FileKind::agent:
        return {"Agent Info", "Model", "Tools", "Permission Mode"};
    case FileKind::mcpConfig:
    case FileKind::json:
        return {"JSON Structure"};
    case FileKind::markdown:
        return {"Frontmatter", "Structure"};
    case FileKind::codexAgents:
        return {"File Level", "Override Status", "Sections", "Statistics"};
    case FileKind::geminiMemory:
        return {"File Level", "File Imports", "Sections", "Statistics"};
    case FileKind::cursorRules:
    case FileKind::cursorRule:
        return {"Rule Type", "Frontmatter", "File References", "Statistics"};
    case FileKind::copilotInstructions:
    case FileKind::copilotInstruction:
        return {"Scope", "Path Pattern", "Structure", "Statistics"};
    case FileKind::windsurfRules:
    case FileKind::windsurfRule:
    case FileKind::windsurfWorkflow:
        return {"File Type", "Character Limit", "Structure", "Statistics"};
    case FileKind::aiderConfig:
        return {"File Type", "Configuration", "Statistics"};
    case FileKind::aiderConventions:
        return {"File Type", "Conventions", "Statistics"};
    default:
        return {};
    }
}

TEST(InspectorView, EveryKindShowsFileInfoFirst) {
    InspectorFixture f;
    // The folder kind has no row because the editor never opens a folder; it is checked separately
    // at the end of this test.
    ASSERT_EQ(kindFiles().size() + 1, fileKindCount); // all but the folder
    for (const KindFile& entry : kindFiles()) {
        // Every kind gets the same text, so the card lists differ only by kind.
        const FileItem item = f.open(entry.path, "---\nname: x\n---\n{}\n");
        ASSERT_EQ(item.kind(), entry.kind) << entry.path.toStdString();
        const QStringList titles = f.cardTitles();
        // That text is not valid JSON, so a settings file shows an Invalid JSON card in place of
        // its settings cards, while the other JSON kinds still show their JSON Structure card.
        const QStringList settingsError{"File Info", "Invalid JSON"};
        EXPECT_EQ(titles, entry.kind == FileKind::settings
                              ? settingsError
                              : QStringList{"File Info"} + expectedCards(entry.kind))
            << entry.path.toStdString();
        // File Info is the first widget in contents(), so first() is its card; its category text,
        // symbol and colour must come from the kind's display helpers.
        auto* info = qobject_cast<FileInfoCard*>(f.view->contents().first());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->nameLabel()->text(), item.name);
        EXPECT_EQ(info->categoryLabel()->text(), fileKindDisplayName(entry.kind));
        EXPECT_EQ(info->categoryLabel()->symbol(), fileKindIconName(entry.kind));
        EXPECT_EQ(info->categoryLabel()->color(), fileKindIconColor(entry.kind));
    }

    // The editor never opens a folder; an item set directly still gets its card.
    const QString folder = f.pathOf("docs");
    QDir().mkpath(folder);
    // kind() reports folder once isDirectory is set on the item.
    FileItem item = FileItem::make(folder);
    item.isDirectory = true;
    ASSERT_EQ(item.kind(), FileKind::folder);
    // Setting the selection directly reaches the view without going through open().
    f.state->setSelectedFile(item);
    f.settle();
    EXPECT_EQ(f.cardTitles(), QStringList{"File Info"});
    auto* info = qobject_cast<FileInfoCard*>(f.view->contents().first());
    EXPECT_EQ(info->categoryLabel()->text(), "Folder");
    EXPECT_EQ(info->categoryLabel()->symbol(), "folder.fill");
}

// The other assistants' files get their own cards (assistant_inspectors_test.cpp).
TEST(InspectorView, FilesWithoutAnInspectorShowFileInfoAlone) {
    InspectorFixture f;
    // These are the yaml and file kinds, for which expectedCards returns an empty list.
    for (const char* path : {"compose.yaml", "notes.txt"}) {
        f.open(path, "text\n");
        EXPECT_EQ(f.cardTitles(), QStringList{"File Info"}) << path;
    }
}

// Twelve 22-character folder segments plus the file name give at least 273 characters, far wider
// than the pane; the label must wrap onto exactly two lines with an ellipsis in the middle,
// keeping the start of the path and the file name.
TEST(InspectorView, PathIsCutInItsMiddleOnTwoLinesWithTheWholePathInItsTooltip) {
    InspectorFixture f;
    const QString deep = QString("very-long-folder-name/").repeated(12) + "CLAUDE.md";
    const FileItem item = f.open(deep, "x");
    auto* info = qobject_cast<FileInfoCard*>(f.view->contents().first());
    ElidedLabel* path = info->pathLabel();
    EXPECT_EQ(path->text(), item.path());
    const QStringList lines = path->displayedLines();
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.join(QString()).contains(u'…'));
    // Only the first five characters are checked, so the test holds wherever the font puts the
    // cut.
    EXPECT_TRUE(lines.first().startsWith(item.path().left(5)));
    EXPECT_TRUE(lines.last().endsWith("CLAUDE.md"));
    EXPECT_TRUE(path->toolTip().contains(item.path()));
    // The long path must not push the pane past 300 pixels.
    EXPECT_LE(f.view->width(), 300);
}

TEST(InspectorView, MarkupInANameOrPathIsShownAsWritten) {
    InspectorFixture f;
    // A folder named with HTML tags.
    f.open("<b>x</b>/notes.txt", "x");
    auto* info = qobject_cast<FileInfoCard*>(f.view->contents().first());
    // The label holds the tags as raw characters, neither stripped nor rendered.
    EXPECT_TRUE(info->pathLabel()->text().contains("<b>x</b>"));
    // The tooltip is escaped: its text shows the brackets, never bold type.
    EXPECT_TRUE(info->pathLabel()->toolTip().contains("&lt;b&gt;x&lt;/b&gt;"));
}

// Several content updates and a reselection of the same file in one turn of the event loop must
// coalesce into a single refresh.
TEST(InspectorView, OneRefreshPerTurnAndNoneWhileHidden) {
    InspectorFixture f;
    f.open("CLAUDE.md", "# A\n");
    int before = f.view->refreshCount();
    f.state->updateContent("# A\nb");
    f.state->updateContent("# A\nbc");
    f.state->setSelectedFile(f.state->selectedFile());
    f.state->updateContent("# A\nbcd");
    // None of the four calls refreshed synchronously.
    EXPECT_EQ(f.view->refreshCount(), before);
    f.settle();
    EXPECT_EQ(f.view->refreshCount(), before + 1);

    // While hidden, edits are recorded but trigger no refresh; showing the view and settling runs
    // exactly one catch-up refresh, and the second settle adds none, so the pending refresh is
    // consumed.
    f.view->hide();
    before = f.view->refreshCount();
    f.type("# B\n");
    f.type("# C\n");
    EXPECT_EQ(f.view->refreshCount(), before);
    f.view->show();
    f.settle();
    EXPECT_EQ(f.view->refreshCount(), before + 1);
    f.settle();
    EXPECT_EQ(f.view->refreshCount(), before + 1);
}

TEST(InspectorView, AFileThatFailedToLoadShowsFileInfoAndNothingOfItsErrorText) {
    InspectorFixture f;
    // A folder where the file should be cannot be read as a file.
    const QString path = f.pathOf("CLAUDE.md");
    // A directory at the file's path makes the read fail.
    QDir().mkpath(path);
    f.state->openFile(FileItem::make(path));
    f.settle();
    ASSERT_FALSE(f.state->isDocumentLoaded());
    EXPECT_EQ(f.cardTitles(), QStringList{"File Info"});
    // Exactly one empty-state widget, carrying a fixed message rather than the loader's error
    // text.
    const auto states = f.view->findChildren<InspectorEmptyState*>();
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states.first()->text(), "File could not be read");
}

// A keyboard user reads what lies below the fold: the body, focused, shows a
// ring round its edge (none without the focus) and scrolls with the arrows,
// Page Up and Down, Home and End, down to the validation card.
TEST(InspectorView, TheFocusedBodyShowsItsRingAndScrollsWithTheKeys) {
    // 120 headings, each with a blank line and a paragraph, make the body much taller than the
    // pane.
    InspectorFixture f;
    QByteArray text;
    for (int i = 0; i < 120; ++i)
        text += "## Heading " + QByteArray::number(i) + "\n\nText.\n\n";
    f.open("CLAUDE.md", text);
    // Focus and the ring's painting need an active window; waitUntil polls until activation lands.
    f.view->activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return f.view->isActiveWindow(); }));
    QScrollArea* body = f.view->scrollArea();
    QScrollBar* bar = body->verticalScrollBar();
    // At least two pages of range, so no press in the sequence below is clamped by either end.
    ASSERT_GT(bar->maximum(), 2 * bar->pageStep());
    // The Validation card is the last card for a memory file, so it starts below the fold.
    InspectorCard* validation = nullptr;
    for (InspectorCard* card : f.view->findChildren<InspectorCard*>()) {
        if (card->title() == QStringLiteral("Validation"))
            validation = card;
    }
    ASSERT_NE(validation, nullptr);
    // Maps the widget's origin into viewport coordinates and checks whether its rectangle overlaps
    // what the viewport shows.
    const auto inSight = [&](const QWidget* widget) {
        const QRect shown(widget->mapTo(body->viewport(), QPoint(0, 0)), widget->size());
        return body->viewport()->rect().intersects(shown);
    };
    // The accent pixels along the body's edge, where the ring lies.
    const auto ringPixels = [&] {
        f.settle();
        const QImage image = f.view->grab().toImage();
        const QColor accent = resolveColor(NamedColor::accent, f.view->palette());
        const QRect edge(body->mapTo(f.view.get(), QPoint(0, 0)), body->size());
        int count = 0;
        for (int x = edge.left(); x <= edge.right(); ++x) {
            for (int y = edge.top(); y <= edge.bottom(); ++y) {
                // Skips the interior, leaving a band three pixels deep along each side.
                if (x > edge.left() + 2 && x < edge.right() - 2 && y > edge.top() + 2 &&
                    y < edge.bottom() - 2)
                    continue;
                const QColor pixel = image.pixelColor(x, y);
                if (qAbs(pixel.red() - accent.red()) < 24 &&
                    qAbs(pixel.green() - accent.green()) < 24 &&
                    qAbs(pixel.blue() - accent.blue()) < 24)
                    ++count;
            }
        }
        return count;
    };
    // An active window gives its one control the focus at once: take it away.
    body->clearFocus();
    ASSERT_NE(QApplication::focusWidget(), body);
    EXPECT_EQ(ringPixels(), 0);
    body->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), body);
    // Most of the edge: the four sides, less the corners the scroll bar rounds.
    EXPECT_GT(ringPixels(), body->width() + body->height());
    EXPECT_FALSE(inSight(validation));

    // One key press and a function from the bar's value before the press to the value expected
    // after it.
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<int(int)> to;
    };
    // Step sizes and maximum are read once, before any press, and captured by reference in the
    // lambdas.
    const int line = bar->singleStep();
    const int page = bar->pageStep();
    const int end = bar->maximum();
    // Order matters: from 0, Down adds one line, Page Down a page, Up takes a line back, End jumps
    // to the maximum, Page Up from there takes a page off and Home returns to 0; the Ctrl and
    // keypad forms of End and Home must reach the ends too.
    const QList<Press> presses{
        {Qt::Key_Down, Qt::NoModifier, [&](int at) { return at + line; }},
        {Qt::Key_PageDown, Qt::NoModifier, [&](int at) { return at + page; }},
        {Qt::Key_Up, Qt::NoModifier, [&](int at) { return at - line; }},
        {Qt::Key_End, Qt::NoModifier, [&](int) { return end; }},
        {Qt::Key_PageUp, Qt::NoModifier, [&](int at) { return at - page; }},
        {Qt::Key_Home, Qt::NoModifier, [&](int) { return 0; }},
        {Qt::Key_End, Qt::ControlModifier, [&](int) { return end; }},
        {Qt::Key_Home, Qt::ControlModifier, [&](int) { return 0; }},
        {Qt::Key_End, Qt::KeypadModifier, [&](int) { return end; }},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(QKeySequence(press.key | press.modifiers).toString().toStdString());
        // Computed before the click, since to() reads the current value.
        const int expected = press.to(bar->value());
        // Sent to whatever holds the focus, so a press that moved the focus away from the body is
        // caught on the next check.
        QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
        EXPECT_EQ(bar->value(), expected);
        EXPECT_EQ(QApplication::focusWidget(), body);
    }
    // After the last End, the Validation card at the bottom of the body is in view.
    EXPECT_TRUE(inSight(validation));

    // Without the focus the ring disappears again.
    body->clearFocus();
    EXPECT_EQ(ringPixels(), 0);
}

} // namespace

namespace {

// Counts the times a widget is resized.
TEST(InspectorView, InvalidJsonTurnsValidWithoutASaveAndAnotherFileReplacesTheBody) {
    // A lone brace is invalid JSON, so the card shows a red Invalid verdict and a non-empty error
    // text.
    InspectorFixture f;
    f.open("package.json", "{");
    auto* card = f.content<JsonStructureCard>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->verdict()->text(), "Invalid");
    EXPECT_EQ(card->verdict()->color(), NamedColor::red);
    EXPECT_TRUE(card->showsError());
    EXPECT_FALSE(card->errorLabel()->text().isEmpty());

    // Typing valid JSON must update the same card in place, turning the verdict green with one row
    // per top-level key.
    f.type(R"({"b": 1, "a": 2})");
    EXPECT_EQ(f.content<JsonStructureCard>(), card); // the same card, brought up to date
    EXPECT_EQ(card->verdict()->text(), "Valid");
    EXPECT_EQ(card->verdict()->color(), NamedColor::green);
    EXPECT_FALSE(card->showsError());
    ASSERT_EQ(card->keyRows().size(), 2);
    // The verdict follows the edited buffer, which is still unsaved, not the file on disk.
    EXPECT_TRUE(f.state->hasUnsavedChanges());

    // Opening a file of another kind replaces the body's content widget.
    f.open("CLAUDE.md", "# A\n");
    EXPECT_EQ(f.content<JsonStructureCard>(), nullptr);
    EXPECT_TRUE(f.content<MemoryInspectorContent>());
}

// 200 heading marks, a title padded with 300 characters and an import line of 400 characters all
// exceed the pane width.
TEST(InspectorView, LongHeadingsNeverWidenThePane) {
    InspectorFixture f;
    const QByteArray marks(200, '#');
    const QByteArray title = "A very long title " + QByteArray(300, 'x');
    f.open("CLAUDE.md", marks + " " + title + "\n@" + QByteArray(400, 'a') + "\n");
    EXPECT_LE(f.view->width(), 300);
    // The scroll content is never wider than its viewport, so nothing scrolls sideways.
    EXPECT_LE(f.view->scrollArea()->widget()->width(), f.view->scrollArea()->viewport()->width());
    // Memory-file indentation stops growing by level 10, so 200 levels indent no further.
    EXPECT_EQ(MemoryInspectorContent::indentFor(200), MemoryInspectorContent::indentFor(10));

    f.open("README.md", marks + " " + title + "\n");
    EXPECT_LE(f.view->width(), 300);
    EXPECT_LE(f.view->scrollArea()->widget()->width(), f.view->scrollArea()->viewport()->width());
    // Level 3 indents 12 and level 200 indents 54, so deep levels hit a ceiling instead of growing
    // without bound.
    EXPECT_EQ(StructureCard::indentFor(200), 54);
    EXPECT_EQ(StructureCard::indentFor(3), 12);
    const HeadingList* headers = f.content<StructureCard>()->headerList();
    // The 200-mark line still counts as a single heading.
    ASSERT_EQ(headers->headings().size(), 1);
    // The heading list's right edge, mapped into content coordinates, stays inside the viewport.
    EXPECT_LE(headers->mapTo(f.view->scrollArea()->widget(), headers->rect().topRight()).x(),
              f.view->scrollArea()->viewport()->width());
}

// A frontmatter value and a heading carrying tags and a link must appear verbatim among the shown
// texts.
TEST(InspectorView, MarkupFromAFileIsShownAsWritten) {
    InspectorFixture f;
    f.open("README.md", "---\ntitle: <b>x</b>\n---\n# <b>x</b> <a href='y'>z</a>\n");
    EXPECT_TRUE(f.shownTexts().contains("<b>x</b>"));
    EXPECT_TRUE(f.shownTexts().contains("<b>x</b> <a href='y'>z</a>"));
    // Every label uses PlainText, so Qt never picks rich text for a file's markup; on failure the
    // label's class name and text identify which one.
    for (const QLabel* label : f.view->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText)
            << label->metaObject()->className() << " " << label->text().toStdString();
    // No label follows links on a click.
    for (const QLabel* label : f.view->findChildren<QLabel*>())
        EXPECT_FALSE(label->openExternalLinks());
}

// 80 section lines give 80 rows and a scroll range over 200 pixels.
TEST(InspectorView, AnEditKeepsRowsAndScrollAndANewFileStartsAtTheTop) {
    InspectorFixture f;
    QByteArray text;
    for (int i = 0; i < 80; ++i)
        text += "## Section " + QByteArray::number(i) + "\n";
    f.open("CLAUDE.md", text);
    auto* memory = f.content<MemoryInspectorContent>();
    const HeadingList* list = memory->sectionList();
    const QList<HeadingEntry> rows = list->headings();
    ASSERT_EQ(rows.size(), 80);
    QScrollBar* bar = f.view->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200);
    bar->setValue(200);

    // The same text with more appended: same content widget, same list object, identical rows and
    // unchanged scroll value.
    f.type(QString::fromUtf8(text) + "more text");
    EXPECT_EQ(f.content<MemoryInspectorContent>(), memory);
    EXPECT_EQ(memory->sectionList(), list);
    EXPECT_EQ(list->headings(), rows);
    EXPECT_EQ(bar->value(), 200);

    // The scroll area and its bar stay the same, but opening another file resets the value to the
    // top.
    f.open("README.md", text);
    EXPECT_EQ(bar->value(), 0);
}

// Counts Resize events on the object it watches and returns false so each event still reaches that
// object.
class ResizeCounter : public QObject {
public:
    int resizes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return false;
    }
};

// A host widget with its own row layout sits above a stretch, so the host's size follows the rows
// it holds.
TEST(InspectorRowList, ManyNewRowsAreLaidOutOnceNotOncePerRow) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* host = new QWidget(&window);
    auto* rows = new QVBoxLayout(host);
    column->addWidget(host);
    column->addStretch(1);
    window.resize(300, 200);
    window.show();
    // The window's first layout and resizes happen before the counter is installed and are not
    // counted.
    QCoreApplication::processEvents();

    ResizeCounter counter;
    host->installEventFilter(&counter);
    // sync creates one row per entry through the factory and sets each row's text through the
    // updater.
    RowList<QLabel> list(rows);
    QStringList entries;
    for (int i = 0; i < 300; ++i)
        entries.append(QStringLiteral("Section %1").arg(i));
    list.sync(
        entries, [host] { return new QLabel(host); },
        [](QLabel* row, const QString& text) { row->setText(text); });

    // Relaying the window out for every shown row made a long file's headings
    // freeze the pane for seconds.
    EXPECT_LE(counter.resizes, 3);
    // The batched layout still leaves the host shown, with all 300 rows in order and the last one
    // visible.
    EXPECT_TRUE(host->isVisible());
    ASSERT_EQ(list.rows().size(), 300);
    EXPECT_TRUE(list.rows().last()->isVisible());
    EXPECT_EQ(list.rows().last()->text(), QStringLiteral("Section 299"));
}

} // namespace
