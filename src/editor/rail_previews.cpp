#include "editor/rail_previews.h"

#include "editor/editor.h"
#include "editor/page_picture.h"
#include "editor/page_rail.h"
#include "editor/sheet_painter.h"
#include "pdfio/render_worker.h"

#include <QCryptographicHash>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace wn {

// What a page's picture depends on: its place, source, size and turn, and what is drawn into it (ink and
// highlights). Answers and the other objects live on the overlay, not in the picture.
static QByteArray pictureKey(const Page& page) {
    Page drawn = page;
    drawn.objects.removeIf(
        [](const PageObject& o) { return !o.is(ObjectType::Ink) && !o.is(ObjectType::Mark); });
    return QCryptographicHash::hash(QJsonDocument(drawn.toJson()).toJson(QJsonDocument::Compact),
                                    QCryptographicHash::Sha1);
}

RailPreviews::RailPreviews(Editor& editor, PageRail* rail, RenderWorker& worker, DocumentStore& store)
    : QObject(&editor), editor_(editor), rail_(rail), worker_(worker), store_(store) {
    connect(rail, &PageRail::pagesSet, this, &RailPreviews::pagesSet);
    connect(rail, &PageRail::previewShown, this, [this](int page, const QImage& preview) {
        if (page >= 1 && page <= keys_.size()) kept_.insert(keys_[page - 1], preview);
    });
    // Asked for after the rail has finished what it is doing.
    connect(rail, &PageRail::previewsWanted, this, &RailPreviews::next, Qt::QueuedConnection);
}

void RailPreviews::pagesSet() {
    ++round_;
    tried_.clear();
    keys_.clear();
    const Document* doc = editor_.currentDoc();
    const int pages = doc ? std::min(rail_->pageCount(), int(doc->pages.size())) : 0;
    for (int i = 0; i < pages; ++i)
        keys_.append(pictureKey(doc->pages[i]));
    // Only pages still as they were keep their previews, and they show them at once.
    QHash<QByteArray, QImage> kept;
    for (const QByteArray& key : std::as_const(keys_))
        if (kept_.contains(key)) kept.insert(key, kept_.value(key));
    kept_ = kept;
    for (int i = 0; i < keys_.size(); ++i)
        if (kept_.contains(keys_[i])) rail_->setPreview(i + 1, kept_.value(keys_[i]));
}

void RailPreviews::next() {
    if (busy_ || !rail_ || !rail_->isVisible()) return;
    const Document* doc = editor_.currentDoc();
    if (!doc) return;
    const int current = rail_->current();
    int wanted = 0;
    for (int page = 1; page <= keys_.size(); ++page)
        if (!rail_->hasPreview(page) && !tried_.contains(page) &&
            (!wanted || std::abs(page - current) < std::abs(wanted - current)))
            wanted = page;
    if (!wanted) return;
    tried_.insert(wanted);
    const std::optional<QFuture<QImage>> job = previewOf(doc->pages[wanted - 1]);
    if (!job) return next(); // asked for again once the worksheet is open and the pages are set anew
    busy_ = true;
    auto* watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, wanted, round = round_] {
        watcher->deleteLater();
        busy_ = false;
        // A job that failed or went stale leaves its placeholder.
        if (round == round_ && rail_ && !watcher->isCanceled()) rail_->setPreview(wanted, watcher->result());
        next();
    });
    watcher->setFuture(*job);
}

std::optional<QFuture<QImage>> RailPreviews::previewOf(const Page& page) {
    const double scale = RAIL_PREVIEW_WIDTH / page.effectiveWidth();
    if (page.isPdf() && worker_.hasDocument())
        return worker_.run<QImage>(worker_.generation(), [index = page.from->index, turn = page.rotation,
                                                          scale](PdfDocument& doc) {
            return index < doc.pageCount() ? doc.render(index, scale, (doc.pageRotation(index) + turn) % 360)
                                           : QImage();
        });
    if (page.isPdf() && !editor_.currentPristine().isEmpty()) return std::nullopt;
    const QSize pixels(
        RAIL_PREVIEW_WIDTH,
        std::max(1, int(std::lround(RAIL_PREVIEW_WIDTH / page.effectiveWidth() * page.effectiveHeight()))));
    const auto image = [](const PagePicture& picture) { return picture.image; };
    if (isScanPage(page)) return paintScanPage(editor_.painter().photoWorkers(), store_, page, pixels).then(image);
    return paintPaperPage(page, pixels, scale).then(image);
}

} // namespace wn
