/*
 * Reads the desktop's colour scheme and animation setting over D-Bus at construction, then keeps
 * them current through the portal's SettingChanged signal. Both paths unwrap the value before
 * reading it, and a change is announced only when the resulting answer differs. A colour scheme
 * stated by the portal outranks the palette lightness sampled at the start.
 */
#include "app/system_appearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QPalette>

namespace wn {

static const QString PORTAL_SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
static const QString PORTAL_PATH = QStringLiteral("/org/freedesktop/portal/desktop");
static const QString PORTAL_SETTINGS = QStringLiteral("org.freedesktop.portal.Settings");
static const QString APPEARANCE = QStringLiteral("org.freedesktop.appearance");
static const QString COLOUR_SCHEME = QStringLiteral("color-scheme");
static const QString DESKTOP_INTERFACE = QStringLiteral("org.gnome.desktop.interface");
static const QString ANIMATIONS = QStringLiteral("enable-animations");

// Older portals wrap the answer of Read in a second variant.
static QVariant unwrap(QVariant v) {
    // A loop, so the plain value comes out whether it was wrapped once, twice or not at all.
    while (v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

// Returns nothing without a session bus, on an error or timeout, or on an empty reply; the
// constructor then keeps its defaults.
static std::optional<QVariant> readPortal(const QString& group, const QString& key) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return std::nullopt;
    QDBusMessage call =
        QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, PORTAL_SETTINGS, QStringLiteral("Read"));
    call << group << key;
    // The call blocks, so the 400 ms limit bounds how long each of the constructor's two reads can
    // hold up the start.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 400);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return unwrap(reply.arguments().first());
}

// 1 asks for dark, 2 for light, 0 (or anything else) states no preference.
static std::optional<bool> schemeIsDark(const QVariant& scheme) {
    const uint v = scheme.toUInt();
    if (v == 1) return true;
    if (v == 2) return false;
    return std::nullopt;
}

SystemAppearance::SystemAppearance(QObject* parent) : QObject(parent) {
    // Lightness runs from 0 to 255, so a window colour of 127 counts as dark and 128 as light.
    paletteDark_ = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    if (const auto scheme = readPortal(APPEARANCE, COLOUR_SCHEME)) portalDark_ = schemeIsDark(*scheme);
    if (const auto animations = readPortal(DESKTOP_INTERFACE, ANIMATIONS))
        reducedMotion_ = !animations->toBool();
    // The slot is found by this text at run time, so its name and parameter types must keep
    // matching the declaration in the header.
    QDBusConnection::sessionBus().connect(PORTAL_SERVICE, PORTAL_PATH, PORTAL_SETTINGS,
                                          QStringLiteral("SettingChanged"), this,
                                          SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

bool SystemAppearance::prefersDark() const {
    return portalDark_.value_or(paletteDark_);
}

void SystemAppearance::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    const QVariant v = unwrap(value.variant());
    if (group == APPEARANCE && key == COLOUR_SCHEME) {
        // Compares the resolved answer, not the raw value: a change from 1 to 0 over a dark
        // palette leaves it true and emits nothing.
        const bool before = prefersDark();
        portalDark_ = schemeIsDark(v);
        if (prefersDark() != before) emit colourSchemeChanged();
    } else if (group == DESKTOP_INTERFACE && key == ANIMATIONS) {
        const bool reduced = !v.toBool();
        if (reduced == reducedMotion_) return;
        reducedMotion_ = reduced;
        emit reducedMotionChanged();
    }
}

} // namespace wn
