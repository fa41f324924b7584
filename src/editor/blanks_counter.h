#pragma once
// How many answers are still empty across the whole document — empty answers, and the answer areas found so
// far that no answer has taken — shown on the toolbar ("3 blanks left", "All filled in") and refreshed with
// every change; pressing it goes to the next blank after the answer being typed in, wrapping, and makes the
// answer when the blank is an area. Hidden for a document with nothing to answer.
#include <QObject>

namespace wn {

class Editor;
struct AnswerStop;
struct EditorControls;

class BlanksCounter : public QObject {
    Q_OBJECT
  public:
    BlanksCounter(Editor& editor, const EditorControls& controls);

    void refresh();
    // The blank after the one being typed in (the first when none is), wrapping.
    void goToNext();

  private:
    // The blanks, and answer `alsoAnswer` among them even when it has text, in reading order.
    QVector<AnswerStop> blanks(const QString& alsoAnswer);

    Editor& editor_;
    const EditorControls& c_;
};

} // namespace wn
