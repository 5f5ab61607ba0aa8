#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "editor/claude_form_editor.h"
#include "editor/editor_view.h"
#include "editor/floating_add_button.h"
#include "editor/form_text_editor.h"
#include "editor/form_text_field.h"
#include "editor/raw_text_editor.h"
#include "editor/section_card.h"
#include "editor/skill_form_editor.h"
#include "platform/text.h"
#include "snippets_views/catalogue_chip.h"
#include "snippets_views/catalogue_pill.h"
#include "snippets_views/catalogue_row.h"
#include "snippets_views/snippets_panel.h"
#include "snippets_views/snippets_panel_content.h"
#include "ui/capsule_button.h"
#include "ui/elided_label.h"
#include "ui/focus_ring.h"
#include "ui/named_colors.h"
#include "ui/sideways_scroller.h"
#include "ui/symbol_button.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include "app/app_fixture.h"
#include "support/motion_on.h"
#include "support/wheel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <utility>

namespace {

// The main window with the application's real panels, over one project.
class SnippetsPanelTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        root = makeProject(QStringLiteral("app"), {});
    }

    void makeWindow(const QMap<QString, QByteArray>& files) {
        for (auto it = files.begin(); it != files.end(); ++it)
            testsupport::writeFile(root + u'/' + it.key(), it.value());
        window = std::make_unique<ContentView>(appPanelFactories());
        window->resize(1100, 760);
        state()->addProject(QUrl::fromLocalFile(root));
        ASSERT_TRUE(showActive(window.get()));
    }

    EditorState* state() const { return window->state(); }
    ViewFlags* flags() const { return window->viewFlags(); }
    SnippetsPanel* panel() const { return qobject_cast<SnippetsPanel*>(window->snippetsPanel()); }
    SnippetsPanelContent* content() const { return panel()->content(); }
    RawTextEditor* raw() const { return window->editorView()->rawEditor(); }

    void open(const QString& name) {
        const auto item = findItem(*state(), name);
        ASSERT_TRUE(item.has_value()) << name.toStdString();
        state()->openFile(*item);
        settle();
    }

    // The panel over a CLAUDE.md in a 900 x 500 window, with the library shown:
    // too narrow for the panel's pills and chips to fit in one row.
    void openPanelInAShortWindow() {
        makeWindow({{"CLAUDE.md", "# Notes\n"}});
        window->resize(900, 500);
        flags()->setShowSkillLibrary(true);
        open(QStringLiteral("CLAUDE.md"));
        flags()->setShowSnippets(true);
        settle();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    CatalogueRow* row(const QString& name) const {
        for (CatalogueRow* candidate : content()->rows()) {
            if (candidate->name() == name)
                return candidate;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    CatalogueChip* chip(const QString& name) const {
        for (CatalogueChip* candidate : content()->chips()) {
            if (candidate->model().name == name)
                return candidate;
        }
        ADD_FAILURE() << "no chip " << name.toStdString();
        return nullptr;
    }

    QString selectedPill() const {
        return content()->pills().value(content()->selectedCategory())->text();
    }

    QString root;
    std::unique_ptr<ContentView> window;
};

TEST_F(SnippetsPanelTest, TheContentFollowsTheFileKindAndStartsAfreshWhenItChanges) {
    makeWindow({{"CLAUDE.md", "# Notes\n"},
                {".claude/commands/notes.md", "notes\n"},
                {".claude/skills/demo/SKILL.md", "---\nname: demo\ndescription: d\n---\n"},
                {".cursor/rules/a.mdc", "a\n"},
                {".cursor/rules/b.mdc", "b\n"},
                {".github/copilot-instructions.md", "c\n"}});
    ASSERT_TRUE(panel());
    EXPECT_FALSE(window->editorView()->addButton()->isHidden());

    // No file: Claude Code, on "All".
    flags()->setShowSnippets(true);
    settle();
    EXPECT_EQ(panel()->panelType(), PanelType::claude);
    EXPECT_EQ(selectedPill(), QStringLiteral("All"));
    EXPECT_EQ(content()->listedNames().size(), 9);

    open(QStringLiteral("CLAUDE.md"));
    content()->pills().at(3)->click(); // "Lists"
    QTest::keyClicks(content()->searchField(), QStringLiteral("list"));
    EXPECT_EQ(content()->listedNames(), (QStringList{"Bullet List", "Numbered List", "Checklist"}));
    // Another file of the same assistant keeps the content, category and search.
    SnippetsPanelContent* kept = content();
    open(QStringLiteral("notes.md"));
    EXPECT_EQ(content(), kept);
    EXPECT_EQ(content()->searchText(), QStringLiteral("list"));

    open(QStringLiteral("SKILL.md"));
    EXPECT_EQ(panel()->panelType(), PanelType::skill);
    EXPECT_EQ(selectedPill(), QStringLiteral("Frontmatter"));
    EXPECT_TRUE(content()->searchText().isEmpty());
    QTest::keyClicks(content()->searchField(), QStringLiteral("bash"));
    EXPECT_TRUE(content()->listedNames().isEmpty());
    EXPECT_FALSE(content()->emptyMessage()->isHidden());
    content()->pills().at(3)->click(); // "Scripts", the search kept
    EXPECT_EQ(content()->listedNames(), QStringList{"Bash Command"});
    EXPECT_EQ(content()->chips().size(), 6);

    open(QStringLiteral("a.mdc"));
    EXPECT_EQ(panel()->panelType(), PanelType::cursor);
    content()->pills().at(2)->click();
    open(QStringLiteral("b.mdc"));
    EXPECT_EQ(selectedPill(), QStringLiteral("References"));
    EXPECT_EQ(content()->listedNames(), (QStringList{"File Reference", "Multiple References"}));

    open(QStringLiteral("copilot-instructions.md"));
    EXPECT_EQ(selectedPill(), QStringLiteral("Guidelines"));
    EXPECT_EQ(content()->listedNames().size(), 4);
    content()->pills().at(3)->click();

    // Closed and opened again: the first category and an empty search.
    content()->closeButton()->click();
    EXPECT_FALSE(flags()->showSnippets());
    EXPECT_TRUE(testsupport::waitUntil([this] { return panel()->isHidden(); }));
    flags()->setShowSnippets(true);
    settle();
    EXPECT_EQ(selectedPill(), QStringLiteral("Guidelines"));
    EXPECT_TRUE(panel()->isVisible());
}

TEST_F(SnippetsPanelTest, ARowInsertsAtTheCaretAndTheCaretEndsAfterIt) {
    makeWindow({{"CLAUDE.md", "# Title\nbody\n"}});
    open(QStringLiteral("CLAUDE.md"));
    flags()->setShowSnippets(true);
    settle();
    raw()->setFocus();
    QTextCursor caret = raw()->textCursor();
    caret.setPosition(8); // after "# Title\n"
    raw()->setTextCursor(caret);
    EXPECT_EQ(state()->cursorPosition(), 8);

    row(QStringLiteral("Subsection"))->click();
    settle();
    EXPECT_EQ(state()->editorContent(), QStringLiteral("# Title\n### Subsection Title\n\nbody\n"));
    EXPECT_EQ(raw()->caretGraphemeOffset(), 8 + 22);
    EXPECT_EQ(state()->cursorPosition(), 8 + 22);
    EXPECT_TRUE(state()->hasUnsavedChanges());

    // A second row follows the first.
    row(QStringLiteral("Link"))->click();
    settle();
    EXPECT_EQ(state()->editorContent(),
              QStringLiteral("# Title\n### Subsection Title\n\n[Link Text](url)\nbody\n"));
}

TEST_F(SnippetsPanelTest, OneUndoTakesBackATemplateOverTypedCrLfText) {
    const QByteArray saved =
        "---\r\ndescription: old\r\nglobs:\r\nalwaysApply: false\r\n---\r\n\r\nold";
    makeWindow({{".cursor/rules/rule.mdc", saved}});
    open(QStringLiteral("rule.mdc"));
    flags()->setShowSnippets(true);
    settle();
    raw()->setFocus();
    raw()->moveCursor(QTextCursor::End);
    QTest::keyClicks(raw(), QStringLiteral("er"));
    QTest::keyClick(raw(), Qt::Key_Return);
    QTest::keyClicks(raw(), QStringLiteral("x"));
    const QString typed = state()->editorContent();
    ASSERT_EQ(typed, QString::fromUtf8(saved) + QStringLiteral("er\r\nx"));

    chip(QStringLiteral("Always Apply Rule"))->click();
    settle();
    const QString replaced = state()->editorContent();
    EXPECT_TRUE(replaced.startsWith(QStringLiteral("---\r\ndescription: General coding")));
    EXPECT_EQ(replaced.count(QStringLiteral("\r\n")), replaced.count(u'\n'));
    EXPECT_EQ(state()->cursorPosition(), replaced.size() - replaced.count(u'\r'));
    EXPECT_EQ(raw()->caretGraphemeOffset(), state()->cursorPosition());

    raw()->setFocus();
    QTest::keyClick(raw(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(state()->editorContent().toUtf8(), typed.toUtf8());
    EXPECT_TRUE(state()->hasUnsavedChanges());
    // Undoing the typing as well brings back the saved text, and the flag clears.
    for (int i = 0; i < 5 && state()->editorContent() != QString::fromUtf8(saved); ++i) {
        QTest::keyClick(raw(), Qt::Key_Z, Qt::ControlModifier);
        settle();
    }
    EXPECT_EQ(state()->editorContent().toUtf8(), saved);
    EXPECT_FALSE(state()->hasUnsavedChanges());
}

TEST_F(SnippetsPanelTest, InFormModeInsertsShowAtOnceAndSurviveTheNextEdit) {
    makeWindow({{"CLAUDE.md", "## Existing\n\ntext"},
                {".claude/skills/demo/SKILL.md", "---\nname: demo\ndescription: d\n---\n\nbody"}});
    open(QStringLiteral("CLAUDE.md"));
    window->editorView()->chooseMode(EditorMode::form);
    flags()->setShowSnippets(true);
    settle();
    ClaudeFormEditor* form = window->editorView()->claudeFormEditor();
    ASSERT_EQ(form->cards().size(), 1);
    state()->setCursorPosition(0);

    chip(QStringLiteral("Memory & Context"))->click();
    settle();
    ASSERT_GT(form->cards().size(), 1);
    EXPECT_EQ(form->cards().first()->editedTitle(), QStringLiteral("Memory & Context"));
    SectionCard* existing = form->cards().last();
    ASSERT_EQ(existing->editedTitle(), QStringLiteral("Existing"));
    existing->titleField()->setFocus();
    existing->titleField()->end(false);
    QTest::keyClicks(existing->titleField(), QStringLiteral("!"));
    EXPECT_TRUE(state()->editorContent().startsWith(QStringLiteral("## Memory & Context\n")));
    EXPECT_TRUE(state()->editorContent().contains(QStringLiteral("## Existing!")));

    open(QStringLiteral("SKILL.md"));
    window->editorView()->chooseMode(EditorMode::form);
    settle();
    SkillFormEditor* skill = window->editorView()->skillFormEditor();
    state()->setCursorPosition(textutil::graphemeCount(state()->editorContent()));
    content()->pills().at(2)->click(); // "References"
    row(QStringLiteral("File Reference"))->click();
    settle();
    EXPECT_TRUE(skill->bodyEditor()->text().endsWith(
        QStringLiteral("bodyFor detailed instructions, see [DETAILED.md](DETAILED.md)\n")));
    skill->nameField()->lineEdit()->end(false);
    QTest::keyClicks(skill->nameField()->lineEdit(), QStringLiteral("2"));
    EXPECT_TRUE(state()->editorContent().contains(QStringLiteral("name: demo2\n")));
    EXPECT_TRUE(state()->editorContent().endsWith(QStringLiteral("[DETAILED.md](DETAILED.md)\n")));
}

TEST_F(SnippetsPanelTest, RowsAndChipsWaitForALoadedDocument) {
    makeWindow({{"CLAUDE.md", "# Fine\n"}});
    testsupport::writeFile(root + QStringLiteral("/GEMINI.md"), QByteArray("bad \xff\xfe bytes"));
    state()->refreshAllFileTrees();
    flags()->setShowSnippets(true);
    settle();
    const auto allDisabled = [this] {
        for (CatalogueRow* r : content()->rows())
            if (r->isEnabled())
                return false;
        for (CatalogueChip* c : content()->chips())
            if (c->isEnabled())
                return false;
        return true;
    };
    EXPECT_TRUE(allDisabled());
    row(QStringLiteral("Link"))->click();
    EXPECT_TRUE(state()->editorContent().isEmpty());

    open(QStringLiteral("GEMINI.md"));
    ASSERT_FALSE(state()->isDocumentLoaded());
    EXPECT_EQ(panel()->panelType(), PanelType::gemini);
    EXPECT_TRUE(allDisabled());

    open(QStringLiteral("CLAUDE.md"));
    EXPECT_TRUE(content()->rows().first()->isEnabled());
    EXPECT_TRUE(content()->chips().first()->isEnabled());
}

// Paints one flat colour, standing in for the text the panel floats over.
class Backdrop : public QWidget {
public:
    QColor fill;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), fill); }
};

TEST_F(SnippetsPanelTest, theCardHidesWhatLiesBeneathItInLightAndDarkPalettes) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xea));
    for (const QPalette& palette : {QApplication::palette(), dark}) {
        EditorState editor;
        ViewFlags flags;
        Backdrop backdrop;
        backdrop.setPalette(palette);
        auto* floating = new SnippetsPanel(&editor, &flags, &backdrop);
        backdrop.resize(floating->sizeHint());
        floating->setGeometry(backdrop.rect());
        // Inside the rounded corners: only the card and what it holds.
        const QRect card =
            backdrop.rect().marginsRemoved(floating->contentsMargins()).adjusted(16, 16, -16, -16);
        backdrop.fill = Qt::black;
        const QImage overBlack = backdrop.grab().toImage();
        backdrop.fill = Qt::white;
        const QImage overWhite = backdrop.grab().toImage();
        const qreal ratio = overBlack.width() / qreal(backdrop.width());
        int worst = 0;
        for (int y = card.top(); y <= card.bottom(); y += 2) {
            for (int x = card.left(); x <= card.right(); x += 2) {
                const QPoint at = (QPointF(x, y) * ratio).toPoint();
                const QColor a = overBlack.pixelColor(at);
                const QColor b = overWhite.pixelColor(at);
                worst = std::max({worst, std::abs(a.red() - b.red()),
                                  std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            }
        }
        // What lies beneath may tint the card a shade, never show through it.
        EXPECT_LE(worst, 8) << (isDarkPalette(palette) ? "dark" : "light");
    }
}

} // namespace

// The card floats inside the editor's area, clear of the inspector and the
// library beside it, and in a short window it shrinks so that its header and
// search field stay in sight.
TEST_F(SnippetsPanelTest, TheCardStaysInsideTheEditorAndClearOfThePanes) {
    makeWindow({{"CLAUDE.md", "# Notes\n"}});
    open(QStringLiteral("CLAUDE.md"));
    flags()->setShowSnippets(true);
    for (const QSize size : {QSize(900, 500), QSize(1366, 768)}) {
        window->resize(size);
        for (const bool inspector : {false, true}) {
            for (const bool library : {false, true}) {
                flags()->setShowInspector(inspector);
                flags()->setShowSkillLibrary(library);
                settle();
                const std::string place = std::to_string(size.width()) + "x" +
                                          std::to_string(size.height()) + " inspector " +
                                          std::to_string(inspector) + " library " +
                                          std::to_string(library);
                const QRect card = panel()->geometry().marginsRemoved(panel()->contentsMargins());
                const QRect editor = window->editorView()->geometry();
                EXPECT_TRUE(editor.contains(card)) << place;
                for (QWidget* pane : {window->inspectorView(), window->skillLibraryView()}) {
                    if (pane->isVisible()) {
                        EXPECT_FALSE(card.intersects(pane->geometry())) << place;
                    }
                }
                for (QWidget* top : {static_cast<QWidget*>(content()->closeButton()),
                                     static_cast<QWidget*>(content()->searchField())}) {
                    const QRect shown(top->mapTo(window.get(), QPoint(0, 0)), top->size());
                    EXPECT_TRUE(window->rect().contains(shown)) << place;
                    EXPECT_TRUE(card.contains(top->mapTo(window->detailArea(), QPoint(0, 0))))
                        << place;
                }
            }
        }
    }
}

// A plain wheel turned over a pill or a chip moves its row sideways, down
// towards the row's end and up back towards its start.
TEST_F(SnippetsPanelTest, AVerticalWheelScrollsThePillsAndTheChipsSideways) {
    openPanelInAShortWindow();
    const auto turn = testsupport::turnWheel;
    const QList<QWidget*> pills(content()->pills().begin(), content()->pills().end());
    const QList<QWidget*> chips(content()->chips().begin(), content()->chips().end());
    for (const auto& [strip, controls] :
         {std::pair{content()->pillRow(), pills}, std::pair{content()->chipRow(), chips}}) {
        QScrollBar* bar = strip->horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the row fits: nothing to scroll";
        EXPECT_EQ(bar->value(), 0);
        turn(controls.first(), -120);
        const int moved = bar->value();
        EXPECT_GT(moved, 0);
        turn(strip->viewport(), -120);
        EXPECT_GT(bar->value(), moved);
        turn(controls.first()->parentWidget(), 120);
        turn(strip->viewport(), 120);
        EXPECT_EQ(bar->value(), 0);
    }
}

// Pills, rows and chips are reached with Tab, show the focus ring, and Space
// or Return presses them; Left and Right walk along a row of pills or chips,
// which scrolls to show the focused one.
TEST_F(SnippetsPanelTest, PillsRowsAndChipsWorkFromTheKeyboard) {
    openPanelInAShortWindow();
    const auto ringShown = [](QWidget* control) {
        // The ring is the accent outline; the same control unfocused has none.
        const QImage focused = control->grab().toImage();
        const QColor accent = resolveColor(NamedColor::accent, control->palette());
        for (int x = 0; x < focused.width(); ++x) {
            for (int y = 0; y < focused.height(); ++y) {
                const QColor pixel = focused.pixelColor(x, y);
                if (qAbs(pixel.red() - accent.red()) < 24 &&
                    qAbs(pixel.green() - accent.green()) < 24 &&
                    qAbs(pixel.blue() - accent.blue()) < 24)
                    return true;
            }
        }
        return false;
    };

    // From the search field, Tab goes to the pills.
    content()->searchField()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(content()->searchField(), Qt::Key_Tab);
    CataloguePill* first = content()->pills().first();
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(ringShown(first));
    QTest::keyClick(first, Qt::Key_Right);
    CataloguePill* second = content()->pills().at(1);
    ASSERT_EQ(QApplication::focusWidget(), second);
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_EQ(content()->selectedCategory(), 1);
    QTest::keyClick(second, Qt::Key_Left);
    QTest::keyClick(first, Qt::Key_Left); // the row does not wrap
    ASSERT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(content()->selectedCategory(), 0);
    CataloguePill* last = content()->pills().last();
    for (int i = 1; i < content()->pills().size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), last);
    const QRect shown(last->mapTo(content()->pillRow()->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(content()->pillRow()->viewport()->rect().contains(shown));

    // A row: Return inserts it.
    CatalogueRow* heading = content()->rows().first();
    heading->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringShown(heading));
    const QString before = state()->editorContent();
    QTest::keyClick(heading, Qt::Key_Return);
    EXPECT_NE(state()->editorContent(), before);

    // The chips: the last one is scrolled into sight and Space inserts it.
    CatalogueChip* firstChip = content()->chips().first();
    firstChip->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringShown(firstChip));
    for (int i = 1; i < content()->chips().size(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    CatalogueChip* lastChip = content()->chips().last();
    ASSERT_EQ(QApplication::focusWidget(), lastChip);
    EXPECT_GT(content()->chipRow()->horizontalScrollBar()->value(), 0);
    const QString withRow = state()->editorContent();
    QTest::keyClick(lastChip, Qt::Key_Space);
    EXPECT_NE(state()->editorContent(), withRow);
}

// Down in the search field takes the keyboard to the first snippet listed,
// scrolled into sight, where Return or Enter inserts it as a click does; with
// nothing listed the focus stays in the field.
TEST_F(SnippetsPanelTest, DownInTheSearchFieldGoesToTheFirstResult) {
    openPanelInAShortWindow();
    QLineEdit* search = content()->searchField();
    QScrollArea* list = nullptr;
    for (QScrollArea* scroller : content()->findChildren<QScrollArea*>()) {
        if (scroller->isAncestorOf(content()->rows().first()))
            list = scroller;
    }
    ASSERT_TRUE(list);
    struct Case {
        const char* search;
        const char* first; // none listed when null
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* inserted;
    };
    const Case cases[] = {
        {"numb", "Numbered List", Qt::Key_Return, Qt::NoModifier,
         "1. First step\n2. Second step\n3. Third step\n"},
        {"list", "Bullet List", Qt::Key_Enter, Qt::KeypadModifier,
         "- Item 1\n- Item 2\n- Item 3\n"},
        {"", "Section Header", Qt::Key_Return, Qt::NoModifier,
         "## Section Title\n\nDescription here.\n"},
        {"no such snippet", nullptr, Qt::Key_Return, Qt::NoModifier, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.search);
        search->setFocus(Qt::TabFocusReason);
        search->clear();
        QTest::keyClicks(search, QString::fromUtf8(each.search));
        settle();
        // The list scrolled away from its top, as a wheel leaves it: all the
        // snippets are more than the short window shows.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        if (!*each.search) {
            ASSERT_GT(list->verticalScrollBar()->value(), 0);
        }
        ASSERT_EQ(QApplication::focusWidget(), search);

        QTest::keyClick(search, Qt::Key_Down);
        settle();
        if (!each.first) {
            ASSERT_TRUE(content()->listedNames().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), search);
            EXPECT_EQ(content()->searchText(), QString::fromUtf8(each.search));
            continue;
        }
        ASSERT_EQ(content()->listedNames().value(0), QString::fromUtf8(each.first));
        CatalogueRow* first = row(QString::fromUtf8(each.first));
        ASSERT_TRUE(first);
        ASSERT_EQ(QApplication::focusWidget(), first)
            << "the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        EXPECT_TRUE(showsFocusRing(first));
        const QRect shown(first->mapTo(list->viewport(), QPoint(0, 0)), first->size());
        EXPECT_TRUE(list->viewport()->rect().contains(shown));

        const QString before = state()->editorContent();
        ASSERT_FALSE(before.contains(QString::fromUtf8(each.inserted)));
        QTest::keyClick(first, each.key, each.modifiers);
        settle();
        EXPECT_TRUE(state()->editorContent().contains(QString::fromUtf8(each.inserted)))
            << state()->editorContent().toStdString();
    }
}

// A row's wash and add sign, and a chip's growth, ease in and out over 0.15 s.
TEST_F(SnippetsPanelTest, RowAndChipHoverEases) {
    makeWindow({{"CLAUDE.md", "# Notes\n"}});
    open(QStringLiteral("CLAUDE.md"));
    flags()->setShowSnippets(true);
    settle();
    const MotionOn motion;
    CatalogueRow* row = content()->rows().first();
    CatalogueChip* chip = content()->chips().first();
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), row->mapToGlobal(QPointF(4, 4)));
    QElapsedTimer clock;
    clock.start();
    QApplication::sendEvent(row, &enter);
    QApplication::sendEvent(chip, &enter);
    EXPECT_TRUE(row->isHovered());
    EXPECT_LT(row->washOpacity(), 0.06);
    EXPECT_LT(row->addSignOpacity(), 1.0);
    EXPECT_LT(chip->drawnScale(), 1.02);
    // The end look comes no sooner than the ease's length (a busy machine may
    // skip every frame between, so none is asked for).
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return qFuzzyCompare(row->washOpacity(), 0.06) && qFuzzyCompare(chip->drawnScale(), 1.02);
    }));
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_DOUBLE_EQ(row->addSignOpacity(), 1.0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    QApplication::sendEvent(chip, &leave);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return row->washOpacity() == 0 && chip->drawnScale() == 1.0; }));
    EXPECT_DOUBLE_EQ(row->addSignOpacity(), 0.6);
}

// Where the editor leaves room the card is 320 wide; beside the inspector and
// the library of a small window it narrows, and its rows narrow with it: each
// keeps its add sign in sight, and a name or preview too long for its row is
// cut with an ellipsis, never by the card's edge or the scroll bar. A screen
// 1024 wide holds the window with the sidebar and both panes; one 900 wide
// holds both panes once the sidebar is folded away.
TEST_F(SnippetsPanelTest, RowsFollowTheCardsWidthAndAreCutOnlyWithAnEllipsis) {
    makeWindow({{"CLAUDE.md", "# Notes\n"},
                {".claude/skills/demo/SKILL.md", "---\nname: demo\ndescription: d\n---\n"},
                {".cursor/rules/a.mdc", "a\n"}});
    struct Place {
        QSize window;
        bool panes;
        bool sidebar;
    };
    for (const Place place :
         {Place{QSize(1366, 768), false, true}, Place{QSize(1024, 768), true, true},
          Place{QSize(900, 500), true, false}}) {
        flags()->setShowInspector(place.panes);
        flags()->setShowSkillLibrary(place.panes);
        window->setSidebarShown(place.sidebar);
        settle();
        window->resize(place.window);
        settle();
        ASSERT_EQ(window->width(), place.window.width());
        ASSERT_EQ(window->height(), place.window.height());
        ASSERT_EQ(window->inspectorView()->isVisible(), place.panes);
        ASSERT_EQ(window->skillLibraryView()->isVisible(), place.panes);
        for (const char* file : {"CLAUDE.md", "SKILL.md", "a.mdc"}) {
            const std::string where = std::to_string(place.window.width()) + "x" +
                                      std::to_string(place.window.height()) + " " + file;
            SCOPED_TRACE(where);
            open(QString::fromLatin1(file));
            flags()->setShowSnippets(true);
            settle();
            EXPECT_EQ(window->width(), place.window.width());
            const QRect card = panel()->geometry().marginsRemoved(panel()->contentsMargins());
            if (place.panes) {
                EXPECT_LT(card.width(), 320);
                EXPECT_GE(card.width(), 240);
            } else {
                EXPECT_EQ(card.width(), 320);
            }
            for (CataloguePill* pill : content()->pills()) {
                pill->click();
                settle();
                for (CatalogueRow* row : content()->rows()) {
                    if (row->isHidden())
                        continue;
                    const QWidget* viewport = row->parentWidget()->parentWidget();
                    const auto right = [&](const QWidget* widget) {
                        return widget->mapTo(viewport, QPoint(widget->width(), 0)).x();
                    };
                    const std::string name = row->name().toStdString();
                    EXPECT_LE(right(row), viewport->width()) << name;
                    const auto* add = row->findChild<QLabel*>(QStringLiteral("addSign"));
                    ASSERT_TRUE(add) << name;
                    EXPECT_GE(add->mapTo(viewport, QPoint(0, 0)).x(), 0) << name;
                    EXPECT_LE(right(add), viewport->width()) << name;
                    for (const char* text : {"name", "preview"}) {
                        const auto* label = row->findChild<ElidedLabel*>(QString::fromLatin1(text));
                        ASSERT_TRUE(label) << name << " " << text;
                        EXPECT_LE(right(label), right(add)) << name;
                        if (label->isElided()) {
                            EXPECT_TRUE(label->displayedText().endsWith(u'…')) << name;
                            EXPECT_EQ(label->toolTip(), label->text()) << name;
                        }
                    }
                }
            }
        }
    }
}

// As in any popup, Escape first clears a search that holds text, then closes
// the panel and gives the focus back to the editor, wherever in the panel the
// focus is.
TEST_F(SnippetsPanelTest, EscapeClearsTheSearchThenClosesThePanelAndReturnsToTheEditor) {
    makeWindow({{"CLAUDE.md", "# Notes\n"}});
    open(QStringLiteral("CLAUDE.md"));
    for (const bool fromRow : {false, true}) {
        SCOPED_TRACE(fromRow ? "from a row" : "from the search field");
        raw()->setFocus(Qt::OtherFocusReason);
        flags()->setShowSnippets(true);
        settle();
        QLineEdit* search = content()->searchField();
        search->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(search, QStringLiteral("list"));
        ASSERT_EQ(content()->listedNames().size(), 3);
        QWidget* target = search;
        if (fromRow) {
            target = row(QStringLiteral("Checklist"));
            target->setFocus(Qt::TabFocusReason);
        }
        ASSERT_EQ(QApplication::focusWidget(), target);

        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(content()->searchText().isEmpty());
        EXPECT_TRUE(flags()->showSnippets());
        EXPECT_EQ(content()->listedNames().size(), 9);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(flags()->showSnippets());
        EXPECT_TRUE(testsupport::waitUntil([this] { return panel()->isHidden(); }));
        EXPECT_EQ(QApplication::focusWidget(), raw());
    }
}

namespace {

// Every way a person opens the panel puts the focus in its search field:
// what they type searches and leaves the document alone, Escape clears the
// search, the next Escape closes the panel and the focus is back in the text.
TEST_F(SnippetsPanelTest, OpeningThePanelAnyWayPutsTheFocusInItsSearchField) {
    makeWindow({{"CLAUDE.md", "# Notes\n"}});
    open(QStringLiteral("CLAUDE.md"));
    const QString text = state()->editorContent();
    FloatingAddButton* add = window->editorView()->addButton();
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    const auto key = [&](Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [&, pressed, modifiers] {
            // Ctrl+Tab leaves the text for the add button beside it.
            QTest::keyClick(raw(), Qt::Key_Tab, Qt::ControlModifier);
            ASSERT_EQ(QApplication::focusWidget(), add);
            QTest::keyClick(add, pressed, modifiers);
        };
    };
    const QList<Way> ways{
        {"a click on +", [&] { QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center()); }},
        {"Space on +", key(Qt::Key_Space)},
        {"Return on +", key(Qt::Key_Return)},
        {"Enter on +", key(Qt::Key_Enter, Qt::KeypadModifier)},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        raw()->setFocus(Qt::MouseFocusReason);
        way.press();
        ASSERT_TRUE(flags()->showSnippets());
        ASSERT_TRUE(testsupport::waitUntil([&] { return panel()->isVisible(); }));
        EXPECT_EQ(QApplication::focusWidget(), content()->searchField());

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("list"));
        EXPECT_EQ(content()->searchText(), QStringLiteral("list"));
        EXPECT_EQ(content()->listedNames().size(), 3);
        EXPECT_EQ(state()->editorContent(), text);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(content()->searchText().isEmpty());
        EXPECT_TRUE(flags()->showSnippets());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(flags()->showSnippets());
        EXPECT_TRUE(testsupport::waitUntil([this] { return panel()->isHidden(); }));
        EXPECT_EQ(QApplication::focusWidget(), raw());
        EXPECT_EQ(state()->editorContent(), text);
    }
}

// Reached from the keyboard, whatever the user passed on the way (the editor's
// inspector button, the inspector, the library), Escape from any control of
// the panel, or from the +/× toggle that opened it, clears a search that holds
// text, then closes the panel and gives the focus back to the text it came
// from, never to a button.
TEST_F(SnippetsPanelTest, EscapeFromAnyControlClosesThePanelAndGivesTheFocusBackToTheText) {
    makeWindow({{"CLAUDE.md", "# Notes\n"}});
    flags()->setShowInspector(true);
    flags()->setShowSkillLibrary(true);
    open(QStringLiteral("CLAUDE.md"));
    QWidget* library = window->skillLibraryView();
    QWidget* libraryControl = nullptr;
    for (QWidget* widget : library->findChildren<QWidget*>()) {
        if (!libraryControl && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisibleTo(window.get()) && widget->isEnabled())
            libraryControl = widget;
    }
    ASSERT_NE(libraryControl, nullptr);
    struct Control {
        const char* name;
        std::function<QWidget*()> find;
    };
    const QList<Control> controls{
        {"the search field", [&] { return content()->searchField(); }},
        {"a pill", [&] { return content()->pills().first(); }},
        {"a row", [&] { return row(QStringLiteral("Checklist")); }},
        {"a chip", [&] { return content()->chips().first(); }},
        {"the close button", [&] { return content()->closeButton(); }},
        {"the toggle", [&] { return window->editorView()->addButton(); }},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        raw()->setFocus(Qt::MouseFocusReason);
        flags()->setShowSnippets(true);
        settle();
        content()->searchField()->setText(QStringLiteral("list"));
        // On the way: the editor's inspector button, then the library.
        window->editorView()->inspectorButton()->setFocus(Qt::TabFocusReason);
        libraryControl->setFocus(Qt::TabFocusReason);
        QWidget* target = control.find();
        for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            // The toggle is the editor's last stop, right before the panel.
            ASSERT_TRUE(QApplication::focusWidget() == target ||
                        !window->editorView()->isAncestorOf(QApplication::focusWidget()))
                << "Shift+Tab went past the panel";
        }
        ASSERT_EQ(QApplication::focusWidget(), target);

        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(content()->searchText().isEmpty());
        EXPECT_TRUE(flags()->showSnippets());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(flags()->showSnippets());
        EXPECT_TRUE(testsupport::waitUntil([this] { return panel()->isHidden(); }));
        EXPECT_EQ(QApplication::focusWidget(), raw())
            << QApplication::focusWidget()->metaObject()->className() << " "
            << QApplication::focusWidget()->accessibleName().toStdString();
    }
    EXPECT_EQ(state()->editorContent(), QStringLiteral("# Notes\n"));
}

// The panel inserts at the raw editor's caret. Switching to a form, which
// hides that caret, closes the panel with its add button: nothing lands at
// the hidden caret, above the first heading of the section form or before
// the skill's frontmatter. Back in raw mode the panel opens again and inserts
// where the caret now shows.
TEST_F(SnippetsPanelTest, SwitchingToAFormClosesThePanelSoNothingGoesToTheHiddenCaret) {
    const QByteArray memory = "# Notes\n\nalpha\n";
    const QByteArray skill = "---\nname: demo\ndescription: d\n---\n\nbody\n";
    makeWindow({{"CLAUDE.md", memory}, {".claude/skills/demo/SKILL.md", skill}});
    for (const auto& [name, text] :
         {std::pair{"CLAUDE.md", memory}, std::pair{"SKILL.md", skill}}) {
        SCOPED_TRACE(name);
        open(QString::fromLatin1(name));
        EditorView* editor = window->editorView();
        raw()->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(editor->addButton(), Qt::LeftButton, {},
                          editor->addButton()->rect().center());
        ASSERT_TRUE(testsupport::waitUntil([&] { return panel()->isVisible(); }));

        CapsuleButton* formButton = editor->modeButton(EditorMode::form);
        QTest::mouseClick(formButton, Qt::LeftButton, {}, formButton->rect().center());
        ASSERT_NE(editor->currentBody(), EditorView::Body::raw);
        EXPECT_FALSE(flags()->showSnippets());
        EXPECT_TRUE(testsupport::waitUntil([this] { return panel()->isHidden(); }));
        // A click where a row was reaches nothing.
        if (panel()->isVisible())
            content()->rows().first()->click();
        settle();
        EXPECT_EQ(state()->editorContent().toUtf8(), text);
        // The focus went with the click, not into a hidden panel.
        EXPECT_EQ(QApplication::focusWidget(), formButton);

        CapsuleButton* rawButton = editor->modeButton(EditorMode::raw);
        QTest::mouseClick(rawButton, Qt::LeftButton, {}, rawButton->rect().center());
        ASSERT_EQ(editor->currentBody(), EditorView::Body::raw);
        EXPECT_FALSE(flags()->showSnippets());
        EXPECT_FALSE(editor->addButton()->isExpanded());
        raw()->setFocus(Qt::MouseFocusReason);
        raw()->moveCursor(QTextCursor::End);
        QTest::mouseClick(editor->addButton(), Qt::LeftButton, {},
                          editor->addButton()->rect().center());
        ASSERT_TRUE(flags()->showSnippets());
        content()->rows().first()->click();
        settle();
        EXPECT_TRUE(state()->editorContent().startsWith(QString::fromUtf8(text)));
        EXPECT_GT(state()->editorContent().size(), text.size());
        flags()->setShowSnippets(false);
        settle();
    }
}

} // namespace
