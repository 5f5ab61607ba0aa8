#pragma once

#include <QSettings>
#include <QString>

// Where the user's settings live, and the files beside them through which
// running copies of the app keep out of each other's way. Below both the
// settings store and the file operations that hold the work lock, so that
// neither has to reach the other for a path.
namespace settingspaths {

// QSettings in its native format under the organisation "Quillmere": the
// one way the app opens its settings.
QSettings open();
// The settings file, for messages that send the user to it.
QString file();
// Held by every store of the settings file from its read to its write.
QString storeLock();
// Held shared by work that leaves hidden entries in the user's folders while
// it runs, and alone by whoever clears away what such work left.
QString workLock();

} // namespace settingspaths
