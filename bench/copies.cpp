// Copies of the app started together, each adding 15 projects and removing
// 15 others at once, then closing (and trying again, as the user would, until
// what waits is stored). Counts the stores refused because another copy held
// the settings file (each an alert in a real window) and checks that every
// change of every copy is in the file. Each copy is a process of its own,
// started from this one; the figures are medians of several rounds. Beside a
// small settings file, and beside one that also keeps a value of a few
// megabytes aside, which every store rewrites. Run it beside busy loops to
// see a busy machine.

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
#include <QSet>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

namespace {

constexpr int each = 15;

QString projectName(const char* kind, int copy, int n) {
    return QStringLiteral("%1%2-%3").arg(QLatin1String(kind)).arg(copy).arg(n);
}

void useFolder(const QString& folder) {
    qputenv("HOME", QFile::encodeName(folder + QStringLiteral("/home")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder + QStringLiteral("/settings"));
}

// One copy: waits for the word to start, adds its new projects and removes
// its old ones, closes, and prints how many of its stores were refused.
int runCopy(const QString& folder, int copy) {
    useFolder(folder);
    EditorState state;
    int refused = 0;
    QObject::connect(&state, &EditorState::operationFailed, [&refused] { ++refused; });
    std::printf("ready\n");
    std::fflush(stdout);
    char go = 0;
    if (std::fread(&go, 1, 1, stdin) != 1)
        return 1;
    for (int n = 0; n < each; ++n) {
        state.addProject(
            QUrl::fromLocalFile(folder + u'/' + QString(projectName("new", copy, n))));
        for (const Project& project : state.projects()) {
            if (QFileInfo(project.path()).fileName() == projectName("old", copy, n)) {
                state.removeProject(project);
                break;
            }
        }
    }
    // As the window closes: what waits is stored, or tried again.
    while (!state.whatWaits().isEmpty()) {
        if (state.storeWhatWaits())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    std::printf("refused %d\n", refused);
    return 0;
}

// The projects the settings file holds, as a copy started now reads them.
int runList(const QString& folder) {
    useFolder(folder);
    const EditorState state;
    for (const Project& project : state.projects())
        std::printf("%s\n", qPrintable(QFileInfo(project.path()).fileName()));
    return 0;
}

struct Round {
    double refused = 0;
    double lost = 0;
    double ms = 0;
};

Round runRound(int copies, qsizetype keptAside) {
    QTemporaryDir work;
    const QString folder = work.path();
    useFolder(folder);
    QSet<QString> expected;
    QList<Project> seeded;
    for (int copy = 0; copy < copies; ++copy) {
        for (int n = 0; n < each; ++n) {
            QDir().mkpath(folder + u'/' + projectName("new", copy, n));
            expected.insert(projectName("new", copy, n));
            const QString old = folder + u'/' + projectName("old", copy, n);
            QDir().mkpath(old);
            seeded.append(harness::savedProject(old));
        }
    }
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("Quillmere"), QStringLiteral("Quillmere"));
        settings.setValue(settingskeys::savedProjects, Project::encodeList(seeded));
        settings.setValue(settingskeys::hasCompletedOnboarding, true);
        if (keptAside > 0)
            settings.setValue(settingskeys::unreadableSkillLibraryState,
                              QByteArray(keptAside, 'x'));
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int copy = 0; copy < copies; ++copy) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(self, {QStringLiteral("--copy"), folder, QString::number(copy)});
        processes.push_back(std::move(process));
    }
    for (const auto& process : processes) {
        while (!process->canReadLine() && process->state() != QProcess::NotRunning)
            process->waitForReadyRead(1000);
        process->readLine();
    }
    QElapsedTimer timer;
    timer.start();
    for (const auto& process : processes)
        process->write("g");
    Round round;
    for (const auto& process : processes) {
        process->waitForFinished(-1);
        for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
            if (line.startsWith("refused "))
                round.refused += line.mid(8).toInt();
        }
    }
    round.ms = double(timer.nsecsElapsed()) / 1e6;
    QProcess list;
    list.start(self, {QStringLiteral("--list"), folder});
    list.waitForFinished(-1);
    QSet<QString> kept;
    for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            kept.insert(QString::fromUtf8(line));
    }
    // A new project missing, or an old one back: a change lost.
    round.lost = double((expected - kept).size() + (kept - expected).size());
    return round;
}

} // namespace

// What --help prints.
constexpr char usage[] =
    "Starts 8, then 16 copies of the app at once, each adding 15 projects and\n"
    "removing 15 others, then closing; beside a small settings file, then beside\n"
    "one of 4 MB. Prints, as medians of 5 rounds, the stores refused because\n"
    "another copy held the settings file, the changes missing from the file once\n"
    "every copy has closed, and the time of a round.\n";

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--copy")
        return runCopy(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    if (argc == 3 && QByteArray(argv[1]) == "--list")
        return runList(QString::fromLocal8Bit(argv[2]));
    if (const std::optional<int> code = harness::exitForArguments(argc, argv, usage))
        return *code;
    const int rounds = 5;
    for (const qsizetype keptAside : {qsizetype(0), qsizetype(4) << 20}) {
        for (const int copies : {8, 16}) {
            std::vector<double> refused, lost, times;
            for (int round = 0; round < rounds; ++round) {
                const Round result = runRound(copies, keptAside);
                refused.push_back(result.refused);
                lost.push_back(result.lost);
                times.push_back(result.ms);
            }
            const QString name =
                QStringLiteral("%1 copies at once, %2")
                    .arg(copies)
                    .arg(keptAside > 0 ? QStringLiteral("settings file of 4 MB")
                                       : QStringLiteral("small settings file"));
            harness::figure(name + QStringLiteral(": stores refused per round"),
                            harness::median(refused), "stores", 0);
            harness::figure(name + QStringLiteral(": most stores refused in a round"),
                            *std::max_element(refused.begin(), refused.end()), "stores", 0);
            harness::figure(name + QStringLiteral(": changes lost in all rounds"),
                            std::accumulate(lost.begin(), lost.end(), 0.0), "changes", 0);
            harness::figure(name + QStringLiteral(": round"), harness::median(times), "ms", 0);
        }
    }
    return 0;
}
