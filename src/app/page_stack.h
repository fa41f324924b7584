#pragma once
// The open document's pages, one under another and fitted to the width: a worksheet page from its PDF, a
// blank page's paper, a scanned page's photo. It only shows them; writing on them is the editor's.
#include "model/document.h"
#include "pdfio/render_worker.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace wn {

class DocumentStore;

class PageStack : public QWidget {
    Q_OBJECT
  public:
    PageStack(DocumentStore& store, QWidget* parent = nullptr);

    // Shows the document's pages; `pdf` is empty for a document whole in the store.
    void showDocument(const Document& doc, const QByteArray& pdf);
    void clear();
    // Pages whose picture has arrived.
    int drawnPages() const { return drawn_; }

  signals:
    void pageDrawn(int index);

  private:
    QLabel* addSheet(const Page& page);
    void place(int index, const QImage& image);

    DocumentStore& store_;
    RenderWorker worker_;
    QVBoxLayout* column_;
    QVector<QLabel*> sheets_;
    QVector<int> pdfPages_; // for each sheet, the PDF page it shows, or -1
    quint64 generation_ = 0;
    int drawn_ = 0;
};

} // namespace wn
