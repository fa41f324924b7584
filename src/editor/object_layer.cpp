/*
 * Turns the objects of shown pages into widgets on one overlay and finds them again by id or by
 * point. rebuild() clears first, then asks the mounter registered for an object's type, and skips
 * types without one. What it mounts is kept as views to delete, parts whose pointer handling
 * follows the tool, and shown objects in stacking order for topmostAt(). move() and remove()
 * change the document through the editor and touch no widget here.
 */
#include "editor/object_layer.h"

#include "editor/editor.h"
#include "model/page_object.h"

#include <QWidget>
#include <algorithm>

namespace wn {

namespace {

// The least of an object that must stay on its page, in points, so it can still be taken hold of.
constexpr double KEEP_ON_PAGE = 12;

// The page (from 0) holding object `id`, or -1.
int pageOf(const Document& doc, const QString& id) {
    int page = -1;
    findObject(doc, id, {}, &page);
    return page;
}

} // namespace

ObjectLayer::ObjectLayer(Editor& editor) : QObject(&editor), editor_(editor) {}

void ObjectLayer::addMounter(const QString& type, Mounter mounter) {
    mounters_.insert(type, std::move(mounter));
}

void ObjectLayer::clear() {
    // The pointers are guarded, so a view already destroyed elsewhere reads as null and deleting
    // it does nothing.
    for (const QPointer<QObject>& view : std::as_const(views_))
        delete view;
    views_.clear();
    parts_.clear();
    shown_.clear();
}

void ObjectLayer::rebuild(QWidget* overlay) {
    clear();
    overlay_ = overlay;
    const Document* doc = editor_.currentDoc();
    if (!doc) return;
    for (const SheetBox& box : editor_.layout().boxes) {
        if (!box.shown) continue;
        QVector<const PageObject*> objects;
        for (const PageObject& o : doc->pages[box.index].objects)
            if (mounters_.contains(o.type)) objects.append(&o);
        // Stable, so objects with equal z keep their order in the page's list and the later one is
        // mounted later.
        std::stable_sort(objects.begin(), objects.end(),
                         [](const PageObject* a, const PageObject* b) { return a->z < b->z; });
        for (const PageObject* o : objects) {
            const Mounted mounted = mounters_.value(o->type)(overlay, box.index, *o);
            views_.append(mounted.view);
            Shown shown{o->id, o->type, {}};
            for (QWidget* part : mounted.parts) {
                // Parts with their own pointer stay out of parts_, so setTakesPointer() cannot
                // switch them off.
                if (!mounted.ownPointer) {
                    part->setAttribute(Qt::WA_TransparentForMouseEvents, !takesPointer_);
                    parts_.append(part);
                }
                shown.parts.append(part);
            }
            shown_.append(shown);
        }
    }
}

void ObjectLayer::setTakesPointer(bool takes) {
    takesPointer_ = takes;
    for (const QPointer<QWidget>& part : std::as_const(parts_))
        if (part) part->setAttribute(Qt::WA_TransparentForMouseEvents, !takes);
}

void ObjectLayer::move(const QString& id, QPointF by) {
    const Document* doc = editor_.currentDoc();
    const int at = doc ? pageOf(*doc, id) : -1;
    if (by.isNull() || at < 0) return;
    const double scale = editor_.layout().scale;
    editor_.editObjects([&](QVector<Page>& pages) {
        Page& page = pages[at];
        for (PageObject& o : page.objects) {
            if (o.id != id) continue;
            // Dividing by the scale gives points, and y is subtracted because page y grows upward.
            // At scale 2, a drag of 30 pixels right and 20 down adds 15 to x and takes 10 from y.
            // On a page 600 points wide, x stays within 0 to 588.
            o.x = std::clamp(o.x + by.x() / scale, 0.0, std::max(0.0, page.effectiveWidth() - KEEP_ON_PAGE));
            o.y = std::clamp(o.y - by.y() / scale, KEEP_ON_PAGE, page.effectiveHeight());
        }
    });
}

void ObjectLayer::remove(const QString& id, bool capture) {
    const Document* doc = editor_.currentDoc();
    const int at = doc ? pageOf(*doc, id) : -1;
    if (at < 0) return;
    // The asset id is read before the edit, while the object is still in the page.
    for (const PageObject& o : doc->pages[at].objects)
        if (o.id == id && !o.assetId.isEmpty()) editor_.assetRemoved(o.assetId);
    editor_.editObjects(
        [&](QVector<Page>& pages) {
            pages[at].objects.removeIf([&](const PageObject& o) { return o.id == id; });
        },
        capture);
}

QString ObjectLayer::topmostAt(QPointF at, const QStringList& types) const {
    // Walks back from the last object mounted, so where two overlap on a page the higher one is
    // found first.
    for (auto it = shown_.crbegin(); it != shown_.crend(); ++it) {
        if (!types.contains(it->type)) continue;
        for (const QPointer<QWidget>& part : it->parts)
            if (part && overlay_ && part->isVisible() &&
                QRectF(QRect(part->mapTo(overlay_, QPoint(0, 0)), part->size())).contains(at))
                return it->id;
    }
    return {};
}

} // namespace wn
