#pragma once
// A teacher's stamped comments. Each shows its phrase in a rounded box of its colour just above the point
// clicked; it takes the pointer whatever tool is in hand, a click picks it (a second lets it go), and the
// picked one wears a dashed outline and a "Delete" bar; Delete or Backspace removes it too.
#include <QObject>
#include <QPointer>

namespace wn {

class Editor;

// Removes the picked stamp, if a stamp is picked; true when it did.
bool deletePickedStamp(Editor& editor);

class Stamps : public QObject {
    Q_OBJECT
  public:
    explicit Stamps(Editor& editor);

  private:
    void showPicked();

    Editor& editor_;
    QPointer<QWidget> outline_, bar_;
};

} // namespace wn
