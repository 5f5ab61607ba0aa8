#include "platform/lock_files.h"
#include "platform/settings_store.h"

#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Mounts a small file system of its own at `folder`, in a mount namespace of
// this process alone. For a child process: it ends the process when it cannot.
void mountSmallFileSystem(const QString& folder, const char* options) {
    if (!testsupport::ownMountNamespace() ||
        ::mount("quillmere-test", QFile::encodeName(folder).constData(), "tmpfs", 0, options) !=
            0) {
        std::printf("Could not mount a small file system: %s\n", std::strerror(errno));
        std::fflush(stdout);
        ::_exit(2);
    }
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::clearSettings(); }
    void TearDown() override { testsupport::clearSettings(); }
    SettingsStore& store = SettingsStore::instance();
};

} // namespace

TEST_F(SettingsStoreTest, IsRedirectedAwayFromTheUsersStore) {
    store.setValue(settingskeys::showLineNumbers, false);
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Quillmere"), QStringLiteral("Quillmere"));
    const QString file = settings.fileName();
    EXPECT_FALSE(file.startsWith(QDir::homePath() + "/.config/")) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

TEST_F(SettingsStoreTest, DocumentedDefaultsAndRoundTrips) {
    EXPECT_FALSE(store.boolValue(settingskeys::hasCompletedOnboarding, false));
    EXPECT_TRUE(store.boolValue(settingskeys::showLineNumbers, true));
    EXPECT_DOUBLE_EQ(store.doubleValue(settingskeys::editorFontSize, 13.0), 13.0);
    EXPECT_FALSE(store.data(settingskeys::savedProjects).has_value());

    store.setValue(settingskeys::hasCompletedOnboarding, true);
    store.setValue(settingskeys::editorFontSize, 15.5);
    store.setData(settingskeys::savedProjects, QByteArray("[{\"a\":\"\xc3\xa9\"}]\0x", 13));
    EXPECT_TRUE(store.boolValue(settingskeys::hasCompletedOnboarding, false));
    EXPECT_DOUBLE_EQ(store.doubleValue(settingskeys::editorFontSize, 13.0), 15.5);
    EXPECT_EQ(store.data(settingskeys::savedProjects), QByteArray("[{\"a\":\"\xc3\xa9\"}]\0x", 13));

    store.remove(settingskeys::savedProjects);
    EXPECT_FALSE(store.contains(settingskeys::savedProjects));
}

TEST_F(SettingsStoreTest, ValueOfTheWrongFormReadsAsDefault) {
    store.setValue(settingskeys::showLineNumbers, QStringLiteral("perhaps"));
    store.setValue(settingskeys::editorFontSize, QStringLiteral("large"));
    EXPECT_TRUE(store.boolValue(settingskeys::showLineNumbers, true));
    EXPECT_FALSE(store.boolValue(settingskeys::showLineNumbers, false));
    EXPECT_DOUBLE_EQ(store.doubleValue(settingskeys::editorFontSize, 13.0), 13.0);
}

TEST_F(SettingsStoreTest, NotifiesOnlyOnARealChange) {
    QSignalSpy spy(&store, &SettingsStore::valueChanged);
    store.setValue(settingskeys::useMonospacedFont, false);
    store.setValue(settingskeys::useMonospacedFont, false);
    store.setValue(settingskeys::editorFontSize, 14.0);
    store.setValue(settingskeys::editorFontSize, 14.0);
    store.setData(settingskeys::skillLibraryState, "{}");
    store.setData(settingskeys::skillLibraryState, "{}");
    EXPECT_EQ(spy.count(), 3);
    store.remove(settingskeys::useMonospacedFont);
    store.remove(settingskeys::useMonospacedFont);
    EXPECT_EQ(spy.count(), 4);
}

// A settings file with lines QSettings cannot read is still written whole:
// that is not a failed save.
TEST_F(SettingsStoreTest, AFileWithUnreadableLinesIsStillWritten) {
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                   QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
                             .fileName();
    for (const QByteArray& content :
         {QByteArray("junk line without a value\n[General]\nkept=1\n"), QByteArray("[General\n")}) {
        SCOPED_TRACE(content.toStdString());
        testsupport::writeFile(file, content);
        const QByteArray value = "[\"" + QByteArray::number(content.size()) + "\"]";
        EXPECT_EQ(store.setData(settingskeys::savedProjects, value), std::nullopt);
        EXPECT_EQ(store.data(settingskeys::savedProjects), value);
        EXPECT_TRUE(testsupport::readFile(file).contains("savedProjects"));
    }
}

// The file holds lists without bound. Once it is larger than any file the
// editor opens (16 MB), a write must still go through and keep the rest.
TEST_F(SettingsStoreTest, AFileOverSixteenMegabytesIsStillWritten) {
    const QByteArray large(17 * 1024 * 1024, 'x');
    ASSERT_EQ(store.setData(settingskeys::skillLibraryState, large), std::nullopt);
    ASSERT_GT(QFileInfo(store.fileName()).size(), 16 * 1024 * 1024);

    EXPECT_EQ(store.setData(settingskeys::savedProjects, "[]"), std::nullopt);
    EXPECT_EQ(store.setValue(settingskeys::showLineNumbers, false), std::nullopt);
    EXPECT_EQ(store.data(settingskeys::savedProjects), "[]");
    EXPECT_FALSE(store.boolValue(settingskeys::showLineNumbers, true));
    EXPECT_EQ(store.data(settingskeys::skillLibraryState), large);
}

// A settings file the user made read-only is not written, the write says
// so, and it leaves nothing beside it.
TEST_F(SettingsStoreTest, AReadOnlyFileIsLeftAsItWasAndNothingBesideIt) {
    ASSERT_EQ(store.setData(settingskeys::savedProjects, "[1]"), std::nullopt);
    const QString file = store.fileName();
    const QString folder = QFileInfo(file).absolutePath();
    testsupport::asUnprivilegedUser({}, [&] {
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
        const QByteArray before = testsupport::readFile(file);
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
        const std::optional<QString> error = store.setData(settingskeys::savedProjects, "[2]");
        ASSERT_NE(error, std::nullopt);
        EXPECT_EQ(*error, "The settings file “Quillmere.conf” is not writable.");
        EXPECT_EQ(testsupport::readFile(file), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                         QDir::NoDotAndDotDot),
                  entries);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    });
}

// A settings file that is a link (into a dotfiles folder) is written where it
// leads: room for it is looked for there, and a full file system there is
// named as the reason.
TEST_F(SettingsStoreTest, ALinkIntoAFullFileSystemIsRefusedForWantOfSpace) {
    QTemporaryDir work;
    const QString full = work.filePath("full");
    const QString file = store.fileName();
    QDir().mkpath(full);
    std::fflush(stdout);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        mountSmallFileSystem(full, "size=64k");
        testsupport::writeFile(full + "/Quillmere.conf", "[General]\nkept=1\n");
        testsupport::writeFile(full + "/filler", QByteArray(256 * 1024, 'x')); // fills it
        QFile::remove(file);
        if (!testsupport::makeLink(full + "/Quillmere.conf", file))
            ::_exit(3);
        const std::optional<QString> error =
            store.setData(settingskeys::skillLibraryState, QByteArray(8 * 1024, 'v'));
        const bool named = error && error->contains("No space left on device");
        if (!named)
            std::printf("%s\n", error ? qPrintable(*error) : "stored");
        const bool kept = testsupport::readFile(full + "/Quillmere.conf") == "[General]\nkept=1\n";
        std::fflush(stdout);
        ::_exit(named && kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    QFile::remove(file);
}

// A settings file that links to a file that is gone (a dotfiles folder moved
// away) is refused with the reason, naming where the link leads as it says
// it, and nothing is made where it led.
TEST_F(SettingsStoreTest, ALinkToAFileThatIsGoneIsRefusedWithTheReason) {
    QTemporaryDir dotfiles;
    const QString file = store.fileName();
    const QString relative =
        QDir(QFileInfo(file).path()).relativeFilePath(dotfiles.filePath("moved/Quillmere.conf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    for (const QString& target : {dotfiles.filePath("moved/Quillmere.conf"), relative}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(file);
        ASSERT_EQ(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(file).constData()),
            0);
        const std::optional<QString> error = store.setValue(settingskeys::editorFontSize, 20.0);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, "The settings file “Quillmere.conf” is a link to “" + target +
                              "”, which is not there.");
        EXPECT_FALSE(QFileInfo::exists(dotfiles.filePath("moved")));
    }
    store.discardPending();
    QFile::remove(file);
}

// A home with no room left for even the lock beside the settings file: the
// store says that the settings could not be stored, and why.
TEST_F(SettingsStoreTest, AFullHomeSaysTheSettingsCouldNotBeStored) {
    const QString folder = QFileInfo(store.fileName()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const testsupport::ChildRun run = testsupport::runInChild([&] {
        // Its own folder and the settings file take the file system's two files.
        mountSmallFileSystem(folder, "size=64k,nr_inodes=2");
        testsupport::writeFile(folder + "/Quillmere.conf", "[General]\nkept=1\n");
        const std::optional<QString> error = store.setValue(settingskeys::editorFontSize, 20.0);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, "The settings file “Quillmere.conf” could not be stored: its lock "
                          "“Quillmere.conf.store-lock” cannot be made: No space left on device.");
        EXPECT_EQ(testsupport::readFile(folder + "/Quillmere.conf"), "[General]\nkept=1\n");
    });
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0);
}

// A store never touches a file it cannot write: not the time of a settings
// file that lies, through a link, in a folder this user may not write.
TEST_F(SettingsStoreTest, AFileInAFolderThisUserMayNotWriteKeepsItsTime) {
    QTemporaryDir dotfiles;
    const QString real = dotfiles.filePath("Quillmere.conf");
    const QString file = store.fileName();
    testsupport::writeFile(real, "[General]\nkept=1\n");
    QFile::remove(file);
    ASSERT_TRUE(testsupport::makeLink(real, file));
    testsupport::asUnprivilegedUser({dotfiles.path()}, [&] {
        ASSERT_EQ(::chmod(QFile::encodeName(dotfiles.path()).constData(), 0555), 0);
        // Another copy wrote it meanwhile: a store would look at it afresh.
        testsupport::writeFile(real, "[General]\nkept=2\n");
        const timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(real).constData(), times, 0), 0);
        EXPECT_NE(store.setValue(settingskeys::editorFontSize, 20.0), std::nullopt);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
        EXPECT_EQ(info.st_mtim.tv_sec, 1'000'000);
        EXPECT_EQ(info.st_mtim.tv_nsec, 0);
        EXPECT_EQ(testsupport::readFile(real), "[General]\nkept=2\n");
        ::chmod(QFile::encodeName(dotfiles.path()).constData(), 0755);
    });
    QFile::remove(file);
}

// What a write signals may write again while the first still holds the
// settings lock: it goes on under that lock instead of waiting for itself.
TEST_F(SettingsStoreTest, AWriteMadeFromAWritesSignalGoesOnUnderItsLock) {
    std::optional<QString> nested = QStringLiteral("not written");
    const QMetaObject::Connection connection =
        QObject::connect(&store, &SettingsStore::valueChanged, [&](const QString& key) {
            if (key == settingskeys::showLineNumbers)
                nested = store.setValue(settingskeys::useMonospacedFont, false);
        });
    EXPECT_EQ(store.update(settingskeys::showLineNumbers,
                           [](const std::optional<QByteArray>&) { return QByteArray("false"); }),
              std::nullopt);
    QObject::disconnect(connection);
    EXPECT_EQ(nested, std::nullopt);
    EXPECT_FALSE(store.boolValue(settingskeys::useMonospacedFont, true));
    // And is let go once, at the end.
    EXPECT_TRUE(lockfiles::tryTake(store.fileName() + ".store-lock", lockfiles::Mode::exclusive)
                    .lock.isHeld());
}

// A store lock that cannot be had at all refuses every store, and says which
// file is in the way and why: the user can mend it.
TEST_F(SettingsStoreTest, AStoreLockThatCannotBeHadNamesItself) {
    const QString lock = store.fileName() + ".store-lock";
    const auto refusal = [&] {
        const std::optional<QString> error = store.setValue(settingskeys::editorFontSize, 20.0);
        return error.value_or(QStringLiteral("stored"));
    };
    const QString inTheWay = "The settings file “Quillmere.conf” could not be stored: "
                             "“Quillmere.conf.store-lock” is in the way.";
    QFile::remove(lock);
    ASSERT_TRUE(QDir().mkpath(lock));
    EXPECT_EQ(refusal(), inTheWay);
    QDir().rmdir(lock);
    // Another copy holds it; as it lets go, a folder has taken the file's
    // place. The wait that went on out of sight ends there, and the next
    // store says why, not that the other copy still holds the file.
    lockfiles::Attempt held = lockfiles::tryTake(lock, lockfiles::Mode::exclusive);
    ASSERT_TRUE(held.lock.isHeld());
    EXPECT_TRUE(refusal().startsWith("Another running copy of Quillmere holds"));
    QFile::remove(lock);
    ASSERT_TRUE(QDir().mkpath(lock));
    held = {};
    ASSERT_TRUE(testsupport::waitUntil([&] { return !store.waitsForTheLock(); }));
    EXPECT_EQ(refusal(), inTheWay);
    QDir().rmdir(lock);
    testsupport::asUnprivilegedUser({}, [&] {
        testsupport::writeFile(lock, {});
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0), 0);
        EXPECT_EQ(refusal(), "The settings file “Quillmere.conf” could not be stored: its lock "
                             "“Quillmere.conf.store-lock” cannot be opened: Permission denied.");
        QFile::remove(lock);
    });
    store.discardPending();
}

// QSettings takes a file of the size and time (to the millisecond) of the
// one it read for that one, and the file system's clock moves a few
// milliseconds at a time: each store leaves a file with a later millisecond
// than the one it replaced, so that another running copy never takes the new
// file for the one it read and writes its memory of that back over it. A
// file dated far ahead (by hand, or by a clock set back) is apart from one of
// now already: each store does not move the time on.
TEST_F(SettingsStoreTest, EachStoreLeavesAFileOfALaterTimeThanTheOneItReplaced) {
    ASSERT_EQ(store.setData(settingskeys::savedProjects, "[1]"), std::nullopt);
    const QByteArray file = QFile::encodeName(store.fileName());
    struct Case {
        const char* value;
        time_t ahead; // a time this far ahead of the clock stands for one step of it
        bool keptApart;
    };
    for (const Case& c : {Case{"[2]", 2, true}, Case{"[3]", 2, true}, Case{"[4]", 24 * 3600, false},
                          Case{"[5]", 24 * 3600, false}}) {
        SCOPED_TRACE(c.value);
        const time_t ahead = ::time(nullptr) + c.ahead;
        const timespec times[2] = {{ahead, 5000000}, {ahead, 5000000}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.constData(), times, 0), 0);
        ASSERT_EQ(store.update(settingskeys::savedProjects,
                               [&c](const std::optional<QByteArray>&) {
                                   return std::optional<QByteArray>(c.value);
                               }),
                  std::nullopt);
        struct stat info {};
        ASSERT_EQ(::stat(file.constData(), &info), 0);
        if (c.keptApart) {
            EXPECT_EQ(info.st_mtim.tv_sec, ahead);
            EXPECT_GT(info.st_mtim.tv_nsec / 1000000, 5);
        } else {
            EXPECT_LT(info.st_mtim.tv_sec, ahead);
        }
        EXPECT_EQ(store.data(settingskeys::savedProjects), c.value);
    }
}

// A copy that reads the file (outside the lock) while another replaces it
// can be left with the older text under the newer file's size and time;
// here the other copy's file is given the size and time of the one this
// copy read. A store still applies its change to the file as it is.
TEST_F(SettingsStoreTest, AStoreKeepsWhatAnotherCopyWroteUnderTheSizeAndTimeThisOneRead) {
    ASSERT_EQ(store.setData(settingskeys::savedProjects, "[1]"), std::nullopt);
    ASSERT_EQ(store.setValue(settingskeys::editorFontSize, 14), std::nullopt);
    const QString file = store.fileName();
    const QByteArray name = QFile::encodeName(file);
    struct stat read {};
    ASSERT_EQ(::stat(name.constData(), &read), 0);
    QByteArray text = testsupport::readFile(file);
    ASSERT_TRUE(text.contains("editorFontSize=14"));
    text.replace("editorFontSize=14", "editorFontSize=15");
    const QString other = file + QStringLiteral(".other");
    testsupport::writeFile(other, text);
    const timespec times[2] = {read.st_atim, read.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0), 0);
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), name.constData()), 0);

    ASSERT_EQ(store.update(settingskeys::savedProjects,
                           [](const std::optional<QByteArray>&) {
                               return std::optional<QByteArray>("[2]");
                           }),
              std::nullopt);
    EXPECT_DOUBLE_EQ(store.doubleValue(settingskeys::editorFontSize, 0), 15);
    EXPECT_TRUE(testsupport::readFile(file).contains("editorFontSize=15"));
    EXPECT_EQ(store.data(settingskeys::savedProjects), "[2]");
}
