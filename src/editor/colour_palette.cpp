/*
 * Builds the swatches, lights those of the current colour and applies a chosen colour to whatever
 * the target callback names. A press on a colour runs choose(); the plus runs openPicker(), whose
 * result goes through addCustom(), which also saves the added colours to the preferences. Both
 * paths ask for the target first, then light the colour and apply it. The swatch widgets
 * themselves hold the colours: customColours() and setCurrent() read them back from there.
 */
#include "editor/colour_palette.h"

#include "colourpick/colour_code.h"
#include "colourpick/colour_picker.h"
#include "editor/tool_panel.h"
#include "store/device_prefs.h"
#include "ui/appearance.h"
#include "ui/flow_row.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPointer>

namespace wn {

// The ring's 2-pixel pen reaches 1 past its radius of 13, so 26 + 2 just fills the 28-pixel width,
// with a gap left around the 20-pixel dot.
static constexpr int SWATCH_W = 28, DOT = 20, RING = 26;

namespace {

// A round swatch, or the dashed "Add a colour" plus. Lit only when the palette says so.
class Swatch : public QAbstractButton {
  public:
    // An empty `colour` makes the plus.
    Swatch(const QString& name, const QString& colour, QWidget* parent) : QAbstractButton(parent) {
        setProperty("colour", colour);
        setAccessibleName(name);
        setToolTip(name);
        setCheckable(!colour.isEmpty());
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(SWATCH_W, PANEL_CONTROL_HEIGHT);
    }
    QString colour() const { return property("colour").toString(); }

  protected:
    // A checkable button would toggle itself on a click; doing nothing here leaves the lit state
    // to setChecked() alone.
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override {
        const ThemePalette& t = paletteInForce();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        if (isChecked() || underMouse()) {
            p.setPen(QPen(isChecked() ? QColor(t.accent) : QColor(t.border), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, RING / 2.0, RING / 2.0);
        }
        if (colour().isEmpty()) {
            QPen dashed(QColor(t.text2), 1.3);
            dashed.setDashPattern({2.5, 2});
            p.setPen(dashed);
            p.drawEllipse(centre, DOT / 2.0 - 0.5, DOT / 2.0 - 0.5);
            p.setPen(QPen(QColor(t.text2), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(centre - QPointF(4, 0), centre + QPointF(4, 0));
            p.drawLine(centre - QPointF(0, 4), centre + QPointF(0, 4));
            return;
        }
        p.setPen(QPen(QColor(t.border), 1));
        p.setBrush(QColor(colour()));
        p.drawEllipse(centre, DOT / 2.0, DOT / 2.0);
    }
};

// Entries that normaliseHex() turns down are skipped and do not use up the cap; a missing value,
// or text that is not a JSON array, gives an empty list.
QStringList readCustom(const DevicePrefs& prefs, const QString& key) {
    const std::optional<QString> stored = prefs.value(key);
    if (!stored) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8());
    QStringList list;
    for (const QJsonValue& v : doc.array()) {
        if (list.size() == CUSTOM_SWATCH_CAP) break;
        if (const std::optional<QString> code = normaliseHex(v.toString())) list.append(*code);
    }
    return list;
}

} // namespace

ColourPalette::ColourPalette(const QVector<PresetColour>& presets, DevicePrefs& prefs,
                             const QString& customKey, QWidget* parent)
    : QWidget(parent), prefs_(prefs), key_(customKey) {
    row_ = new FlowRow(this);
    for (const PresetColour& preset : presets)
        presets_.append(makeSwatch(preset.name, preset.code));
    for (const QString& code : readCustom(prefs, customKey))
        custom_.append(makeSwatch(QStringLiteral("Custom colour"), code));
    if (customKey.isEmpty()) return; // a palette of presets only
    auto* add = new Swatch(QStringLiteral("Add a colour"), QString(), this);
    connect(add, &QAbstractButton::pressed, this, &ColourPalette::openPicker);
    row_->addWidget(add);
    add_ = add;
}

QAbstractButton* ColourPalette::makeSwatch(const QString& name, const QString& code) {
    auto* swatch = new Swatch(name, code, this);
    swatch->setChecked(current_.compare(code, Qt::CaseInsensitive) == 0);
    connect(swatch, &QAbstractButton::pressed, this, [this, code] { choose(code); });
    // While the constructor fills the row there is no plus yet and swatches go to the end; later
    // ones slip in just before it, after the older colours.
    row_->insertWidget(add_ ? row_->indexOf(add_) : row_->count(), swatch);
    return swatch;
}

void ColourPalette::setCurrent(const QString& code) {
    current_ = code;
    // The cast holds because makeSwatch() is the only source of both lists.
    for (QAbstractButton* swatch : swatches())
        swatch->setChecked(static_cast<Swatch*>(swatch)->colour().compare(code, Qt::CaseInsensitive) == 0);
}

QList<QAbstractButton*> ColourPalette::swatches() const {
    return presets_ + custom_;
}

QStringList ColourPalette::customColours() const {
    QStringList codes;
    for (QAbstractButton* swatch : custom_)
        codes.append(static_cast<Swatch*>(swatch)->colour());
    return codes;
}

void ColourPalette::choose(const QString& code) {
    const ColourApply apply = target_ ? target_() : ColourApply();
    setCurrent(code);
    // Without a target the colour is only lit.
    if (apply) apply(code);
}

void ColourPalette::openPicker() {
    // The target is noted now: by the time a colour is picked the keyboard has been elsewhere.
    const ColourApply apply = target_ ? target_() : ColourApply();
    // The palette may be gone by the time the picker answers; the pick is then dropped and not
    // applied.
    QPointer<ColourPalette> self(this);
    pickColour(
        current_,
        [self, apply](const QString& code) {
            if (self) self->addCustom(code, apply);
        },
        add_);
}

void ColourPalette::addCustom(const QString& code, const ColourApply& apply) {
    // With four already there, the oldest is deleted before the fifth is appended, so the count
    // stays at four. Both steps must come before storeCustom(), which reads the colours from the
    // swatches.
    if (custom_.size() >= CUSTOM_SWATCH_CAP) delete custom_.takeFirst();
    custom_.append(makeSwatch(QStringLiteral("Custom colour"), code));
    storeCustom();
    setCurrent(code);
    if (apply) apply(code);
}

void ColourPalette::storeCustom() {
    const QString list = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(customColours())).toJson(QJsonDocument::Compact));
    prefs_.setValue(key_, list);
}

} // namespace wn
