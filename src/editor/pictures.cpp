/*
 * Brings images into the document and shows them on the overlay, along two separate paths. To
 * insert, insertPrepared runs the preparation on a worker thread, checks back on the interface
 * thread that the same document is open, and place stores the asset before adding the object that
 * refers to it. To show, the mounter registered in the constructor gets the decoded picture
 * through a cache, wraps a body in a shell and remembers the shell. The editor's selection alone
 * says what is picked: bodies ask it while painting, and showPicked passes changes on to the
 * shells.
 */
#include "editor/pictures.h"

#include "editor/editor.h"
#include "editor/object_layer.h"
#include "editor/object_shell.h"
#include "editor/selection.h"
#include "editor/stage.h"
#include "images/image_file.h"
#include "images/prepare_image.h"
#include "model/ids.h"
#include "store/document_store.h"
#include "ui/appearance.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPainter>
#include <QtConcurrent>

namespace wn {

namespace {

constexpr int BORDER = 2;       // pixels
constexpr int HANDLE = 14;      // the resize handle's diameter, pixels
constexpr double NIGHT_BRIGHTNESS = 0.86, NIGHT_CONTRAST = 1.04;

// Object `id` in the open document, and its page (from 0), or none.
PageObject* findObject(Editor& editor, const QString& id, int* page = nullptr) {
    Document* doc = editor.document();
    return doc ? wn::findObject(*doc, id, {}, page) : nullptr;
}

QImage dimmedForNight(const QImage& picture) {
    // This format makes each pixel one QRgb, which the cast below needs, and keeps colours
    // unmultiplied by alpha, so each channel can be changed by itself.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const auto adjust = [](int c) {
                // Brightness first, then contrast around the middle. White gives 0.36 * 1.04 + 0.5
                // = 0.8744, which is 223; black gives -0.02, about -5, which the clamp lifts to 0.
                const double v = ((c / 255.0 * NIGHT_BRIGHTNESS) - 0.5) * NIGHT_CONTRAST + 0.5;
                return std::clamp(int(std::lround(v * 255)), 0, 255);
            };
            row[x] = qRgba(adjust(qRed(row[x])), adjust(qGreen(row[x])), adjust(qBlue(row[x])), qAlpha(row[x]));
        }
    }
    return out;
}

// The picture itself: it fills the view exactly, inside a 2-pixel border that is clear at rest, faintly
// accented under the pointer and accented with a soft ring while picked; the picked one has its resize handle.
class PictureBody : public QWidget {
  public:
    PictureBody(QWidget* overlay, Editor& editor, const QString& id, QImage picture)
        : QWidget(overlay), editor_(editor), id_(id), picture_(std::move(picture)) {
        setObjectName(QStringLiteral("pictureView"));
        setAttribute(Qt::WA_Hover);
        setAccessibleName(picture_.isNull() ? QStringLiteral("This image could not be found.")
                                            : QStringLiteral("Image on the page"));
    }
    // Asked anew at each paint and press, so the body keeps no copy of the selection that could go
    // stale. Left unset, it counts as not picked.
    std::function<bool()> picked;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect inside = rect();
        if (picture_.isNull()) {
            p.fillRect(inside, QColor(0, 0, 0, 12));
            p.setPen(QColor(paletteInForce().text2));
            p.drawText(inside.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                       QStringLiteral("This image could not be found."));
        } else {
            p.drawImage(inside, picture_);
        }
        QColor accent(paletteInForce().accent);
        const bool on = picked && picked();
        if (!on && !underMouse()) return;
        if (!on) accent.setAlphaF(0.35f);
        p.setPen(QPen(accent, BORDER));
        p.setBrush(Qt::NoBrush);
        // Moved in by half the pen's width, so the widget's edge does not cut the border.
        p.drawRect(QRectF(inside).adjusted(BORDER / 2.0, BORDER / 2.0, -BORDER / 2.0, -BORDER / 2.0));
        if (!on) return;
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(accent);
        p.drawEllipse(handle());
    }
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        // Global coordinates, because the body's own change while it is being resized.
        pressedAt_ = e->globalPosition();
        // The handle works only while the picture is picked; any other press is just the possible
        // start of a click.
        if (!(picked && picked()) || !handle().contains(e->position())) return;
        int page = -1;
        const PageObject* o = findObject(editor_, id_, &page);
        // A width of zero would break the ratio below.
        if (!o || o->w <= 0) return;
        // Taken once, before the first change, so the history holds the size from before the whole
        // drag.
        editor_.history().capture(editor_.document()->pages);
        resizing_ = true;
        startWidth_ = o->w;
        ratio_ = o->h / o->w;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!resizing_) return;
        PageObject* o = findObject(editor_, id_); // looked up after the capture: written through a fresh copy
        if (!o) return;
        const double scale = editor_.layout().scale;
        // The pointer's travel is in pixels and the width in page units, hence the division: 200
        // wide, dragged 150 pixels at scale 1.5, becomes 300. Measuring from the press instead of
        // the last move keeps rounding errors from adding up.
        o->w = std::max(MIN_PICTURE_WIDTH, startWidth_ + (e->globalPosition().x() - pressedAt_.x()) / scale);
        o->h = o->w * ratio_;
        // Only the object and its view change during the drag; saving waits for the release.
        resize(QSizeF(o->w * scale, o->h * scale).toSize());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (resizing_) {
            resizing_ = false;
            editor_.selection().armDeselectOnly(); // the click after a drag makes nothing
            editor_.queueSave();
            return;
        }
        // A click may stray 3 pixels, counted across plus down: 2 and 1 still pick, 2 and 2 do
        // not. It must also end inside the picture.
        if ((e->globalPosition() - pressedAt_).manhattanLength() > 3 || !rect().contains(e->position().toPoint()))
            return;
        int page = -1;
        // Looks the object up for its page, and drops the click if it has left the document since
        // the view was made.
        if (!findObject(editor_, id_, &page)) return;
        editor_.selection().clearAll();
        editor_.selection().pick({Picked::Kind::Object, page, id_});
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

  private:
    QRectF handle() const {
        // A circle one pixel in from the right and bottom edges: on a body of 200 by 100 it starts
        // at 185, 85. Painting and the press test share it, and the test accepts the whole square
        // around the circle.
        return QRectF(width() - HANDLE - 1, height() - HANDLE - 1, HANDLE, HANDLE);
    }

    Editor& editor_;
    QString id_;
    QImage picture_;
    QPointF pressedAt_;
    bool resizing_ = false;
    double startWidth_ = 0, ratio_ = 1;
};

} // namespace

bool deletePickedPicture(Editor& editor) {
    const Picked& picked = editor.selection().picked();
    if (picked.kind != Picked::Kind::Object) return false;
    const PageObject* o = findObject(editor, picked.id);
    if (!o || !o->is(ObjectType::Image)) return false;
    // Copied first, because `picked` refers to the selection about to be cleared and `o` points
    // into the document about to change.
    const QString id = o->id;
    editor.selection().clearAll();
    editor.objects().remove(id, true);
    return true;
}

// The editor is the parent and so deletes this object along with itself.
Pictures::Pictures(Editor& editor) : QObject(&editor), editor_(editor) {
    // Builds the view of one image object. `o` belongs to the document and may not outlive the
    // call, so the callbacks below capture its id by value and look things up again when they run.
    editor.objects().addMounter(ObjectType::Image, [this](QWidget* overlay, int page, const PageObject& o) {
        QImage shown = picture(o.assetId);
        if (editor_.night() && !shown.isNull()) {
            // Dimming touches every pixel, so it is done once per asset, at the first mounting by
            // night, and kept beside the undimmed picture.
            if (!dimmed_.contains(o.assetId)) dimmed_.insert(o.assetId, dimmedForNight(shown));
            shown = dimmed_.value(o.assetId);
        }
        auto* body = new PictureBody(overlay, editor_, o.id, shown);
        body->picked = [this, id = o.id] { return editor_.selection().picked().id == id; };
        const double scale = editor_.layout().scale;
        // `page` counts from 0 and must have a box in the current layout.
        const SheetBox& box = editor_.layout().boxes[page];
        body->resize(QSizeF(o.w * scale, o.h * scale).toSize());
        auto* shell = new ObjectShell(overlay, body, QStringLiteral("Drag to move this picture"));
        // The object's place is relative to its sheet, and the sheet's box turns it into overlay
        // pixels.
        shell->place({box.toScreenX(o.x, scale), box.toScreenY(o.y, scale)});
        shell->setSelected(editor_.selection().picked().id == o.id);
        // Queued: both take down the view whose button or grip is still handling the pointer.
        connect(
            shell, &ObjectShell::removeClicked, this,
            [this, id = o.id] {
                editor_.selection().clearAll();
                editor_.objects().remove(id, true);
            },
            Qt::QueuedConnection);
        connect(
            shell, &ObjectShell::moved, this,
            [this, id = o.id](QPointF by) {
                editor_.selection().armDeselectOnly();
                editor_.objects().move(id, by);
            },
            Qt::QueuedConnection);
        // Mounting an object again replaces its old entry. The pointers clear themselves when a
        // shell is deleted, so the map never keeps a dangling one.
        views_.insert(o.id, shell);
        body->show();
        return ObjectLayer::Mounted{shell, shell->parts()};
    });
    connect(&editor.selection(), &Selection::pickedChanged, this, &Pictures::showPicked);
}

QImage Pictures::picture(const QString& assetId) {
    const QString doc = editor_.currentDoc() ? editor_.currentDoc()->id : QString();
    // The caches hold one document at a time; comparing ids here, at each request, spares a
    // separate notice that the document changed.
    if (doc != cachedDoc_) { // another document: its pictures go
        decoded_.clear();
        dimmed_.clear();
        cachedDoc_ = doc;
    }
    if (const auto it = decoded_.constFind(assetId); it != decoded_.cend()) return *it;
    QImage image;
    try {
        if (const std::optional<Asset> asset = editor_.store().getAsset(assetId)) image = QImage::fromData(asset->blob);
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] a picture could not be read: %s", e.what());
    }
    // Failures are kept too: a missing or unreadable asset leaves a null image, so the store is
    // asked once and not at every mounting.
    decoded_.insert(assetId, image);
    return image;
}

void Pictures::showPicked() {
    // Sweeps out deleted shells on the way. erase already returns the next entry, so only the
    // other branch steps forward.
    for (auto it = views_.begin(); it != views_.end();) {
        if (!*it) {
            it = views_.erase(it);
            continue;
        }
        (*it)->setSelected(editor_.selection().picked().id == it.key());
        ++it;
    }
}

void Pictures::insertImage(const QString& path) {
    // The path is captured by value because the closure runs on another thread, after this call
    // has returned.
    insertPrepared([path] { return prepareImage(path); }, QFileInfo(path).fileName());
}

void Pictures::insertPicture(const QImage& picture) {
    insertPrepared([picture] { return preparePicture(picture, true); }, QStringLiteral("pasted.png"));
}

void Pictures::insertPrepared(const std::function<PreparedImage()>& prepare, const QString& name) {
    if (!editor_.document()) return;
    const QString docId = editor_.document()->id;
    // A null `failure` means success. An empty but not null one means the preparation failed
    // without a message, and the toast then falls back to IMAGE_NOT_ADDED.
    struct Outcome {
        PreparedImage image;
        QString failure;
    };
    auto* watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, name, docId] {
        // Deferred, since the watcher is still sending the signal that runs this.
        watcher->deleteLater();
        const Outcome outcome = watcher->result();
        // The document it was meant for went meanwhile: nothing goes into another one.
        if (!editor_.document() || editor_.document()->id != docId) return emit inserted({});
        // place reports the result itself through `inserted`, so nothing is emitted here.
        if (outcome.failure.isNull()) return place(outcome.image, name);
        emit editor_.toast(outcome.failure.isEmpty() ? IMAGE_NOT_ADDED : outcome.failure, QStringLiteral("bad"));
        emit inserted({});
    });
    // Set only after connecting, so that the finish of a quick job cannot be missed. `prepare` is
    // copied into the job because the reference ends with this call.
    watcher->setFuture(QtConcurrent::run([prepare] {
        Outcome out;
        // Caught on the worker, so the message comes back as plain data and result() has nothing
        // to rethrow.
        try {
            out.image = prepare();
        } catch (const std::exception& e) {
            out.failure = QString::fromUtf8(e.what());
        }
        return out;
    }));
}

void Pictures::place(const PreparedImage& prepared, const QString& name) {
    Document* doc = editor_.document();
    // The page is the one current when the preparation ends, which may not be the one shown when
    // it began.
    const int page = editor_.currentPageNumber() - 1;
    Asset asset;
    asset.id = newId();
    asset.docId = doc->id;
    asset.blob = prepared.blob;
    asset.mime = prepared.mime;
    asset.width = prepared.width;
    asset.height = prepared.height;
    asset.name = name;
    // Stored before the page is touched: if this fails, no object is left pointing at an asset
    // that is not there.
    try {
        editor_.store().putAsset(asset);
    } catch (const std::exception& e) {
        emit editor_.toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        return emit inserted({});
    }
    const Page& target = doc->pages[page];
    const PlacedImage at =
        placeOnPage(target.effectiveWidth(), target.effectiveHeight(), prepared.width, prepared.height);
    PageObject image = makeImageObject(at.x, at.y, at.w, at.h, asset.id);
    editor_.selection().clearAll();
    editor_.editObjects([&](QVector<Page>& pages) {
        // Worked out inside the edit, from the same list the image is about to join.
        image.z = nextZ(pages[page]);
        pages[page].objects.append(image);
    });
    // Picked only now, since the object has to be on its page first.
    editor_.selection().pick({Picked::Kind::Object, page, image.id});
    emit inserted(image.id);
}

} // namespace wn
