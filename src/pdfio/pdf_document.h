#pragma once
// An opened PDF, read and drawn by the PDF engine. All geometry is in page space: points, origin at the
// bottom-left corner of the visible page box, y up, unrotated. Pages are numbered from 0 here.
//
// One thread at a time may use a document; RenderControl::abort may be called from any thread.
#include "pdfio/content_ops.h"
#include "pdfio/text_item.h"
#include "pdfio/widget_info.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QStringList>
#include <memory>
#include <optional>

namespace wn {

// Lets another thread stop a render that is under way.
class RenderControl {
  public:
    RenderControl();
    ~RenderControl();
    RenderControl(const RenderControl&) = delete;
    RenderControl& operator=(const RenderControl&) = delete;
    void abort();
    bool aborted() const;

    struct Cookie;
    Cookie& cookie() const;

  private:
    std::unique_ptr<Cookie> d;
};

// A page's drawing operators, text items and text layer from one read of its content, for less than reading
// each.
struct PageContent {
    QVector<PdfOperator> operators;
    QVector<TextItem> textItems;
    QVector<TextLine> textLines;
};

// Pages are read by the program's own content scanner where it matches the PDF engine in use, falling back
// to the engine's interpreter; switched off, always by the engine's interpreter and structured text, which
// give the same results more slowly. On by default; the switch exists to measure one against the other.
void setFastContentRead(bool on);
// Whether the scanner is on and matches the engine this program was built with.
bool fastContentRead();

class PdfDocument {
  public:
    // Opens a private copy of `bytes`. Throws PdfError for a damaged or password-protected file.
    static std::unique_ptr<PdfDocument> open(const QByteArray& bytes);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int pageCount() const;
    // The view size at scale 1 with the page's own rotation applied.
    QSizeF pageSize(int index) const;
    // The unrotated size: the extent of page space.
    QSizeF pageSpaceSize(int index) const;
    // The page's own rotation, clockwise: 0, 90, 180 or 270.
    int pageRotation(int index) const;
    // One label per page, or none when the file has no label table or it cannot be read. Never throws.
    std::optional<QStringList> pageLabels() const;

    // The page drawn at `scale`, turned clockwise by `rotation` (the page's own by default), on white.
    // `pixels` defaults to the view size rounded up; `origin` is where the picture's top-left corner lies
    // in that view, so a piece of a large view (a tile) can be drawn alone. Returns a null image when
    // `control` aborted it.
    QImage render(int index, double scale, std::optional<int> rotation = {}, QSize pixels = {},
                  const RenderControl* control = nullptr, QPoint origin = {}) const;

    QVector<TextItem> textItems(int index) const;
    QVector<TextLine> textLayer(int index) const;
    QVector<PdfOperator> operators(int index) const;
    PageContent content(int index) const;
    QVector<WidgetInfo> widgets(int index) const;

    struct Impl;

  private:
    explicit PdfDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace wn
