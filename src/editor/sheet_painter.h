#pragma once
// Paints the open document's sheets. Sheets within 120 % of the view's height above and below it are painted,
// nearest the view first, and the others let go of their pictures. Each page paints as its kind says (a
// worksheet page by the render worker, a photographed page from its photo, paper drawn), always off the
// interface thread; a result made for an older layout is dropped. In night mode the inverted picture is made
// once per painted picture, on the thread that painted it, never while the sheet is shown.
//
// A worksheet page larger than TILED_ABOVE device pixels is painted in tiles: a picture of the whole sheet
// at a lower resolution fills it at once, and TILE × TILE pieces at full sharpness are drawn over it for the
// part of the sheet in the paint band, nearest the view first; tiles leaving the band are let go, and at most
// MAX_TILES are held.
//
// What a tool draws into the page's picture (ink, highlights) is drawn by the ink painters over the sheet's
// background as painted (its picture and each tile), so an ink change is one copy and a replay
// (`repaintPageInk`), never a new render.
#include "pdfio/render_worker.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSet>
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

inline constexpr int TILE = 512;                     // device pixels a side
inline constexpr qint64 TILED_ABOVE = 4'000'000;     // device pixels in a sheet
inline constexpr qint64 STAND_IN_PIXELS = 1'000'000; // in the whole-sheet picture of a tiled sheet
inline constexpr int MAX_TILES = 160;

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
    // The same at once.
    void updateBand();
    int paintedSheets() const;

    void setNight(bool night);

    void addInkPainter(InkPainter painter) { inkPainters_.append(std::move(painter)); }
    // Draws page `index`'s ink again over its sheet's background, as painted; only within `area` (the
    // sheet's pixels) when one is given, the rest of the picture kept as it is.
    void repaintPageInk(int index, const QRectF& area = {});

    // Whether sheet `index` is painted in tiles at this layout.
    bool tiled(int index) const;
    // The tiles sheet `index` holds or has asked for.
    int tilesOf(int index) const { return int(tiles_.value(index).size()); }

  private:
    void paint(int index);
    void place(int index, const PagePicture& picture);
    void nightFor(int index);
    // Asks for the tiles of sheet `index` within `band` (the sheet's device pixels), nearest `middle` first;
    // lets go of those outside it.
    void paintTiles(int index, QRect band, QPoint middle);
    void placeTile(int index, QRect place, const PagePicture& picture);
    // Lets go of the tiles farthest from `middle` (stage device pixels) beyond MAX_TILES.
    void capTiles(QPoint middle);
    void drawInk(int index, QImage& picture, QPointF offset, bool night, const QRectF& area) const;

    Editor& editor_;
    DocumentStore& store_;
    PageRail* rail_;
    RenderWorker worker_;
    QThreadPool photoWorkers_;
    quint64 generation_ = 0;
    QVector<bool> requested_;         // a paint is under way or done, per sheet
    QHash<int, QSet<quint64>> tiles_; // per sheet, the tiles under way or held
    bool bandQueued_ = false;
    bool awaitingPdf_ = false;
    bool pdfUnreadable_ = false;
    int pdfPages_ = 0;
    QVector<int> pdfRotations_;
    bool night_ = false;
    QVector<InkPainter> inkPainters_;
};

} // namespace wn
