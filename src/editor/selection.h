#pragma once
// Everything selected in the editor, in one place: the answer the text panel acts on, the one object wearing
// a selection ring (a picture, shape or stamp, a highlight's bar, or a freehand stroke) and the printed words
// dragged over on a sheet. `clearAll` lets go of all of it at once: a page turn in the paged view, undo and
// redo, closing, and a click away from what was being edited.
#include <QObject>
#include <QString>
#include <functional>

namespace wn {

class TextSelection;

// The object wearing a selection ring: which kind of thing it is, its page (from 0) and its id; for a stroke
// also the stroke's place within its page's ink.
struct Picked {
    enum class Kind { None, Object, Mark, Stroke };
    Kind kind = Kind::None;
    int page = -1;
    QString id;
    int stroke = -1;
};

class Selection : public QObject {
    Q_OBJECT
  public:
    Selection(TextSelection& pageText, QObject* parent);

    // The printed words dragged over with a tool that lets the page's text take the pointer.
    TextSelection& pageText() { return pageText_; }

    const QString& answer() const { return answer_; }
    void setAnswer(const QString& id);
    const Picked& picked() const { return picked_; }
    void pick(const Picked& picked);
    bool hasPicked() const { return picked_.kind != Picked::Kind::None; }

    // The next page click with the Text tool only finishes what was being edited (armed by the press that
    // began it, since by the click the answer has already lost the keyboard).
    void armDeselectOnly() { deselectOnly_ = true; }
    // Reads and disarms the flag.
    bool takeDeselectOnly();
    void disarm() { deselectOnly_ = false; }

    // Lets go of the answer, the picked object and the dragged-over words.
    void clearAll();

  signals:
    // The selected answer changed.
    void answerChanged(const QString& was, const QString& now);
    // The picked object changed.
    void pickedChanged();

  private:
    TextSelection& pageText_;
    QString answer_;
    Picked picked_;
    bool deselectOnly_ = false;
};

} // namespace wn
