// Scans a synthetic project with loadFileTree and, side by side, lists the
// same assistant folders with find(1); then times start-up with many saved
// projects. Prints one line per figure.

#include "model/editor_state.h"
#include "platform/folder_access.h"
#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QStringList assistantFolders{".claude", ".github", ".cursor", ".windsurf"};

void touch(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) {
        static const char text[] = "# Rule\n\nSome text.\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, text, sizeof text - 1);
        ::close(fd);
    }
}

// `folders` folders of `filesPerFolder` files under `root`, two levels deep.
void fill(const QString& root, int folders, int filesPerFolder, const QString& extension) {
    const int groups = std::max(1, folders / 25);
    for (int f = 0; f < folders; ++f) {
        const QString folder =
            QStringLiteral("%1/group-%2/item-%3").arg(root).arg(f % groups).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < filesPerFolder; ++i)
            touch(QStringLiteral("%1/file-%2.%3").arg(folder).arg(i).arg(extension));
    }
}

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int countItems(const std::vector<FileItem>& items) {
    int count = 0;
    for (const FileItem& item : items)
        count += 1 + (item.children ? countItems(*item.children) : 0);
    return count;
}

void figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    // Never the user's home or settings.
    qputenv("HOME", QFile::encodeName(work.filePath("home")));
    QDir().mkpath(work.filePath("home"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work.filePath("settings"));
    QCoreApplication app(argc, argv);

    // About 50,000 files in 2,000 folders across the four assistant folders,
    // and a large ignored tree beside them.
    const QString project = work.filePath("project");
    for (const QString& folder : assistantFolders)
        fill(project + "/" + folder, 500, 25, "md");
    fill(project + "/node_modules", 1000, 100, "js");
    touch(project + "/CLAUDE.md");
    touch(project + "/README.md");

    EditorState state;
    Project record;
    record.id = QUuid::createUuid();
    record.url = QUrl::fromLocalFile(project);
    state.loadFileTree(record); // warm the caches for both sides alike

    int items = 0;
    for (const FileItem& item : state.fileItems(record.id))
        items += 1 + (item.children ? countItems(*item.children) : 0);
    std::printf("tree items: %d items\n", items);

    const int runs = 9;
    const double scan = medianMs(runs, [&] { state.loadFileTree(record); });
    const double find = medianMs(runs, [&] {
        QProcess process;
        process.setWorkingDirectory(project);
        process.start(QStringLiteral("find"), assistantFolders);
        process.waitForFinished(-1);
        process.readAllStandardOutput();
    });
    figure("loadFileTree median", scan, "ms");
    figure("find median", find, "ms");
    figure("ratio loadFileTree/find", scan / find, "x");

    // Start-up with 20 saved projects of 1,000 files each.
    QList<Project> saved;
    for (int p = 0; p < 20; ++p) {
        const QString folder = work.filePath(QStringLiteral("saved/project-%1").arg(p));
        fill(folder + "/.claude", 40, 25, "md");
        touch(folder + "/CLAUDE.md");
        Project entry;
        entry.id = QUuid::createUuid();
        entry.url = QUrl::fromLocalFile(folder);
        entry.dateAdded = QDateTime::currentDateTimeUtc();
        entry.bookmarkData = folderaccess::makeBookmark(folder, nullptr);
        saved.append(entry);
    }
    const QByteArray stored = Project::encodeList(saved);
    SettingsStore::instance().setData(settingskeys::savedProjects, stored);
    const double startup = medianMs(5, [&] {
        SettingsStore::instance().setData(settingskeys::savedProjects, stored);
        EditorState started;
        if (started.projects().size() != saved.size())
            std::fprintf(stderr, "start-up restored %d projects\n", int(started.projects().size()));
    });
    figure("start-up with 20 projects of 1000 files", startup, "ms");
    return 0;
}
