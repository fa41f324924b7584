#pragma once
// Typed answers in the editor: their views on the overlay, creating one (anywhere with the Text tool, or in
// an answer area), typing into it (a burst of typing is one undo step), its formatting (from the text panel
// and the formatting keys), removing and moving it, and Tab between answers and empty answer areas in
// reading order. Typing and formatting touch only the one field; creating and removing rebuild the overlay.
#include "editor/answer_faces.h"
#include "model/answer_area.h"
#include "model/page_object.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

namespace wn {

class AnswerField;
class AnswerView;
class Editor;
enum class TextToggle;

// An answer, or an empty area where one would go, on page `page` (from 0).
struct AnswerStop {
    int page = 0;
    QString answer; // empty for an area
    AnswerArea area;
};

class Answers : public QObject {
    Q_OBJECT
  public:
    explicit Answers(Editor& editor);

    // What the next new answer starts as; what the text panel shows while no answer is selected.
    TextOptions& defaults() { return defaults_; }
    // Spell-checking for new answers and every answer shown now.
    void setSpellcheckDefault(bool on);
    AnswerFaces& faces() { return faces_; }
    // Night mode: every answer's text shown in its night colour, as the page's print is.
    void setNight(bool on);
    // The eraser in hand: every answer shows the whole box a touch would remove.
    void setErasable(bool on);

    // Forgets every view (their widgets go with the overlay); the object layer mounts them again.
    void dropViews();

    // A new answer on page `page` (index from 0) with its top-left corner and width in points, given the
    // keyboard; its id. An answer placed by arriving with Tab is `provisional`: left empty, it goes again
    // quietly.
    QString addText(int page, double x, double top, double w, bool provisional = false);
    // The field of answer `id` while it is on screen.
    AnswerField* field(const QString& id) const;
    // Takes away every answer Tab opened and nothing was typed in (the document is closing).
    void dropEmptyProvisional();
    // A new answer in a shown area of page `page` (the area in the page's current frame).
    void addInArea(int page, const AnswerArea& area, bool provisional = false);

    // The answer the text panel acts on (the selection's answer), or none.
    const PageObject* selected() const;
    // The explicit exits: Escape, a click away, a tool that leaves answers, undo, closing.
    void clearSelection();
    // Whether an answer's field has the keyboard.
    bool editing() const;
    // Changes the selected answer (one undo step, restyled in place) or, with none, the defaults.
    void format(const std::function<void(TextOptions&)>& change);
    void toggle(TextToggle what);
    // Takes the keyboard into answer `id` with the caret at its end, going to its page first if needed.
    void focusAnswer(const QString& id);
    // Tab: the next (or previous) answer or empty area of the document, wrapping; false with fewer than two.
    bool focusNext(bool back);
    // The answers `keep` lets through and the areas `areasOf` gives for each page, in reading order, page by
    // page.
    QVector<AnswerStop> stops(const std::function<bool(const PageObject&)>& keep,
                              const std::function<QVector<AnswerArea>(int page)>& areasOf);
    // Takes the keyboard to `stop`: its answer, or a new one made in its area (left empty, it goes again).
    void goTo(const AnswerStop& stop);
    // The answer under the keyboard (or selected) before an undo, to be taken up again after it.
    QString activeId() const;
    // After the overlay was built anew: the keyboard back in answer `id`, caret and selection as they were,
    // when its view is there (never going to another page).
    void takeUpFocus(const QString& id, int caret, int anchor);
    // The answers' warning edges again (the areas they were placed in are known now): all, or page `page`'s.
    void checkOverflowAll();
    void checkOverflowOn(int page);

  signals:
    // The selected answer or its formatting changed: the text panel shows it again.
    void selectionChanged();

  private:
    AnswerView* mount(QWidget* overlay, int page, const PageObject& o);
    void typed(const QString& id, const QString& text);
    // Removes the answer; an empty one Tab opened goes without an undo step (`capture` false).
    void remove(const QString& id, bool capture);
    void resizeWidth(const QString& id, double points);
    void select(const QString& id);
    void checkOverflow(const QString& id);
    PageObject* find(const QString& id, int* page = nullptr);

    Editor& editor_;
    AnswerFaces faces_;
    TextOptions defaults_;
    bool spellcheck_ = true;
    bool night_ = false, erasable_ = false;
    QHash<QString, QPointer<AnswerView>> views_;
    QSet<QString> provisional_;
    bool resizeCaptured_ = false;
};

} // namespace wn
