#pragma once

#include "library/skill_library.h"
#include "library_browser/count_badge.h"
#include "library_browser/filter_pill.h"
#include "library_browser/rule_filter_section.h"
#include "library_browser/rule_group_section.h"
#include "library_browser/rule_row_list.h"
#include "library_browser/skill_library_view.h"
#include "questions/unsaved_changes_prompt.h"
#include "support/test_support.h"
#include "ui/failure_alert.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A clean home and settings store, two projects and the pane over them, shown
// in a host window; the unsaved-changes question is answered by the test.
class LibraryBrowserTest : public ::testing::Test {
protected:
    using Rule = SkillLibrary::ProjectRule;

    void SetUp() override {
        testsupport::clearSettings();
        m_home = std::make_unique<testsupport::TempHome>();
        setUnsavedChangesAsker([this](const QString& name, bool) {
            unsavedQuestions.append(name);
            return unsavedAnswer;
        });
        setFailureAlertHandler([this](const QString& summary, const QString& reason) {
            alerts.append({summary, reason});
        });
    }
    void TearDown() override {
        pane = nullptr;
        host.reset();
        state.reset();
        setUnsavedChangesAsker({});
        setFailureAlertHandler({});
        m_home.reset();
        testsupport::clearSettings();
    }

    QString home() const { return m_home->path(); }
    QString personal(const QString& relative) const {
        return home() + "/.claude/skills/" + relative;
    }
    // A project folder under the home with files (relative path -> content).
    QString makeProject(const QString& name, const QMap<QString, QByteArray>& files) {
        const QString root = home() + "/work/" + name;
        QDir().mkpath(root);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            testsupport::writeFile(root + u'/' + it.key(), it.value());
        return root;
    }
    static QByteArray skill(const QByteArray& name, const QByteArray& description = {}) {
        QByteArray text = "---\nname: " + name + "\n";
        if (!description.isEmpty())
            text += "description: " + description + "\n";
        return text + "---\n# " + name + "\n";
    }

    // The state over the given project folders, and the pane shown over it.
    // With `keepOffered`, a home's ~/.claude stays the first project, as it
    // does for a user who saved none.
    void open(const QStringList& projectFolders, bool keepOffered = false) {
        state = std::make_unique<EditorState>();
        // A home with personal skills is offered as the first project; most
        // tests want only their own.
        if (!keepOffered) {
            for (const Project& offered : state->projects())
                state->removeProject(offered);
        }
        for (const QString& folder : projectFolders)
            state->addProject(QUrl::fromLocalFile(folder));
        host = std::make_unique<QWidget>();
        host->resize(320, 2000);
        pane = new SkillLibraryView(state.get(), &flags, host.get());
        pane->resize(320, 2000);
        host->show();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    Project project(int index) const { return state->projects().at(index); }

    RuleRowList* projectRows(SkillType type) const { return pane->projectGroup(type)->rows(); }
    RuleRowList* libraryRows(SkillType type) const { return pane->libraryGroup(type)->rows(); }
    static QStringList titles(RuleRowList* rows) {
        QStringList out;
        for (const Rule& rule : rows->rules())
            out.append(SkillLibrary::baseName(rule));
        return out;
    }
    QList<SkillType> shownGroups(bool library) const {
        QList<SkillType> out;
        for (SkillType type : allSkillTypes()) {
            RuleGroupSection* group = library ? pane->libraryGroup(type) : pane->projectGroup(type);
            if (!group->isHidden())
                out.append(type);
        }
        return out;
    }

    // The texts of a row's action items, "-" for a divider.
    static QStringList menuTexts(RuleRowList* rows, int row) {
        std::unique_ptr<QMenu> menu(rows->makeMenu(row, nullptr));
        QStringList out;
        for (QAction* action : menu->actions())
            out.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return out;
    }
    static void runMenuItem(RuleRowList* rows, int row, const QString& text) {
        std::unique_ptr<QMenu> menu(rows->makeMenu(row, nullptr));
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                action->trigger();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }
    // A click at `pos` in the rows' viewport, where the pointer meets them.
    static void click(RuleRowList* rows, const QPoint& pos) {
        QTest::mouseMove(rows->viewport(), pos);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        settle();
    }

    // The open message box of the pane (a confirmation or an alert).
    QMessageBox* messageBox() const {
        for (QMessageBox* box : pane->findChildren<QMessageBox*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }
    static QString informativeText(QMessageBox* box) { return box->informativeText(); }
    static void press(QMessageBox* box, const QString& text) {
        for (QAbstractButton* button : box->buttons()) {
            if (QString(button->text()).remove(u'&') == text) {
                button->click();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    std::unique_ptr<testsupport::TempHome> m_home;
    testsupport::OutputCapture output;
    std::unique_ptr<EditorState> state;
    ViewFlags flags;
    std::unique_ptr<QWidget> host;
    SkillLibraryView* pane = nullptr;
    UnsavedChangesAnswer unsavedAnswer = UnsavedChangesAnswer::cancel;
    QStringList unsavedQuestions;
    struct Alert {
        QString summary;
        QString reason;
    };
    QList<Alert> alerts;
};
