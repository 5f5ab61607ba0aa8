#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a process leaves when it is killed at any moment of its work on the
// disk: the body runs in a child process that this one traces (ptrace), and
// the child is killed just before the file step the test picks. Nothing in
// the code under test knows.
namespace testsupport {

// A system call that makes, renames, links, removes, reserves or cuts a file
// or folder, with the paths it names (a descriptor's path when it names one).
struct FileStep {
    QString call;
    QString path;
    QString to; // where a rename or a link goes
    QString shown() const { return call + u' ' + path + (to.isEmpty() ? QString() : " -> " + to); }
};

struct TracedRun {
    // The step the child was killed before; none: it ended first.
    std::optional<FileStep> killedBefore;
    // How a child that ended ended: 0 when its body recorded no failure.
    int exitCode = -1;
};

// Runs `body` in a child process and kills it before the file step numbered
// `step` (from 0) among those whose paths lie in one of `folders`; the others
// are not counted. The step is not taken. A body that ends first ends the run.
TracedRun killedBeforeFileStep(const QStringList& folders, int step,
                               const std::function<void()>& body);
// The same, killed before the first of those steps that `isTheStep` picks.
// Another child of this process that ends meanwhile is reaped here: it says
// how it ended through a pipe.
TracedRun killedBeforeFileStep(const QStringList& folders,
                               const std::function<bool(const FileStep&)>& isTheStep,
                               const std::function<void()>& body);

} // namespace testsupport
