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

class LongNameWritesTest : public WizardTest, public ::testing::WithParamInterface<Length> {
protected:
    void TearDown() override {
        fileops::setReplaceSeam({});
        WizardTest::TearDown();
    }
    QString fileName() const {
        return testsupport::nameOfBytes(GetParam().bytes, QString::fromUtf8(GetParam().unit));
    }
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_P(LongNameWritesTest, EveryWritePathSavesTheFileInPlace) {
    ASSERT_EQ(QFile::encodeName(fileName()).size(), GetParam().bytes);
    const Project project = addProject(QStringLiteral("app"));
    const Project source = addProject(QStringLiteral("source"));
    const QString rules = project.path() + QStringLiteral("/.windsurf/rules");
    const QString file = rules + u'/' + fileName();
    SkillLibrary* library = state->skillLibrary();
    const QString typedName = fileName().chopped(3);
    const bool sheetTakesIt = textutil::graphemeCount(typedName) <= 64;

    struct WritePath {
        const char* name;
        bool overOldFile;
        // Writes, and gives the text that should now be in the file.
        std::function<QByteArray()> write;
    };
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
    const auto fromLibrary = [&](bool canExchange) {
        write(source.path() + QStringLiteral("/.windsurf/rules/") + fileName(), "from source\n");
        library->scanProjectRules(source);
        library->scanProjectRules(project);
        fileops::setReplaceSeam({{}, canExchange});
        const auto rule = [&] {
            for (const SkillLibrary::ProjectRule& candidate :
                 library->projectRules().value(source.id))
                if (candidate.name == fileName())
                    return candidate;
            return SkillLibrary::ProjectRule{};
        }();
        const SkillLibraryResult error = library->copyRuleToProject(rule, project, true);
        fileops::setReplaceSeam({});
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
    for (const WritePath& path : paths) {
        SCOPED_TRACE(path.name);
        if (QByteArray(path.name).contains("sheet") && !sheetTakesIt)
            continue;
        fileops::removePath(rules, nullptr);
        fileops::removePath(source.path() + QStringLiteral("/.windsurf"), nullptr);
        if (path.overOldFile)
            write(file, "old\n");
        testsupport::OutputCapture output;
        const QByteArray expected = path.write();
        EXPECT_EQ(read(file), expected);
        EXPECT_EQ(entries(rules), QStringList{fileName()});
        EXPECT_TRUE(output.lines().isEmpty()) << output.lines().join('\n').toStdString();
    }
}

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
    const QString longest = rules + u'/' + testsupport::nameOfBytes(255, QStringLiteral("\u20ac"));
    write(longest, "old\n");
    const auto before = snapshot(rules);

    QSignalSpy failures(state.get(), &EditorState::operationFailed);
    state->openFile(FileItem::make(longest));
    state->updateContent(QString(8000, u'n'));
    testsupport::OutputCapture output;
    {
        const testsupport::FileSizeLimit limit(4096);
        EXPECT_FALSE(state->saveFile());
    }
    ASSERT_EQ(failures.size(), 1);
    const QString reason = failures.first().at(1).toString();
    EXPECT_TRUE(reason.contains("File too large")) << reason.toStdString();
    EXPECT_EQ(snapshot(rules), before);

    NewSkillWizard wizard(state.get(), &flags);
    wizard.appear();
    wizard.setSelectedType(SkillType::windsurfRule);
    wizard.setSkillName(testsupport::nameOfBytes(256, QStringLiteral("\U0001F600")).chopped(3));
    ASSERT_TRUE(wizard.canCreate());
    wizard.create();
    ASSERT_TRUE(wizard.showErrorAlert());
    EXPECT_EQ(wizard.errorTitle(), QStringLiteral("Failed to Create Rule"));
    EXPECT_TRUE(wizard.errorMessage().contains("File name too long"))
        << wizard.errorMessage().toStdString();
    EXPECT_EQ(snapshot(rules), before);
}
