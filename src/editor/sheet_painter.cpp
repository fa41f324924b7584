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
    worker_.setGeneration(++generation_);
    worker_.closeDocument();
    awaitingPdf_ = pdfUnreadable_ = false;
    pdfPages_ = 0;
    pdfRotations_.clear();
    requested_.clear();
}

void SheetPainter::newLayout() {
    worker_.setGeneration(++generation_);
    requested_ = QVector<bool>(editor_.layout().boxes.size(), false);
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
    const int scrolled = canvas->verticalScrollBar()->value() - editor_.stage()->y();
    const int margin = int(view * PAINT_MARGIN);
    const int bandTop = scrolled - margin, bandBottom = scrolled + view + margin;
    QVector<int> wanted;
    for (const SheetBox& box : layout.boxes) {
        const bool inBand = box.shown && box.top + box.height >= bandTop && box.top <= bandBottom;
        if (inBand && !requested_[box.index]) {
            wanted.append(box.index);
        } else if (!inBand && requested_[box.index]) {
            requested_[box.index] = false;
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
    for (int index : wanted)
        paint(index);
}

void SheetPainter::paint(int index) {
    const Page& page = editor_.currentDoc()->pages[index];
    const SheetLayout& layout = editor_.layout();
    const SheetBox& box = layout.boxes[index];
    const double ratio = editor_.stage()->devicePixelRatioF();
    const QSize pixels(qRound(box.width * ratio), qRound(box.height * ratio));
    requested_[index] = true;
    QFuture<PagePicture> job;
    // The rail's copy, and in night mode the night picture, are made by the thread that paints.
    const PictureExtras extras{.night = night_, .preview = true};
    if (page.isPdf() && pdfReady() && page.from->index < pdfPages_) {
        const int rotation = (pdfRotation(page.from->index) + page.rotation) % 360;
        job = paintPdfPage(worker_, generation_, page.from->index, layout.scale * ratio, rotation,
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
        if (generation != generation_ || !requested_.value(index)) return;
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
    watcher->setFuture(job);
}

void SheetPainter::place(int index, const PagePicture& picture) {
    const Page& page = editor_.currentDoc()->pages[index];
    const double ratio = editor_.stage()->devicePixelRatioF();
    QImage day = picture.image, night = picture.night;
    day.setDevicePixelRatio(ratio);
    if (!night.isNull()) night.setDevicePixelRatio(ratio);
    QVector<TextLine> text;
    if (!picture.text.isEmpty()) {
        // The printed words over their glyphs, in the sheet's pixels at this scale and turn.
        const int rotation = (pdfRotation(page.from->index) + page.rotation) % 360;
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
    if (picture.areas) editor_.areas().found(page, *picture.areas, picture.space);
    editor_.stage()->sheet(index)->setBackground(day, night, text);
    repaintPageInk(index);
    rail_->setPreview(index + 1, inkPainters_.isEmpty() ? picture.preview
                                                        : railPreview(editor_.stage()->sheet(index)->picture()));
}

void SheetPainter::repaintPageInk(int index) {
    Sheet* sheet = editor_.stage()->sheet(index);
    const Document* doc = editor_.currentDoc();
    if (!sheet || !sheet->painted() || !doc || index >= doc->pages.size()) return;
    if (inkPainters_.isEmpty()) return sheet->setPicture(sheet->background(), sheet->nightBackground());
    const Page& page = doc->pages[index];
    const SheetBox& box = editor_.layout().boxes[index];
    const double scale = editor_.layout().scale;
    const auto drawn = [&](const QImage& background, bool night) {
        if (background.isNull()) return QImage();
        QImage out = background.copy();
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        for (const InkPainter& ink : std::as_const(inkPainters_))
            ink(p, page, box, scale, night);
        return out;
    };
    sheet->setPicture(drawn(sheet->background(), false), drawn(sheet->nightBackground(), true));
}

void SheetPainter::setNight(bool night) {
    night_ = night;
    for (Sheet* sheet : editor_.stage()->sheets())
        sheet->setNight(night);
    if (!night) return;
    for (int i = 0; i < editor_.stage()->sheets().size(); ++i)
        nightFor(i);
}

// A sheet painted by day gets its night picture off the interface thread; the day one shows meanwhile.
void SheetPainter::nightFor(int index) {
    Sheet* sheet = editor_.stage()->sheet(index);
    if (!sheet->painted() || !sheet->nightBackground().isNull()) return;
    const QImage day = sheet->background();
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, index, day, generation = generation_] {
        watcher->deleteLater();
        Sheet* sheet = editor_.stage()->sheet(index);
        // Dropped when the sheet has been painted again, let go or laid out anew meanwhile.
        if (generation != generation_ || !sheet || sheet->background().cacheKey() != day.cacheKey()) return;
        QImage night = watcher->result();
        night.setDevicePixelRatio(day.devicePixelRatio());
        sheet->setNightBackground(night);
        repaintPageInk(index);
    });
    watcher->setFuture(QtConcurrent::run([day] { return nightImage(day); }));
}

} // namespace wn
