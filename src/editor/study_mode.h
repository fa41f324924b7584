#pragma once
// Study mode: the student's finished answers (or only those marked wrong) are parked and emptied so the sheet
// can be tried again, then shown beside the new attempt ("same as before" — never "correct"), and put back
// with "Done". The parked answers are on the document record, written before anything on screen is emptied,
// so closing half-way loses nothing and reopening carries on. While parked, an answer cannot be removed.
#include <QObject>
#include <QPointer>
#include <QVector>

class QLabel;

namespace wn {

class Editor;
struct EditorControls;

inline const QString PARKED_WARNING =
    QStringLiteral("That answer is only hidden for study — press Done to bring it back before deleting it.");

// An answer's text as compared with the one parked: trimmed, lower-cased, white space runs made one space.
QString studyForm(const QString& text);

class StudyMode : public QObject {
    Q_OBJECT
  public:
    StudyMode(Editor& editor, const EditorControls& controls);

    // Parks and empties the finished answers (or only those marked wrong).
    void start(bool wrongOnly);
    // "Show my answers", or "Try again" while they show.
    void toggleReveal();
    // "Done": the parked answers back, answers made during the attempt gone.
    void done();
    // Whether removing answer `id` is refused (it is parked), saying so.
    bool refusesRemoval(const QString& id);

  private:
    // Empties every parked answer (not an undo step).
    void hideParked();
    // The controls and the comparison labels, as the document now stands.
    void refresh();

    Editor& editor_;
    const EditorControls& c_;
    QVector<QPointer<QLabel>> labels_;
};

} // namespace wn
