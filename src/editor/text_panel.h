#pragma once
// The Text tool's settings (`textControls`): style, font, smaller and larger, bold, italic, underline,
// strike-through and colour. Each control acts on the selected answer, or with none on what the next answer
// starts as, and the panel always shows that source's real formatting. The buttons and swatches act on the
// press and never take the keyboard from the answer being typed in.
#include "model/page_object.h"

#include <QFrame>
#include <functional>

class QAbstractButton;
class QComboBox;

namespace wn {

class ColourPalette;
class DevicePrefs;

// The answer faces offered, by key, with their labels and groups.
struct FontChoice {
    QString key, label, group;
};
const QVector<FontChoice>& ANSWER_FONTS();

// The text style for a size and weight: "Title", "Subtitle" or "Body".
QString textStyleOf(double size, bool bold);

class TextPanel : public QFrame {
    Q_OBJECT
  public:
    // `fonts`: the faces offered (the built-in ones, then the user's own under "Your fonts").
    TextPanel(const QVector<FontChoice>& fonts, DevicePrefs& prefs, QWidget* parent = nullptr);

    // How a control's change is applied: to the selected answer or to the defaults.
    void setApply(std::function<void(const std::function<void(TextOptions&)>&)> apply) {
        apply_ = std::move(apply);
    }
    // The faces offered, again (the user added or removed fonts of their own).
    void setFonts(const QVector<FontChoice>& fonts);
    // Shows `options` (the selected answer's formatting, else the defaults).
    void showFormatting(const TextOptions& options);
    ColourPalette* colours() const { return colours_; }
    // Whether the colour picked applies to the defaults (none selected), so the Text icon follows it.
    std::function<bool()> applyingToDefaults;

  signals:
    // A colour was chosen while no answer was selected: the Text tool's colour now.
    void defaultColourChanged(const QString& code);

  private:
    QAbstractButton* toggleButton(QWidget* parent, const QString& id, const QString& text, const QString& tip,
                                  const std::function<void(TextOptions&)>& change);
    void change(const std::function<void(TextOptions&)>& f);

    std::function<void(const std::function<void(TextOptions&)>&)> apply_;
    QComboBox* style_;
    QComboBox* family_;
    QAbstractButton* bold_;
    QAbstractButton* italic_;
    QAbstractButton* underline_;
    QAbstractButton* strike_;
    ColourPalette* colours_;
    bool showing_ = false;
};

} // namespace wn
