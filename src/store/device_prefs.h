#pragma once
// The device preference store: a few texts that belong to this machine rather than to the library
// (theme, first-run flags, what's-new history, recent colours). Kept as an INI file under the user's config
// folder. A store that cannot be read or written never stops anything: reads give nothing, writes are
// skipped.
#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace wn {

namespace prefs {
inline const QString THEME = QStringLiteral("wn-theme");
// Only the light-or-dark form of the last non-system theme choice.
inline const QString THEME_MODE = QStringLiteral("wn-theme-mode");
inline const QString WHATSNEW_SEEN = QStringLiteral("wn-whatsnew-seen");
inline const QString WELCOMED = QStringLiteral("wn-welcomed");
inline const QString TUTORIAL_SEEN = QStringLiteral("wn-tutorial-seen");
inline const QString NIGHT = QStringLiteral("wn-night");
inline const QString PAGE_RAIL = QStringLiteral("wn-page-rail");
inline const QString RECENT_COLOURS = QStringLiteral("wn-recent-colours");
// Where the tool panel sits: "toolbar", "bottom-left" or "bottom-right".
inline const QString TOOL_DOCK = QStringLiteral("wn-tool-dock");
// The colours the user added to each palette, a JSON list of codes, oldest first.
inline const QString CUSTOM_PEN = QStringLiteral("wn-custom-pen");
inline const QString CUSTOM_MARK = QStringLiteral("wn-custom-mark");
inline const QString CUSTOM_TEXT = QStringLiteral("wn-custom-text");
inline const QString CUSTOM_SHAPE = QStringLiteral("wn-custom-shape");
} // namespace prefs

class DevicePrefs {
  public:
    // `path` names the INI file; empty means the user's config folder.
    explicit DevicePrefs(const QString& path = {});
    ~DevicePrefs();
    DevicePrefs(const DevicePrefs&) = delete;
    DevicePrefs& operator=(const DevicePrefs&) = delete;

    // False when the store could not be read (its flags then count as unknown).
    bool readable() const;
    // The stored text, or nothing when the key was never written or the store is unreadable.
    std::optional<QString> value(const QString& key) const;
    // Both return whether the change reached the disk; callers may ignore it.
    bool setValue(const QString& key, const QString& value);
    bool remove(const QString& key);

  private:
    bool commit();
    std::unique_ptr<QSettings> store_;
};

} // namespace wn
