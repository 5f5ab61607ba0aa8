#include "platform/settings_paths.h"

namespace settingspaths {

QSettings open() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                     QStringLiteral("Quillmere"));
}

QString file() {
    return open().fileName();
}

QString storeLock() {
    // QSettings locks "<file>.lock" only while it writes; this lock spans a
    // store's read of the file too, so that it can apply its own change to
    // what another copy stored.
    return file() + QStringLiteral(".store-lock");
}

QString workLock() {
    // Beside the settings file, which every running copy of the user's
    // shares, also on machines that share the home folder.
    return file() + QStringLiteral(".work-lock");
}

} // namespace settingspaths
