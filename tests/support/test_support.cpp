#include "support/test_support.h"

#include "platform/output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace testsupport {

TempHome::TempHome()
    : m_previous(qgetenv("HOME")) {
    qputenv("HOME", QFile::encodeName(m_dir.path()));
}

TempHome::~TempHome() {
    qputenv("HOME", m_previous);
}

OutputCapture::OutputCapture() {
    output::setSink([this](const QString& line) { m_lines.append(line); });
}

OutputCapture::~OutputCapture() {
    output::setSink({});
}

void clearSettings() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                       QStringLiteral("Quillmere"));
    settings.clear();
    settings.sync();
}

QString writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace testsupport
