// Times the start of the application, in-process and offscreen: from creating
// the application objects (delegate, main window, its EditorState with the
// saved projects) to the first painted main window. Twenty saved projects of
// 1,000 files each, then a project of two skills whose descriptions are of a
// line and of a megabyte. Prints one line per figure.

#include "app/app_delegate.h"
#include "app/content_view.h"
#include "app/quillmere_app.h"
#include "harness.h"
#include "model/project.h"
#include "platform/folder_access.h"
#include "platform/settings_store.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

void writeSmallFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("# Command\n\nRun the checks before you commit.\n");
}

// A project with CLAUDE.md and 1,000 files in .claude: 40 folders of 25.
QString makeProject(const QString& root) {
    writeSmallFile(root + QStringLiteral("/CLAUDE.md"));
    for (int folder = 0; folder < 40; ++folder) {
        const QString path = QStringLiteral("%1/.claude/commands/group-%2").arg(root).arg(folder);
        QDir().mkpath(path);
        for (int file = 0; file < 25; ++file)
            writeSmallFile(QStringLiteral("%1/command-%2.md").arg(path).arg(file));
    }
    return root;
}

// Notes the first paint of any widget of the watched window.
class FirstPaint : public QObject {
public:
    QWidget* window = nullptr;
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && window && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window)
            painted = true;
        return false;
    }
};

// A skill whose description is one line of about `size` characters of prose.
QString skillWithDescription(const QString& name, qsizetype size) {
    QString text = QStringLiteral("---\nname: %1\ndescription: ").arg(name);
    const qsizetype end = text.size() + size;
    for (int i = 0; text.size() < end; ++i)
        text +=
            QStringLiteral("Extracts the text of page %1 from PDF files and checks it. ").arg(i);
    return text + QStringLiteral("\n---\n# Steps\n\nRead it.\n");
}

struct Starts {
    double built = 0;
    double painted = 0;
};

// The medians of a few starts with `stored` as the saved projects: to the
// main window built and to its first paint.
Starts starts(const QByteArray& stored, int projects) {
    FirstPaint watcher;
    qApp->installEventFilter(&watcher);
    std::vector<double> toWindow;
    std::vector<double> toPaint;
    const int runs = 7;
    for (int run = 0; run < runs + 1; ++run) {
        SettingsStore::instance().setData(settingskeys::savedProjects, stored);
        QElapsedTimer timer;
        timer.start();
        auto app = std::make_unique<QuillmereApp>();
        const double built = double(timer.nsecsElapsed()) / 1e6;
        watcher.window = app->mainWindow();
        watcher.painted = false;
        app->mainWindow()->show();
        while (!watcher.painted && timer.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double painted = double(timer.nsecsElapsed()) / 1e6;
        if (app->mainWindow()->state()->projects().size() != projects)
            std::fprintf(stderr, "restored %d projects\n",
                         int(app->mainWindow()->state()->projects().size()));
        watcher.window = nullptr;
        app.reset();
        QCoreApplication::processEvents();
        if (run == 0)
            continue; // the first run warms the file system and font caches
        toWindow.push_back(built);
        toPaint.push_back(painted);
    }
    return {harness::median(toWindow), harness::median(toPaint)};
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times the start of the app, offscreen, with twenty saved projects of 1,000\n"
    "files each, then with one project of two skills whose descriptions are a\n"
    "line and a megabyte long: to its main window and to the window's first\n"
    "paint. Prints one line per figure.\n";

int main(int argc, char** argv) {
    harness::WidgetBench work(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    if (!work.isValid())
        return 1;
    QuillmereApp::configureApplication();

    QList<Project> saved;
    for (int p = 0; p < 20; ++p) {
        const QString folder =
            makeProject(work.filePath(QStringLiteral("projects/project-%1").arg(p)));
        saved.append(harness::savedProject(folder));
    }
    const QByteArray stored = Project::encodeList(saved);
    SettingsStore::instance().setValue(settingskeys::hasCompletedOnboarding, true);
    const Starts many = starts(stored, int(saved.size()));
    harness::figure("start-up to main window built (20 projects x 1000 files) median", many.built,
                    "ms", 1);
    harness::figure("start-up to first painted main window (20 projects x 1000 files) median",
                    many.painted, "ms", 1);

    // A project of two skills, their descriptions of a line and of a megabyte.
    for (const auto& [size, name] : {std::pair(qsizetype(100), "short descriptions"),
                                     std::pair(qsizetype(1000 * 1000), "1 MB descriptions")}) {
        const QString folder = work.filePath(QStringLiteral("skills-%1").arg(size));
        for (const QString& skill : {QStringLiteral("pdf"), QStringLiteral("review")})
            harness::writeFile(folder + QStringLiteral("/.claude/skills/%1/SKILL.md").arg(skill),
                               skillWithDescription(skill, size).toUtf8());
        const Starts two = starts(Project::encodeList({harness::savedProject(folder)}), 1);
        harness::figure(QStringLiteral("start-up to main window built (two skills of %1) median")
                            .arg(QLatin1String(name)),
                        two.built, "ms", 1);
        harness::figure(
            QStringLiteral("start-up to first painted main window (two skills of %1) median")
                .arg(QLatin1String(name)),
            two.painted, "ms", 1);
    }
    return 0;
}
