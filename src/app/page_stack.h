#pragma once
// The open document's pages, one under another and fitted to the width: a worksheet page from its PDF, a
// blank page's paper, a scanned page's photo. It only shows them; writing on them is the editor's. Pages are
// drawn as they come near the visible part and let go again once far from it, so a long document costs the
// memory of a few pages.
#include "model/document.h"
#include "pdfio/render_worker.h"

#include <QThreadPool>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace wn {

class DocumentStore;

class PageStack : public QWidget {
    Q_OBJECT
  public:
    PageStack(DocumentStore& store, QWidget* parent = nullptr);
    ~PageStack() override;

    // Shows the document's pages; `pdf` is empty for a document whole in the store.
    void showDocument(const Document& doc, const QByteArray& pdf);
    void clear();
    // Pages whose picture is showing now.
    int drawnPages() const;
    // The threads that read and decode scanned pages' photos (the shared pool stays free for painting).
    QThreadPool& photoWorkers() { return photoWorkers_; }

  protected:
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    struct Sheet {
        QLabel* label;
        Page page;
        int pdfIndex = -1; // the PDF page it shows, or -1
        int rotation = 0;
        enum { Blank, Requested, Drawn } state = Blank;
    };
    // The worksheet opened off the interface thread, with each sheet's rotation (-1: not a page of it).
    struct Opened {
        std::unique_ptr<PdfDocument> engine;
        QVector<int> rotations;
    };
    void addSheet(const Page& page);
    void draw(Sheet& sheet);
    void place(Sheet& sheet, const QImage& image);
    void drawPhoto(int index, const QString& assetId, QSize pixels);
    // Draws the pages near the visible part and lets go of those far from it, once per event-loop turn.
    void scheduleRefresh();
    void refresh();

    DocumentStore& store_;
    RenderWorker worker_;
    QVBoxLayout* column_;
    QVector<Sheet> sheets_;
    quint64 generation_ = 0;
    bool refreshQueued_ = false;
    QThreadPool photoWorkers_;
};

} // namespace wn
