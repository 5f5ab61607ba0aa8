#pragma once

#include <QChar>
#include <QStringView>

#include <optional>

// Follows fenced code blocks (``` or ~~~) through a text, line by line. A "#"
// line inside one is a shell comment or an example, never a heading, so every
// heading scan asks the tracker first.
class CodeFenceTracker {
public:
    // Takes the next line; true when it belongs to a fenced block, its opening
    // and closing lines included.
    bool isCode(QStringView line);
    bool isInsideBlock() const { return m_fence.has_value(); }

private:
    struct Fence {
        QChar marker;
        qsizetype length = 0;
    };
    static std::optional<Fence> opening(QStringView line);
    static bool closes(QStringView line, const Fence& fence);

    std::optional<Fence> m_fence;
};
