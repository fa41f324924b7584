#pragma once
// Paints the open document's sheets. Sheets within 120 % of the view's height above and below it are painted,
// nearest the view first, and the others let go of their pictures. Each page paints as its kind says (a
// worksheet page by the render worker, a photographed page from its photo, paper drawn), always off the
// interface thread; a result made for an older layout is dropped. In night mode the inverted picture is made
// once per painted picture, on the thread that painted it, never while the sheet is shown.
//
// What a tool draws into the page's picture (ink, highlights) is drawn by the ink painters over the sheet's
// background as painted, so an ink change is one copy and a replay (`repaintPageInk`), never a new render.
// A sheet is painted as one picture; the jobs carry the sheet's pixel size, so a sheet at a high zoom can be
// cut into tiles here without its callers changing.
#include "pdfio/render_worker.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>

class QPainter;

namespace wn {

class DocumentStore;
class Editor;
class PageRail;
class PdfDocument;
struct Page;
struct PagePicture;
struct SheetBox;

class SheetPainter : public QObject {
    Q_OBJECT
  public:
    // Draws what a tool keeps in a page's picture over `painter` (the sheet's pixels, `scale` pixels per
    // point); `night` asks for the night colours.
    using InkPainter = std::function<void(QPainter& painter, const Page& page, const SheetBox& box,
                                          double scale, bool night)>;

    SheetPainter(Editor& editor, DocumentStore& store, PageRail* rail);
    ~SheetPainter() override;

    RenderWorker& worker() { return worker_; }
    // The threads that read and decode scanned pages' photos (the shared pool stays free for painting).
    QThreadPool& photoWorkers() { return photoWorkers_; }

    // The document's worksheet file is being read: its pages wait for it rather than painting as paper.
    void awaitPdf() { awaitingPdf_ = true; }
    // The file is open: the engine, and each of its pages' own rotation.
    void setPdf(std::unique_ptr<PdfDocument> engine, const QVector<int>& rotations);
    // The file could not be read: its pages paint as paper.
    void setPdfUnreadable();
    // Forgets the file and every picture (the document closed).
    void close();
    bool pdfReady() const { return pdfPages_ > 0; }
    // Page `pdfIndex` of the file's own rotation.
    int pdfRotation(int pdfIndex) const { return pdfRotations_.value(pdfIndex); }

    // The sheets were laid out again: none is painted, and paints under way for the old layout are dropped.
    void newLayout();
    // Paints and releases sheets for where the view is now, once the current event is over.
    void scheduleBand();
    int paintedSheets() const;

    void setNight(bool night);

    void addInkPainter(InkPainter painter) { inkPainters_.append(std::move(painter)); }
    // Draws page `index`'s ink again over its sheet's background, as painted.
    void repaintPageInk(int index);

  private:
    void updateBand();
    void paint(int index);
    void place(int index, const PagePicture& picture);
    void nightFor(int index);

    Editor& editor_;
    DocumentStore& store_;
    PageRail* rail_;
    RenderWorker worker_;
    QThreadPool photoWorkers_;
    quint64 generation_ = 0;
    QVector<bool> requested_; // a paint is under way or done, per sheet
    bool bandQueued_ = false;
    bool awaitingPdf_ = false;
    bool pdfUnreadable_ = false;
    int pdfPages_ = 0;
    QVector<int> pdfRotations_;
    bool night_ = false;
    QVector<InkPainter> inkPainters_;
};

} // namespace wn
