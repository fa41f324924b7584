#pragma once
// The desktop's light-or-dark preference and its animation setting, read from the desktop portal
// (org.freedesktop.portal.Settings over D-Bus) and followed live. Without a portal the light-or-dark
// answer falls back to the lightness of the palette the desktop gave the program at start, and motion is on.
#include <QDBusVariant>
#include <QObject>
#include <optional>

namespace wn {

class SystemAppearance : public QObject {
    Q_OBJECT
  public:
    // Construct before the program's own palette is applied, so the desktop's palette can still be seen.
    explicit SystemAppearance(QObject* parent = nullptr);

    bool prefersDark() const;
    bool reducedMotion() const { return reducedMotion_; }

  signals:
    void colourSchemeChanged();
    void reducedMotionChanged();

  private slots:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  private:
    std::optional<bool> portalDark_; // nothing when the portal has no preference
    bool paletteDark_ = false;
    bool reducedMotion_ = false;
};

} // namespace wn
