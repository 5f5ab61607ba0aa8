// Times a start, a restart and an Add beside a settings file of about 23 MB
// (also an Add beside the lock file a crashed store leaves),
// against one QSettings read of the same file, side by side. Each step runs
// in a fresh process (within one process QSettings keeps a file it has read),
// started from this one with the step's name; the figures are medians of
// several runs. Two files: a readable library state of many installed skills
// with the project list written by hand (plain JSON, a form the app does not
// write), and an unreadable library state. Prints one line per figure.

#include "harness.h"
#include "model/project.h"
#include "platform/settings_store.h"
#include "workspace/editor_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <QUuid>

#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype fileBytes = 23 * 1000 * 1000;

QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                     QStringLiteral("Quillmere"));
}

// One step in this process: the settings store and the home are the ones
// the first run prepared. Prints the step's time in milliseconds.
int runStep(const QString& step, const QString& folder) {
    qputenv("HOME", QFile::encodeName(folder + QStringLiteral("/home")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder + QStringLiteral("/settings"));
    QElapsedTimer timer;
    if (step == u"read") {
        timer.start();
        const QVariant value = settings().value(settingskeys::skillLibraryState);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::printf("%.1f\n", value.isValid() ? ms : -1.0);
        return 0;
    }
    timer.start();
    EditorState state;
    if (step == u"add") {
        timer.restart();
        state.addProject(QUrl::fromLocalFile(folder + QStringLiteral("/added/") +
                                             QUuid::createUuid().toString(QUuid::Id128)));
    }
    std::printf("%.1f\n", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

// A settings file as the app writes `values`, with `line` added by hand.
QByteArray settingsFile(const QVariantMap& values, const QByteArray& line) {
    QSettings s = settings();
    s.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        s.setValue(it.key(), it.value());
    s.sync();
    QFile file(s.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().replace("[General]\n", "[General]\n" + line + "\n");
}

// Installed skills of many projects, as the app stores them (bytes), and
// the project list as plain JSON, written by hand.
QByteArray readableStateFile(const QString& projects) {
    QByteArray state = "{\"projectSkills\":{";
    const auto id = [] {
        return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
    };
    for (int p = 0; state.size() < fileBytes - 200; ++p) {
        state += (p > 0 ? ",\"" : "\"") + id() + "\":[";
        for (int s = 0; s < 40; ++s) {
            state += (s > 0 ? ",{\"id\":\"" : "{\"id\":\"") + id() + "\",\"sourceSkillId\":\"" +
                     id() + "\",\"name\":\"skill-" + QByteArray::number(s) +
                     "\",\"folderPath\":\".claude\\/skills\\/skill-" + QByteArray::number(s) +
                     "\",\"isEnabled\":true,\"installedDate\":789012345.25}";
        }
        state += ']';
    }
    state += "}}";
    return settingsFile(
        {{settingskeys::skillLibraryState, state}, {settingskeys::hasCompletedOnboarding, true}},
        "savedProjects=" + projects.toUtf8());
}

// A library state that is no state, and the project list as the app writes it.
QByteArray unreadableStateFile(const QString& projects) {
    QByteArray state;
    while (state.size() < fileBytes)
        state += "lost, and found; ";
    return settingsFile({{settingskeys::savedProjects, projects.toUtf8()},
                         {settingskeys::hasCompletedOnboarding, true}},
                        "skillLibraryState=\"" + state + "\"");
}

struct Case {
    const char* name;
    QByteArray (*file)(const QString& projects);
};

} // namespace

// What --help prints.
constexpr char usage[] =
    "Times a start, a restart and an Add beside a settings file of about 23 MB\n"
    "(also an Add beside the lock file a crashed store leaves),\n"
    "each in a fresh process, against one QSettings read of the same file: once\n"
    "with a readable library state, once with an unreadable one. Prints one line\n"
    "per figure, the medians of 5 runs.\n";

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--step") {
        QCoreApplication application(argc, argv);
        return runStep(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication application(argc, argv);
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QString folder = work.path();
    QDir().mkpath(folder + QStringLiteral("/home"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder + QStringLiteral("/settings"));
    QList<Project> projects;
    for (int p = 0; p < 3; ++p) {
        const QString project = folder + QStringLiteral("/projects/p%1").arg(p);
        harness::writeFile(project + QStringLiteral("/CLAUDE.md"), "# Notes\n");
        projects.append(harness::savedProject(project));
    }
    const QString list = QString::fromUtf8(Project::encodeList(projects));

    // One step in a fresh process; its time in milliseconds.
    const auto step = [&](const char* name) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--step"), QString::fromLatin1(name), folder});
        child.waitForFinished(-1);
        // The app's own lines come first; the time is the last one.
        return child.readAllStandardOutput().trimmed().split('\n').last().toDouble();
    };
    const Case cases[] = {
        {"readable library state, project list by hand", readableStateFile},
        {"unreadable library state", unreadableStateFile},
    };
    const int runs = 5;
    for (const Case& c : cases) {
        const QByteArray original = c.file(list);
        const QString file = settings().fileName();
        std::vector<double> reads, starts, restarts, adds, leftLockAdds;
        qint64 grownTo = 0;
        for (int run = 0; run < runs; ++run) {
            QDir(folder + QStringLiteral("/added")).removeRecursively();
            harness::writeFile(file, original);
            reads.push_back(step("read"));
            starts.push_back(step("start"));
            restarts.push_back(step("start"));
            adds.push_back(step("add"));
            grownTo = QFileInfo(file).size();
            // A crashed store leaves its lock file; the kernel's lock went with it.
            harness::writeFile(file + QStringLiteral(".store-lock"), {});
            leftLockAdds.push_back(step("add"));
        }
        const QString name = QString::fromLatin1(c.name);
        const double read = harness::median(reads);
        harness::figure(name + QStringLiteral(": settings file"), double(original.size()) / 1e6,
                        "MB", 1);
        harness::figure(name + QStringLiteral(": settings file after an Add"),
                        double(grownTo) / 1e6, "MB", 1);
        harness::figure(name + QStringLiteral(": one QSettings read"), read, "ms", 1);
        for (const auto& [what, times] :
             {std::pair{"first start", &starts},
              {"restart", &restarts},
              {"Add", &adds},
              {"Add beside the lock file a crashed store left", &leftLockAdds}}) {
            const double median = harness::median(*times);
            harness::figure(name + QStringLiteral(": ") + QString::fromLatin1(what), median, "ms",
                            1);
            harness::figure(name + QStringLiteral(": ") + QString::fromLatin1(what) +
                                QStringLiteral(" / one read"),
                            median / read, "x", 2);
        }
    }
    return 0;
}
