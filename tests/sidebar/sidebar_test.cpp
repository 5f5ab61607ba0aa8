/*
 * Tests the project sidebar as a user meets it. Each SidebarTest builds a project folder from
 * fixtureFiles, adds it to a fresh EditorState and shows a ProjectSidebarView over that state. It
 * then drives cards, the file tree, menus and keys with QTest, and reads both the widgets and the
 * state back. Answers to the folder picker, message boxes and unsaved-changes question, and
 * file-manager requests, go through the fixture's chosenFolders, answerNextMessageBox,
 * unsavedAnswer and reveals. Styling functions are tested without widgets, and a parameterized
 * suite resizes the window to check that nothing is cut off.
 */
#include "questions/create_actions.h"
#include "sidebar/file_card.h"
#include "sidebar/file_row_delegate.h"
#include "sidebar/file_tree_model.h"
#include "sidebar/file_tree_view.h"
#include "sidebar/folder_card.h"
#include "sidebar/project_card.h"
#include "sidebar/project_sidebar_view.h"
#include "sidebar/sidebar_row_style.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/symbol_button.h"
#include "ui/symbol_tile.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include "app/app_fixture.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <limits>

namespace {

// Thirteen paths. The tree shows twelve of them with their folders, leaving out package.json, and
// the card counts seven top-level entries.
const QStringList fixtureFiles{
    QStringLiteral("CLAUDE.md"),
    QStringLiteral("README.md"),
    QStringLiteral("AGENTS.md"),
    QStringLiteral(".cursorrules"),
    QStringLiteral("package.json"),
    QStringLiteral(".claude/settings.json"),
    QStringLiteral(".claude/commands/deploy.md"),
    QStringLiteral(".claude/agents/reviewer.md"),
    QStringLiteral(".claude/skills/lint/SKILL.md"),
    QStringLiteral(".claude/notes.md"),
    QStringLiteral(".github/copilot-instructions.md"),
    QStringLiteral(".github/instructions/ts.instructions.md"),
    QStringLiteral(".windsurf/workflows/release.md"),
};

// Lists a menu's entries as texts, with each separator as "---", so a whole menu layout compares
// as one string list.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    return texts;
}

// Returns the first entry with exactly this text, or nullptr; the tests trigger the result
// straight away, so the entry must exist.
QAction* actionNamed(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

class SidebarTest : public AppFixture {
protected:
    // At 2400 high every row of the fixture fits without a scroll bar; qWait(0) lets queued
    // updates build the card before a test starts.
    void SetUp() override {
        AppFixture::SetUp();
        root = makeProject(QStringLiteral("app"), fixtureFiles);
        state = std::make_unique<EditorState>();
        state->addProject(QUrl::fromLocalFile(root));
        sidebar = std::make_unique<ProjectSidebarView>(state.get());
        sidebar->resize(320, 2400);
        sidebar->show();
        QTest::qWait(0);
    }

    // The sidebar goes first because it was built over the state and reads it.
    void TearDown() override {
        sidebar.reset();
        state.reset();
        AppFixture::TearDown();
    }

    // The fixture's project is the first card; value(0) gives nullptr when there are no cards.
    ProjectCard* card() const { return sidebar->cards().value(0); }
    FileTreeView* rows() const { return card()->rowsView(); }

    // The row showing `name`; invalid when no row shows it (inside a collapsed folder).
    QModelIndex row(const QString& name) const {
        // The index is found by name in the model, then kept only if it is among the rows now
        // drawn.
        const QModelIndex index = rows()->fileModel()->indexNamed(name);
        return rows()->visibleRows().contains(index) ? index : QModelIndex();
    }
    // The index must be valid, since itemAt's result is dereferenced.
    const FileItem& itemOf(const QModelIndex& index) const { return *rows()->itemAt(index); }
    QString current() const {
        // Empty when no row is current.
        const FileItem* item = rows()->itemAt(rows()->currentIndex());
        return item ? item->name : QString();
    }

    void clickRow(const QString& name) {
        const QModelIndex found = row(name);
        ASSERT_TRUE(found.isValid()) << name.toStdString();
        // Clicks the centre of the row's rectangle in the viewport, as a user would, so the view's
        // own mouse handling decides what happens.
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {},
                          rows()->visualRect(found).center());
    }

    // The item as the state holds it; the name must exist in the loaded tree.
    FileItem item(const QString& name) const { return *findItem(*state, name); }

    // Selecting the open file again closes it. So the first call shuts it and the second opens it
    // afresh from disk, before the edit makes it unsaved.
    void openWithEdits(const QString& name) {
        if (state->isSelectedFile(item(name)))
            state->selectFile(item(name)); // closes it, to open it afresh
        state->selectFile(item(name));
        state->updateContent(QStringLiteral("unsaved words"));
        ASSERT_TRUE(state->hasUnsavedChanges());
    }

    QString root;
    std::unique_ptr<EditorState> state;
    std::unique_ptr<ProjectSidebarView> sidebar;
};

} // namespace

// Only exact, case-sensitive names get a style. A capitalised variant, or a folder such as skills
// with no style of its own, falls back to the plain blue folder.
TEST(SidebarRowStyle, FoldersAreStyledByTheirExactName) {
    struct Case {
        const char* name;
        const char* symbol;
        NamedColor color;
    };
    const Case cases[] = {
        {".claude", "gearshape.fill", NamedColor::gray},
        {"commands", "terminal.fill", NamedColor::orange},
        {"agents", "person.2.fill", NamedColor::green},
        {".cursor", "cursorarrow.rays", NamedColor::teal},
        {"rules", "text.alignleft", NamedColor::teal},
        {".github", "airplane", NamedColor::orange},
        {"instructions", "doc.text.fill", NamedColor::orange},
        {".windsurf", "wind", NamedColor::cyan},
        {"workflows", "arrow.triangle.branch", NamedColor::cyan},
        {".Claude", "folder.fill", NamedColor::blue},
        {"Commands", "folder.fill", NamedColor::blue},
        {"skills", "folder.fill", NamedColor::blue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folderRowStyle(QString::fromLatin1(c.name)),
                  (FolderRowStyle{QString::fromLatin1(c.symbol), c.color}))
            << c.name;
}

TEST(SidebarRowStyle, FilesAreStyledByKindAndReadmesByName) {
    struct Case {
        FileKind kind;
        const char* name;
        const char* symbol;
        NamedColor color;
        const char* label;
        qreal tile;
    };
    // Kinds with a label get the stronger tile tint, 0.15, while unlabelled plain files get 0.10.
    const Case cases[] = {
        {FileKind::memoryFile, "CLAUDE.md", "brain.fill", NamedColor::blue, "Memory File", 0.15},
        {FileKind::settings, "settings.json", "gearshape.fill", NamedColor::gray, "Configuration",
         0.15},
        {FileKind::slashCommand, "README.md", "terminal.fill", NamedColor::orange, "Command", 0.15},
        {FileKind::skill, "SKILL.md", "star.fill", NamedColor::purple, "Skill", 0.15},
        {FileKind::agent, "a.md", "person.fill", NamedColor::green, "Agent", 0.15},
        {FileKind::mcpConfig, ".mcp.json", "plug.fill", NamedColor::cyan, "MCP Server", 0.15},
        {FileKind::codexAgents, "AGENTS.md", "person.2.fill", NamedColor::green, "Codex Agents",
         0.15},
        {FileKind::geminiMemory, "GEMINI.md", "diamond.fill", NamedColor::indigo, "Gemini Memory",
         0.15},
        {FileKind::cursorRules, ".cursorrules", "cursorarrow.rays", NamedColor::teal,
         "Cursor Rules (Legacy)", 0.15},
        {FileKind::cursorRule, "a.mdc", "cursorarrow.rays", NamedColor::teal, "Cursor Rule", 0.15},
        {FileKind::copilotInstructions, "copilot-instructions.md", "airplane", NamedColor::orange,
         "Copilot Instructions", 0.15},
        {FileKind::copilotInstruction, "ts.instructions.md", "airplane", NamedColor::orange,
         "Path Instructions", 0.15},
        {FileKind::windsurfRules, ".windsurfrules", "wind", NamedColor::cyan,
         "Windsurf Rules (Legacy)", 0.15},
        {FileKind::windsurfRule, "a.md", "wind", NamedColor::cyan, "Windsurf Rule", 0.15},
        {FileKind::windsurfWorkflow, "a.md", "arrow.triangle.branch", NamedColor::purple,
         "Windsurf Workflow", 0.15},
        {FileKind::aiderConfig, ".aider.conf.yml", "gearshape.2.fill", NamedColor::mint,
         "Aider Config", 0.15},
        {FileKind::aiderConventions, "CONVENTIONS.md", "book.closed.fill", NamedColor::teal,
         "Aider Conventions", 0.15},
        {FileKind::markdown, "README.md", "book.fill", NamedColor::brown, "Documentation", 0.15},
        {FileKind::markdown, "Readme.md", "book.fill", NamedColor::brown, "Documentation", 0.15},
        {FileKind::markdown, "readme.md", "book.fill", NamedColor::brown, "Documentation", 0.15},
        {FileKind::markdown, "notes.md", "doc.text.fill", NamedColor::gray, "", 0.10},
        {FileKind::json, "package.json", "doc.text.fill", NamedColor::gray, "", 0.10},
        {FileKind::file, "Makefile", "doc.text.fill", NamedColor::gray, "", 0.10},
    };
    for (const Case& c : cases) {
        const FileRowStyle style = fileRowStyle(c.kind, QString::fromLatin1(c.name));
        EXPECT_EQ(style, (FileRowStyle{QString::fromLatin1(c.symbol), c.color,
                                       QString::fromLatin1(c.label), c.tile}))
            << c.name << " kind " << int(c.kind);
    }
}

TEST_F(SidebarTest, AProjectCardShowsItsTreeWithTheSidebarsIconsAndLabels) {
    ASSERT_EQ(sidebar->cards().size(), 1);
    EXPECT_FALSE(sidebar->showsEmptyState());
    EXPECT_EQ(card()->nameLabel()->text(), QStringLiteral("app"));
    // .claude, .github, .windsurf, .cursorrules, AGENTS.md, CLAUDE.md, README.md
    EXPECT_EQ(card()->countLabel()->text(), QStringLiteral("7 files"));
    EXPECT_TRUE(card()->isExpanded());

    // Each visible row gets one space per ancestor, so the expected list reads as the indented
    // tree. At every level folders come before files, each group is in name order, and
    // package.json is absent.
    QStringList names;
    for (const QModelIndex& placed : rows()->visibleRows()) {
        int depth = 0;
        // Depth counts the parents up to the invisible root.
        for (QModelIndex up = placed.parent(); up.isValid(); up = up.parent())
            ++depth;
        names.append(QString(depth, u' ') + itemOf(placed).name);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral(".claude"),
                                  QStringLiteral(" agents"),
                                  QStringLiteral("  reviewer.md"),
                                  QStringLiteral(" commands"),
                                  QStringLiteral("  deploy.md"),
                                  QStringLiteral(" skills"),
                                  QStringLiteral("  lint"),
                                  QStringLiteral("   SKILL.md"),
                                  QStringLiteral(" notes.md"),
                                  QStringLiteral(" settings.json"),
                                  QStringLiteral(".github"),
                                  QStringLiteral(" instructions"),
                                  QStringLiteral("  ts.instructions.md"),
                                  QStringLiteral(" copilot-instructions.md"),
                                  QStringLiteral(".windsurf"),
                                  QStringLiteral(" workflows"),
                                  QStringLiteral("  release.md"),
                                  QStringLiteral(".cursorrules"),
                                  QStringLiteral("AGENTS.md"),
                                  QStringLiteral("CLAUDE.md"),
                                  QStringLiteral("README.md")}));

    struct Case {
        const char* name;
        const char* symbol;
        NamedColor color;
        const char* label;
    };
    // Rows with an empty label are announced as plain files or folders.
    const Case cases[] = {
        {".claude", "gearshape.fill", NamedColor::gray, ""},
        {"commands", "terminal.fill", NamedColor::orange, ""},
        {"skills", "folder.fill", NamedColor::blue, ""},
        {"deploy.md", "terminal.fill", NamedColor::orange, "Command"},
        {"reviewer.md", "person.fill", NamedColor::green, "Agent"},
        {"SKILL.md", "star.fill", NamedColor::purple, "Skill"},
        {"settings.json", "gearshape.fill", NamedColor::gray, "Configuration"},
        {"notes.md", "doc.text.fill", NamedColor::gray, ""},
        {"ts.instructions.md", "airplane", NamedColor::orange, "Path Instructions"},
        {"release.md", "arrow.triangle.branch", NamedColor::purple, "Windsurf Workflow"},
        {".cursorrules", "cursorarrow.rays", NamedColor::teal, "Cursor Rules (Legacy)"},
        {"CLAUDE.md", "brain.fill", NamedColor::blue, "Memory File"},
        {"README.md", "book.fill", NamedColor::brown, "Documentation"},
    };
    for (const Case& c : cases) {
        const QModelIndex placed = row(QString::fromLatin1(c.name));
        ASSERT_TRUE(placed.isValid()) << c.name;
        // Screen readers hear the name and the kind.
        EXPECT_EQ(placed.data(Qt::AccessibleTextRole).toString(), QString::fromLatin1(c.name));
        // Folders are announced as Folder, files by their type label, and a file with an empty
        // label, such as notes.md, as File.
        EXPECT_EQ(placed.data(Qt::AccessibleDescriptionRole).toString(),
                  itemOf(placed).isDirectory ? QStringLiteral("Folder")
                  : *c.label                 ? QString::fromLatin1(c.label)
                                             : QStringLiteral("File"))
            << c.name;
        // Folder and file rows are styled by different cards, so each is checked through its own.
        if (itemOf(placed).isDirectory) {
            EXPECT_EQ(FolderCard(itemOf(placed), state.get()).style(),
                      (FolderRowStyle{QString::fromLatin1(c.symbol), c.color}))
                << c.name;
        } else {
            const FileRowStyle style = FileCard(itemOf(placed), state.get()).style();
            EXPECT_EQ(style.symbol, QString::fromLatin1(c.symbol)) << c.name;
            EXPECT_EQ(style.color, c.color) << c.name;
            EXPECT_EQ(style.typeLabel, QString::fromLatin1(c.label)) << c.name;
        }
    }
    // Nested rows are indented, and no row is hidden behind another.
    EXPECT_EQ(rows()->visualRect(row(QStringLiteral("commands"))).left(), FileTreeView::indent);
    // commands is one level deep and starts one indent in; deploy.md, two deep, starts two indents
    // in.
    EXPECT_EQ(rows()->visualRect(row(QStringLiteral("deploy.md"))).left(),
              2 * FileTreeView::indent);
    // visibleRows() lists the drawn rows top to bottom; QRect's bottom is its last pixel row, so
    // the tree's height is the last bottom plus one.
    const QModelIndexList shown = rows()->visibleRows();
    // Each row starts below the bottom of the row before it, so no two rows overlap.
    for (qsizetype i = 1; i < shown.size(); ++i)
        EXPECT_GT(rows()->visualRect(shown[i]).top(), rows()->visualRect(shown[i - 1]).bottom());
    // The tree is as tall as its rows: the sidebar scrolls, not the tree.
    EXPECT_EQ(rows()->height(), rows()->visualRect(shown.last()).bottom() + 1);
    // A pixel near the card's top-left is painted; 0 would be fully transparent black.
    EXPECT_NE(card()->grab().toImage().pixel(40, 30), 0u);
}

TEST_F(SidebarTest, TheFileCountSaysFileOrFiles) {
    struct Case {
        qsizetype count;
        const char* text;
    };
    // One takes the singular, and zero or more than one the plural.
    for (const Case& c : {Case{0, "0 files"}, Case{1, "1 file"}, Case{2, "2 files"}})
        EXPECT_EQ(ProjectCard::fileCountText(c.count), QString::fromLatin1(c.text));

    // Two files in one dot-folder count as one top-level entry. A project whose only file is
    // src/main.c counts none, and its empty tree is hidden inside its card.
    const QString onlyClaude = makeProject(
        QStringLiteral("single"), {QStringLiteral(".claude/a.md"), QStringLiteral(".claude/b.md")});
    const QString nothing = makeProject(QStringLiteral("nothing"), {QStringLiteral("src/main.c")});
    state->addProject(QUrl::fromLocalFile(onlyClaude));
    state->addProject(QUrl::fromLocalFile(nothing));
    // Cards follow the order in which projects were added: the fixture's project first, then these
    // two.
    ASSERT_EQ(sidebar->cards().size(), 3);
    EXPECT_EQ(sidebar->cards()[1]->countLabel()->text(), QStringLiteral("1 file"));
    EXPECT_EQ(sidebar->cards()[2]->countLabel()->text(), QStringLiteral("0 files"));
    EXPECT_TRUE(sidebar->cards()[2]->rowsView()->isEmpty());
    EXPECT_FALSE(sidebar->cards()[2]->rowsView()->isVisibleTo(sidebar->cards()[2]));
}

TEST_F(SidebarTest, TheAddButtonsAddTheChosenFoldersInOrder) {
    // Removing the only project leaves the empty state, whose own add button is tried first.
    state->removeProject(state->projects().first());
    QTest::qWait(0);
    EXPECT_TRUE(sidebar->showsEmptyState());

    const QUrl first = QUrl::fromLocalFile(makeProject(QStringLiteral("first"), {}));
    // chosenFolders is what the folder picker returns on its next request.
    chosenFolders = {first};
    QTest::mouseClick(qobject_cast<QAbstractButton*>(sidebar->emptyStateAddButton()),
                      Qt::LeftButton);
    // panelRequests records what the picker was asked for; the add panel's prompt reads Add.
    EXPECT_EQ(panelRequests.last(), folderpanels::addProjects());
    EXPECT_EQ(panelRequests.last().prompt, QStringLiteral("Add"));
    ASSERT_EQ(sidebar->cards().size(), 1);
    EXPECT_FALSE(sidebar->showsEmptyState());
    EXPECT_TRUE(sidebar->cards().first()->isExpanded());

    const QUrl second = QUrl::fromLocalFile(makeProject(QStringLiteral("second"), {}));
    const QUrl third = QUrl::fromLocalFile(makeProject(QStringLiteral("third"), {}));
    // first is already a project, so it keeps its card and its place; only third and second are
    // appended, in the order chosen.
    chosenFolders = {third, first, second};
    QTest::mouseClick(sidebar->addButton(), Qt::LeftButton);
    QStringList names;
    for (ProjectCard* each : sidebar->cards())
        names.append(each->nameLabel()->text());
    EXPECT_EQ(names, (QStringList{QStringLiteral("first"), QStringLiteral("third"),
                                  QStringLiteral("second")}));
}

TEST_F(SidebarTest, AddingAKnownFolderAgainMakesItsCardActiveAndInSight) {
    // Three full projects in a 400-high sidebar need a scroll bar; the wait lets its range be laid
    // out before it is used.
    for (const QString& name : {QStringLiteral("b"), QStringLiteral("c")})
        state->addProject(QUrl::fromLocalFile(makeProject(name, fixtureFiles)));
    sidebar->resize(320, 400);
    auto* scroll = sidebar->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    // Scrolled to the end, the first card's header lies above the viewport.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const auto headerInSight = [&] {
        // The header's rectangle in viewport coordinates; it is in sight only when wholly inside
        // the viewport.
        const QRect header(card()->header()->mapTo(scroll->viewport(), QPoint()),
                           card()->header()->size());
        return scroll->viewport()->rect().contains(header);
    };
    ASSERT_FALSE(headerInSight());

    // The trailing slash still names the fixture's project, so no fourth card appears; that card
    // is made active and scrolled into view instead.
    chosenFolders = {QUrl::fromLocalFile(root + u'/')};
    QTest::mouseClick(sidebar->addButton(), Qt::LeftButton);
    EXPECT_EQ(sidebar->cards().size(), 3);
    EXPECT_TRUE(card()->isActive());
    EXPECT_TRUE(card()->activeBadge()->isVisible());
    EXPECT_TRUE(headerInSight());
}

TEST_F(SidebarTest, ClickingTheHeaderTogglesTheActiveProject) {
    EXPECT_FALSE(card()->activeBadge()->isVisible());
    EXPECT_EQ(card()->tile()->look().symbol, QStringLiteral("folder.fill"));
    // A point inside the header. Clicking it makes the project active and turns its tile into a
    // check mark.
    QTest::mouseClick(card()->header(), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_TRUE(state->isActiveProject(card()->project()));
    EXPECT_TRUE(card()->activeBadge()->isVisible());
    EXPECT_EQ(card()->activeBadge()->text(), QStringLiteral("Active"));
    EXPECT_EQ(card()->tile()->look().symbol, QStringLiteral("checkmark.circle.fill"));
    // A second click clears the active project altogether.
    QTest::mouseClick(card()->header(), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_FALSE(state->activeProject().has_value());
    EXPECT_FALSE(card()->activeBadge()->isVisible());
}

TEST_F(SidebarTest, RefreshAndRemoveShowOnlyUnderThePointer) {
    // The focus in the card shows them too (see the keyboard test).
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    EXPECT_TRUE(card()->refreshButton()->isConcealed());
    EXPECT_TRUE(card()->removeButton()->isConcealed());
    // A synthetic enter event, like the pointer arriving over the card.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(card(), &enter);
    EXPECT_FALSE(card()->refreshButton()->isConcealed());
    EXPECT_EQ(card()->refreshButton()->toolTip(), QStringLiteral("Refresh"));
    EXPECT_EQ(card()->removeButton()->toolTip(), QStringLiteral("Remove"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(card(), &leave);
    EXPECT_TRUE(card()->removeButton()->isConcealed());
    // A concealed button lets the click through to what lies beneath it.
    const QPoint spot = card()->removeButton()->geometry().center();
    // A concealed button is not what childAt finds at its own centre, so a click there lands on
    // what lies beneath it.
    EXPECT_NE(card()->header()->childAt(spot), card()->removeButton());
    // Even a click sent straight to the concealed button removes nothing: the project is still
    // listed.
    QTest::mouseClick(card()->removeButton(), Qt::LeftButton);
    EXPECT_EQ(state->projects().size(), 1);
}

TEST_F(SidebarTest, TheExpandButtonHidesTheRowsButKeepsTheCount) {
    EXPECT_EQ(card()->expandButton()->toolTip(), QStringLiteral("Collapse"));
    // Collapsing hides the whole tree but leaves the count, and the tooltip names the next action.
    QTest::mouseClick(card()->expandButton(), Qt::LeftButton);
    EXPECT_FALSE(card()->isExpanded());
    EXPECT_FALSE(rows()->isVisibleTo(card()));
    EXPECT_EQ(card()->expandButton()->toolTip(), QStringLiteral("Expand"));
    EXPECT_EQ(card()->countLabel()->text(), QStringLiteral("7 files"));
    QTest::mouseClick(card()->expandButton(), Qt::LeftButton);
    EXPECT_TRUE(rows()->isVisibleTo(card()));
}

TEST_F(SidebarTest, AFolderRowCollapsesAndExpandsItsChildren) {
    // A click on a folder row toggles it, and the state records the collapse by the folder item's
    // id.
    clickRow(QStringLiteral("commands"));
    EXPECT_FALSE(row(QStringLiteral("deploy.md")).isValid());
    EXPECT_TRUE(state->collapsedFolders().contains(item(QStringLiteral("commands")).id));
    clickRow(QStringLiteral("commands"));
    EXPECT_TRUE(row(QStringLiteral("deploy.md")).isValid());

    // A rescan gives new ids: every folder shows expanded again.
    clickRow(QStringLiteral(".github"));
    EXPECT_FALSE(row(QStringLiteral("ts.instructions.md")).isValid());
    state->loadFileTree(card()->project());
    EXPECT_TRUE(row(QStringLiteral("ts.instructions.md")).isValid());
}

TEST_F(SidebarTest, AFileRowOpensTheFileAndASecondClickClosesIt) {
    clickRow(QStringLiteral("CLAUDE.md"));
    ASSERT_TRUE(state->selectedFile().has_value());
    EXPECT_EQ(state->selectedFile()->name, QStringLiteral("CLAUDE.md"));
    // FileCard reports the row as selected when its item is the state's open file.
    EXPECT_TRUE(FileCard(itemOf(row(QStringLiteral("CLAUDE.md"))), state.get()).isSelected());
    // After a rescan the row of the open file still shows as open (by path).
    state->loadFileTree(card()->project());
    EXPECT_TRUE(FileCard(itemOf(row(QStringLiteral("CLAUDE.md"))), state.get()).isSelected());
    // A second click on the open file closes it and empties the editor.
    clickRow(QStringLiteral("CLAUDE.md"));
    EXPECT_FALSE(state->selectedFile().has_value());
    EXPECT_TRUE(state->editorContent().isEmpty());
}

TEST_F(SidebarTest, DeletingAFileAsksFirstAndCancelDeletesNothing) {
    const QString path = root + QStringLiteral("/.claude/notes.md");
    QString text;
    QString message;
    // The next message box is answered Cancel, and its text and informative text are captured into
    // text and message.
    answerNextMessageBox(QStringLiteral("Cancel"), &text, &message);
    // Returns false when the user cancels, and both the file and its row stay.
    EXPECT_FALSE(FileCard(item(QStringLiteral("notes.md")), state.get())
                     .deleteWithConfirmation(sidebar.get()));
    EXPECT_EQ(text, QStringLiteral("Delete notes.md?"));
    EXPECT_EQ(message, QStringLiteral(
                           "This action cannot be undone. The file will be permanently deleted."));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(row(QStringLiteral("notes.md")).isValid());

    // A file's menu holds only its own actions, with a separator before Delete File.
    QMenu menu;
    FileCard(item(QStringLiteral("notes.md")), state.get()).fillContextMenu(&menu, sidebar.get());
    EXPECT_EQ(actionTexts(menu),
              (QStringList{QStringLiteral("Show in File Manager"), QStringLiteral("---"),
                           QStringLiteral("Delete File")}));
    // This time the box is answered Delete, and the tree drops the row at once.
    answerNextMessageBox(QStringLiteral("Delete"));
    actionNamed(menu, QStringLiteral("Delete File"))->trigger();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(row(QStringLiteral("notes.md")).isValid());
}

TEST_F(SidebarTest, ANameFromDiskIsNeverReadAsMarkup) {
    // A file name that looks like an HTML tag.
    const QString name = QStringLiteral("<img src=x>.md");
    testsupport::writeFile(root + QStringLiteral("/.claude/") + name, "x");
    state->loadFileTree(card()->project());
    QString text;
    answerNextMessageBox(QStringLiteral("Cancel"), &text);
    FileCard(item(name), state.get()).deleteWithConfirmation(sidebar.get());
    // The captured question holds the name exactly as it is on disk.
    EXPECT_EQ(text, QStringLiteral("Delete <img src=x>.md?"));
}

TEST_F(SidebarTest, EveryPathThatDropsTheBufferAsksAndCancelKeepsIt) {
    // Four ways to leave the open file, each answered both Cancel and Don't Save: eight rounds in
    // all.
    enum class Path { otherFile, sameFile, removeProjectMenu, removeProjectButton };
    for (const Path path :
         {Path::otherFile, Path::sameFile, Path::removeProjectMenu, Path::removeProjectButton}) {
        for (const UnsavedChangesAnswer answer :
             {UnsavedChangesAnswer::cancel, UnsavedChangesAnswer::dontSave}) {
            // A Don't Save round that removed the project leaves none, so the fixture's project is
            // added again.
            if (state->projects().isEmpty()) {
                state->addProject(QUrl::fromLocalFile(root));
                QTest::qWait(0);
            }
            // The file is rewritten and the tree reloaded, so every round starts from the same
            // disk content.
            testsupport::writeFile(root + QStringLiteral("/CLAUDE.md"), "# CLAUDE.md\n");
            state->loadFileTree(state->projects().first());
            openWithEdits(QStringLiteral("CLAUDE.md"));
            // unsavedAnswer is how the unsaved-changes question is answered; unsavedQuestions
            // records each question asked.
            unsavedAnswer = answer;
            unsavedQuestions.clear();
            switch (path) {
            case Path::otherFile:
                clickRow(QStringLiteral("README.md"));
                break;
            case Path::sameFile:
                clickRow(QStringLiteral("CLAUDE.md"));
                break;
            case Path::removeProjectMenu: {
                QMenu menu;
                card()->fillContextMenu(&menu);
                actionNamed(menu, QStringLiteral("Remove Project"))->trigger();
                break;
            }
            case Path::removeProjectButton:
                card()->removeProject();
                break;
            }
            // Lets queued work, such as a removal, run before the results are read.
            QTest::qWait(0);
            const std::string where =
                "path " + std::to_string(int(path)) + " answer " + std::to_string(int(answer));
            // Exactly one question each time, and it names the edited file.
            ASSERT_EQ(unsavedQuestions.size(), 1) << where;
            EXPECT_EQ(unsavedQuestions.first().fileName, QStringLiteral("CLAUDE.md")) << where;
            // Cancel keeps the file open with its edits, the project listed and the file on disk.
            if (answer == UnsavedChangesAnswer::cancel) {
                ASSERT_TRUE(state->selectedFile().has_value()) << where;
                EXPECT_EQ(state->selectedFile()->name, QStringLiteral("CLAUDE.md")) << where;
                EXPECT_EQ(state->editorContent(), QStringLiteral("unsaved words")) << where;
                EXPECT_TRUE(state->hasUnsavedChanges()) << where;
                EXPECT_EQ(state->projects().size(), 1) << where;
                EXPECT_TRUE(QFile::exists(root + QStringLiteral("/CLAUDE.md"))) << where;
            } else {
                // Don't Save drops the edits, so they are no longer in the editor.
                EXPECT_NE(state->editorContent(), QStringLiteral("unsaved words")) << where;
            }
            // Neither answer writes the buffer, so the disk still holds what the round wrote.
            EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/CLAUDE.md")),
                      QByteArray("# CLAUDE.md\n"))
                << where;
        }
    }
}

TEST_F(SidebarTest, SaveInTheQuestionWritesTheBufferFirst) {
    openWithEdits(QStringLiteral("CLAUDE.md"));
    // With Save, the edits reach the disk before the other file opens.
    unsavedAnswer = UnsavedChangesAnswer::save;
    clickRow(QStringLiteral("README.md"));
    EXPECT_EQ(testsupport::readFile(root + QStringLiteral("/CLAUDE.md")),
              QByteArray("unsaved words"));
    EXPECT_EQ(state->selectedFile()->name, QStringLiteral("README.md"));
}

TEST_F(SidebarTest, RemovingAProjectThatDoesNotHoldTheOpenFileAsksNothing) {
    // A second project, while the edits are in a file of the first.
    const QString other = makeProject(QStringLiteral("app2"), {QStringLiteral("CLAUDE.md")});
    state->addProject(QUrl::fromLocalFile(other));
    openWithEdits(QStringLiteral("README.md"));
    // The second card is the new project's; removing it asks nothing and leaves the edits in
    // place.
    sidebar->cards()[1]->removeProject();
    EXPECT_TRUE(unsavedQuestions.isEmpty());
    EXPECT_EQ(state->projects().size(), 1);
    EXPECT_TRUE(state->hasUnsavedChanges());
}

TEST_F(SidebarTest, TheMenusOfCardsAndFoldersTargetTheirFolder) {
    QMenu projectMenu;
    card()->fillContextMenu(&projectMenu);
    EXPECT_EQ(actionTexts(projectMenu),
              (QStringList{QStringLiteral("Create MD File..."), QStringLiteral("Create Skill..."),
                           QStringLiteral("---"), QStringLiteral("Refresh"),
                           QStringLiteral("Show in File Manager"), QStringLiteral("---"),
                           QStringLiteral("Remove Project")}));
    // Without the wizards their entries wait, disabled.
    EXPECT_FALSE(actionNamed(projectMenu, QStringLiteral("Create MD File..."))->isEnabled());
    // reveals records each file-manager request; for a project, it shows the folder's contents.
    actionNamed(projectMenu, QStringLiteral("Show in File Manager"))->trigger();
    ASSERT_EQ(reveals.size(), 1);
    EXPECT_EQ(reveals.last().kind, filemanager::Reveal::folderContents);
    EXPECT_EQ(reveals.last().path, root);

    // The window's New actions, which the entries run for their folder.
    ViewFlags flags;
    // The folder menu is given these New actions and the flags; only the skill action is wired
    // here, to set its wizard flag.
    QAction newMDFile;
    QAction newSkill;
    QObject::connect(&newSkill, &QAction::triggered, &flags,
                     [&flags] { flags.setShowNewSkillWizard(true); });
    const FileItem commands = item(QStringLiteral("commands"));
    QMenu folderMenu;
    FolderCard(commands, state.get()).fillContextMenu(&folderMenu, {&newMDFile, &newSkill, &flags});
    EXPECT_EQ(actionTexts(folderMenu),
              (QStringList{QStringLiteral("Create MD File..."), QStringLiteral("Create Skill..."),
                           QStringLiteral("---"), QStringLiteral("Show in File Manager")}));
    // Records the order of the two flag changes.
    QStringList order;
    QObject::connect(&flags, &ViewFlags::wizardTargetFolderChanged, &flags,
                     [&order] { order.append(QStringLiteral("target")); });
    QObject::connect(&flags, &ViewFlags::showNewSkillWizardChanged, &flags,
                     [&order] { order.append(QStringLiteral("flag")); });
    actionNamed(folderMenu, QStringLiteral("Create Skill..."))->trigger();
    // The target folder is set before the wizard flag, so whatever opens the wizard on that flag
    // already finds its folder.
    EXPECT_EQ(order, (QStringList{QStringLiteral("target"), QStringLiteral("flag")}));
    EXPECT_EQ(flags.wizardTargetFolder(), std::optional<QUrl>(commands.url));
    EXPECT_TRUE(flags.showNewSkillWizard());

    QMenu fileMenu;
    FileCard(item(QStringLiteral("deploy.md")), state.get())
        .fillContextMenu(&fileMenu, sidebar.get());
    actionNamed(fileMenu, QStringLiteral("Show in File Manager"))->trigger();
    // A file is shown selected inside its folder, by its full path.
    EXPECT_EQ(reveals.last().kind, filemanager::Reveal::selectedItem);
    EXPECT_EQ(reveals.last().path, root + QStringLiteral("/.claude/commands/deploy.md"));
}

TEST_F(SidebarTest, AThousandFilesMakeOneRowEach) {
    QStringList many;
    // Zero-padded names c0000 to c0999, all under one commands folder.
    for (int i = 0; i < 1000; ++i)
        many.append(QStringLiteral(".claude/commands/c%1.md").arg(i, 4, 10, QLatin1Char('0')));
    const QString big = makeProject(QStringLiteral("big"), many);
    state->addProject(QUrl::fromLocalFile(big));
    ProjectCard* bigCard = sidebar->cards().last();
    // 1002 items: the thousand files plus the two folders above them, all visible since nothing is
    // collapsed.
    EXPECT_EQ(bigCard->rowsView()->fileModel()->itemCount(), 1002);
    EXPECT_EQ(bigCard->rowsView()->visibleRows().size(), 1002);
    // The tree's size hint grows with its rows, so the sidebar scrolls through them rather than
    // the tree.
    EXPECT_GT(bigCard->rowsView()->sizeHint().height(), 1000 * FileCard::rowHeight);
}

// The open file with unsaved edits: the delete confirmation says they go too,
// and no second question offers to save a file about to be deleted.
TEST_F(SidebarTest, DeletingTheOpenFileWithEditsAsksOneQuestion) {
    // Cancel runs first, so the file is gone only after the last round; each round reopens the
    // file with fresh edits.
    for (const char* button : {"Cancel", "Delete"}) {
        openWithEdits(QStringLiteral("CLAUDE.md"));
        // Cleared so that only this round's questions count.
        unsavedQuestions.clear();
        QString message;
        answerNextMessageBox(QString::fromLatin1(button), nullptr, &message);
        FileCard(item(QStringLiteral("CLAUDE.md")), state.get())
            .deleteWithConfirmation(sidebar.get());
        // No unsaved-changes question is asked, because the delete confirmation already covers the
        // edits.
        EXPECT_TRUE(unsavedQuestions.isEmpty()) << button;
        EXPECT_EQ(message, QStringLiteral("This action cannot be undone. The file will be "
                                          "permanently deleted. Your unsaved changes to it will "
                                          "be lost too."));
        // Cancel keeps the file, the unsaved flag and the edits; Delete removes all three.
        const bool kept = QByteArray(button) == "Cancel";
        EXPECT_EQ(QFile::exists(root + QStringLiteral("/CLAUDE.md")), kept) << button;
        EXPECT_EQ(state->hasUnsavedChanges(), kept) << button;
        EXPECT_EQ(state->editorContent() == QStringLiteral("unsaved words"), kept) << button;
    }
}

// Everything a mouse does in the tree, by keys alone.
TEST_F(SidebarTest, TheTreeIsUsableByKeysAlone) {
    // Key clicks go to the focused tree, as a user's keys would.
    rows()->setFocus();
    // Home makes the first top-level folder current, and Down moves to its first child folder.
    QTest::keyClick(rows(), Qt::Key_Home);
    EXPECT_EQ(current(), QStringLiteral(".claude"));
    QTest::keyClick(rows(), Qt::Key_Down);
    EXPECT_EQ(current(), QStringLiteral("agents"));

    // Left collapses a folder (in the state too), Right expands it again.
    QTest::keyClick(rows(), Qt::Key_Left);
    // Left records the collapse in the state, as a click does, and hides the folder's file.
    EXPECT_TRUE(state->collapsedFolders().contains(item(QStringLiteral("agents")).id));
    EXPECT_FALSE(row(QStringLiteral("reviewer.md")).isValid());
    QTest::keyClick(rows(), Qt::Key_Right);
    EXPECT_FALSE(state->collapsedFolders().contains(item(QStringLiteral("agents")).id));
    EXPECT_TRUE(row(QStringLiteral("reviewer.md")).isValid());
    // Return on a folder toggles it, like a click.
    QTest::keyClick(rows(), Qt::Key_Return);
    EXPECT_FALSE(row(QStringLiteral("reviewer.md")).isValid());
    // The second Return reopens the folder, so the search below starts from a fully open tree.
    QTest::keyClick(rows(), Qt::Key_Return);

    // Typing a name finds its row; Down moves on, Return opens, and Return on
    // the open file keeps it open. However slowly the keys come, they make one
    // search while the type-ahead interval lasts.
    const auto restoreTypeAhead = qScopeGuard([interval = QApplication::keyboardInputInterval()] {
        QApplication::setKeyboardInputInterval(interval);
    });
    // The largest int as the interval; the guard above puts the old interval back however the test
    // ends.
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    // The dot-folder of the same letters starts with a dot, so the prefix search passes over it
    // and lands on CLAUDE.md.
    QTest::keyClicks(rows(), QStringLiteral("CLAUDE"));
    QElapsedTimer sinceTyping;
    // Timing starts once typing stops, for the wait further on.
    sinceTyping.start();
    EXPECT_EQ(current(), QStringLiteral("CLAUDE.md"));
    QTest::keyClick(rows(), Qt::Key_Return);
    ASSERT_TRUE(state->selectedFile().has_value());
    EXPECT_EQ(state->selectedFile()->name, QStringLiteral("CLAUDE.md"));
    // Return on the open file keeps it open, unlike a second click, which closes it.
    QTest::keyClick(rows(), Qt::Key_Return);
    EXPECT_TRUE(state->selectedFile().has_value());

    // Delete asks; Cancel keeps the file. Once the interval is over, the
    // type-ahead forgets what was typed and the next key starts a new search.
    QApplication::setKeyboardInputInterval(0);
    // With a zero interval, at least a millisecond since typing is enough for the earlier letters
    // to expire.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sinceTyping.elapsed() > 0; }));
    // N starts a fresh search, and the interval goes back up so the remaining letters join it.
    QTest::keyClick(rows(), Qt::Key_N);
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    QTest::keyClicks(rows(), QStringLiteral("otes"));
    ASSERT_EQ(current(), QStringLiteral("notes.md"));
    QString text;
    answerNextMessageBox(QStringLiteral("Cancel"), &text);
    // Delete asks the same question as the menu entry.
    QTest::keyClick(rows(), Qt::Key_Delete);
    EXPECT_EQ(text, QStringLiteral("Delete notes.md?"));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/.claude/notes.md")));

    // Shift+F10 and the Menu key open the row's menu.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        QStringList entries;
        // The fixture closes the next popup menu and captures its entries; the menu may open after
        // the key returns, hence the wait.
        closeNextPopupMenu(&entries);
        QTest::keyClick(rows(), key, modifiers);
        EXPECT_TRUE(testsupport::waitUntil([&] { return !entries.isEmpty(); })) << int(key);
        EXPECT_EQ(entries, (QStringList{QStringLiteral("Show in File Manager"),
                                        QStringLiteral("---"), QStringLiteral("Delete File")}))
            << int(key);
    }
}

TEST_F(SidebarTest, TheCardsControlsTakeTheKeyboardAndHaveNames) {
    // The focus inside the card shows its buttons, as the pointer does.
    card()->header()->setFocus();
    EXPECT_FALSE(card()->removeButton()->isConcealed()); // shown while the focus is inside
    // Space and Return each toggle the active project, as a click does.
    QTest::keyClick(card()->header(), Qt::Key_Space);
    EXPECT_TRUE(state->isActiveProject(card()->project()));
    QTest::keyClick(card()->header(), Qt::Key_Return);
    EXPECT_FALSE(state->activeProject().has_value());

    const auto nameOf = [](QWidget* widget) {
        // Empty when the widget has no accessible interface.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(nameOf(sidebar->addButton()), QStringLiteral("Add Project"));
    EXPECT_EQ(nameOf(card()->removeButton()), QStringLiteral("Remove Project"));
    EXPECT_EQ(nameOf(card()->refreshButton()), QStringLiteral("Refresh"));
    EXPECT_EQ(nameOf(card()->expandButton()), QStringLiteral("Collapse"));
    EXPECT_EQ(nameOf(card()->header()), QStringLiteral("app"));
    // The tree's name includes its project's name.
    EXPECT_EQ(nameOf(rows()), QStringLiteral("Files of app"));
}

// What shows a card's refresh and remove buttons.
enum class ShownBy { pointer, focus };

// Suffixes each instantiated test's name with its parameter.
std::string shownByName(const ::testing::TestParamInfo<ShownBy>& shown) {
    return shown.param == ShownBy::pointer ? "ThePointer" : "TheFocus";
}

// How gtest prints the parameter in failure messages.
void PrintTo(ShownBy shown, std::ostream* out) {
    *out << (shown == ShownBy::pointer ? "the pointer on the card" : "the focus in the card");
}

// Runs the whole SidebarTest setup once for each way of showing the buttons.
class SidebarWidthTest : public SidebarTest, public ::testing::WithParamInterface<ShownBy> {};

// However the sidebar's width changes, the way a window manager resizes its
// window, to the narrowest column and back, with a scroll bar coming and
// going: every card and every row lies inside the list's viewport, so no
// chevron and no open file's dot is cut at the scroll bar. Also while the
// pointer rests on the active card or the focus is in it, which shows its
// refresh and remove buttons where the card has room for them.
TEST_P(SidebarWidthTest, EveryCardAndRowFitsTheSidebarWhateverItsWidth) {
    // Two small projects, so that three cards of different heights share the list.
    for (const QString& name : {QStringLiteral("api"), QStringLiteral("web")}) {
        state->addProject(QUrl::fromLocalFile(makeProject(
            name, {QStringLiteral("CLAUDE.md"), QStringLiteral(".claude/settings.json")})));
    }
    // The fixture's card is active with a file open, so its badge and the open file's dot are
    // drawn.
    state->setActiveProject(card()->project());
    state->selectFile(item(QStringLiteral("CLAUDE.md")));
    auto* scroll = sidebar->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // What lies outside the viewport, left or right; empty when all fits.
    const auto misfit = [&]() -> std::string {
        const QRect viewport = scroll->viewport()->rect();
        const auto outside = [&](QWidget* widget, const QRect& rect) {
            // Maps the rectangle from the widget's coordinates into the viewport's; only left and
            // right are compared, since height scrolls.
            const QRect shown(widget->mapTo(scroll->viewport(), rect.topLeft()), rect.size());
            return shown.left() < viewport.left() || shown.right() > viewport.right();
        };
        // Returns the first misfit found, naming the card and the part: the card itself, its
        // chevron, or a row.
        for (ProjectCard* each : sidebar->cards()) {
            const std::string name = each->displayName().toStdString();
            if (outside(each, each->rect()))
                return name + "'s card, " + std::to_string(each->width()) + " wide";
            if (outside(each->expandButton(), each->expandButton()->rect()))
                return name + "'s chevron";
            FileTreeView* tree = each->rowsView();
            for (const QModelIndex& index : tree->visibleRows()) {
                // Row rectangles are in the tree viewport's coordinates, so that widget does the
                // mapping.
                if (outside(tree->viewport(), tree->visualRect(index)))
                    return name + "'s row " + tree->itemAt(index)->name.toStdString();
            }
        }
        return {};
    };

    sidebar->resize(320, 2400);
    QTest::qWait(0);
    // Depending on the parameter, the synthetic enter event or a focus change shows the active
    // card's buttons.
    if (GetParam() == ShownBy::pointer) {
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(card(), &enter);
    } else {
        rows()->setFocus(Qt::MouseFocusReason);
    }
    // At 320 wide the buttons must have room before any narrowing begins.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !card()->removeButton()->isConcealed(); }))
        << "no room for refresh and remove at 320";
    // Widths between 200 and 320. The 400-high sizes bring the scroll bar and the 2400-high ones
    // remove it, and the list ends at the size where it began.
    const QSize sizes[] = {{200, 2400}, {200, 400}, {260, 400}, {200, 400},
                           {200, 2400}, {320, 400}, {320, 2400}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        // The window handle is resized, as a window manager does, rather than the widget.
        sidebar->windowHandle()->resize(size);
        // Waits until the new size is in place and the scroll bar is shown exactly when the height
        // is below 1000.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return sidebar->size() == size &&
                   scroll->verticalScrollBar()->isVisible() == (size.height() < 1000);
        }));
        // The layout may settle over several events, so the fit is waited for; the failure message
        // names what stuck out.
        ASSERT_TRUE(testsupport::waitUntil([&] { return misfit().empty(); })) << misfit();
    }
    // Back at 320 wide, the buttons must show again.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !card()->removeButton()->isConcealed(); }))
        << "refresh and remove stay away at 320";
}

// The width test runs once with the pointer and once with the focus showing the buttons.
INSTANTIATE_TEST_SUITE_P(ControlsShownBy, SidebarWidthTest,
                         ::testing::Values(ShownBy::pointer, ShownBy::focus), shownByName);

// The first click on a row opens it wherever the list was scrolled and
// wherever the focus was, and the list stays where the user scrolled it: the
// click does not pull the open row back into sight, and neither does the
// focus coming back from a dialog. Keyboard moves still bring the focused row
// into sight.
TEST_F(SidebarTest, AClickOpensItsRowAtOnceAndTheListStaysWhereItWasScrolled) {
    // In a short window beside another pane that can take the focus.
    sidebar.reset();
    // A 600 by 360 window puts the sidebar beside a line edit: short enough to need a scroll bar,
    // with another widget to take the focus.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    sidebar = std::make_unique<ProjectSidebarView>(state.get());
    // The window owns it from here.
    const auto owned = qScopeGuard([this] { (void)sidebar.release(); });
    // Releasing the pointer when the test ends keeps TearDown from deleting what the window
    // deletes.
    layout->addWidget(sidebar.get());
    auto* editor = new QLineEdit(&window);
    layout->addWidget(editor);
    window.resize(600, 360);
    // Shows the window and makes it active, which the focus checks rely on.
    ASSERT_TRUE(showActive(&window));
    QScrollBar* bar = sidebar->findChild<QScrollArea*>()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // The last row opens; the focus goes elsewhere; the list scrolls away from it.
    bar->setValue(bar->maximum());
    // From the end of the list this row opens; then the focus moves to the line edit and the list
    // scrolls back to the top.
    clickRow(QStringLiteral("release.md"));
    ASSERT_EQ(state->selectedFile()->name, QStringLiteral("release.md"));
    QTest::mouseClick(editor, Qt::LeftButton);
    ASSERT_TRUE(editor->hasFocus());
    bar->setValue(0);
    const QModelIndex open = row(QStringLiteral("release.md"));
    // The open row's top, mapped into the scrolled widget, lies below the visible part, so pulling
    // it into sight would move the list.
    ASSERT_LT(bar->value() + sidebar->height(),
              rows()
                  ->viewport()
                  ->mapTo(sidebar->findChild<QScrollArea*>()->widget(),
                          rows()->visualRect(open).topLeft())
                  .y());

    // One click on another row opens it, and nothing moves.
    clickRow(QStringLiteral("CLAUDE.md"));
    // One click opens the row although the list had no focus, and the scroll bar stays at the top.
    ASSERT_TRUE(state->selectedFile().has_value());
    EXPECT_EQ(state->selectedFile()->name, QStringLiteral("CLAUDE.md"));
    EXPECT_EQ(bar->value(), 0);

    // A dialog opens and closes: the list keeps the user's scroll position.
    bar->setValue(bar->maximum() / 2);
    // Keeps the value the bar actually holds, for the comparison after the dialog.
    const int scrolled = bar->value();
    bar->setValue(scrolled);
    // The focus leaves the list and is clicked back into it.
    QTest::mouseClick(editor, Qt::LeftButton);
    clickRow(QStringLiteral("CLAUDE.md")); // the focus is in the list again
    ASSERT_TRUE(rows()->hasFocus());
    // The scroll is set again after the click, so only the dialog's effect is measured.
    bar->setValue(scrolled);
    // The next box is answered OK, so the modal information box returns.
    answerNextMessageBox(QStringLiteral("OK"));
    QMessageBox::information(&window, QStringLiteral("Settings"), QStringLiteral("A question"));
    // As the window manager does once the dialog is gone.
    ASSERT_TRUE(showActive(&window));
    // Lets the returning focus and any queued scrolling run before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(rows()->hasFocus());
    EXPECT_EQ(bar->value(), scrolled);

    // A keyboard move brings the focused row into sight.
    bar->setValue(0);
    // End moves to the last row and, unlike a click, scrolls it into view.
    QTest::keyClick(rows(), Qt::Key_End);
    EXPECT_GT(bar->value(), 0);
}

// At the sidebar's first width a project name that fits shows whole, active
// or not: the refresh and remove buttons, unseen away from the pointer, leave
// it their room. A name too long for any width is cut and its tooltip holds
// all of it; a whole name needs no tooltip.
TEST_F(SidebarTest, AProjectNameThatFitsIsNotCutAndACutOneHasItsWholeTextAsTooltip) {
    // Long enough to be elided at 280 wide, as the checks below expect.
    const QString longName = QStringLiteral("an-exceedingly-long-project-folder-name-kept-whole");
    state->addProject(QUrl::fromLocalFile(makeProject(QStringLiteral("data-pipeline"), {})));
    state->addProject(QUrl::fromLocalFile(makeProject(longName, {})));
    // No focus in any card, so the buttons stay concealed and leave the name their room.
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    // 280 is the width at which the shorter name must fit whole.
    sidebar->resize(280, 900);
    QTest::qWait(0);
    // Finds a card by its label; a missing card is reported and gives nullptr, which is checked
    // just after.
    const auto cardNamed = [&](const QString& name) -> ProjectCard* {
        for (ProjectCard* each : sidebar->cards()) {
            if (each->nameLabel()->text() == name)
                return each;
        }
        ADD_FAILURE() << "no card " << name.toStdString();
        return nullptr;
    };
    ProjectCard* fits = cardNamed(QStringLiteral("data-pipeline"));
    ProjectCard* cut = cardNamed(longName);
    ASSERT_TRUE(fits && cut);
    // Becoming active adds the badge, and the name must still fit.
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "not active");
        if (active)
            state->setActiveProject(fits->project());
        QTest::qWait(0);
        // displayedText is what the label paints; here it is whole, and a whole name gets no
        // tooltip.
        EXPECT_FALSE(fits->nameLabel()->isElided())
            << fits->nameLabel()->displayedText().toStdString();
        EXPECT_EQ(fits->nameLabel()->displayedText(), QStringLiteral("data-pipeline"));
        EXPECT_TRUE(fits->nameLabel()->toolTip().isEmpty());
        // The long name is elided, and its tooltip holds all of it.
        EXPECT_TRUE(cut->nameLabel()->isElided());
        EXPECT_EQ(cut->nameLabel()->toolTip(), longName);
    }
    // Under the pointer the buttons take their room back; the tooltip follows.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    // The pointer on the cut card shows its buttons, which take room from the name; the tooltip
    // still holds the whole name.
    QApplication::sendEvent(cut, &enter);
    QTest::qWait(0);
    EXPECT_TRUE(cut->refreshButton()->isVisible());
    EXPECT_EQ(cut->nameLabel()->toolTip(), longName);
}
