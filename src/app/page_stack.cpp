#include "app/page_stack.h"

#include "paper/draw_paper.h"
#include "pdfio/loaded_document.h"
#include "store/document_store.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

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
                if (generation != generation_) return;
                for (int i = 0; i < pdfPages_.size(); ++i)
                    if (pdfPages_[i] == pdfIndex) place(i, image);
            });
    connect(&worker_, &RenderWorker::pageFailed, this, [](quint64, int index, const QString& message) {
        qWarning("[Wispel Notes] page %d could not be drawn: %s", index + 1, qUtf8Printable(message));
    });
}

void PageStack::clear() {
    worker_.setGeneration(++generation_);
    worker_.closeDocument();
    qDeleteAll(sheets_);
    sheets_.clear();
    pdfPages_.clear();
    drawn_ = 0;
}

QLabel* PageStack::addSheet(const Page& page) {
    auto* sheet = new QLabel(this);
    sheet->setObjectName(QStringLiteral("sheet"));
    sheet->setAccessibleName(QStringLiteral("Page %1").arg(page.n));
    sheet->setFixedSize(SHEET_WIDTH, qRound(SHEET_WIDTH * page.effectiveHeight() / page.effectiveWidth()));
    sheet->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgba(0,0,0,0.12);"));
    column_->addWidget(sheet);
    sheets_.append(sheet);
    pdfPages_.append(-1);
    return sheet;
}

void PageStack::place(int index, const QImage& image) {
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    sheets_[index]->setPixmap(pixmap);
    ++drawn_;
    emit pageDrawn(index);
}

void PageStack::showDocument(const Document& doc, const QByteArray& pdf) {
    clear();
    std::unique_ptr<PdfDocument> engine;
    if (!pdf.isEmpty()) {
        try {
            engine = loadDocument(pdf).doc;
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] the worksheet could not be read: %s", e.what());
        }
    }
    const double ratio = devicePixelRatioF();
    QVector<std::pair<int, double>> requests; // sheet, scale
    for (const Page& page : doc.pages) {
        QLabel* sheet = addSheet(page);
        const int index = int(sheets_.size()) - 1;
        const double scale = SHEET_WIDTH * ratio / page.effectiveWidth();
        if (isScanPage(page)) {
            const std::optional<Asset> photo = store_.getAsset(page.from->assetId);
            QImage image;
            if (photo && image.loadFromData(photo->blob))
                place(index,
                      image.scaled(sheet->size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else if (isTemplatePage(page)) {
            QImage image(sheet->size() * ratio, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            drawPaper(p, page.from ? page.from->paper : QString(), page.effectiveWidth(),
                      page.effectiveHeight(), scale);
            p.end();
            place(index, image);
        } else if (engine && page.from->index < engine->pageCount()) {
            pdfPages_[index] = page.from->index;
            requests.append({index, scale});
        }
    }
    if (!engine) return;
    QVector<int> rotations;
    for (const auto& [index, scale] : requests)
        rotations.append((engine->pageRotation(pdfPages_[index]) + doc.pages[index].rotation) % 360);
    worker_.setDocument(std::move(engine));
    worker_.setGeneration(generation_);
    for (int i = 0; i < requests.size(); ++i)
        worker_.requestPage(generation_, pdfPages_[requests[i].first], requests[i].second, rotations[i]);
}

} // namespace wn
