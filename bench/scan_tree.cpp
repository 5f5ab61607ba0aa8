// Scans a synthetic project with loadFileTree and, side by side, lists the
// same assistant folders with find(1); then times start-up with many saved
// projects. Prints one line per figure.

#include "harness.h"
#include "platform/folder_access.h"
#include "platform/settings_store.h"
#include "workspace/editor_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The four folders are both created under the project and passed to find as its arguments, so find
// walks exactly these.
const QStringList assistantFolders{".claude", ".github", ".cursor", ".windsurf"};

// POSIX open and write rather than QFile, truncating any earlier content; a path that fails to
// open is skipped silently and the write result is ignored.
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
    // Items are spread round-robin over groups of about 25: 500 folders give 20 groups, so item-21
    // lands in group-1; 40 folders give one group.
    const int groups = std::max(1, folders / 25);
    for (int f = 0; f < folders; ++f) {
        const QString folder =
            QStringLiteral("%1/group-%2/item-%3").arg(root).arg(f % groups).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < filesPerFolder; ++i)
            touch(QStringLiteral("%1/file-%2.%3").arg(folder).arg(i).arg(extension));
    }
}

// Each item counts once plus, recursively, everything under it; items without children add just
// one.
int countItems(const std::vector<FileItem>& items) {
    int count = 0;
    for (const FileItem& item : items)
        count += 1 + (item.children ? countItems(*item.children) : 0);
    return count;
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times the scan of a project of about 50,000 files beside find(1) over the\n"
    "same folders, then a start with many saved projects. Prints one line per\n"
    "figure.\n";

int main(int argc, char** argv) {
    harness::Sandbox work;
    if (!work.isValid())
        return 1;
    QCoreApplication app(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;

    // About 50,000 files in 2,000 folders across the four assistant folders,
    // and a large ignored tree beside them.
    const QString project = work.filePath("project");
    for (const QString& folder : assistantFolders)
        fill(project + "/" + folder, 500, 25, "md");
    // find is given only the four assistant folders, so node_modules (1,000 folders of 100 files)
    // lies outside its walk but inside the project root that loadFileTree scans.
    fill(project + "/node_modules", 1000, 100, "js");
    touch(project + "/CLAUDE.md");
    touch(project + "/README.md");

    EditorState state;
    Project record;
    record.id = QUuid::createUuid();
    record.url = QUrl::fromLocalFile(project);
    state.loadFileTree(record); // warm the caches for both sides alike

    // The same count as countItems, over the top-level items of this project.
    int items = 0;
    for (const FileItem& item : state.fileItems(record.id))
        items += 1 + (item.children ? countItems(*item.children) : 0);
    std::printf("tree items: %d items\n", items);

    const int runs = 9;
    const double scan = harness::medianMs(runs, [&] { state.loadFileTree(record); });
    const double find = harness::medianMs(runs, [&] {
        // find runs from the project folder with no timeout, and its output is drained inside the
        // timed lambda.
        QProcess process;
        process.setWorkingDirectory(project);
        process.start(QStringLiteral("find"), assistantFolders);
        process.waitForFinished(-1);
        process.readAllStandardOutput();
    });
    harness::figure("loadFileTree median", scan, "ms");
    harness::figure("find median", find, "ms");
    // Above 1 means loadFileTree is slower than find: 120 ms against 60 ms prints 2.
    harness::figure("ratio loadFileTree/find", scan / find, "x");

    // Start-up with 20 saved projects of 1,000 files each.
    QList<Project> saved;
    for (int p = 0; p < 20; ++p) {
        const QString folder = work.filePath(QStringLiteral("saved/project-%1").arg(p));
        // Forty folders fall in a single group, giving 1,000 files per project.
        fill(folder + "/.claude", 40, 25, "md");
        touch(folder + "/CLAUDE.md");
        saved.append(harness::savedProject(folder));
    }
    const QByteArray stored = Project::encodeList(saved);
    SettingsStore::instance().setData(settingskeys::savedProjects, stored);
    const double startup = harness::medianMs(5, [&] {
        // The list is written again before each start, so every EditorState reads the same bytes
        // whatever an earlier one left in the store.
        SettingsStore::instance().setData(settingskeys::savedProjects, stored);
        EditorState started;
        // A wrong count is only reported; the run's time is still kept.
        if (started.projects().size() != saved.size())
            std::fprintf(stderr, "start-up restored %d projects\n", int(started.projects().size()));
    });
    harness::figure("start-up with 20 projects of 1000 files", startup, "ms");
    return 0;
}
