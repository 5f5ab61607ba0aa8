/*
 * Gives wizard tests a temporary home with a fresh settings store, an EditorState built on top of
 * it, and view flags. Test bodies use the small helpers to write, read, link and snapshot files,
 * which all pass straight through to testsupport. FileSizeLimit is a scoped guard: it lowers the
 * process file-size limit so that large writes fail, and its destructor puts back both the old
 * limit and the old SIGXFSZ handler.
 */
#pragma once

#include "library/skill_library.h"
#include "support/test_support.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <memory>

// A temporary home with a fresh settings store, window state and flags;
// projects are folders under the home.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::clearSettings();
        m_home = std::make_unique<testsupport::TempHome>();
        state = std::make_unique<EditorState>();
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp. The state goes before the home it points
        // into, and settings are cleared last, so nothing written while tearing down reaches the
        // next test.
        state.reset();
        m_home.reset();
        testsupport::clearSettings();
    }

    QString home() const { return m_home->path(); }
    QString personalFolder() const { return home() + QStringLiteral("/.claude/skills"); }

    // A project folder under the home, added to the state.
    Project addProject(const QString& name) {
        const QString root = home() + u'/' + name;
        QDir().mkpath(root);
        state->addProject(QUrl::fromLocalFile(root));
        // This assumes addProject appends, so last() is the project just added.
        return state->projects().last();
    }

    static QString write(const QString& path, const QByteArray& content = "old\n") {
        return testsupport::writeFile(path, content);
    }
    static QByteArray read(const QString& path) { return testsupport::readFile(path); }
    static bool exists(const QString& path) { return testsupport::existsOrLink(path); }
    static bool link(const QString& target, const QString& linkPath) {
        return testsupport::makeLink(target, linkPath);
    }

    static QMap<QString, QByteArray> snapshot(const QString& folder) {
        return testsupport::snapshotTree(folder);
    }
    QMap<QString, QByteArray> snapshotHome() const { return snapshot(home()); }

    std::unique_ptr<EditorState> state;
    ViewFlags flags;

private:
    std::unique_ptr<testsupport::TempHome> m_home;
};

// Writes of more than `bytes` fail with EFBIG while this lives, for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Ignoring SIGXFSZ turns an oversized write into an EFBIG error. The signal's default
        // action would end the whole test process.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // the soft limit back.
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the limit and the handler a second time, after the original had already
    // done so.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};
