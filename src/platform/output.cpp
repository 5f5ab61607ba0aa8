/*
 * Sends each line to a replaceable sink, or, when none is set, writes it to standard output as
 * UTF-8 with a newline and flushes it at once.
 */
#include "platform/output.h"

#include <cstdio>

namespace output {

namespace {
// A function-local static, built on first use; it starts empty, which means standard output.
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> current;
    return current;
}
} // namespace

void printLine(const QString& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setSink(std::function<void(const QString&)> newSink) {
    sink() = std::move(newSink);
}

} // namespace output
