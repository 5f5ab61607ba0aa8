#pragma once

#include "app/content_view.h"
#include "app/panel_hooks.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include "app/app_fixture.h"

#include <QDialog>
#include <QTest>
#include <QUrl>

#include <memory>
#include <utility>

// The main window with the application's own sheets and one project, "app",
// holding `projectFile`. A test names how its sheet is asked for and where the
// window keeps it; the fixture opens it, waits for it and closes it after.
template <class Sheet> class WizardSheetFixture : public AppFixture {
protected:
    explicit WizardSheetFixture(QString projectFile)
        : m_projectFile(std::move(projectFile)) {}

    void SetUp() override {
        AppFixture::SetUp();
        root = makeProject(QStringLiteral("app"), {m_projectFile});
        window = std::make_unique<ContentView>(appPanelFactories());
        state()->addProject(QUrl::fromLocalFile(root));
        ASSERT_TRUE(showActive(window.get()));
    }
    void TearDown() override {
        if (sheet())
            sheet()->reject();
        QTest::qWait(0);
        window.reset();
        AppFixture::TearDown();
    }

    virtual QDialog* currentSheet() const = 0;
    virtual void requestSheet() = 0;

    EditorState* state() const { return window->state(); }
    ViewFlags* flags() const { return window->viewFlags(); }
    Sheet* sheet() const { return qobject_cast<Sheet*>(currentSheet()); }
    Sheet* openSheet() {
        requestSheet();
        Sheet* opened = sheet();
        EXPECT_NE(opened, nullptr);
        if (opened) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(opened, testsupport::waitLimitMs));
        }
        return opened;
    }

    QString root;
    std::unique_ptr<ContentView> window;

private:
    QString m_projectFile;
};
