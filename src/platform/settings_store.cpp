#include "platform/settings_store.h"

#include <QSettings>

namespace {
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quillmere"),
                     QStringLiteral("Quillmere"));
}
} // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

std::optional<QByteArray> SettingsStore::data(const QString& key) const {
    const QVariant value = settings().value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return QByteArray();
}

void SettingsStore::setData(const QString& key, const QByteArray& value) {
    setValue(key, value);
}

bool SettingsStore::boolValue(const QString& key, bool defaultValue) const {
    const QVariant value = settings().value(key);
    if (!value.isValid())
        return defaultValue;
    // The INI backend hands back strings; anything but a clear yes or no reads as the default.
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return defaultValue;
}

double SettingsStore::doubleValue(const QString& key, double defaultValue) const {
    const QVariant value = settings().value(key);
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return ok ? number : defaultValue;
}

double SettingsStore::editorFontSize() const {
    constexpr double defaultSize = 13.0;
    const double size = doubleValue(settingskeys::editorFontSize, defaultSize);
    // Written so that nan fails it too.
    return size >= 6 && size <= 96 ? size : defaultSize;
}

QString SettingsStore::stringValue(const QString& key) const {
    return settings().value(key).toString();
}

void SettingsStore::setValue(const QString& key, const QVariant& value) {
    QSettings s = settings();
    if (s.value(key) == value)
        return;
    s.setValue(key, value);
    s.sync();
    emit valueChanged(key);
}

bool SettingsStore::contains(const QString& key) const {
    return settings().contains(key);
}

void SettingsStore::remove(const QString& key) {
    QSettings s = settings();
    if (!s.contains(key))
        return;
    s.remove(key);
    s.sync();
    emit valueChanged(key);
}
