#pragma once

#include <QString>

#include <functional>

// The app's one-line messages ("Error saving file: ...") go to standard output
// through this function, so tests can capture them.
namespace output {

void printLine(const QString& line);

// Replaces where lines go (a test's capture); an empty function restores standard output.
void setSink(std::function<void(const QString&)> sink);

} // namespace output
