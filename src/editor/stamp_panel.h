#pragma once
// The Stamp tool's settings: the wording (the comment bank's phrases, or the built-in ones) and the colour.
#include <QFrame>

class QComboBox;

namespace wn {

class ColourPalette;
class DevicePrefs;

class StampPanel : public QFrame {
    Q_OBJECT
  public:
    StampPanel(DevicePrefs& prefs, QWidget* parent = nullptr);

    // Offers `phrases` in order; the current wording stays when it is still offered, else the first becomes
    // current (none for an empty list).
    void fillStampChoices(const QStringList& phrases);
    QString wording() const;
    QString colour() const;
    QComboBox* wordings() const { return wordings_; }
    ColourPalette* colours() const { return colours_; }

  private:
    QComboBox* wordings_;
    ColourPalette* colours_;
};

} // namespace wn
