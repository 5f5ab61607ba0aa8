#pragma once

// Shared by the benchmarks and the screenshot programs: a throw-away home and
// settings store, fixture files, medians, and the "figure: value unit" lines.

#include "editor/editor_view.h"
#include "editor/raw_text_editor.h"
#include "inspector_views/inspector_view.h"
#include "model/project.h"
#include "platform/folder_access.h"
#include "workspace/view_flags.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace harness {

// A temporary folder standing in for the user's home and settings store, so a
// run never touches the real ones. Make it before the application object.
class Sandbox {
public:
    Sandbox() {
        QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
        qputenv("HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home"))));
        const QString settings = m_dir.filePath(QStringLiteral("settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    }
    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// What a widget benchmark starts with: the offscreen platform unless another
// is chosen, a sandboxed home and settings store, then the application.
class WidgetBench {
public:
    WidgetBench(int& argc, char** argv)
        : m_application(offscreenUnlessChosen(argc), argv) {}
    bool isValid() const { return m_work.isValid(); }
    QString filePath(const QString& name) const { return m_work.filePath(name); }

private:
    static int& offscreenUnlessChosen(int& argc) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    // Before the application: it points HOME and the settings store into the sandbox.
    Sandbox m_work;
    QApplication m_application;
};

// What the command line asks of a benchmark, which takes no argument of its
// own: read once the application object has taken Qt's (-platform...). With
// -h or --help, prints "Usage:" and `usage` (what it times, then the
// environment variables it reads) and tells main to end with 0; with anything
// else, prints the same to standard error and tells main to end with 2 rather
// than run for minutes. Nothing when there is no argument: the benchmark runs.
inline std::optional<int> exitForArguments(int argc, char** argv, const char* usage) {
    if (argc <= 1)
        return std::nullopt;
    const char* unknown = nullptr;
    for (int i = 1; i < argc && !unknown; ++i) {
        if (qstrcmp(argv[i], "-h") != 0 && qstrcmp(argv[i], "--help") != 0)
            unknown = argv[i];
    }
    std::FILE* out = unknown ? stderr : stdout;
    const QByteArray program = QFileInfo(QFile::decodeName(argv[0])).fileName().toLocal8Bit();
    if (unknown)
        std::fprintf(out, "%s: unknown argument '%s'\n", program.constData(), unknown);
    std::fprintf(out, "Usage: %s [-h | --help]\n\n%s", program.constData(), usage);
    return unknown ? 2 : 0;
}

// A project entry for `folder` as the app stores one when a folder is added.
inline Project savedProject(const QString& folder) {
    Project entry;
    entry.id = QUuid::createUuid();
    entry.url = QUrl::fromLocalFile(folder);
    entry.dateAdded = QDateTime::currentDateTimeUtc();
    entry.bookmarkData = folderaccess::makeBookmark(folder, nullptr);
    return entry;
}

// Writes a file, creating its folders; returns its path.
inline QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The process's resident memory in MiB, from /proc/self/status (0 where unknown).
inline double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of `runs` calls of `work`, in milliseconds.
inline double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(std::move(times));
}

inline void figure(const QString& name, double value, const char* unit, int decimals = 2) {
    std::printf("%s: %.*f %s\n", qPrintable(name), decimals, value, unit);
    std::fflush(stdout);
}

// Lets posted events and the repaints they cause run.
inline void settle(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Runs the event loop for a while, so animations and timers can finish.
inline void wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Timing {
    double median = 0;
    double p95 = 0;
    double slowest = 0;
};

inline Timing timingOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 95 / 100)],
            times.back()};
}

// Types `keystrokes` letters and spaces into the focused `target`, one key event
// at a time, and times each until the event loop is idle.
inline Timing typeInto(QWidget* target, int keystrokes) {
    std::vector<double> times;
    times.reserve(keystrokes);
    target->setFocus();
    settle();
    for (int i = 0; i < keystrokes; ++i) {
        const QChar c = QLatin1Char("abcdefghij klmnopqrstuvwxyz"[i % 27]);
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        settle();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return timingOf(std::move(times));
}

// The keystrokes typed into a long line: LONG_LINE_KEYS, else 40.
inline int longLineKeys() {
    const int keys = qEnvironmentVariableIntValue("LONG_LINE_KEYS");
    return keys > 0 ? keys : 40;
}

// Types longLineKeys() keystrokes into `raw` from character `caret`, scrolled
// into view.
inline Timing typeAt(RawTextEditor* raw, qsizetype caret) {
    raw->setCaretGraphemeOffset(caret);
    raw->ensureCursorVisible();
    settle();
    return typeInto(raw, longLineKeys());
}

// The caret at the end of a line halfway down, scrolled into view.
inline void caretToMiddle(QPlainTextEdit* edit) {
    QTextCursor cursor(edit->document()->findBlockByNumber(edit->document()->blockCount() / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

// A memory file of 400 sections after `intro`, each opening with `head` (its
// number as %1) and holding `items` bullet lines.
inline QString sectionedMemoryFile(const QString& intro, const QString& head, int items) {
    QString text = intro;
    for (int s = 0; s < 400; ++s) {
        text += head.arg(s + 1);
        for (int l = 0; l < items; ++l)
            text += QStringLiteral("- Item %1.%2: keep builds green, tests fast\n")
                        .arg(s + 1)
                        .arg(l + 1);
        text += u'\n';
    }
    return text;
}

// About 100 KB: frontmatter and a long body.
// A CLAUDE.md of one line of prose of about `size` characters (a file whose
// breaks were lost).
inline QString proseLine(qsizetype size) {
    QString line;
    line.reserve(size + 64);
    for (int i = 0; line.size() < size; ++i)
        line += QStringLiteral("Rule %1: keep the build green and the tests fast. ").arg(i);
    return line;
}

inline QString skillFile() {
    QString text = QStringLiteral("---\nname: processing-pdfs\ndescription: Extracts text from "
                                  "PDF files. Use when the user asks about a PDF.\n"
                                  "allowed-tools: Bash, Read\n---\n\n# Processing PDFs\n\n");
    for (int l = 0; text.size() < 100 * 1024; ++l)
        text += QStringLiteral("%1. Read the page, check the layout, and write the text out.\n")
                    .arg(l + 1);
    return text;
}

// The editor with the inspector pane beside it, in one shown window.
struct EditorWithInspector {
    EditorWithInspector(EditorState* state, int width, int height)
        : editorView(new EditorView(state, &flags, &window))
        , inspector(new InspectorView(state, &window)) {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(editorView, 1);
        row->addWidget(inspector);
        window.resize(width, height);
        window.show();
        settle();
    }

    ViewFlags flags;
    QWidget window;
    EditorView* editorView;
    InspectorView* inspector;
};

inline bool saveScreenshot(QWidget* widget, const QString& path) {
    const bool ok = widget->grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

} // namespace harness
