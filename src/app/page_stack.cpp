/*
 * Shows a document as a column of fixed-size labels whose pictures come and go with the visible
 * part. showDocument adds blank sheets at once and opens the PDF on another thread; moves, resizes
 * and shows queue a refresh, which picks the sheets to draw or release. PDF pages and photos wait
 * as Requested until a picture comes back, while paper is painted directly and goes straight to
 * Drawn. clear() raises generation_, and each result carries the generation it was asked under, so
 * late results for an earlier document are dropped.
 */
#include "app/page_stack.h"

#include "paper/draw_paper.h"
#include "pdfio/loaded_document.h"
#include "store/document_store.h"

#include <QFutureWatcher>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace wn {

static constexpr int SHEET_WIDTH = 820; // pixels, at 100 %

PageStack::PageStack(DocumentStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("pageStack"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 24, 24, 24);
    column_->setSpacing(20);
    column_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    connect(&worker_, &RenderWorker::pageRendered, this,
            [this](quint64 generation, int pdfIndex, const QImage& image) {
                // An image from before the last clear() would otherwise land on a sheet of the new
                // document that has the same PDF index. Within one document, every waiting sheet
                // that shows this page takes the image.
                if (generation != generation_) return;
                for (Sheet& sheet : sheets_)
                    if (sheet.pdfIndex == pdfIndex && sheet.state == Sheet::Requested) place(sheet, image);
            });
    // The sheet stays Requested, so refresh(), which draws only Blank ones, does not ask for a
    // failing page over and over.
    connect(&worker_, &RenderWorker::pageFailed, this, [](quint64, int index, const QString& message) {
        qWarning("[Wispel Notes] page %d could not be drawn: %s", index + 1, qUtf8Printable(message));
    });
}

PageStack::~PageStack() {
    // The photo jobs read the store, which may go soon after this view.
    photoWorkers_.waitForDone();
}

int PageStack::drawnPages() const {
    return int(std::count_if(sheets_.begin(), sheets_.end(),
                             [](const Sheet& s) { return s.state == Sheet::Drawn; }));
}

void PageStack::clear() {
    // The generation is raised before anything is torn down, so results still under way no longer
    // match. Deleting a label also takes it out of the column layout.
    worker_.setGeneration(++generation_);
    worker_.closeDocument();
    for (const Sheet& sheet : sheets_)
        delete sheet.label;
    sheets_.clear();
}

void PageStack::addSheet(const Page& page) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("sheet"));
    label->setAccessibleName(QStringLiteral("Page %1").arg(page.n));
    // The height is fixed from the page's proportions before there is a picture, so the column
    // does not jump as pages arrive. A page of 595 by 842 gets 820 * 842 / 595, rounded to 1160.
    label->setFixedSize(SHEET_WIDTH, qRound(SHEET_WIDTH * page.effectiveHeight() / page.effectiveWidth()));
    label->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgba(0,0,0,0.12);"));
    column_->addWidget(label);
    label->show(); // a child added to a widget already on screen stays hidden otherwise
    sheets_.append({label, page});
}

void PageStack::showDocument(const Document& doc, const QByteArray& pdf) {
    clear();
    // Sheets are added in page order, so sheets_[i] belongs to doc.pages[i]; the rotations
    // gathered below rely on the same index.
    for (const Page& page : doc.pages)
        addSheet(page);
    scheduleRefresh();
    if (pdf.isEmpty()) return;
    // Opening the worksheet and reading its pages' rotations is the engine's work: off the interface thread.
    // Until it is done the worksheet's sheets stay blank; paper and photos show at once.
    auto* watcher = new QFutureWatcher<std::shared_ptr<Opened>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation = generation_] {
        watcher->deleteLater();
        const std::shared_ptr<Opened> opened = watcher->result();
        // A null result means the PDF could not be read; its sheets then stay blank while paper
        // and photos still show. A matching generation also means sheets_ still lines up with the
        // pages the job copied.
        if (generation != generation_ || !opened) return;
        for (int i = 0; i < sheets_.size(); ++i)
            if (opened->rotations[i] >= 0) {
                sheets_[i].pdfIndex = sheets_[i].page.from->index;
                sheets_[i].rotation = opened->rotations[i];
            }
        worker_.setDocument(std::move(opened->engine));
        worker_.setGeneration(generation_);
        // The first refresh passed over the PDF sheets, because draw() does nothing for them until
        // pdfIndex is set. This one draws those near the visible part.
        scheduleRefresh();
    });
    // The job gets its own copies of the bytes and pages and never touches this widget. The result
    // is held by shared_ptr because Opened owns a unique_ptr and cannot be copied out of the
    // future.
    watcher->setFuture(QtConcurrent::run([pdf, pages = doc.pages]() -> std::shared_ptr<Opened> {
        try {
            auto opened = std::make_shared<Opened>();
            opened->engine = loadDocument(pdf).doc;
            for (const Page& page : pages) {
                const bool shown = page.isPdf() && page.from->index < opened->engine->pageCount();
                // The PDF's own rotation and the page's are added and wrapped: 270 + 180 = 450
                // becomes 90. A page that is not from the PDF, or whose index is past its end,
                // gets -1 and never receives a pdfIndex.
                opened->rotations.append(
                    shown ? (opened->engine->pageRotation(page.from->index) + page.rotation) % 360 : -1);
            }
            return opened;
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] the worksheet could not be read: %s", e.what());
            return nullptr;
        }
    }));
}

void PageStack::place(Sheet& sheet, const QImage& image) {
    QPixmap pixmap = QPixmap::fromImage(image);
    // The picture was made in device pixels; setting the ratio lets it fill the label at its
    // logical size instead of appearing enlarged.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    sheet.label->setPixmap(pixmap);
    sheet.state = Sheet::Drawn;
}

void PageStack::draw(Sheet& sheet) {
    const double ratio = devicePixelRatioF();
    const Page& page = sheet.page;
    const QSize pixels = sheet.label->size() * ratio;
    // Scale is device pixels per page unit. On a display with ratio 2 the 820-pixel label needs
    // 1640 pixels, so a page 595 wide is drawn at about 2.76.
    const double scale = pixels.width() / page.effectiveWidth();
    if (sheet.pdfIndex >= 0) {
        sheet.state = Sheet::Requested;
        worker_.requestPage(generation_, sheet.pdfIndex, scale, sheet.rotation);
    } else if (isScanPage(page)) {
        sheet.state = Sheet::Requested;
        // The sheet's position is passed rather than a reference, because sheets_ may have been
        // cleared and refilled by the time the photo is ready.
        drawPhoto(int(&sheet - sheets_.data()), page.from->assetId, pixels);
    } else if (isTemplatePage(page)) {
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        drawPaper(p, page.from ? page.from->paper : QString(), page.effectiveWidth(), page.effectiveHeight(),
                  scale);
        p.end();
        place(sheet, image);
    }
}

// A photo is read from the store, decoded and scaled off the interface thread, like a worksheet page.
void PageStack::drawPhoto(int index, const QString& assetId, QSize pixels) {
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, index, generation = generation_] {
        watcher->deleteLater();
        const QImage image = watcher->result();
        // The generation is tested first: after a clear() the index may lie outside sheets_. A
        // photo that fails stays Requested and, like a failed PDF page, is not tried again.
        if (generation != generation_ || sheets_[index].state != Sheet::Requested) return;
        if (image.isNull())
            qWarning("[Wispel Notes] the photo of page %d could not be drawn", sheets_[index].page.n);
        else
            place(sheets_[index], image);
    });
    // The job holds a reference to the store, not to this widget, and runs in photoWorkers_ so
    // that the destructor can wait for it.
    watcher->setFuture(QtConcurrent::run(&photoWorkers_, [&store = store_, assetId, pixels] {
        QImage image;
        const std::optional<Asset> photo = store.getAsset(assetId);
        if (!photo || !image.loadFromData(photo->blob)) return QImage();
        // The label already has the page's proportions, so the photo is stretched to fill it
        // exactly.
        return image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }));
}

void PageStack::scheduleRefresh() {
    // A burst of moves and resizes ends in a single refresh. The flag is cleared before refresh()
    // runs, so an event raised during it can queue the next one.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refresh();
    });
}

void PageStack::refresh() {
    const QRect visible = visibleRegion().boundingRect();
    // Nothing is drawn or released while the widget is hidden or wholly out of sight; the next
    // show or move queues another try.
    if (visible.isEmpty()) return;
    const int screen = visible.height();
    // Sheets are drawn within one screen of the visible part and released beyond three. With 2000
    // to 2799 visible, drawing covers 1200 to 3599 and keeping covers -400 to 5199, so scrolling
    // back and forth a little does not redraw the same pages.
    const int nearTop = visible.top() - screen, nearBottom = visible.bottom() + screen;
    const int keepTop = visible.top() - 3 * screen, keepBottom = visible.bottom() + 3 * screen;
    // Where each sheet stands once laid out, whether or not the layout has run yet.
    int top = column_->contentsMargins().top();
    for (Sheet& sheet : sheets_) {
        const int bottom = top + sheet.label->height();
        if (sheet.state == Sheet::Blank && bottom >= nearTop && top <= nearBottom) {
            draw(sheet);
        } else if (sheet.state == Sheet::Drawn && (bottom < keepTop || top > keepBottom)) {
            // Only Drawn sheets are let go. A Requested one that has moved far away first receives
            // its picture, and a later refresh releases it.
            sheet.label->clear();
            sheet.state = Sheet::Blank;
        }
        top = bottom + column_->spacing();
    }
}

// Inside a QScrollArea, scrolling moves the widget, so this is how scrolling leads to a refresh.
void PageStack::moveEvent(QMoveEvent*) {
    scheduleRefresh();
}

void PageStack::resizeEvent(QResizeEvent*) {
    scheduleRefresh();
}

void PageStack::showEvent(QShowEvent*) {
    scheduleRefresh();
}

} // namespace wn
