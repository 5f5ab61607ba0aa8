#pragma once

#include <QString>

#include <functional>

class QWidget;

// Tells the user that something they asked for failed, and why: a save, a new
// file, a deletion, a library operation. The summary says what failed ("Error
// saving file"), the reason is the system's own words. Both are shown as plain
// text (names come from disk). The alert does not block: the caller goes on.
void showFailureAlert(QWidget* parent, const QString& summary, const QString& reason);

// Tests receive the alerts instead of a window; an empty function restores it.
using FailureAlertHandler = std::function<void(const QString& summary, const QString& reason)>;
void setFailureAlertHandler(FailureAlertHandler handler);
