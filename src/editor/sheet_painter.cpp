/*
 * Brings sheets from the paint band to the stage. A band pass marks a sheet in `requested_` and
 * starts its job; the finished picture goes to the Sheet as its background, with ink drawn over a
 * copy, and large sheets then get tiles. Results come back later through watchers, each holding
 * the `generation_` it started under, and are dropped once a new layout or a close has raised it.
 * `requested_` and `tiles_` cover work under way as well as what shows. Both go by page index, so
 * `newLayout` must follow the editor's new boxes and precede the next band pass.
 */
#include "editor/sheet_painter.h"

#include "editor/answer_areas.h"
#include "editor/editor.h"
#include "editor/night.h"
#include "editor/page_picture.h"
#include "editor/page_rail.h"
#include "editor/sheet.h"
#include "editor/stage.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace wn {

SheetPainter::SheetPainter(Editor& editor, DocumentStore& store, PageRail* rail)
    : QObject(&editor), editor_(editor), store_(store), rail_(rail) {
    connect(&worker_, &RenderWorker::pageFailed, this, [](quint64, int index, const QString& message) {
        qWarning("[Wispel Notes] could not paint page %d: %s", index + 1, qUtf8Printable(message));
    });
}

SheetPainter::~SheetPainter() {
    // Photo jobs read the store, which may go soon after the editor.
    photoWorkers_.waitForDone();
}

// The number of rotations doubles as the page count, which is what makes `pdfReady()` true.
// Nothing is painted here: pages that waited have no mark in `requested_`, so the next band pass
// takes them up.
void SheetPainter::setPdf(std::unique_ptr<PdfDocument> engine, const QVector<int>& rotations) {
    pdfPages_ = int(rotations.size());
    pdfRotations_ = rotations;
    awaitingPdf_ = false;
    worker_.setDocument(std::move(engine));
}

void SheetPainter::setPdfUnreadable() {
    awaitingPdf_ = false;
    pdfUnreadable_ = true;
}

void SheetPainter::close() {
    // Watchers of jobs still under way hold the old number and return on it, before they look into
    // the lists emptied below.
    worker_.setGeneration(++generation_);
    worker_.closeDocument();
    awaitingPdf_ = pdfUnreadable_ = false;
    pdfPages_ = 0;
    pdfRotations_.clear();
    requested_.clear();
    tiles_.clear();
}

void SheetPainter::newLayout() {
    worker_.setGeneration(++generation_);
    // Sized from the editor's current boxes, so the new layout must already be in place;
    // `updateBand` indexes this list by box without a range check.
    requested_ = QVector<bool>(editor_.layout().boxes.size(), false);
    tiles_.clear();
    // A Sheet starts out in day mode, so sheets made for this layout have to be told.
    for (Sheet* sheet : editor_.stage()->sheets())
        sheet->setNight(night_);
}

int SheetPainter::paintedSheets() const {
    const QVector<Sheet*>& sheets = editor_.stage()->sheets();
    return int(std::count_if(sheets.begin(), sheets.end(), [](const Sheet* s) { return s->painted(); }));
}

void SheetPainter::scheduleBand() {
    if (bandQueued_) return;
    bandQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the pass, so that a request made during it queues another pass instead of
        // being lost.
        bandQueued_ = false;
        updateBand();
    });
}

// Sheets within 120 % of the view's height above and below it are painted; the others let go.
void SheetPainter::updateBand() {
    const SheetLayout& layout = editor_.layout();
    if (!editor_.currentDoc() || layout.boxes.isEmpty()) return;
    QScrollArea* canvas = editor_.canvas();
    const int view = canvas->viewport()->height();
    // The scroll value counts from the top of the scrolled content; taking off the stage's offset
    // in its parent gives stage pixels, the unit of the boxes.
    const int scrolled = canvas->verticalScrollBar()->value() - editor_.stage()->y();
    const int margin = int(view * PAINT_MARGIN);
    // With a view 1000 pixels high scrolled to 3000 and a margin of 1200, the band runs from 1800
    // to 5200.
    const int bandTop = scrolled - margin, bandBottom = scrolled + view + margin;
    QVector<int> wanted;
    for (const SheetBox& box : layout.boxes) {
        const bool inBand = box.shown && box.top + box.height >= bandTop && box.top <= bandBottom;
        if (inBand) editor_.stage()->bringIn(box.index);
        if (inBand && !requested_[box.index]) {
            wanted.append(box.index);
        } else if (!inBand && requested_[box.index]) {
            // Clearing the mark does more than allow a later repaint: a paint still under way is
            // dropped if the mark is off when it ends.
            requested_[box.index] = false;
            tiles_.remove(box.index);
            editor_.stage()->sheet(box.index)->release();
        }
    }
    // Nearest to the view first.
    const int middle = scrolled + view / 2;
    std::sort(wanted.begin(), wanted.end(), [&](int a, int b) {
        const auto distance = [&](int i) {
            const SheetBox& x = layout.boxes[i];
            return std::abs(x.top + x.height / 2 - middle);
        };
        return distance(a) < distance(b);
    });
    // Started only after the loop over the boxes, so requests go out in sorted order and not in
    // page order.
    for (int index : wanted)
        paint(index);
    const double ratio = editor_.stage()->devicePixelRatioF();
    const auto device = [ratio](double v) { return int(std::lround(v * ratio)); };
    // The view first, then the rest of the band: each sheet's tiles nearest the middle of the view first.
    const QPoint middleOfView(device(layout.stage.width() / 2.0), device(scrolled + view / 2.0));
    for (const SheetBox& box : layout.boxes) {
        if (!box.shown || !requested_[box.index] || !tiled(box.index)) continue;
        // The band in this sheet's own device pixels. For a sheet whose top is at 2000 and a band
        // from 1800 it starts at -200 (at ratio 1); `paintTiles` cuts it to the sheet.
        const QRect band(0, device(bandTop - box.top), device(box.width), device(bandBottom - bandTop));
        paintTiles(box.index, band, middleOfView - QPoint(device(box.left), device(box.top)));
    }
    // Runs once every sheet has asked for its tiles, because the limit counts them across all
    // sheets together.
    capTiles(middleOfView);
}

void SheetPainter::paint(int index) {
    const Page& page = editor_.currentDoc()->pages[index];
    const SheetLayout& layout = editor_.layout();
    const SheetBox& box = layout.boxes[index];
    const double ratio = editor_.stage()->devicePixelRatioF();
    const QSize pixels(qRound(box.width * ratio), qRound(box.height * ratio));
    // Set before the job starts, so further band passes don't ask for the same sheet twice.
    requested_[index] = true;
    QFuture<PagePicture> job;
    // The rail's copy, and in night mode the night picture, are made by the thread that paints.
    const PictureExtras extras{.night = night_, .preview = true};
    if (page.isPdf() && pdfReady() && page.from->index < pdfPages_) {
        // The file's own turn and the page's turn add up: 270 + 180 gives 450, which is 90.
        const int rotation = (pdfRotation(page.from->index) + page.rotation) % 360;
        // A tiled sheet's picture only stands in until its tiles arrive: a lower resolution will do.
        const double standIn =
            tiled(index) ? std::sqrt(double(STAND_IN_PIXELS) / (double(pixels.width()) * pixels.height()))
                         : 1.0;
        // For a sheet of 4000 × 4000 device pixels `standIn` is sqrt(1,000,000 / 16,000,000) =
        // 0.25, so the picture is about 1000 × 1000.
        job = paintPdfPage(worker_, generation_, page.from->index, layout.scale * ratio * standIn, rotation,
                           editor_.areas().wanted(page), extras);
    } else if (page.isPdf() && awaitingPdf_) {
        requested_[index] = false; // painted once the file is open
        return;
    } else if (isScanPage(page)) {
        job = paintScanPage(photoWorkers_, store_, page, pixels, extras);
    } else {
        job = paintPaperPage(page, pixels, layout.scale * ratio, extras);
    }
    auto* watcher = new QFutureWatcher<PagePicture>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, index, generation = generation_] {
        watcher->deleteLater();
        // Two ways to be out of date: the layout changed, or the sheet left the band and its mark
        // was cleared.
        if (generation != generation_ || !requested_.value(index)) return;
        // A cancelled job has no result to read. Without its mark the sheet is asked for again by
        // a later band pass.
        if (watcher->isCanceled()) {
            requested_[index] = false;
            return;
        }
        try {
            place(index, watcher->result());
        } catch (const std::exception& e) {
            // Tried again when the sheet next comes into view.
            requested_[index] = false;
            qWarning("[Wispel Notes] could not paint page %d: %s", index + 1, e.what());
        }
    });
    // Given to the watcher after the connection is made, so a job that is already done still
    // reports to the handler.
    watcher->setFuture(job);
}

void SheetPainter::place(int index, const PagePicture& picture) {
    const Page& page = editor_.currentDoc()->pages[index];
    // The picture covers the sheet whatever its resolution (lower for a tiled sheet's stand-in).
    const double ratio = picture.image.width() / double(editor_.layout().boxes[index].width);
    QImage day = picture.image, night = picture.night;
    day.setDevicePixelRatio(ratio);
    if (!night.isNull()) night.setDevicePixelRatio(ratio);
    QVector<TextLine> text;
    // Reads `page.from`, so only pictures of worksheet pages may carry text.
    if (!picture.text.isEmpty()) {
        // The printed words over their glyphs, in the sheet's pixels at this scale and turn.
        const int rotation = (pdfRotation(page.from->index) + page.rotation) % 360;
        // Uses the layout's scale without the screen's device ratio, because the text layer is in
        // the sheet's pixels and not in the picture's.
        const QTransform map = sheetTransform(picture.space, rotation, editor_.layout().scale);
        for (const TextLine& line : picture.text) {
            TextLine placed;
            for (TextChar ch : line.chars) {
                ch.quad = map.map(ch.quad);
                ch.origin = map.map(ch.origin);
                placed.chars.append(ch);
            }
            text.append(placed);
        }
    }
    Sheet* sheet = editor_.stage()->sheet(index);
    sheet->setBackground(day, night, text);
    // Must follow `setBackground`: it reads the background back from the sheet and sets what
    // shows, ink included.
    repaintPageInk(index);
    // The preview made with the picture has no ink in it, so with ink painters present it is made
    // anew from the sheet's finished picture.
    rail_->setPreview(index + 1, inkPainters_.isEmpty() ? picture.preview : railPreview(sheet->picture()));
    if (!picture.areas) return;
    // The page shows before its answer areas are framed: making their frames takes longer than a frame.
    sheet->repaint();
    editor_.areas().found(page, *picture.areas, picture.space);
}

void SheetPainter::drawInk(int index, QImage& picture, QPointF offset, bool night, const QRectF& area) const {
    const SheetBox& box = editor_.layout().boxes[index];
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the sheet's origin so that ink painters can use sheet pixels on a tile as well: with
    // an offset of 256, ink at x = 300 lands at 44. The clip is set after this and is therefore in
    // sheet pixels too.
    p.translate(-offset);
    if (!area.isEmpty()) p.setClipRect(area);
    for (const InkPainter& ink : std::as_const(inkPainters_))
        ink(p, editor_.currentDoc()->pages[index], box, editor_.layout().scale, night);
}

void SheetPainter::repaintPageInk(int index, const QRectF& area) {
    Sheet* sheet = editor_.stage()->sheet(index);
    const Document* doc = editor_.currentDoc();
    if (!sheet || !sheet->painted() || !doc || index >= doc->pages.size()) return;
    // Without ink painters the background itself is what shows, and no drawing is needed.
    if (inkPainters_.isEmpty()) return sheet->setPicture(sheet->background(), sheet->nightBackground());
    // Each picture is drawn on in the sheet's own pixels (its device pixel ratio says how many it holds).
    // Within an area, the background is put back there alone and the ink drawn again clipped to it.
    const auto drawn = [&](const QImage& shown, const QImage& background, QPointF offset, bool night) {
        // A missing night picture stays missing, so the sheet goes on showing its day picture.
        if (background.isNull()) return QImage();
        // A full replay starts from the bare background. A partial one starts from what shows, so
        // the ink outside `area` is kept.
        QImage out = area.isEmpty() || shown.isNull() ? background.copy() : shown.copy();
        if (!area.isEmpty() && !shown.isNull()) {
            QPainter p(&out);
            p.translate(-offset);
            p.setClipRect(area);
            // Source mode replaces the pixels instead of blending, so old ink can't remain under a
            // see-through part of the background.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(offset, background);
        }
        drawInk(index, out, offset, night, area);
        return out;
    };
    sheet->setPicture(drawn(sheet->picture(), sheet->background(), {}, false),
                      drawn(sheet->nightPicture(), sheet->nightBackground(), {}, true));
    const double ratio = editor_.stage()->devicePixelRatioF();
    for (Sheet::Tile tile : sheet->tiles()) {
        // Tile places are in device pixels but `area` is in sheet pixels: at ratio 2 a tile at
        // (512, 1024) has the offset (256, 512). Tiles that miss the area keep their pictures.
        const QPointF offset = QPointF(tile.place.topLeft()) / ratio;
        if (!area.isEmpty() && !QRectF(offset, QSizeF(tile.place.size()) / ratio).intersects(area)) continue;
        tile.day = drawn(tile.day, tile.background, offset, false);
        tile.night = drawn(tile.night, tile.nightBackground, offset, true);
        sheet->setTile(tile);
    }
}

// 1700 × 2400 device pixels make 4,080,000 and are tiled; exactly 4,000,000 are not. Scans and
// paper are never tiled, nor is a worksheet page before its file is open.
bool SheetPainter::tiled(int index) const {
    const Page& page = editor_.currentDoc()->pages[index];
    const SheetBox& box = editor_.layout().boxes[index];
    const double ratio = editor_.stage()->devicePixelRatioF();
    return page.isPdf() && pdfReady() && page.from->index < pdfPages_ &&
           qint64(std::lround(box.width * ratio)) * std::lround(box.height * ratio) > TILED_ABOVE;
}

void SheetPainter::paintTiles(int index, QRect band, QPoint middle) {
    Sheet* sheet = editor_.stage()->sheet(index);
    const SheetBox& box = editor_.layout().boxes[index];
    const double ratio = editor_.stage()->devicePixelRatioF();
    const QRect whole(0, 0, int(std::lround(box.width * ratio)), int(std::lround(box.height * ratio)));
    const QRect wanted = band.intersected(whole);
    // A reference into `tiles_`: adding another sheet's entry while it is in use could move the
    // set and leave it dangling.
    QSet<quint64>& asked = tiles_[index];
    // Tiles that left the band go.
    for (const Sheet::Tile& tile : QVector<Sheet::Tile>(sheet->tiles().begin(), sheet->tiles().end()))
        if (!tile.place.intersects(wanted)) {
            // The loop walks a copy, since dropping changes the sheet's own tiles. A tile still
            // under way isn't on the sheet yet, so it keeps its key here and is judged at a pass
            // after it arrives.
            sheet->dropTile(tile.place);
            asked.remove(Sheet::tileKey(tile.place));
        }
    if (wanted.isEmpty()) return;
    QVector<QRect> places;
    // Rows start on multiples of TILE, so a band top of 1300 begins at 1024. The grid is fixed to
    // the sheet, and a tile has the same key however far the view is scrolled.
    for (int y = wanted.top() / TILE * TILE; y <= wanted.bottom(); y += TILE)
        for (int x = 0; x < whole.width(); x += TILE) {
            // Tiles at the right and bottom edges are cut: a sheet 1700 wide has its last column
            // at 1536, 164 wide. The key uses only the top-left corner, which the cut leaves
            // alone.
            const QRect place = QRect(x, y, TILE, TILE).intersected(whole);
            if (!asked.contains(Sheet::tileKey(place))) places.append(place);
        }
    std::sort(places.begin(), places.end(), [&](const QRect& a, const QRect& b) {
        return (a.center() - middle).manhattanLength() < (b.center() - middle).manhattanLength();
    });
    const Page& page = editor_.currentDoc()->pages[index];
    const int pdfIndex = page.from->index;
    const int rotation = (pdfRotation(pdfIndex) + page.rotation) % 360;
    const double scale = editor_.layout().scale * ratio;
    for (const QRect& place : places) {
        asked.insert(Sheet::tileKey(place));
        // The job takes copies of the scale, rotation, place and night setting as they are now, so
        // the worker's thread reads nothing from this object.
        const QFuture<PagePicture> job =
            worker_.run<PagePicture>(generation_, [=, night = night_](PdfDocument& doc) {
                PagePicture out;
                out.image = doc.render(pdfIndex, scale, rotation, place.size(), nullptr, place.topLeft());
                if (night) out.night = nightImage(out.image);
                return out;
            });
        auto* watcher = new QFutureWatcher<PagePicture>(this);
        connect(watcher, &QFutureWatcherBase::finished, this,
                [this, watcher, index, place, generation = generation_] {
                    watcher->deleteLater();
                    // Dropped when the layout changed or the tile was let go meanwhile.
                    if (generation != generation_ || !tiles_.value(index).contains(Sheet::tileKey(place)))
                        return;
                    if (watcher->isCanceled()) {
                        // Taking the key out lets a later band pass ask for this tile again.
                        tiles_[index].remove(Sheet::tileKey(place));
                        return;
                    }
                    try {
                        placeTile(index, place, watcher->result());
                    } catch (const std::exception& e) {
                        tiles_[index].remove(Sheet::tileKey(place)); // tried again at the next scroll
                        qWarning("[Wispel Notes] could not paint part of page %d: %s", index + 1, e.what());
                    }
                });
        watcher->setFuture(job);
    }
}

void SheetPainter::placeTile(int index, QRect place, const PagePicture& picture) {
    Sheet* sheet = editor_.stage()->sheet(index);
    const double ratio = editor_.stage()->devicePixelRatioF();
    // Until ink is drawn, what shows is the same picture as the background.
    Sheet::Tile tile{place, picture.image, picture.night, picture.image, picture.night};
    for (QImage* image : {&tile.background, &tile.nightBackground, &tile.day, &tile.night})
        if (!image->isNull()) image->setDevicePixelRatio(ratio);
    sheet->setTile(tile);
    if (!inkPainters_.isEmpty()) repaintPageInk(index);
}

void SheetPainter::capTiles(QPoint middle) {
    struct Held {
        int index;
        quint64 key;
        int distance;
    };
    QVector<Held> held;
    const double ratio = editor_.stage()->devicePixelRatioF();
    for (auto it = tiles_.cbegin(); it != tiles_.cend(); ++it) {
        const SheetBox& box = editor_.layout().boxes[it.key()];
        const QPoint origin(int(std::lround(box.left * ratio)), int(std::lround(box.top * ratio)));
        for (quint64 key : it.value()) {
            // Undoes `tileKey`, x in the high half and y in the low, then goes to the middle of a
            // full tile. For cut edge tiles this is slightly off, which matters only to the order.
            const QPoint at = origin + QPoint(int(key >> 32), int(quint32(key))) + QPoint(TILE / 2, TILE / 2);
            held.append({it.key(), key, (at - middle).manhattanLength()});
        }
    }
    if (held.size() <= MAX_TILES) return;
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.distance < b.distance; });
    for (qsizetype i = MAX_TILES; i < held.size(); ++i) {
        // The tiles counted include those under way; without its key such a tile is dropped by its
        // watcher on arrival.
        tiles_[held[i].index].remove(held[i].key);
        const QRect place(int(held[i].key >> 32), int(quint32(held[i].key)), TILE, TILE);
        editor_.stage()->sheet(held[i].index)->dropTile(place);
    }
}

void SheetPainter::setNight(bool night) {
    night_ = night;
    for (Sheet* sheet : editor_.stage()->sheets())
        sheet->setNight(night);
    editor_.stage()->update(); // the blank paper of sheets not shown yet
    // Going back to day needs no painting, as the day pictures were kept all along.
    if (!night) return;
    for (int i = 0; i < editor_.stage()->sheets().size(); ++i) {
        nightFor(i);
        // Tiles painted by day are painted again, with their night pictures.
        Sheet* sheet = editor_.stage()->sheet(i);
        for (const Sheet::Tile& tile : QVector<Sheet::Tile>(sheet->tiles().begin(), sheet->tiles().end()))
            if (tile.nightBackground.isNull()) {
                sheet->dropTile(tile.place);
                tiles_[i].remove(Sheet::tileKey(tile.place));
            }
    }
    // The pass asks again for the tiles dropped above, this time with `night_` set.
    scheduleBand();
}

// A sheet painted by day gets its night picture off the interface thread; the day one shows meanwhile.
void SheetPainter::nightFor(int index) {
    Sheet* sheet = editor_.stage()->sheet(index);
    if (!sheet->painted() || !sheet->nightBackground().isNull()) return;
    // Shares its pixels with the sheet's background and keeps them alive for the job. Its cache
    // key equals the background's until that is replaced, which is how the result is matched to
    // the sheet.
    const QImage day = sheet->background();
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, index, day, generation = generation_] {
                watcher->deleteLater();
                // Looked up again rather than captured, because the widget may be gone by the time
                // the job ends.
                Sheet* sheet = editor_.stage()->sheet(index);
                // Dropped when the sheet has been painted again, let go or laid out anew meanwhile.
                if (generation != generation_ || !sheet || sheet->background().cacheKey() != day.cacheKey())
                    return;
                QImage night = watcher->result();
                night.setDevicePixelRatio(day.devicePixelRatio());
                sheet->setNightBackground(night);
                // The new night background carries no ink; this draws it on in the night colours.
                repaintPageInk(index);
            });
    watcher->setFuture(QtConcurrent::run([day] { return nightImage(day); }));
}

} // namespace wn
