/*
 * Counts the answers still empty, shows the number on the toolbar button and moves the user
 * through them. Both jobs draw on blanks(), which asks the editor's answers for the stops that are
 * blank text or untaken areas: refresh() turns that list into the button's text, state and
 * visibility, and goToNext() walks it as a ring. The list is not kept between calls, so each
 * connected signal leads to a full recount.
 */
#include "editor/blanks_counter.h"

#include "editor/answer_areas.h"
#include "editor/answers.h"
#include "editor/area_frame.h"
#include "editor/editor.h"
#include "editor/editor_controls.h"

#include <QAbstractButton>
#include <QStyle>

namespace wn {

BlanksCounter::BlanksCounter(Editor& editor, const EditorControls& controls)
    : QObject(&editor), editor_(editor), c_(controls) {
    connect(c_.blanksLeft, &QAbstractButton::clicked, this, &BlanksCounter::goToNext);
    connect(&editor, &Editor::overlayRebuilt, this, &BlanksCounter::refresh);
    connect(&editor, &Editor::answerTyped, this, &BlanksCounter::refresh);
    connect(&editor.areas(), &AnswerAreas::areasFound, this, &BlanksCounter::refresh);
    refresh();
}

QVector<AnswerStop> BlanksCounter::blanks(const QString& alsoAnswer) {
    const Document* doc = editor_.currentDoc();
    if (!doc) return {};
    // Text of spaces alone counts as blank. The id test keeps the active answer in the list even
    // once it has text, so goToNext() has a place to go on from.
    return editor_.answers().stops([&](const PageObject& o) { return o.text.trimmed().isEmpty() || o.id == alsoAnswer; },
                                   [this, doc](int page) {
                                       // The areas found so far, not ignored, that no answer has taken.
                                       QVector<AnswerArea> free;
                                       for (const AnswerArea& a : editor_.areas().framed(page)) {
                                           if (a.tier == QLatin1String("ignored")) continue;
                                           const QVector<PageObject>& objects = doc->pages[page].objects;
                                           const bool taken = std::any_of(
                                               objects.begin(), objects.end(), [&](const PageObject& o) {
                                                   // Only text takes an area here, while areaOccupied()
                                                   // also counts other objects that have a position.
                                                   return o.is(ObjectType::Text) && answerInArea(a, o);
                                               });
                                           if (!taken) free.append(a);
                                       }
                                       return free;
                                   });
}

void BlanksCounter::refresh() {
    const Document* doc = editor_.currentDoc();
    const QVector<AnswerStop> left = blanks({});
    // Blanks plus filled answers: 2 and 3 make 5. With no blank left the filled ones still keep
    // the button visible; with no document the total is 0 and it hides.
    int total = int(left.size());
    if (doc)
        for (const Page& page : doc->pages)
            for (const PageObject& o : page.objects)
                if (o.is(ObjectType::Text) && !o.text.trimmed().isEmpty()) ++total;
    c_.blanksLeft->setVisible(total > 0); // a page of notes is not a worksheet
    const bool done = left.isEmpty();
    c_.blanksLeft->setEnabled(!done);
    // Style rules that test a property are matched when a widget is polished, so a change needs a
    // repolish to show; the comparison spares that when nothing changed.
    if (c_.blanksLeft->property("done").toBool() != done) {
        c_.blanksLeft->setProperty("done", done);
        c_.blanksLeft->style()->unpolish(c_.blanksLeft);
        c_.blanksLeft->style()->polish(c_.blanksLeft);
    }
    c_.blanksLeft->setText(done ? QStringLiteral("All filled in")
                                : left.size() == 1 ? QStringLiteral("1 blank left")
                                                   : QStringLiteral("%1 blanks left").arg(left.size()));
    c_.blanksLeft->setToolTip(done ? QStringLiteral("Every answer on this worksheet has something in it")
                                   : QStringLiteral("Go to the next empty answer"));
}

void BlanksCounter::goToNext() {
    // The blanks with the answer being typed in among them, in reading order: the next one after it.
    const QString current = editor_.answers().activeId();
    const QVector<AnswerStop> stops = blanks(current);
    const auto at = std::find_if(stops.begin(), stops.end(),
                                 [&](const AnswerStop& s) { return !current.isEmpty() && s.answer == current; });
    // With no active stop the walk starts at -1, and of five stops the first step gives (-1 + 1 +
    // 5) % 5 = 0; from the last, (4 + 1 + 5) % 5 wraps to 0 too.
    const qsizetype from = at == stops.end() ? -1 : at - stops.begin();
    for (qsizetype step = 1; step <= stops.size(); ++step) {
        const AnswerStop& next = stops[(from + step + stops.size()) % stops.size()];
        // The last step comes back to the active answer, which is passed over, so nothing moves
        // when it is the only stop.
        if (next.answer != current || current.isEmpty()) return editor_.answers().goTo(next);
    }
}

} // namespace wn
