/*
 * Wraps a QSettings INI store in calls that report trouble through their return values. Reads
 * check the store's status first, and both kinds of write end in commit(), which makes the outcome
 * known at once.
 */
#include "store/device_prefs.h"

#include <QCoreApplication>
#include <QSettings>

namespace wn {

// With an empty path the names are read from the application here, so they must be set before the
// store is constructed.
DevicePrefs::DevicePrefs(const QString& path)
    : store_(path.isEmpty() ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                          QCoreApplication::organizationName(),
                                                          QCoreApplication::applicationName())
                            : std::make_unique<QSettings>(path, QSettings::IniFormat)) {
    if (!readable())
        qWarning("[Wispel Notes] device preferences cannot be read: %s", qPrintable(store_->fileName()));
}

DevicePrefs::~DevicePrefs() = default;

bool DevicePrefs::readable() const {
    return store_->status() != QSettings::AccessError && store_->status() != QSettings::FormatError;
}

std::optional<QString> DevicePrefs::value(const QString& key) const {
    if (!readable() || !store_->contains(key)) return std::nullopt;
    return store_->value(key).toString();
}

bool DevicePrefs::setValue(const QString& key, const QString& value) {
    store_->setValue(key, value);
    return commit();
}

bool DevicePrefs::remove(const QString& key) {
    store_->remove(key);
    return commit();
}

bool DevicePrefs::commit() {
    // QSettings keeps changes in memory and writes them later; sync() forces the write so that
    // status() can tell how it went.
    store_->sync();
    return store_->status() == QSettings::NoError;
}

} // namespace wn
