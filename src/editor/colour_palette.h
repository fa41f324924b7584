#pragma once
// A row of colour swatches for a tool panel: the preset colours, then up to CUSTOM_SWATCH_CAP colours the
// user added (kept in the device preferences under one key, as a JSON list of codes, oldest first), then
// "Add a colour", which opens the colour picker beside it. Every swatch acts on the press and never takes the
// keyboard, so choosing a colour never takes it from the answer being typed in. A colour the user adds drops
// the oldest added one when there are already four; the presets always stay. In a narrow place the swatches
// wrap onto a second line.
#include <QList>
#include <QVector>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace wn {

class DevicePrefs;
class FlowRow;

inline constexpr int CUSTOM_SWATCH_CAP = 4;

struct PresetColour {
    QString name; // "Black", the swatch's name and tooltip
    QString code; // "#000000"
};

// What a chosen colour is applied to.
using ColourApply = std::function<void(const QString& code)>;

class ColourPalette : public QWidget {
    Q_OBJECT
  public:
    // Without `customKey` the palette holds its presets only, with no "Add a colour".
    ColourPalette(const QVector<PresetColour>& presets, DevicePrefs& prefs, const QString& customKey,
                  QWidget* parent = nullptr);

    // Asked at each press for where the colour goes (for text: the answer selected at that moment, which a
    // colour added through the picker still reaches after the picker closes). Without one nothing is applied.
    void setTarget(std::function<ColourApply()> target) { target_ = std::move(target); }
    // Lights exactly the swatches of `code`, whatever its letter case.
    void setCurrent(const QString& code);
    const QString& current() const { return current_; }

    // Presets then the added colours, in order.
    QList<QAbstractButton*> swatches() const;
    // The added colours, oldest first.
    QStringList customColours() const;
    QAbstractButton* addButton() const { return add_; }

  private:
    QAbstractButton* makeSwatch(const QString& name, const QString& code);
    void choose(const QString& code);
    void openPicker();
    void addCustom(const QString& code, const ColourApply& apply);
    void storeCustom();

    DevicePrefs& prefs_;
    QString key_;
    FlowRow* row_;
    QList<QAbstractButton*> presets_, custom_;
    QAbstractButton* add_ = nullptr;
    std::function<ColourApply()> target_;
    QString current_;
};

} // namespace wn
