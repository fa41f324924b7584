/*
 * Keeps the typed answers on screen in step with the text objects stored in the document; the
 * stored objects are what counts, and the views are widgets mounted from them. Edits arrive from
 * field signals, key callbacks or format(), and reach the stored object by id, since views and
 * object pointers can both go stale. An undo state is captured before the object changes, and the
 * object is then found again, because history and document may share the same pages. Field keys
 * whose work may rebuild the overlay are queued, so that a field is not destroyed while handling
 * its own event.
 */
#include "editor/answers.h"

#include "editor/answer_areas.h"
#include "editor/answer_view.h"
#include "editor/area_frame.h"
#include "editor/editor.h"
#include "editor/study_mode.h"
#include "editor/object_layer.h"
#include "editor/reading_order.h"
#include "editor/selection.h"
#include "editor/sheet.h"
#include "editor/text_panel.h"
#include "editor/stage.h"

#include <QApplication>
#include <QDateTime>
#include <QScrollArea>

namespace wn {

namespace {

constexpr double MIN_SIZE = 6, MAX_SIZE = 40;

} // namespace

// Views follow the selection through its signal, so code here that changes the selection need not
// touch them. An id without a view yields a null pointer and is skipped.
Answers::Answers(Editor& editor) : QObject(&editor), editor_(editor) {
    editor.objects().addMounter(ObjectType::Text, [this](QWidget* overlay, int page, const PageObject& o) {
        AnswerView* view = mount(overlay, page, o);
        return ObjectLayer::Mounted{view, view->parts()};
    });
    connect(&editor.selection(), &Selection::answerChanged, this, [this](const QString& was, const QString& now) {
        if (const auto view = views_.value(was)) view->setSelected(false);
        if (const auto view = views_.value(now)) view->setSelected(true);
        emit selectionChanged();
    });
}

// The pointer leads into the document's own pages and holds only until they are copied or their
// objects change, so look the answer up again after a history capture. Null when no document is
// open.
PageObject* Answers::find(const QString& id, int* page) {
    Document* doc = editor_.document();
    return doc ? findObject(*doc, id, ObjectType::Text, page) : nullptr;
}

const PageObject* Answers::selected() const {
    return const_cast<Answers*>(this)->find(editor_.selection().answer());
}

bool Answers::editing() const {
    for (const auto& view : views_)
        if (view && view->field()->hasFocus()) return true;
    return false;
}

// The keyboard wins over the selection: a focused field's answer is returned even if another one
// is selected.
QString Answers::activeId() const {
    for (const auto& view : views_)
        if (view && view->field()->hasFocus()) return view->objectId();
    return editor_.selection().answer();
}

// A view is a child of the overlay and may already be gone with it. Its QPointer is then null, and
// deleting null does nothing.
void Answers::dropViews() {
    for (const auto& view : std::as_const(views_))
        delete view;
    views_.clear();
}

// The setting is stored as well as applied, because mount() reads it for views built later.
// setNight() and setErasable() work the same way.
void Answers::setSpellcheckDefault(bool on) {
    spellcheck_ = on;
    for (const QPointer<AnswerView>& view : views_)
        if (view) view->field()->setSpellcheck(on);
}

void Answers::setNight(bool on) {
    night_ = on;
    for (const QPointer<AnswerView>& view : views_)
        if (view) view->field()->setNight(on);
}

void Answers::setErasable(bool on) {
    erasable_ = on;
    for (const QPointer<AnswerView>& view : views_)
        if (view) view->field()->setErasable(on);
}

// Runs again whenever the answer's view is built anew, so what must outlast a view (selection,
// settings, provisional ids) is kept outside it. The callbacks capture the id rather than `o`,
// whose address does not survive a copy of the pages.
AnswerView* Answers::mount(QWidget* overlay, int page, const PageObject& o) {
    auto* view = new AnswerView(o.id, faces_, overlay);
    AnswerField* field = view->field();
    const SheetBox& box = editor_.layout().boxes[page];
    const double scale = editor_.layout().scale;
    field->setText(o.text);
    field->setStyle(answerStyle(o), scale);
    field->setSpellcheck(spellcheck_);
    field->setNight(night_);
    field->setErasable(erasable_);
    view->place({box.toScreenX(o.x, scale), box.toScreenY(o.y, scale)});
    view->setSelected(o.id == editor_.selection().answer());
    view->setVerdict(o.verdict);
    field->show();
    const QString id = o.id;
    AnswerField::Keys keys;
    keys.tab = [this](bool back) { return focusNext(back); };
    keys.escape = [this, field] {
        clearSelection();
        field->clearFocus();
    };
    keys.remove = [this, id] {
        QMetaObject::invokeMethod(this, [this, id] { remove(id, true); }, Qt::QueuedConnection);
    };
    // Anything that rebuilds the overlay waits until the field has finished with its key.
    keys.undo = [this] { QMetaObject::invokeMethod(&editor_, &Editor::undo, Qt::QueuedConnection); };
    keys.redo = [this] { QMetaObject::invokeMethod(&editor_, &Editor::redo, Qt::QueuedConnection); };
    keys.toggle = [this](TextToggle what) { toggle(what); };
    field->setKeys(keys);
    connect(field, &AnswerField::textEdited, this, [this, id](const QString& text) { typed(id, text); });
    connect(field, &AnswerField::focusTaken, this, [this, id] { select(id); });
    connect(field, &AnswerField::focusLost, this, [this, id, view](bool borrowed) {
        if (borrowed) return; // a menu or a list took the keyboard for a moment
        if (view) view->setSelected(false);
        // An answer Tab opened in an empty area and left empty goes again, unless the keyboard only went to
        // the text panel, which still acts on it.
        QMetaObject::invokeMethod(this, [this, id] {
            // Queued, this runs once the focus has settled on its new widget, so the text panel
            // can be recognised. The object is looked up afresh because it may have been removed
            // in the meantime.
            const QWidget* focus = QApplication::focusWidget();
            if (focus && editor_.textPanel() && editor_.textPanel()->isAncestorOf(focus)) return;
            const PageObject* o = find(id);
            if (provisional_.contains(id) && o && o->text.isEmpty()) remove(id, false);
        }, Qt::QueuedConnection);
    });
    // Re-arms the capture in resizeWidth(); without this a second drag would fall under the first
    // one's undo step.
    connect(field, &AnswerField::widthDragStarted, this, [this] { resizeCaptured_ = false; });
    connect(field, &AnswerField::widthDragged, this, [this, id](double points) { resizeWidth(id, points); });
    connect(field, &AnswerField::heightChanged, this, [this, id] { checkOverflow(id); });
    connect(view, &AnswerView::removeClicked, this, [this, id] { remove(id, true); }, Qt::QueuedConnection);
    // The same verdict again takes it off: the only way back to unmarked.
    connect(view, &AnswerView::verdictClicked, this, [this, id](const QString& verdict) {
        editor_.editObjects([&](QVector<Page>& pages) {
            for (Page& page : pages)
                for (PageObject& o : page.objects)
                    if (o.id == id) o.verdict = o.verdict == verdict ? QString() : verdict;
        });
    });
    connect(view, &AnswerView::moved, this, [this, id](QPointF by) { editor_.objects().move(id, by); },
            Qt::QueuedConnection);
    // The view must be in the table before the check below, which looks it up there and does
    // nothing without it.
    views_.insert(id, view);
    checkOverflow(id);
    return view;
}

// Returns an empty id when no document is open or the page is out of range. A provisional answer
// is added without an undo step; typed() provides one with the first letter. The focus comes last,
// as it needs the stored object and its view.
QString Answers::addText(int page, double x, double top, double w, bool provisional) {
    Document* doc = editor_.document();
    if (!doc || page < 0 || page >= doc->pages.size()) return {};
    PageObject o = makeTextObject(x, top, w, defaults_);
    o.z = nextZ(doc->pages[page]);
    if (provisional) provisional_.insert(o.id);
    const QString id = o.id;
    editor_.editObjects([&](QVector<Page>& pages) { pages[page].objects.append(o); }, !provisional);
    focusAnswer(id);
    return id;
}

AnswerField* Answers::field(const QString& id) const {
    const auto view = views_.value(id);
    return view ? view->field() : nullptr;
}

void Answers::addInArea(int page, const AnswerArea& area, bool provisional) {
    // The spot depends on the default text size because the new answer starts with those defaults.
    const AnswerSpot spot = answerSpot(area, defaults_.size);
    addText(page, spot.x, spot.top, spot.w, provisional);
}

void Answers::typed(const QString& id, const QString& text) {
    QMetaObject::invokeMethod(&editor_, &Editor::answerTyped, Qt::QueuedConnection);
    Document* doc = editor_.document();
    PageObject* o = find(id);
    if (!o) return;
    {
        // The pages as they were, sharing the document's. Dropped before the change below, so that a keystroke
        // whose state the history does not keep copies none of them.
        QVector<Page> before = doc->pages;
        // Only the copy loses the answer: walking `before` for writing detaches it from the
        // document's pages, so the document keeps the answer while the recorded state lacks it.
        if (provisional_.contains(id)) {
            // The answer Tab opened becomes real with its first letter: undoing the typing takes it away again.
            for (Page& page : before)
                page.objects.removeIf([&](const PageObject& other) { return other.id == id; });
            provisional_.remove(id);
        }
        // The id and the time let the history tell a new burst of typing from the one already
        // running.
        editor_.history().captureTyping(before, id, QDateTime::currentMSecsSinceEpoch());
    }
    // The earlier pointer may now lead into pages the history holds, and writing through it would
    // alter the recorded state.
    o = find(id); // copies the pages only where the history kept them
    o->text = text;
    editor_.queueSave();
}

// Does nothing when the answer is already gone, so a second queued request is harmless, or when
// study mode refuses. The selection is cleared first, so it does not name a removed object.
void Answers::remove(const QString& id, bool capture) {
    if (!find(id) || editor_.study().refusesRemoval(id)) return;
    if (editor_.selection().answer() == id) editor_.selection().setAnswer({});
    provisional_.remove(id);
    editor_.objects().remove(id, capture);
    emit selectionChanged();
}

void Answers::dropEmptyProvisional() {
    // Loops over a copy, since remove() takes ids out of provisional_ as it goes. Answers that
    // hold text stay and merely lose their provisional mark.
    const QSet<QString> opened = provisional_;
    for (const QString& id : opened)
        if (const PageObject* o = find(id); o && o->text.isEmpty()) remove(id, false);
    provisional_.clear();
}

void Answers::resizeWidth(const QString& id, double points) {
    PageObject* o = find(id);
    const auto view = views_.value(id);
    // Steps under half a point are ignored: from a width of 200, 200.3 does nothing and 200.6 is
    // stored. The comparison is with the stored width, so a slow drag still gets through once it
    // has moved far enough.
    if (!o || !view || std::abs(points - o->w) < 0.5) return;
    if (!resizeCaptured_) {
        // One undo step per drag, taken at its first real change.
        editor_.history().capture(editor_.document()->pages);
        resizeCaptured_ = true;
        // The history now shares these pages; finding the object again gives the document its own
        // copy before the write.
        o = find(id);
    }
    o->w = points;
    view->field()->setStyle(answerStyle(*o), editor_.layout().scale);
    editor_.queueSave();
}

void Answers::select(const QString& id) {
    editor_.selection().setAnswer(id);
}

void Answers::clearSelection() {
    editor_.selection().setAnswer({});
}

void Answers::format(const std::function<void(TextOptions&)>& change) {
    const QString selected = editor_.selection().answer();
    PageObject* o = find(selected);
    if (!o) {
        change(defaults_);
        defaults_.size = std::clamp(defaults_.size, MIN_SIZE, MAX_SIZE);
        emit selectionChanged();
        return;
    }
    // `change` works on a copy, so its result can be clamped and compared before anything is
    // captured or stored.
    TextOptions options = textOptionsOf(*o);
    change(options);
    // Clamped before the comparison: a request for 42 on an answer already at 40 comes back to 40
    // and, with nothing else changed, leaves no undo step.
    options.size = std::clamp(options.size, MIN_SIZE, MAX_SIZE);
    const TextOptions was = textOptionsOf(*o);
    if (options.size == was.size && options.colour.compare(was.colour, Qt::CaseInsensitive) == 0 &&
        options.bold == was.bold && options.italic == was.italic && options.underline == was.underline &&
        options.strike == was.strike && options.fontFamily == was.fontFamily)
        return; // nothing changes: no undo step
    editor_.history().capture(editor_.document()->pages);
    o = find(selected);
    o->size = options.size;
    o->colour = options.colour;
    o->bold = options.bold;
    o->italic = options.italic;
    o->underline = options.underline;
    o->strike = options.strike;
    o->fontFamily = options.fontFamily;
    if (const auto view = views_.value(selected)) {
        view->field()->setStyle(answerStyle(*o), editor_.layout().scale);
        // A new size or font can change the text's height, so the warning edge is worked out
        // again.
        checkOverflow(selected);
    }
    editor_.queueSave();
    emit selectionChanged();
}

void Answers::toggle(TextToggle what) {
    // The flag flips from whatever format() passes in: the selected answer's options, or the
    // defaults when none is selected.
    format([what](TextOptions& t) {
        switch (what) {
        case TextToggle::Bold:
            t.bold = !t.bold;
            break;
        case TextToggle::Italic:
            t.italic = !t.italic;
            break;
        case TextToggle::Underline:
            t.underline = !t.underline;
            break;
        case TextToggle::Strike:
            t.strike = !t.strike;
            break;
        }
    });
}

void Answers::takeUpFocus(const QString& id, int caret, int anchor) {
    if (const auto view = views_.value(id)) view->field()->focusAt(caret, anchor);
}

void Answers::focusAnswer(const QString& id) {
    int page = -1;
    if (!find(id, &page)) return;
    // goToPage() counts from 1, find() from 0. Going there may mount the view, hence the second
    // lookup below; if there is still none, the focus stays where it was.
    if (!views_.value(id)) editor_.goToPage(page + 1, false);
    const auto view = views_.value(id);
    if (!view) return;
    view->field()->focusAtEnd();
    editor_.canvas()->ensureWidgetVisible(view->field(), 40, 60);
}

// Every answer and every empty shown area of the document, page by page, each page in reading order.
QVector<AnswerStop> Answers::stops(const std::function<bool(const PageObject&)>& keep,
                                   const std::function<QVector<AnswerArea>(int page)>& areasOf) {
    QVector<AnswerStop> stops;
    const Document* doc = editor_.currentDoc();
    if (!doc) return stops;
    for (int p = 0; p < doc->pages.size(); ++p) {
        // The two lists grow in step: entry i of `items` is the position of stop i in `here`.
        // Sorted indexes 2, 0, 1 therefore put the third stop collected first.
        QVector<ReadingItem> items;
        QVector<AnswerStop> here;
        for (const PageObject& o : doc->pages[p].objects) {
            if (!o.is(ObjectType::Text) || !keep(o)) continue;
            // An object without a positive size is sorted as if set at 12.
            items.append({o.x, o.y, o.size > 0 ? o.size : 12});
            here.append({p, o.id, {}});
        }
        for (const AnswerArea& a : areasOf(p)) {
            // An empty area is read where its answer would go, so it keeps its place once answered.
            const AnswerSpot spot = answerSpot(a, defaults_.size);
            items.append({spot.x, spot.top, defaults_.size});
            here.append({p, {}, a});
        }
        for (int i : sortReadingOrder(items, tablesAmong(editor_.areas().framed(p))))
            stops.append(here[i]);
    }
    return stops;
}

// The stop is captured by value, because the caller's list may be gone when the queued call runs.
void Answers::goTo(const AnswerStop& stop) {
    // Going there may rebuild the overlay, the field whose key this is included: done once the key is over.
    QMetaObject::invokeMethod(this, [this, stop] {
        if (stop.answer.isEmpty())
            addInArea(stop.page, stop.area, true);
        else
            focusAnswer(stop.answer);
    }, Qt::QueuedConnection);
}

bool Answers::focusNext(bool back) {
    const QVector<AnswerStop> all = stops([](const PageObject&) { return true; },
                                          [this](int page) { return editor_.areas().shown(page); });
    const QString current = activeId();
    const auto at = std::find_if(all.begin(), all.end(), [&](const AnswerStop& s) { return s.answer == current; });
    // Also false when the active answer is not among the stops, as there is then no place to step
    // from.
    if (all.size() < 2 || at == all.end()) return false;
    const qsizetype n = all.size();
    // Adding n - 1 steps back without a negative index: of three stops, back from 0 gives 2, and
    // forward from 2 gives 0.
    goTo(all[((at - all.begin()) + (back ? n - 1 : 1)) % n]);
    return true;
}

void Answers::checkOverflowAll() {
    for (auto it = views_.cbegin(); it != views_.cend(); ++it)
        checkOverflow(it.key());
}

// Needs an open document and a page index in range; neither is checked here.
void Answers::checkOverflowOn(int page) {
    for (const PageObject& o : editor_.document()->pages[page].objects)
        if (o.is(ObjectType::Text)) checkOverflow(o.id);
}

// An answer that has grown past the foot of the area it was placed in, over printed text, wears the warning
// edge: there is no room below it on the worksheet.
void Answers::checkOverflow(const QString& id) {
    int page = -1;
    const PageObject* o = find(id, &page);
    const auto view = views_.value(id);
    if (!o || !view) return;
    const double height = view->field()->lines().height();
    // Page y runs upward, so the text's foot is its top minus its height, and a foot below the
    // area has the smaller y.
    const double bottom = o->y - height;
    bool over = false;
    for (const AnswerArea& area : editor_.areas().framed(page)) {
        if (!answerInArea(area, *o) || bottom >= area.y) continue;
        // With page height 800, area foot 480, text foot 470 and scale 1.5, the strip starts at
        // (800 - 480) * 1.5 = 480 pixels and is 15 high. Subtracting from the page height turns
        // upward y into the sheet's downward y.
        const double scale = editor_.layout().scale;
        const SheetBox& box = editor_.layout().boxes[page];
        // The strip the answer covers below its area, in the sheet's pixels.
        const QRectF strip(o->x * scale, (box.pageHeight - area.y) * scale, answerWidth(o->w) * scale,
                           (area.y - bottom) * scale);
        // When the page has no sheet, nothing can be looked up and the warning stays off.
        if (Sheet* sheet = editor_.stage()->sheet(page)) over = sheet->hasPrintIn(strip);
        break;
    }
    // Set whether true or false, so the edge goes again once the text shrinks or moves clear.
    view->field()->setWarning(over);
}

} // namespace wn
