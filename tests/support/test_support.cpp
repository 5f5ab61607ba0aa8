#include "support/test_support.h"

#include "platform/output.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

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

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = limit.rlim_cur;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

bool makeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

void clearSettings() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                       QStringLiteral("Quillmere"));
    settings.clear();
    settings.sync();
}

void writeSettingsFile(const QByteArray& text) {
    // Each write gets a time of its own, long past.
    static time_t stamp = 1'000'000;
    const QString file = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                   QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
                             .fileName();
    writeFile(file, text);
    const timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ++stamp;
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
}

QJsonValue withKey(QJsonObject object, const QString& key, const QJsonValue& value) {
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

QString nameOfBytes(int bytes, const QString& unit) {
    const int unitBytes = int(unit.toUtf8().size());
    const int room = bytes - 3;
    QString name;
    for (int i = 0; i < room / unitBytes; ++i)
        name += unit;
    return name + QString(room % unitBytes, u'a') + QStringLiteral(".md");
}

QString writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

QList<LineBreak> lineBreaks() {
    return {{"LF", QStringLiteral("\n")},      {"CR", QStringLiteral("\r")},
            {"CR LF", QStringLiteral("\r\n")}, {"VT", QStringLiteral("\v")},
            {"FF", QStringLiteral("\f")},      {"NEL", QString(QChar(0x85))},
            {"LS", QString(QChar(0x2028))},    {"PS", QString(QChar(0x2029))}};
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool existsOrLink(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

bool makeLink(const QString& target, const QString& linkPath) {
    QDir().mkpath(QFileInfo(linkPath).absolutePath());
    return QFile::link(target, linkPath);
}

QMap<QString, QByteArray> snapshotTree(const QString& folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink())
            entries.insert(path, "link:" + info.symLinkTarget().toUtf8());
        else if (info.isDir())
            entries.insert(path, "dir");
        else
            entries.insert(path, readFile(path));
    }
    return entries;
}

} // namespace testsupport
