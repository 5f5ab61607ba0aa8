/*
 * Exercises the fileops layer against real files in a temporary folder. It covers strict UTF-8
 * reads that refuse non-regular files and oversized input, and atomic writes and replaces that
 * leave the old bytes whole when they fail. It also covers component-wise path checks, link-aware
 * copy and removal, and the two-step entry replace with its crash recovery. The rest covers change
 * detection by content, the work lock shared between work and recovery, and removals that stop at
 * mount points. Each case builds files with the testsupport helpers, runs one operation, then
 * checks both its result and what is left on disk. Cases that change behaviour through
 * setReplaceSeam reset it with an empty seam before they end, so later cases run the default path.
 */
#include "platform/file_names.h"
#include "platform/file_reads.h"
#include "platform/file_replace.h"
#include "platform/file_tree.h"
#include "platform/file_writes.h"
#include "platform/lock_files.h"
#include "platform/settings_store.h"

#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QDirIterator>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>

using namespace fileops;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Each test gets a fresh temporary folder from its own fixture instance, so files from one case
// never reach another.
class FileOpsTest : public ::testing::Test {
protected:
    // Joins a relative name onto the temporary folder without any checking, so callers pass only
    // names they chose themselves.
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QTemporaryDir m_dir;
};

} // namespace

// An empty file must read as a present but empty string, not as a failure: comparing the optional
// to QString() only holds when it has a value.
TEST_F(FileOpsTest, ReadsStrictUtf8AndKeepsAByteOrderMark) {
    writeFile(path("bom.md"), "\xEF\xBB\xBFhi\r\n");
    QString error;
    // The three leading bytes come back as one U+FEFF character at the front, and the CR LF ending
    // is kept as it is, so a later write can give back the same bytes.
    EXPECT_EQ(readTextFile(path("bom.md"), &error), QChar(0xFEFF) + QString("hi\r\n"));
    writeFile(path("empty.md"), "");
    EXPECT_EQ(readTextFile(path("empty.md"), &error), QString());
}

TEST_F(FileOpsTest, UnreadableFilesFailWithAReason) {
    // The last byte is not valid UTF-8, so strict decoding must refuse the file rather than
    // substitute a replacement character.
    writeFile(path("latin1.md"), "caf\xE9");
    // 101 bytes is one past the limit of 100 passed below, so the size check must reject a file
    // that is only just over.
    writeFile(path("big.md"), QByteArray(101, 'x'));
    // A folder named like a text file shows that the check looks at the entry's type, not its
    // extension.
    QDir().mkpath(path("folder.md"));
    struct Case {
        QString file;
        QString reason;
    };
    // Each reason is matched as a substring, so the message may hold more, such as the file's
    // name.
    const Case cases[] = {
        {"missing.md", "no such file"},
        {"folder.md", "is a folder"},
        {"latin1.md", "UTF-8"},
        {"big.md", "too large"},
    };
    for (const Case& c : cases) {
        QString error;
        // The third argument sets the byte limit for this read only.
        EXPECT_FALSE(readTextFile(path(c.file), &error, 100).has_value()) << c.file.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
}

TEST_F(FileOpsTest, AtomicWriteReplacesTheTargetAndKeepsALink) {
    writeFile(path("real.md"), "old");
    ASSERT_TRUE(QFile::link(path("real.md"), path("link.md")));
    QString error;
    // The é is outside ASCII, so the check below shows the text is stored as UTF-8, two bytes for
    // that character.
    ASSERT_TRUE(writeTextAtomically(path("link.md"), QString::fromUtf16(u"n\u00e9w"), &error))
        << error.toStdString();
    // The write went through the link to its target: the link itself is still a link afterwards.
    EXPECT_TRUE(QFileInfo(path("link.md")).isSymLink());
    EXPECT_EQ(readFile(path("real.md")), "n\xC3\xA9w");

    // The parent folders do not exist, and the write must fail rather than create them.
    EXPECT_FALSE(writeTextAtomically(path("no/such/folder/x.md"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // Nothing at all may be left behind, not even the first missing folder.
    EXPECT_FALSE(QFileInfo::exists(path("no")));
}

TEST_F(FileOpsTest, PathContainmentComparesWholeComponents) {
    struct Case {
        QString path;
        QString folder;
        bool inside;
    };
    // Trailing slashes on either side are ignored, a shared prefix such as "app" in "app2" does
    // not count, "/" holds every path, and a path with ".." is reported outside because it is not
    // resolved first.
    const Case cases[] = {
        {"/x/app", "/x/app", true},       {"/x/app/", "/x/app", true},
        {"/x/app/a/b", "/x/app", true},   {"/x/app2", "/x/app", false},
        {"/x/app2/f", "/x/app", false},   {"/x/ap", "/x/app", false},
        {"/x/app/f", "/x/app/", true},    {"/anything", "/", true},
        {"/x/app/../b", "/x/app", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSameOrInside(c.path, c.folder), c.inside)
            << c.path.toStdString() << " in " << c.folder.toStdString();
}

TEST_F(FileOpsTest, OnlySingleSafeComponentsMakeChildPaths) {
    // A backslash counts as a separator here even though POSIX allows it in names, and an embedded
    // NUL is refused as well.
    for (const QString& bad : {QString(), QString("."), QString(".."), QString("a/b"),
                               QString("..\\x"), QString(QChar(0)) + "x"})
        EXPECT_FALSE(childPath("/base", bad).has_value()) << bad.toStdString();
    // A name that only starts with dots is still a single ordinary component and is accepted.
    EXPECT_EQ(childPath("/base", "...x"), "/base/...x");
    // The base's trailing slash is not doubled, and spaces in the name are kept.
    EXPECT_EQ(childPath("/base/", "a b"), "/base/a b");
}

TEST_F(FileOpsTest, RemovingALinkNeverTouchesItsTarget) {
    writeFile(path("target/keep.md"), "keep");
    QDir().mkpath(path("tree"));
    // The link points at a folder with a file in it; a removal that followed links would delete
    // keep.md.
    ASSERT_TRUE(QFile::link(path("target"), path("tree/link")));
    QString error;
    ASSERT_TRUE(removePath(path("tree"), &error)) << error.toStdString();
    // existsNoFollow is used so that a dangling link left in place would still be seen.
    EXPECT_FALSE(existsNoFollow(path("tree")));
    EXPECT_EQ(readFile(path("target/keep.md")), "keep");
}

TEST_F(FileOpsTest, CopyKeepsOnlyLinksThatStayInsideAndNeverOverwrites) {
    writeFile(path("outside.md"), "secret");
    writeFile(path("src/a.md"), "a");
    writeFile(path("src/sub/b.md"), "b");
    ASSERT_TRUE(QFile::link(path("outside.md"), path("src/out.md")));
    // A relative link resolved from its own folder, so it stays inside src and can be copied as a
    // link.
    ASSERT_TRUE(QFile::link("a.md", path("src/rel.md")));
    ASSERT_TRUE(QFile::link("../a.md", path("src/sub/up.md")));
    // Its target is inside src, but copied as a link it would still point into src and share the
    // file with the source.
    ASSERT_TRUE(QFile::link(path("src/a.md"), path("src/absolute-inside.md")));
    // Judged by the link's text, which leaves src before it comes back, so it is copied as a file.
    ASSERT_TRUE(QFile::link("../src/a.md", path("src/climbs-out-and-back.md")));
    QString error;
    ASSERT_TRUE(copyPath(path("src"), path("dst"), &error)) << error.toStdString();

    struct Case {
        const char* file;
        bool isLink;
        QByteArray content;
    };
    const Case cases[] = {
        {"dst/a.md", false, "a"},
        {"dst/rel.md", true, "a"},
        {"dst/sub/up.md", true, "a"},
        // Links that leave the copy would dangle or stay shared with the source.
        {"dst/out.md", false, "secret"},
        {"dst/absolute-inside.md", false, "a"},
        {"dst/climbs-out-and-back.md", false, "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSymLink(path(c.file)), c.isLink) << c.file;
        EXPECT_EQ(readFile(path(c.file)), c.content) << c.file;
    }
    // Changing the source after the copy proves that the file made from an absolute link holds its
    // own bytes.
    writeFile(path("src/a.md"), "changed");
    EXPECT_EQ(readFile(path("dst/absolute-inside.md")), "a");

    // dst now exists from the first copy, and both copy and move refuse rather than merge into it
    // or overwrite it.
    EXPECT_FALSE(copyPath(path("src"), path("dst"), &error));
    EXPECT_FALSE(movePath(path("src"), path("dst"), &error));
}

TEST_F(FileOpsTest, CopyOfALinkedFolderCopiesItsContent) {
    writeFile(path("real/SKILL.md"), "skill");
    // An absolute link to a folder holding a file, so the copy has to read through the link.
    ASSERT_TRUE(QFile::link(path("real"), path("linked")));
    QString error;
    ASSERT_TRUE(copyPath(path("linked"), path("copy"), &error)) << error.toStdString();
    // The copy's top entry is a real folder, not a second link to the same content.
    EXPECT_FALSE(isSymLink(path("copy")));
    EXPECT_EQ(readFile(path("copy/SKILL.md")), "skill");
}

TEST_F(FileOpsTest, CopyRefusesPipesDevicesAndLoopsAndLeavesNothing) {
    struct Case {
        const char* name;
        // Builds the offending entry inside a source that also holds a regular file, so a copy
        // that stopped part way would leave something for the existence check to find.
        std::function<void(const QString& folder)> make;
        QString reason;
    };
    const Case cases[] = {
        {"fifo", [](const QString& f) { ASSERT_TRUE(testsupport::makeFifo(f + "/pipe")); },
         "named pipe"},
        {"device", [](const QString& f) { ASSERT_TRUE(QFile::link("/dev/zero", f + "/zero")); },
         "device"},
        // An absolute link is followed: this one leads back to the folder being copied.
        {"loop", [](const QString& f) { ASSERT_TRUE(QFile::link(f, f + "/sub/up")); },
         "back into itself"},
    };
    for (const Case& c : cases) {
        // Each case gets its own source and target names, so one case's files cannot satisfy or
        // spoil another case's checks.
        const QString source = path(QString("src-") + c.name);
        writeFile(source + "/sub/keep.md", "keep");
        c.make(source);
        QString error;
        const QString target = path(QString("dst-") + c.name);
        EXPECT_FALSE(copyPath(source, target, &error)) << c.name;
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_FALSE(existsNoFollow(target)) << c.name;
    }
}

TEST_F(FileOpsTest, ReadThenWriteIsByteIdentical) {
    // Covers a byte order mark before CR LF, mixed line endings, a file that holds only the mark,
    // and a multi-byte character between ASCII letters.
    const QByteArray samples[] = {"\xEF\xBB\xBF# T\r\n", "a\rb\nc\r\n", "\xEF\xBB\xBF",
                                  "x\xE2\x80\xA8y"};
    for (const QByteArray& bytes : samples) {
        writeFile(path("f.md"), bytes);
        // A null error pointer is accepted when the caller does not want the reason.
        const auto text = readTextFile(path("f.md"), nullptr);
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(writeTextAtomically(path("f.md"), *text, nullptr));
        // The sample is printed in hex on failure, because several of them are not printable.
        EXPECT_EQ(readFile(path("f.md")), bytes) << bytes.toHex().toStdString();
    }
    // The file ends in the middle of a multi-byte sequence, and the strict read must refuse it
    // rather than drop or replace the cut bytes.
    writeFile(path("cut.md"), "abc\xE2\x82");
    EXPECT_FALSE(readTextFile(path("cut.md"), nullptr).has_value());
}

TEST_F(FileOpsTest, OnlyRegularFilesAreReadAndNeverPastTheLimit) {
    // The pipe gets a name an ordinary text file could have, so its name gives no reason to skip
    // it.
    ASSERT_TRUE(testsupport::makeFifo(path("CLAUDE.md")));
    // /dev/zero would yield bytes without end and /dev/null an empty read, so both must be refused
    // by their type, not by what reading them returns.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.mdc")));
    ASSERT_TRUE(QFile::link("/dev/null", path("null.md")));
    // A link to the pipe checks that the type is tested after links are followed.
    ASSERT_TRUE(QFile::link(path("CLAUDE.md"), path("to-fifo.md")));
    // A socket cannot even be opened ("No such device or address"): it is
    // named for what it is.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("AGENTS.md"));
    // The path must be strictly shorter than sun_path, so the zero left by address{} ends the
    // string.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // Binding creates the socket as an entry on disk at AGENTS.md, which the read must then meet.
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A link to the socket, so the socket check also applies after following links.
    ASSERT_TRUE(QFile::link(path("AGENTS.md"), path("to-socket.md")));
    struct Case {
        const char* file;
        QString reason;
    };
    const Case cases[] = {
        {"CLAUDE.md", "named pipe"},  {"zero.mdc", "device"},       {"null.md", "device"},
        {"to-fifo.md", "named pipe"}, {"AGENTS.md", "is a socket"}, {"to-socket.md", "is a socket"},
    };
    // A read that opened the pipe would wait for a writer forever: the case's
    // time limit would stop it and name it.
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(readTextFile(path(c.file), &error).has_value()) << c.file;
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }
    ::close(socket);
}

TEST_F(FileOpsTest, TheSizeMessageShowsTheDifference) {
    struct Case {
        qint64 size;
        qint64 limit;
        QString shown;
    };
    // At 1,048,577 against 1,048,576 bytes both sizes would read 1 MB, so exact byte counts with
    // separators are shown; at 3*1024*1024/2 = 1,572,864 bytes the MB figures differ, 1.5 against
    // 1, and those are shown.
    const Case cases[] = {
        {101, 100, "(101 bytes; the limit is 100 bytes)"},
        {1024 * 1024 + 1, 1024 * 1024, "(1,048,577 bytes; the limit is 1,048,576 bytes)"},
        {3 * 1024 * 1024 / 2, 1024 * 1024, "(1.5 MB; the limit is 1 MB)"},
    };
    for (const Case& c : cases) {
        // Each case writes the full size, up to 1.5 MB, so the refusal is by size and not by a
        // short file.
        writeFile(path("big.md"), QByteArray(c.size, 'x'));
        QString error;
        EXPECT_FALSE(readTextFile(path("big.md"), &error, c.limit).has_value());
        EXPECT_TRUE(error.contains(c.shown)) << error.toStdString();
    }
}

TEST_F(FileOpsTest, FailedWritesLeaveTheOldFileByteIdenticalAndSayWhy) {
    const QByteArray old = "# Old\r\nkept\n";
    // Small enough to stay in QSaveFile's buffer until the final flush.
    const QByteArray data(8000, 'n');
    struct Case {
        const char* name;
        std::function<bool(const QString&, QString*)> write;
        QString reason;
    };
    // The expected reason is the system's text for exceeding the file size limit, which the error
    // must pass on.
    const Case cases[] = {
        {"save", [&](const QString& p, QString* e) { return writeFileAtomically(p, data, e); },
         "File too large"},
        {"create", [&](const QString& p, QString* e) { return replaceFileAtomically(p, data, e); },
         "File too large"},
        {"save past the buffer",
         [&](const QString& p, QString* e) {
             // 100000 bytes is well past the buffer, so the limit is hit while data is still being
             // written, not only at the final flush.
             return writeFileAtomically(p, QByteArray(100000, 'n'), e);
         },
         "File too large"},
    };
    for (const Case& c : cases) {
        writeFile(path("CLAUDE.md"), old);
        // The link made in an earlier case is still there, which the isSymLink alternative
        // accepts.
        ASSERT_TRUE(QFile::link(path("CLAUDE.md"), path("link.md")) || isSymLink(path("link.md")));
        // Runs once on the file and once on a link to it, so the error must name the path it was
        // given, and the target behind the link must also stay whole.
        for (const QString& target : {path("CLAUDE.md"), path("link.md")}) {
            QString error;
            bool written = true;
            {
                // The limit ends with this scope, so only the write runs under it and the checks
                // below can read and list files freely.
                const testsupport::FileSizeLimit limit(4096);
                written = c.write(target, &error);
            }
            EXPECT_FALSE(written) << c.name;
            EXPECT_TRUE(error.contains(c.reason)) << c.name << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QFileInfo(target).fileName())) << error.toStdString();
            EXPECT_EQ(readFile(path("CLAUDE.md")), old) << c.name;
            // Hidden and system entries are listed too, so any temporary file left beside the
            // target fails this check.
            EXPECT_EQ(QDir(path(".")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot),
                      QStringList({"CLAUDE.md", "link.md"}))
                << c.name;
        }
    }
}

TEST_F(FileOpsTest, CreatingReplacesALinkNeverItsTarget) {
    writeFile(path("outside/notes.md"), "secret");
    QDir().mkpath(path("project"));
    // A link to an existing file outside the project folder.
    ASSERT_TRUE(QFile::link(path("outside/notes.md"), path("project/AGENTS.md")));
    // A dangling link: a write that followed it would create outside/new.md.
    ASSERT_TRUE(QFile::link(path("outside/new.md"), path("project/CLAUDE.md")));
    QString error;
    for (const char* name : {"project/AGENTS.md", "project/CLAUDE.md"}) {
        ASSERT_TRUE(replaceTextAtomically(path(name), "mine", &error)) << error.toStdString();
        // Each link is replaced by a regular file of its own rather than written through.
        EXPECT_FALSE(isSymLink(path(name))) << name;
        EXPECT_EQ(readFile(path(name)), "mine") << name;
    }
    EXPECT_EQ(readFile(path("outside/notes.md")), "secret");
    EXPECT_FALSE(existsNoFollow(path("outside/new.md")));
}

TEST_F(FileOpsTest, ReplaceEntrySwapsOrPutsTheOldCopyBack) {
    // Rebuilds the old entry with a nested ref folder and a second entry to remove with it, so a
    // result that merged instead of replaced would show.
    const auto makeOld = [this] {
        removePath(path("skills"), nullptr);
        writeFile(path("skills/review/SKILL.md"), "old");
        writeFile(path("skills/review/ref/a.md"), "old a");
        writeFile(path("skills/review.disabled-copy/SKILL.md"), "other old");
    };
    // Lists the folder's entries, hidden ones included and sorted by name, so a leftover temporary
    // name is caught.
    const auto names = [this] {
        return QDir(path("skills"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };

    for (const bool canExchange : {true, false}) {
        SCOPED_TRACE(canExchange ? "swapped in one step" : "renamed aside and back");
        // The flag picks between the two ways named in the trace text, and both must give the same
        // outcome.
        setReplaceSeam({{}, canExchange});
        makeOld();
        writeFile(path("skills/.new/SKILL.md"), "new");
        QString error;
        // The last argument lists further entries that go with the old one, here a second copy
        // beside it.
        ASSERT_TRUE(replaceEntry(path("skills/.new"), path("skills/review"), &error,
                                 {path("skills/review.disabled-copy")}))
            << error.toStdString();
        EXPECT_EQ(readFile(path("skills/review/SKILL.md")), "new");
        // ref is gone, so the new copy took the old one's place whole instead of being merged into
        // it.
        EXPECT_FALSE(existsNoFollow(path("skills/review/ref")));
        // The new copy's hidden name is gone and the extra entry is removed, leaving only the
        // entry itself.
        EXPECT_EQ(names(), QStringList{"review"});

        // The new copy is not there to move in: every old entry comes back whole.
        makeOld();
        // The new copy does not exist, so the replace fails after work on the old entries may have
        // started.
        EXPECT_FALSE(replaceEntry(path("skills/.gone"), path("skills/review"), &error,
                                  {path("skills/review.disabled-copy")}));
        EXPECT_TRUE(error.contains("review")) << error.toStdString();
        EXPECT_EQ(names(), QStringList({"review", "review.disabled-copy"}));
        EXPECT_EQ(readFile(path("skills/review/SKILL.md")), "old");
        EXPECT_EQ(readFile(path("skills/review/ref/a.md")), "old a");
        EXPECT_EQ(readFile(path("skills/review.disabled-copy/SKILL.md")), "other old");
    }
    // Resets the seam so later cases use the default replace path.
    setReplaceSeam({});
}

// What a crash in the middle of a replace leaves, and what the next scan of
// the folder makes of it: the only copy of an entry gets its name back, and
// nothing hidden of the replace's stays. Names that only look like a
// replace's (the user's own, or those of builds that wrote no id) are never
// touched, whether their place holds an entry or not.
TEST_F(FileOpsTest, InterruptedReplacesAreFinishedOrRolledBack) {
    // 32 lowercase hex digits, the form a replace writes, as the pattern checked in the next test
    // shows.
    const QString id = "0123456789abcdef0123456789abcdef";
    // A second valid id shows that a new copy left by some other replace is also cleared away.
    const QString otherId = "fedcba9876543210fedcba9876543210";
    // 255 bytes: too long to follow an id, so set aside in a folder of its own.
    const QString longName = QString(82, QChar(0x20AC)) + "x.md";
    // A folder named with the id alone, whose one entry gets its own name back in the enclosing
    // folder.
    const QString held = ".quillmere-aside-" + id + "/";
    struct Case {
        const char* name;
        QStringList before; // file paths inside the folder, each holding its own path
        QStringList after;
        QString logged;
        QStringList emptyFolders = {}; // made before, gone after
        bool leftoverStays = false;
    };
    const Case cases[] = {
        {"old copy aside, its place empty",
         {".quillmere-old-" + id + "-review/SKILL.md", ".quillmere-new-" + otherId + "/SKILL.md"},
         {"review/SKILL.md"},
         "Put “review” back"},
        {"old copy aside, the new one in",
         {".quillmere-old-" + id + "-review/SKILL.md", "review/SKILL.md"},
         {"review/SKILL.md"},
         "Removed the old copy of “review”"},
        {"a copy half built",
         {".quillmere-new-" + id + "/ref/a.md", "review/SKILL.md"},
         {"review/SKILL.md"},
         "Removed “.quillmere-new-" + id + "”"},
        {"a rule file aside",
         {".quillmere-old-" + id + "-testing.mdc"},
         {"testing.mdc"},
         "Put “testing.mdc” back"},
        {"a name with dashes of its own",
         {".quillmere-old-" + id + "-my-old-rule.mdc"},
         {"my-old-rule.mdc"},
         "Put “my-old-rule.mdc” back"},
        {"the user's files beside their namesakes",
         {".quillmere-old-CLAUDE.md", "CLAUDE.md", ".quillmere-new-reviewer.md", "reviewer.md",
          ".quillmere-old-review/SKILL.md", "review/SKILL.md"},
         {".quillmere-new-reviewer.md", ".quillmere-old-CLAUDE.md",
          ".quillmere-old-review/SKILL.md", "CLAUDE.md", "review/SKILL.md", "reviewer.md"},
         ""},
        {"an aside without an id, its place empty",
         {".quillmere-old-testing.mdc", ".quillmere-old-review/SKILL.md"},
         {".quillmere-old-review/SKILL.md", ".quillmere-old-testing.mdc"},
         ""},
        {"ids that are not the app's",
         {".quillmere-new-" + id.left(31), ".quillmere-new-" + id.toUpper(),
          ".quillmere-new-" + id + "x", ".quillmere-old-" + id, ".quillmere-old-" + id + "-",
          ".quillmere-old-" + id + "x-name", ".quillmere-old-" + id.toUpper() + "-name"},
         {".quillmere-new-" + id.toUpper(), ".quillmere-new-" + id.left(31),
          ".quillmere-new-" + id + "x", ".quillmere-old-" + id, ".quillmere-old-" + id + "-",
          ".quillmere-old-" + id.toUpper() + "-name", ".quillmere-old-" + id + "x-name"},
         ""},
        {"other hidden entries stay",
         {".hidden/SKILL.md", ".quillmere-old-/x", "review/SKILL.md"},
         {".hidden/SKILL.md", ".quillmere-old-/x", "review/SKILL.md"},
         ""},
        {"a long name held aside, its place empty",
         {held + longName, ".quillmere-new-" + otherId},
         {longName},
         "Put “" + longName + "” back"},
        {"a long name held aside, the new one in",
         {held + longName, longName},
         {longName},
         "Removed the old copy of “" + longName + "”"},
        {"a folder held aside, its place empty",
         {held + "review/SKILL.md", held + "review/ref/a.md"},
         {"review/SKILL.md", "review/ref/a.md"},
         "Put “review” back"},
        {"an aside folder made, nothing moved in yet",
         {"review/SKILL.md"},
         {"review/SKILL.md"},
         "Removed “.quillmere-aside-" + id + "”",
         {".quillmere-aside-" + id}},
        {"an aside folder holding more than it would",
         {held + "a.md", held + "b.md"},
         {held + "a.md", held + "b.md"},
         "Left “.quillmere-aside-" + id + "”",
         {},
         true},
        {"aside folders whose ids are not the app's",
         {".quillmere-aside-" + id.left(31) + "/a.md", ".quillmere-aside-" + id + "-b/b.md",
          ".quillmere-aside-" + id.toUpper() + "/c.md"},
         {".quillmere-aside-" + id.left(31) + "/a.md", ".quillmere-aside-" + id + "-b/b.md",
          ".quillmere-aside-" + id.toUpper() + "/c.md"},
         ""},
    };
    // Each case starts from an empty skills folder, writes its files, runs one recovery scan, then
    // checks the files, the log, the contents and the leftovers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removePath(path("skills"), nullptr);
        QDir().mkpath(path("skills"));
        for (const QString& file : c.before)
            writeFile(path("skills/" + file), file.toUtf8());
        for (const QString& folder : c.emptyFolders)
            ASSERT_TRUE(QDir().mkpath(path("skills/" + folder)));
        // Captures what the scan logs, so the message for each case can be checked.
        testsupport::OutputCapture output;
        finishInterruptedReplaces(path("skills"));

        QStringList files;
        // Lists files only, hidden ones included, down every subfolder; empty folders are checked
        // separately at the end.
        QDirIterator it(path("skills"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(path("skills")).relativeFilePath(it.next()));
        files.sort();
        QStringList expected = c.after;
        expected.sort();
        EXPECT_EQ(files, expected);
        const QString logged = output.lines().join('\n');
        EXPECT_TRUE(QString(c.logged).isEmpty() ? logged.isEmpty() : logged.contains(c.logged))
            << logged.toStdString();
        // What is left has what it had: a copy put back is the one set aside,
        // and nothing of the user's was rewritten.
        for (const QString& file : c.after) {
            // Finds the file each survivor came from: "review/SKILL.md" not listed before, but
            // ".quillmere-old-<id>-review/SKILL.md" ending in "-review/SKILL.md", means the
            // put-back copy must hold that aside path; a file present before must still hold its
            // own path.
            QString original = c.before.contains(file) ? file : QString();
            for (const QString& before : c.before) {
                if (original.isEmpty() &&
                    (before.endsWith("-" + file) ||
                     (before.startsWith(held) && before.endsWith("/" + file))))
                    original = before;
            }
            EXPECT_EQ(readFile(path("skills/" + file)), original.toUtf8()) << file.toStdString();
        }
        // Nothing recognised as a replace's is left, nor anything else named like one.
        for (const QString& file : files) {
            // The top-level name decides: only the case that expects its aside folder to stay may
            // still hold a name recognised as a leftover.
            EXPECT_EQ(isReplaceLeftover(file.section('/', 0, 0)), c.leftoverStays)
                << file.toStdString();
        }
        // Empty folders made before the scan must have been removed by it.
        for (const QString& folder : c.emptyFolders)
            EXPECT_FALSE(existsNoFollow(path("skills/" + folder))) << folder.toStdString();
    }
}

// Every name a replace writes is one that recovery recognises, and the names
// it recognises are only those.
TEST_F(FileOpsTest, ReplaceLeftoverNamesCarryAGeneratedId) {
    // temporarySibling returns a hidden name for a new copy beside the given path, with a
    // generated id.
    const QString built = QFileInfo(temporarySibling(path("skills/review"))).fileName();
    EXPECT_TRUE(QRegularExpression("^\\.quillmere-new-[0-9a-f]{32}$").match(built).hasMatch())
        << built.toStdString();
    EXPECT_TRUE(isReplaceLeftover(built));
    // A second call gives another name, so the id is not fixed.
    EXPECT_NE(QFileInfo(temporarySibling(path("skills/review"))).fileName(), built);

    // An interrupted replace on the path that renames the old copy aside: the
    // name it waits under is recognised and gives the entry its name back. A
    // name too long to follow the id waits in a folder named with the id alone.
    const struct {
        QString name;
        QString pattern;
    } entries[] = {
        {"review", "^\\.quillmere-old-[0-9a-f]{32}-review$"},
        {QString(85, QChar(0x20AC)), "^\\.quillmere-aside-[0-9a-f]{32}$"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.pattern.toStdString());
        removePath(path("skills"), nullptr);
        writeFile(path("skills/" + entry.name + "/SKILL.md"), "old");
        writeFile(path("skills/new/SKILL.md"), "new");
        // The seam's callback receives each step's name; throwing at "move in" stops the replace
        // after the old copy is set aside, as a crash would.
        setReplaceSeam({[](QStringView step) {
                            if (step == u"move in")
                                throw std::runtime_error("stopped");
                        },
                        false});
        QString error;
        // The exception passes out of replaceEntry, so the entries stay as they were when it was
        // thrown.
        EXPECT_THROW(replaceEntry(path("skills/new"), path("skills/" + entry.name), &error),
                     std::runtime_error);
        setReplaceSeam({});
        QStringList hidden =
            QDir(path("skills")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // The new copy never moved in; the one other entry must be the old copy under the hidden
        // name being checked.
        hidden.removeAll("new");
        ASSERT_EQ(hidden.size(), 1);
        EXPECT_TRUE(QRegularExpression(entry.pattern).match(hidden.first()).hasMatch())
            << hidden.first().toStdString();
        EXPECT_TRUE(isReplaceLeftover(hidden.first()));
        // Recovery gives the old copy its name back, as shown by reading its old content.
        finishInterruptedReplaces(path("skills"));
        EXPECT_EQ(readFile(path("skills/" + entry.name + "/SKILL.md")), "old");
    }
}

TEST_F(FileOpsTest, AChangeOnDiskIsSeenByContentNotByTime) {
    writeFile(path("f.md"), "loaded");
    FileStamp stamp;
    // The read fills the stamp with what the later comparisons use.
    ASSERT_TRUE(readTextFile(path("f.md"), nullptr, maxTextFileSize, &stamp).has_value());
    EXPECT_FALSE(hasChangedSince(path("f.md"), stamp));

    // The file must be open before its time can be set, and a write mode allows changing the
    // modification time.
    const auto setTime = [this](qint64 secondsAhead) {
        QFile file(path("f.md"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsAhead),
                                     QFileDevice::FileModificationTime));
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool changed;
    };
    const Case cases[] = {
        {"touched", [&] { setTime(5); }, false},
        {"same size, other bytes",
         [&] {
             // Same length as "loaded", so neither size nor time alone tells this apart from the
             // unchanged file.
             writeFile(path("f.md"), "LOADED");
             setTime(7);
         },
         true},
        {"appended", [&] { writeFile(path("f.md"), "loaded\nmore"); }, true},
        {"removed", [&] { QFile::remove(path("f.md")); }, true},
        {"a folder now",
         [&] {
             QFile::remove(path("f.md"));
             QDir().mkpath(path("f.md"));
         },
         true},
    };
    for (const Case& c : cases) {
        // The previous case may have left a folder or nothing at that path, so both are cleared
        // before the file is written and stamped again.
        QDir(path("f.md")).removeRecursively();
        QFile::remove(path("f.md"));
        writeFile(path("f.md"), "loaded");
        ASSERT_TRUE(readTextFile(path("f.md"), nullptr, maxTextFileSize, &stamp).has_value());
        c.change();
        EXPECT_EQ(hasChangedSince(path("f.md"), stamp), c.changed) << c.name;
    }
}

// Random trees of folders, files and links of every sort (relative and
// absolute, inside and outside the copied folder, dangling, looping): a copy
// either fails and leaves nothing, or holds no link that leads out of it and
// reads the same as its source.
TEST_F(FileOpsTest, ACopyNeverLeadsOutOfItselfWhateverTheLinks) {
    // A fixed seed makes every round reproducible; pick returns a value from 0 up to n minus 1.
    std::mt19937 random(20261212);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        const QString base = path(QString("round-%1").arg(round));
        const QString source = base + "/src";
        // The outside folder is a possible target, so links can lead out of the copied folder.
        QStringList folders{source, base + "/outside"};
        QStringList entries;
        writeFile(base + "/outside/o.md", "outside");
        entries.append(base + "/outside/o.md");
        for (int step = 0; step < 12; ++step) {
            // Entries go into any folder made so far, inside or outside the source.
            const QString folder = folders.at(pick(int(folders.size())));
            const QString name = folder + QString("/e%1").arg(step);
            switch (pick(3)) {
            case 0:
                QDir().mkpath(name);
                folders.append(name);
                break;
            case 1:
                writeFile(name + ".md", QByteArray::number(step));
                entries.append(name + ".md");
                break;
            default: {
                // The chosen folder may not exist yet, because the source folder is created only
                // by whatever first lands in it.
                QDir().mkpath(folder);
                const QString target =
                    pick(4) == 0 ? folders.at(pick(int(folders.size())))
                                 : entries.value(pick(int(entries.size()) + 1), base + "/missing");
                // Half the links are written relative to their own folder.
                const QString value = pick(2) == 0 ? target : QDir(folder).relativeFilePath(target);
                QFile::link(value, name);
                entries.append(name);
            }
            }
        }
        // The source may still be missing if no step placed anything in it, and the copy needs a
        // folder to start from.
        QDir().mkpath(source);
        const QString copy = base + "/copy";
        QString error;
        // A failure is allowed, since loops and other refused links can occur, as long as no copy
        // is left behind.
        if (!copyPath(source, copy, &error)) {
            EXPECT_FALSE(existsNoFollow(copy)) << error.toStdString();
            continue;
        }
        // Canonical paths are compared, because resolved link targets come back in canonical form.
        const QString copyCanonical = QFileInfo(copy).canonicalFilePath();
        QDirIterator it(copy, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            // The same relative path under the source, for comparing content and dangling links.
            const QString original = source + entry.mid(copy.size());
            const QFileInfo info(entry);
            if (info.isSymLink()) {
                const QString resolved = info.canonicalFilePath();
                // An empty canonical path means the link dangles, which is allowed only where the
                // source's link dangles too.
                if (resolved.isEmpty()) {
                    EXPECT_TRUE(QFileInfo(original).canonicalFilePath().isEmpty())
                        << "only a link that dangles in the source dangles: "
                        << entry.toStdString();
                } else {
                    EXPECT_TRUE(isSameOrInside(resolved, copyCanonical))
                        << entry.toStdString() << " -> " << resolved.toStdString();
                }
            }
            // isFile follows links, so files reached through kept links are compared with their
            // source as well.
            if (info.isFile()) {
                EXPECT_EQ(readFile(entry), readFile(original)) << entry.toStdString();
            }
        }
    }
}

// While another copy clears away what a crash left (it holds the work lock
// alone), work that leaves hidden entries waits for it only so long, then is
// refused with the reason and touches nothing; and the clearing away waits
// for no work: it leaves what work under way may own for a later scan.
TEST_F(FileOpsTest, WorkAndTheClearingAwayOfWhatACrashLeftNeverOverlap) {
    writeFile(path("skills/review/SKILL.md"), "x");
    // A leftover with a valid id that recovery would otherwise clear away.
    writeFile(path("skills/.quillmere-new-0123456789abcdef0123456789abcdef/SKILL.md"), "y");
    // The work lock is a file beside the settings file, and its folder may not exist yet in a
    // fresh test setup.
    const QString workLock = SettingsStore::instance().fileName() + ".work-lock";
    QDir().mkpath(QFileInfo(workLock).path());
    {
        // Taking the lock exclusively here is what clearing away does, so the removal below must
        // wait on it.
        const lockfiles::Attempt clearing =
            lockfiles::tryTake(workLock, lockfiles::Mode::exclusive);
        ASSERT_TRUE(clearing.lock.isHeld());
        QElapsedTimer waited;
        waited.start();
        QString error;
        EXPECT_FALSE(removeEntryWhole(path("skills/review"), &error));
        // The removal waits at least about 1.9 seconds for the lock before refusing.
        EXPECT_GE(waited.elapsed(), 1900);
        EXPECT_EQ(error, "Could not remove “review”: another running copy of Quillmere is "
                         "clearing away what an interrupted change left; try again in a moment");
        // The refused removal touched nothing.
        EXPECT_EQ(readFile(path("skills/review/SKILL.md")), "x");
    }
    {
        // Holding the work lock as ongoing work does: the scan run now must leave the leftover
        // alone, since the work may own it.
        const WorkInProgress work;
        ASSERT_FALSE(work.refused());
        finishInterruptedReplaces(path("skills"));
        EXPECT_TRUE(QFileInfo::exists(
            path("skills/.quillmere-new-0123456789abcdef0123456789abcdef/SKILL.md")));
    }
    // With the work lock released, a later scan clears the leftover away.
    finishInterruptedReplaces(path("skills"));
    EXPECT_FALSE(QFileInfo::exists(path("skills/.quillmere-new-0123456789abcdef0123456789abcdef")));
}

// What another file system has mounted inside a folder (a folder bound there,
// a share) is not the folder's: neither a removal of the folder nor the scan
// that clears away what an interrupted delete left under a hidden name
// reaches into it. The folder it is mounted on stays, and the removal says so.
TEST_F(FileOpsTest, RemovalsLeaveWhatIsMountedInsideWhole) {
    const QString elsewhere = path("elsewhere");
    const struct {
        const char* name;
        std::function<void(const QString& folder)> remove;
    } removals[] = {
        {"a removal of the folder",
         [](const QString& folder) {
             QString error;
             // The removal must fail where the mounted folder is, passing on the system's busy
             // error.
             EXPECT_FALSE(removePath(folder, &error));
             EXPECT_TRUE(error.endsWith("Device or resource busy")) << error.toStdString();
         }},
        {"the clearing away of a delete cut short",
         [](const QString& folder) {
             // Renaming the folder to a hidden replace name gives the state a delete leaves when
             // it stops after the rename.
             const QString hidden = temporarySibling(folder);
             ASSERT_EQ(::rename(QFile::encodeName(folder).constData(),
                                QFile::encodeName(hidden).constData()),
                       0);
             testsupport::OutputCapture output;
             finishInterruptedReplaces(QFileInfo(folder).path());
             EXPECT_TRUE(output.lines().join('\n').contains("Device or resource busy"))
                 << output.lines().join('\n').toStdString();
         }},
    };
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.name);
        // Runs in a child process so the mount namespace and the bind mount do not reach the test
        // process; the child exits with 77 when it may not mount.
        const testsupport::ChildRun run = testsupport::runInChild([&] {
            if (!testsupport::ownMountNamespace()) {
                std::printf("Mounting is refused here: %s\n", std::strerror(errno));
                std::fflush(stdout);
                ::_exit(77);
            }
            const QString folder = path("skills/review");
            writeFile(folder + "/SKILL.md", "skill");
            writeFile(elsewhere + "/kept.md", "kept");
            QDir().mkpath(folder + "/ref/data");
            // Bind-mounts the elsewhere folder into the folder's subtree, so the removal meets a
            // mount point part way down.
            ASSERT_EQ(::mount(QFile::encodeName(elsewhere).constData(),
                              QFile::encodeName(folder + "/ref/data").constData(), nullptr, MS_BIND,
                              nullptr),
                      0)
                << std::strerror(errno);
            removal.remove(folder);
            // What lies behind the mount is untouched by either removal.
            EXPECT_EQ(readFile(elsewhere + "/kept.md"), "kept");
            // Everything outside the mount is still removed, down to the file beside it.
            EXPECT_FALSE(QFileInfo::exists(folder + "/SKILL.md"));
        });
        // Exit status 77 from the child means mounting was refused, and the case is skipped rather
        // than failed.
        if (run.status == 77)
            GTEST_SKIP() << "mounting is refused here";
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.status, 0);
        // Removes what the child left, so the next removal starts from an empty skills folder.
        removePath(path("skills"), nullptr);
    }
}
