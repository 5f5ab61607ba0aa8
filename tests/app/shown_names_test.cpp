// Names from disk that hold a direction override, an isolate, a zero-width
// character or a line break: wherever the window shows one (a row, a label, a
// tooltip, the title, a question, an alert, a printed line), the hidden
// character is spelt out, so "invoice\u202Etxt.exe.mdc" never reads as
// "invoicecdm.exe.txt" and no sentence around it turns back to front.
#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "library_browser/rule_group_section.h"
#include "library_browser/rule_row_list.h"
#include "library_browser/skill_library_view.h"
#include "platform/file_tree.h"
#include "sidebar/file_card.h"
#include "sidebar/file_tree_model.h"
#include "sidebar/file_tree_view.h"
#include "sidebar/project_card.h"
#include "sidebar/project_sidebar_view.h"
#include "ui/elided_label.h"
#include "wizards/new_skill_wizard.h"
#include "wizards_views/new_skill_wizard_sheet.h"
#include "workspace/view_flags.h"

#include "app/app_fixture.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture whose helpers gather every text a window shows and answer the library pane's questions
// and menu items.
class ShownNamesTest : public AppFixture {
protected:
    // Three passes let events posted while handling earlier events be handled too.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Every text the widgets under `root` show or say: labels, tooltips,
    // accessible names, and every row of every list and tree.
    static QStringList widgetTexts(QWidget* root) {
        QStringList out{root->windowTitle()};
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        // The root is added so its own tooltip and accessible name are read.
        widgets.prepend(root);
        for (QWidget* widget : widgets) {
            out << widget->toolTip() << widget->accessibleName();
            if (auto* label = qobject_cast<QLabel*>(widget))
                out << label->text();
            if (auto* label = qobject_cast<ElidedLabel*>(widget))
                out << label->text();
            if (auto* view = qobject_cast<QAbstractItemView*>(widget))
                out << modelTexts(view->model(), QModelIndex());
        }
        return out;
    }
    // Walks column 0 of every row, depth first, reading four roles per row; a null model gives no
    // texts.
    static QStringList modelTexts(const QAbstractItemModel* model, const QModelIndex& parent) {
        QStringList out;
        if (!model)
            return out;
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole),
                             int(Qt::AccessibleTextRole), int(Qt::AccessibleDescriptionRole)})
                out << model->data(index, role).toString();
            out << modelTexts(model, index);
        }
        return out;
    }

    // The box the library pane has open: its text, then the button pressed.
    static QString answerPaneQuestion(QWidget* pane, const QString& button) {
        // Takes the first visible box under the pane; the returned text is title, text and
        // informative text, one per line.
        for (QMessageBox* box : pane->findChildren<QMessageBox*>()) {
            if (!box->isVisible())
                continue;
            const QString text =
                box->windowTitle() + u'\n' + box->text() + u'\n' + box->informativeText();
            for (QAbstractButton* choice : box->buttons()) {
                // Ampersands are removed so "Cancel" matches "&Cancel".
                if (QString(choice->text()).remove(u'&') == button) {
                    choice->click();
                    settle();
                    return text;
                }
            }
            ADD_FAILURE() << "no button " << button.toStdString();
            // Rejected when the button is missing, so no box stays open for the next step.
            box->reject();
            return text;
        }
        ADD_FAILURE() << "no question open";
        return {};
    }
    static void runMenuItem(RuleRowList* rows, const QString& text) {
        // The menu for row 0 is owned here and deleted on return, after the action has run.
        std::unique_ptr<QMenu> menu(rows->makeMenu(0, nullptr));
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }
};

} // namespace

TEST_F(ShownNamesTest, EveryPlaceANameIsShownSpellsOutItsHiddenCharacters) {
    struct Hidden {
        QString character;
        QString spelt;
    };
    // Each hidden character with its spelt form: lowercase hex after a backslash u, or a backslash
    // and letter for line break and tab.
    const Hidden table[] = {
        {QStringLiteral("\u202E"), QStringLiteral("\\u202e")}, // right-to-left override
        {QStringLiteral("\u2066"), QStringLiteral("\\u2066")}, // left-to-right isolate
        {QStringLiteral("\u2069"), QStringLiteral("\\u2069")}, // pop directional isolate
        {QStringLiteral("\u200B"), QStringLiteral("\\u200b")}, // zero-width space
        {QStringLiteral("\u200F"), QStringLiteral("\\u200f")}, // right-to-left mark
        {QStringLiteral("\uFEFF"), QStringLiteral("\\ufeff")}, // zero-width no-break space
        {QStringLiteral("\n"), QStringLiteral("\\n")},
        {QStringLiteral("\t"), QStringLiteral("\\t")},
    };
    for (const Hidden& hidden : table) {
        SCOPED_TRACE(hidden.spelt.toStdString());
        // With the override, base is invoice, the override, then txt.exe; the check wants invoice
        // followed by a literal backslash-u202e and txt.exe.
        const QString base = "invoice" + hidden.character + "txt.exe";
        const QString file = base + ".mdc";
        const QString project = "work" + hidden.character + "space";
        const QString rule = ".cursor/rules/" + file;
        // The same rule in both projects puts it in the library group, and makes adding it to this
        // project a replace.
        const QString root = makeProject(project, {"CLAUDE.md", rule});
        const QString other = makeProject("other", {rule});

        // Lines printed during the round are captured and checked with the rest.
        testsupport::OutputCapture output;
        ContentView window(appPanelFactories());
        EditorState* state = window.state();
        // Projects the window starts with are removed, so only these two are shown.
        for (const Project& offered : state->projects())
            state->removeProject(offered);
        state->addProject(QUrl::fromLocalFile(root));
        state->addProject(QUrl::fromLocalFile(other));
        state->openFile(FileItem::make(root + u'/' + rule));
        // The inspector, the library pane and a large size make the panes build and lay out their
        // rows.
        window.viewFlags()->setShowInspector(true);
        window.viewFlags()->setShowSkillLibrary(true);
        window.resize(1440, 900);
        window.show();
        settle();
        auto* pane = qobject_cast<SkillLibraryView*>(window.skillLibraryView());
        ASSERT_TRUE(pane);

        // Where each text comes from, and the texts.
        QList<std::pair<QString, QStringList>> shown;
        shown.append({"the window, its panes, rows and tooltips", widgetTexts(&window)});
        {
            // The name as typed into the new rule sheet, where it is to go.
            NewSkillWizardSheet sheet(state, window.viewFlags(), &window);
            sheet.wizard()->setSelectedType(SkillType::cursorRule);
            sheet.wizard()->setSkillName(base);
            settle();
            ASSERT_EQ(sheet.nameField()->text(), base);
            shown.append({"the new rule sheet", widgetTexts(&sheet)});
        }

        QString question;
        QString detail;
        // Cancel leaves the file in place.
        answerNextMessageBox(QStringLiteral("Cancel"), &question, &detail);
        const std::optional<FileItem> item = findItem(*state, file);
        ASSERT_TRUE(item);
        FileCard(*item, state).deleteWithConfirmation(&window);
        shown.append({"the sidebar's delete question", {question, detail}});

        state->updateContent(QStringLiteral("edited"));
        setUnsavedChangesAsker({});
        answerNextMessageBox(QStringLiteral("Cancel"), &question, &detail);
        confirmUnsavedChanges(state, &window);
        shown.append({"the unsaved changes question", {question, detail}});
        // The disk changes under the edit, so the save meets the changed-on-disk question; Cancel
        // leaves the disk untouched, as checked below.
        testsupport::writeFile(root + u'/' + rule, "changed elsewhere\n");
        answerNextMessageBox(QStringLiteral("Cancel"), &question, &detail);
        saveDocument(state, &window);
        shown.append({"the changed-on-disk question", {question, detail}});
        // Reopened so the pane below works from the file as it is on disk.
        state->openFile(FileItem::make(root + u'/' + rule));

        RuleRowList* projectRows = pane->projectGroup(SkillType::cursorRule)->rows();
        ASSERT_EQ(projectRows->rules().size(), 1);
        runMenuItem(projectRows, QStringLiteral("Remove from Project"));
        shown.append({"Remove from Project?", {answerPaneQuestion(pane, "Cancel")}});
        runMenuItem(projectRows, QStringLiteral("Delete from All Projects"));
        shown.append({"Delete from All Projects?", {answerPaneQuestion(pane, "Cancel")}});
        // Added to the project that has it from the other one: asked, then refused.
        RuleRowList* libraryRows = pane->libraryGroup(SkillType::cursorRule)->rows();
        ASSERT_EQ(libraryRows->rules().size(), 1);
        runMenuItem(libraryRows, QStringLiteral("Add to Project"));
        // Replace is pressed, yet the copy is refused, which gives the one alert.
        shown.append({"Replace Existing Rule?", {answerPaneQuestion(pane, "Replace")}});
        ASSERT_EQ(alerts.size(), 1);
        shown.append({"the refused copy's alert", {alerts.first().summary, alerts.first().reason}});
        shown.append({"printed lines", output.lines()});
        EXPECT_EQ(testsupport::readFile(root + u'/' + rule), "changed elsewhere\n");

        for (const auto& [where, texts] : shown) {
            SCOPED_TRACE(where.toStdString());
            // Every text naming the file must carry the spelt form and never the raw name.
            const QStringList naming = texts.filter(QStringLiteral("invoice"));
            EXPECT_FALSE(naming.isEmpty()) << "no text names the file";
            for (const QString& text : naming) {
                EXPECT_TRUE(text.contains("invoice" + hidden.spelt + "txt.exe"))
                    << text.toStdString();
                EXPECT_FALSE(text.contains(base)) << text.toStdString();
            }
            // Texts mentioning the project must not carry its raw name with the hidden character.
            for (const QString& text : texts.filter(QStringLiteral("space"))) {
                EXPECT_FALSE(text.contains(project)) << text.toStdString();
            }
        }
        // The project's name, in the sidebar and the library pane.
        EXPECT_FALSE(shown.first().second.filter("work" + hidden.spelt + "space").isEmpty());
        // Cleared and removed so the next round starts with no alerts and makes both projects
        // anew.
        alerts.clear();
        fileops::removePath(root, nullptr);
        fileops::removePath(other, nullptr);
    }
}
