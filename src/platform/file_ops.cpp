#include "platform/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace fileops {

namespace {

fs::path toPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

QString displayName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

void setError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

void setError(QString* error, const QString& what, const QString& path, const std::error_code& ec) {
    setError(error, QStringLiteral("%1 “%2”: %3")
                        .arg(what, displayName(path), QString::fromLocal8Bit(ec.message())));
}

} // namespace

std::optional<QString> readTextFile(const QString& path, QString* error, qint64 maxSize) {
    const QFileInfo info(path);
    if (!info.exists()) {
        setError(error,
                 QStringLiteral("The file “%1” couldn’t be opened because there is no such file.")
                     .arg(displayName(path)));
        return std::nullopt;
    }
    if (info.isDir()) {
        setError(error, QStringLiteral("“%1” is a folder, not a file.").arg(displayName(path)));
        return std::nullopt;
    }
    if (info.size() > maxSize) {
        setError(error,
                 QStringLiteral("The file “%1” is too large to open (%2 MB; the limit is %3 MB).")
                     .arg(displayName(path))
                     .arg(info.size() / (1024 * 1024))
                     .arg(maxSize / (1024 * 1024)));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("The file “%1” couldn’t be opened: %2")
                            .arg(displayName(path), file.errorString()));
        return std::nullopt;
    }
    // readAll sizes its buffer from the file; read(maxSize) would reserve the whole limit.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("The file “%1” couldn’t be read: %2")
                            .arg(displayName(path), file.errorString()));
        return std::nullopt;
    }
    if (bytes.size() > maxSize) {
        setError(error,
                 QStringLiteral("The file “%1” is too large to open.").arg(displayName(path)));
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        setError(error,
                 QStringLiteral(
                     "The file “%1” couldn’t be opened because it isn’t in UTF-8 text encoding.")
                     .arg(displayName(path)));
        return std::nullopt;
    }
    return text;
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                            .arg(displayName(path), file.errorString()));
        return false;
    }
    if (file.write(data) != data.size()) {
        setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                            .arg(displayName(path), file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("The file “%1” couldn’t be saved: %2")
                            .arg(displayName(path), file.errorString()));
        return false;
    }
    return true;
}

bool writeTextAtomically(const QString& path, const QString& text, QString* error) {
    return writeFileAtomically(path, text.toUtf8(), error);
}

bool isSafeComponent(QStringView name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() == 0)
            return false;
    }
    return true;
}

std::optional<QString> childPath(const QString& folder, const QString& name) {
    if (!isSafeComponent(name))
        return std::nullopt;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

bool isSameOrInside(const QString& path, const QString& folder) {
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    if (p == f)
        return true;
    if (f == u"/")
        return p.startsWith(u'/');
    return p.startsWith(f) && p.at(f.size()) == u'/';
}

bool existsNoFollow(const QString& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(toPath(path), ec));
}

bool isFolder(const QString& path) {
    std::error_code ec;
    return fs::is_directory(toPath(path), ec);
}

bool isSymLink(const QString& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(toPath(path), ec));
}

bool removePath(const QString& path, QString* error) {
    std::error_code ec;
    // remove_all removes a symbolic link itself and never descends through one.
    fs::remove_all(toPath(path), ec);
    if (ec) {
        setError(error, QStringLiteral("Could not remove"), path, ec);
        return false;
    }
    return true;
}

bool copyPath(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    const fs::path source = toPath(from);
    const fs::path target = toPath(to);
    if (fs::exists(fs::symlink_status(target, ec))) {
        setError(error,
                 QStringLiteral("Could not copy to “%1”: it already exists.").arg(displayName(to)));
        return false;
    }
    const auto status = fs::symlink_status(source, ec);
    if (ec || !fs::exists(status)) {
        setError(error,
                 QStringLiteral("Could not copy “%1”: it does not exist.").arg(displayName(from)));
        return false;
    }
    if (fs::is_symlink(status)) {
        fs::copy_symlink(source, target, ec);
    } else if (fs::is_directory(status)) {
        fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    } else {
        fs::copy_file(source, target, ec);
    }
    if (ec) {
        setError(error, QStringLiteral("Could not copy"), from, ec);
        return false;
    }
    return true;
}

bool movePath(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    const fs::path target = toPath(to);
    if (fs::exists(fs::symlink_status(target, ec))) {
        setError(error,
                 QStringLiteral("Could not move to “%1”: it already exists.").arg(displayName(to)));
        return false;
    }
    fs::rename(toPath(from), target, ec);
    if (ec) {
        setError(error, QStringLiteral("Could not move"), from, ec);
        return false;
    }
    return true;
}

bool makeFolders(const QString& path, QString* error) {
    std::error_code ec;
    fs::create_directories(toPath(path), ec);
    if (ec) {
        setError(error, QStringLiteral("Could not create the folder"), path, ec);
        return false;
    }
    return true;
}

} // namespace fileops
