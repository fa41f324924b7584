#pragma once
// The parts every settings section is made of: the heading with its hint, titled sections (each a card of
// rows), rows of a title, an optional grey description and a control on the right, switches, chips and
// selection lists.
#include "model/catalogues.h"

#include <QVBoxLayout>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;

namespace wn {

class SwitchButton;

class SectionPage : public QWidget {
    Q_OBJECT
  public:
    explicit SectionPage(const QString& heading, const QString& hint = {}, QWidget* parent = nullptr);
    // A section titled `title` (nothing shown when empty), its hint under the title; its rows and blocks go
    // into the card whose layout is returned.
    QVBoxLayout* addSection(const QString& title, const QString& hint = {}, const QString& id = {});
    // A block under the last section, outside any card.
    void addBlock(QWidget* block);
};

// A row: the title, the description under it in grey (none when empty) and the control on the right.
QWidget* makeSettingRow(const QString& title, const QString& description, QWidget* control);
SwitchButton* makeSwitch(const QString& id, const QString& name, bool on, std::function<void(bool)> changed);
// One pressed chip at a time; a press on another calls `chosen` with its id.
QWidget* makeChips(const QString& id, const QVector<CatalogueEntry>& options, const QString& current,
                   std::function<void(const QString&)> chosen);
// A selection list of the options' labels holding their ids.
QComboBox* makeChoice(const QString& id, const QVector<CatalogueEntry>& options, const QString& current,
                      std::function<void(const QString&)> chosen);
// A line that says how the last action went; hidden while empty.
QLabel* makeStatusLine(const QString& id, QWidget* parent = nullptr);
void setStatus(QLabel* line, const QString& text, bool failed = false);

} // namespace wn
