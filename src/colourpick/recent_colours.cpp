#include "colourpick/recent_colours.h"

#include "colourpick/colour_code.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>

namespace wn {

// The device preference store: the same INI file the shell keeps its device preferences in.
static QSettings deviceStore() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

static bool usable(const QSettings& store) {
    return store.status() == QSettings::NoError;
}

QStringList withRecentColour(QStringList list, const QString& code) {
    list.removeAll(code);
    list.prepend(code);
    while (list.size() > RECENT_CAP)
        list.removeLast();
    return list;
}

QStringList readRecentColours() {
    QSettings store = deviceStore();
    if (!usable(store)) return {};
    const QJsonArray stored =
        QJsonDocument::fromJson(store.value(RECENT_COLOURS_KEY).toString().toUtf8()).array();
    QStringList list;
    for (const QJsonValue& v : stored) {
        const std::optional<QString> code = normaliseHex(v.toString());
        if (code && !list.contains(*code) && list.size() < RECENT_CAP) list.append(*code);
    }
    return list;
}

QStringList recordRecentColour(const QString& code) {
    const QStringList list = withRecentColour(readRecentColours(), code);
    QSettings store = deviceStore();
    if (usable(store)) {
        store.setValue(RECENT_COLOURS_KEY,
                       QString::fromUtf8(
                           QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact)));
        store.sync();
    }
    return list;
}

} // namespace wn
