/*
 * Checks that a new ViewFlags shows only the library, and that each setter emits its own change
 * signal. The emissions helper from the test support code is handed the object, the signal, the
 * setter and two values, and each check expects a count of 1.
 */
#include "workspace/view_flags.h"

#include "support/test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using testsupport::emissions;

TEST(ViewFlags, AWindowStartsWithTheLibraryShownAndEverythingElseHidden) {
    const ViewFlags flags;
    EXPECT_TRUE(flags.showSkillLibrary());
    EXPECT_FALSE(flags.showInspector());
    EXPECT_FALSE(flags.showSnippets());
    EXPECT_FALSE(flags.showNewMDFileWizard());
    EXPECT_FALSE(flags.showNewSkillWizard());
    EXPECT_FALSE(flags.wizardTargetFolder().has_value());
}

TEST(ViewFlags, SettersNotifyOnlyOnARealChange) {
    ViewFlags flags;
    // Each pair ties a bool property's change signal to its setter, so one loop covers all five
    // flags. A new flag needs its pair added here.
    for (auto [signal, set] : {
             std::pair{&ViewFlags::showInspectorChanged, &ViewFlags::setShowInspector},
             std::pair{&ViewFlags::showSnippetsChanged, &ViewFlags::setShowSnippets},
             std::pair{&ViewFlags::showSkillLibraryChanged, &ViewFlags::setShowSkillLibrary},
             std::pair{&ViewFlags::showNewMDFileWizardChanged, &ViewFlags::setShowNewMDFileWizard},
             std::pair{&ViewFlags::showNewSkillWizardChanged, &ViewFlags::setShowNewSkillWizard},
         }) {
        EXPECT_EQ(emissions(flags, signal, set, true, false), 1);
    }
    // The folder is checked on its own because its values are a QUrl and an empty optional, not
    // bools, so it cannot share the loop's pair type.
    EXPECT_EQ(emissions(flags, &ViewFlags::wizardTargetFolderChanged,
                        &ViewFlags::setWizardTargetFolder,
                        std::optional<QUrl>(QUrl::fromLocalFile("/a")), std::optional<QUrl>()),
              1);
}
