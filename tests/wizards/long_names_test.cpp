// Files whose names come near the longest a folder allows (255 bytes of
// UTF-8), written the ways a user writes them: saving the open file, a new
// rule or its replacement from the sheet, a rule added to a project from the
// library over its old copy. Each is saved with the right bytes and leaves
// nothing else; a name past the limit says why.
#include "library/skill_library.h"
#include "model/file_item.h"
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/text.h"
#include "wizard_fixture.h"
#include "wizards/new_skill_wizard.h"

#include <QSignalSpy>

#include <functional>

namespace {

// One parameter row: the size in UTF-8 bytes the file name must reach, and the character repeated
// to reach it. The test first asserts that the built name encodes to exactly that many bytes.
struct Length {
    int bytes;
    const char* unit;
};

// Four-byte characters keep a name of 255 bytes within the sheet's 64 characters.
const Length lengths[] = {
    {248, "a"},          {249, "a"},          {250, "a"},          {255, "a"},
    {248, "\u20ac"},     {249, "\u20ac"},     {250, "\u20ac"},     {255, "\u20ac"},
    {248, "\U0001F600"}, {249, "\U0001F600"}, {250, "\U0001F600"}, {255, "\U0001F600"},
};

// Runs the write test once for each row of lengths. fileName() builds the name from the current
// row's byte count and character.
class LongNameWritesTest : public WizardTest, public ::testing::WithParamInterface<Length> {
protected:
    // Clears the replace seam before the base teardown, so a seam left set by a library path that
    // stopped early cannot reach the next test.
    void TearDown() override {
        fileops::setReplaceSeam({});
        WizardTest::TearDown();
    }
    QString fileName() const {
        return testsupport::nameOfBytes(GetParam().bytes, QString::fromUtf8(GetParam().unit));
    }
    // Lists hidden and system entries too, leaving out only . and .., so a temporary or set-aside
    // copy left beside the file shows up in the comparison.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_P(LongNameWritesTest, EveryWritePathSavesTheFileInPlace) {
    // Without this, the rest would quietly test some other length; asserting stops the run before
    // anything is written.
    ASSERT_EQ(QFile::encodeName(fileName()).size(), GetParam().bytes);
    const Project project = addProject(QStringLiteral("app"));
    const Project source = addProject(QStringLiteral("source"));
    const QString rules = project.path() + QStringLiteral("/.windsurf/rules");
    const QString file = rules + u'/' + fileName();
    SkillLibrary* library = state->skillLibrary();
    // Drops the last three UTF-16 units. The sheet adds them back as the rule's extension, which
    // is why the file it writes can be checked against fileName() itself.
    const QString typedName = fileName().chopped(3);
    // The sheet caps names at 64 graphemes. For the ASCII row of 248 bytes, the typed name is 245
    // graphemes, so both sheet paths are skipped for that row.
    const bool sheetTakesIt = textutil::graphemeCount(typedName) <= 64;

    // One way of writing the file. overOldFile says whether an older copy must already be there,
    // so the replace paths have something to replace.
    struct WritePath {
        const char* name;
        bool overOldFile;
        // Writes, and gives the text that should now be in the file.
        std::function<QByteArray()> write;
    };
    // Drives the sheet as a user would; with replace set, it expects the exists question and
    // confirms it. It returns the preview, so the check below also proves the preview is exactly
    // the bytes written.
    const auto sheet = [&](bool replace) {
        NewSkillWizard wizard(state.get(), &flags);
        wizard.appear();
        wizard.setSelectedType(SkillType::windsurfRule);
        wizard.setSkillName(typedName);
        wizard.create();
        if (replace) {
            EXPECT_TRUE(wizard.showFolderExistsAlert());
            wizard.replaceExisting();
        }
        EXPECT_FALSE(wizard.showErrorAlert()) << wizard.errorMessage().toStdString();
        return wizard.previewContent().toUtf8();
    };
    // Puts a rule of the same name in the source project and rescans both projects, so the library
    // sees the source rule and the target's existing copy. The seam's second member picks between
    // the one-step swap and setting the old copy aside. The seam is reset straight after the copy
    // so nothing else runs under it.
    const auto fromLibrary = [&](bool canExchange) {
        write(source.path() + QStringLiteral("/.windsurf/rules/") + fileName(), "from source\n");
        library->scanProjectRules(source);
        library->scanProjectRules(project);
        fileops::setReplaceSeam({{}, canExchange});
        // Finds the source rule by its file name. If none matches, an empty rule comes back and
        // the copy's error is what reports it.
        const auto rule = [&] {
            for (const SkillLibrary::ProjectRule& candidate :
                 library->projectRules().value(source.id))
                if (candidate.name == fileName())
                    return candidate;
            return SkillLibrary::ProjectRule{};
        }();
        const SkillLibraryResult error = library->copyRuleToProject(rule, project, true);
        fileops::setReplaceSeam({});
        // The message is streamed only when the expectation fails, which is when error holds a
        // value.
        EXPECT_FALSE(error) << error->message.toStdString();
        return QByteArray("from source\n");
    };
    const WritePath paths[] = {
        {"save of the open file", true,
         [&] {
             state->openFile(FileItem::make(file));
             state->updateContent(QStringLiteral("# New\n"));
             EXPECT_TRUE(state->saveFile());
             EXPECT_FALSE(state->hasUnsavedChanges());
             return QByteArray("# New\n");
         }},
        {"new rule from the sheet", false, [&] { return sheet(false); }},
        {"replace from the sheet", true, [&] { return sheet(true); }},
        {"library replace, swapped in one step", true, [&] { return fromLibrary(true); }},
        {"library replace, old copy set aside", true, [&] { return fromLibrary(false); }},
    };
    // Each path starts from an empty rules folder and no source rules, so nothing left by the path
    // before counts for this one.
    for (const WritePath& path : paths) {
        SCOPED_TRACE(path.name);
        if (QByteArray(path.name).contains("sheet") && !sheetTakesIt)
            continue;
        fileops::removePath(rules, nullptr);
        fileops::removePath(source.path() + QStringLiteral("/.windsurf"), nullptr);
        if (path.overOldFile)
            write(file, "old\n");
        // Collects what is printed during the write. The last check requires it to be empty, so a
        // warning printed by any path fails the test.
        testsupport::OutputCapture output;
        const QByteArray expected = path.write();
        EXPECT_EQ(read(file), expected);
        // Exactly one entry: the file itself, with no temporary file or set-aside old copy beside
        // it.
        EXPECT_EQ(entries(rules), QStringList{fileName()});
        EXPECT_TRUE(output.lines().isEmpty()) << output.lines().join('\n').toStdString();
    }
}

// Names each instance from its row: 255 bytes of "a" gives 255BytesAscii, and 249 bytes of a
// three-byte character gives 249Bytes3ByteCharacters.
INSTANTIATE_TEST_SUITE_P(Lengths, LongNameWritesTest, ::testing::ValuesIn(lengths),
                         [](const testing::TestParamInfo<Length>& row) {
                             const int unitBytes = int(QByteArray(row.param.unit).size());
                             return std::to_string(row.param.bytes) + "Bytes" +
                                    (unitBytes == 1 ? std::string("Ascii")
                                                    : std::to_string(unitBytes) + "ByteCharacters");
                         });

// A write that cannot be done says why in the system's words, never "Unknown
// error", and leaves the folder as it was: the save of a 255-byte file on a
// disk that takes no more, and a new rule one byte past the limit.
TEST_F(WizardTest, ALongNamedWriteThatFailsSaysWhy) {
    const Project project = addProject(QStringLiteral("app"));
    const QString rules = project.path() + QStringLiteral("/.windsurf/rules");
    // The file whose save must fail: a 255-byte name built from a three-byte character, with an
    // old copy written first.
    const QString longest = rules + u'/' + testsupport::nameOfBytes(255, QStringLiteral("\u20ac"));
    write(longest, "old\n");
    const auto before = snapshot(rules);

    // The failure's reason is read from the signal's second argument.
    QSignalSpy failures(state.get(), &EditorState::operationFailed);
    state->openFile(FileItem::make(longest));
    // 8000 one-byte characters make 8000 bytes, well past the 4096-byte limit set below.
    state->updateContent(QString(8000, u'n'));
    testsupport::OutputCapture output;
    {
        // The limit lasts only to the end of this block, so the wizard's write later in the test
        // runs without it.
        const testsupport::FileSizeLimit limit(4096);
        EXPECT_FALSE(state->saveFile());
    }
    ASSERT_EQ(failures.size(), 1);
    const QString reason = failures.first().at(1).toString();
    EXPECT_TRUE(reason.contains("File too large")) << reason.toStdString();
    // Same listing and contents as before: the old copy stands and no partial file is left beside
    // it.
    EXPECT_EQ(snapshot(rules), before);

    NewSkillWizard wizard(state.get(), &flags);
    wizard.appear();
    wizard.setSelectedType(SkillType::windsurfRule);
    // A 256-byte name of four-byte characters, with its last three units cut off for the sheet to
    // add back. It is short enough in graphemes for canCreate to pass, so the refusal must come
    // from the file system.
    wizard.setSkillName(testsupport::nameOfBytes(256, QStringLiteral("\U0001F600")).chopped(3));
    ASSERT_TRUE(wizard.canCreate());
    wizard.create();
    ASSERT_TRUE(wizard.showErrorAlert());
    EXPECT_EQ(wizard.errorTitle(), QStringLiteral("Failed to Create Rule"));
    EXPECT_TRUE(wizard.errorMessage().contains("File name too long"))
        << wizard.errorMessage().toStdString();
    EXPECT_EQ(snapshot(rules), before);
}

// A file the user made read-only is refused by every way a user writes over
// it, with QSaveFile's words whatever its name's length, and stays as it was:
// the save of the open file, the sheet's Replace (also over its switched-off
// copy), and the library's replace, swapped in one step or set aside first.
// Run as a user whom permissions bind, also under a root CI.
TEST_F(WizardTest, AReadOnlyFileIsRefusedByEveryWritePathWhateverItsName) {
    const Project project = addProject(QStringLiteral("app"));
    const Project source = addProject(QStringLiteral("source"));
    const QString rules = project.path() + QStringLiteral("/.windsurf/rules");
    SkillLibrary* library = state->skillLibrary();
    // Runs the whole body as an unprivileged user, so that missing write bits actually refuse the
    // writes.
    testsupport::asUnprivilegedUser({home()}, [&] {
        // From a short name up to the 255-byte limit, so the refusal is checked whatever the
        // name's length.
        for (const QString& name :
             {QStringLiteral("notes.md"), testsupport::nameOfBytes(200, QStringLiteral("a")),
              testsupport::nameOfBytes(252, QStringLiteral("a")),
              testsupport::nameOfBytes(255, QStringLiteral("\U0001F600"))}) {
            const QString file = rules + u'/' + name;
            // The system's refusal text; %1 is filled with the full path of the file.
            const QString refused = QStringLiteral("Existing file %1 is not writable");
            struct WritePath {
                const char* name;
                // Writes, and gives the reason it failed with.
                std::function<QString()> write;
                const char* expected; // %1 the name shown, %2 the refusal
            };
            // Expects the exists question, confirms Replace, and returns the error message the
            // sheet then shows.
            const auto sheet = [&] {
                NewSkillWizard wizard(state.get(), &flags);
                wizard.appear();
                wizard.setSelectedType(SkillType::windsurfRule);
                wizard.setSkillName(name.chopped(3));
                wizard.create();
                EXPECT_TRUE(wizard.showFolderExistsAlert());
                wizard.replaceExisting();
                EXPECT_TRUE(wizard.showErrorAlert());
                return wizard.errorMessage();
            };
            // The rule is kept optional so a missing source rule fails the expectation without
            // copying anything. When there is no error, an empty string comes back, which cannot
            // equal the expected text.
            const auto fromLibrary = [&](bool canExchange) {
                write(source.path() + QStringLiteral("/.windsurf/rules/") + name, "new\n");
                library->scanProjectRules(source);
                library->scanProjectRules(project);
                std::optional<SkillLibrary::ProjectRule> rule;
                for (const SkillLibrary::ProjectRule& candidate :
                     library->projectRules().value(source.id))
                    if (candidate.name == name)
                        rule = candidate;
                EXPECT_TRUE(rule);
                fileops::setReplaceSeam({{}, canExchange});
                const SkillLibraryResult error =
                    rule ? library->copyRuleToProject(*rule, project, true) : std::nullopt;
                fileops::setReplaceSeam({});
                EXPECT_TRUE(error);
                return error ? error->message : QString();
            };
            // Both sheet paths run the same lambda. Only the presence of the switched-off twin
            // changes the wording, from a save failure to a replace failure.
            const WritePath paths[] = {
                {"save of the open file",
                 [&] {
                     // If no failure is signalled, the empty string returned makes the comparison
                     // below fail.
                     QSignalSpy failures(state.get(), &EditorState::operationFailed);
                     state->openFile(FileItem::make(file));
                     state->updateContent(QStringLiteral("# New\n"));
                     EXPECT_FALSE(state->saveFile());
                     // The refused save keeps the edit as unsaved rather than dropping it.
                     EXPECT_TRUE(state->hasUnsavedChanges());
                     return failures.isEmpty() ? QString() : failures.first().at(1).toString();
                 },
                 "The file “%1” couldn’t be saved: %2"},
                {"replace from the sheet", sheet, "The file “%1” couldn’t be saved: %2"},
                {"replace from the sheet, with its switched-off copy", sheet,
                 "Could not replace “%1”: %2"},
                {"library replace, swapped in one step", [&] { return fromLibrary(true); },
                 "Could not replace “%1”: %2"},
                {"library replace, old copy set aside", [&] { return fromLibrary(false); },
                 "Could not replace “%1”: %2"},
            };
            for (const WritePath& path : paths) {
                SCOPED_TRACE(testing::Message() << path.name << ", a name of "
                                                << QFile::encodeName(name).size() << " bytes");
                // The sheet takes 64 characters; a switched-off copy needs
                // room for ".disabled".
                if ((QByteArray(path.name).contains("sheet") &&
                     textutil::graphemeCount(name.chopped(3)) > 64) ||
                    (QByteArray(path.name).contains("switched-off") &&
                     QFile::encodeName(name).size() + 9 > 255))
                    continue;
                fileops::removePath(rules, nullptr);
                fileops::removePath(source.path() + QStringLiteral("/.windsurf"), nullptr);
                write(file, "old\n");
                // Read bits for owner and group only, so nobody holds write permission on the old
                // copy.
                ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
                // The twin is written after the permission change and stays writable; only the
                // rule itself is read-only.
                if (QByteArray(path.name).contains("switched-off"))
                    write(file + QStringLiteral(".disabled"), "off\n");
                // Snapshot of the whole project, twin included, so a change to either fails the
                // check.
                const auto before = snapshot(project.path());
                testsupport::OutputCapture output;
                const QString reason = path.write();
                // Compared as std::string so a mismatch prints both texts in full.
                EXPECT_EQ(reason.toStdString(),
                          QString::fromUtf8(path.expected)
                              .arg(textutil::shownName(name), refused.arg(file))
                              .toStdString());
                EXPECT_EQ(snapshot(project.path()), before);
            }
        }
    });
}
