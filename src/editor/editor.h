#pragma once
// The editor: the one workspace in which a document is filled in. It shows every page as a sheet in one
// vertical stack (seamless) or one sheet at a time (paged), paints the sheets near the view through the
// render worker and lets go of the far ones, keeps the current page, the zoom and the page controls, captures
// every change for undo before it is made, and saves the document by itself 500 ms after the last change.
//
// Tools, objects and page operations change the document through `edit`, which captures, applies, lays out
// again and queues the save; they read positions through `layout()` and the page under a point through
// `sheetAt`.
#include "editor/editor_controls.h"
#include "editor/sheet_layout.h"
#include "history/history.h"
#include "model/document.h"
#include "pdfio/render_worker.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <memory>

class QKeyEvent;
class QTouchEvent;
#include <optional>

namespace wn {

class Autosave;
class DevicePrefs;
class DocumentStore;
class Stage;
class TextSelection;
struct PagePicture;

inline constexpr int SCROLL_QUIET_MS = 90, RESIZE_QUIET_MS = 180;
inline constexpr double PAINT_MARGIN = 1.2; // of the view's height, above and below
inline constexpr int STAGE_MARGIN = 20;
inline constexpr int SWIPE_MIN =
    60; // pixels of sideways travel that turn a page     // pixels above and below the stack of sheets

class Editor : public QObject {
    Q_OBJECT
  public:
    Editor(DocumentStore& store, DevicePrefs& prefs, const EditorControls& controls,
           QObject* parent = nullptr);
    ~Editor() override;

    // Opens `doc` with its source PDF's bytes (empty for a document without a file). The file is read off the
    // interface thread; the sheets are laid out at once from the stored sizes.
    void openDocument(const Document& doc, const QByteArray& pdf);
    // Writes the pending change first, then forgets the document.
    void closeDocument();
    // Writes a pending change now (the window is hiding or closing).
    void flush();
    // The open document was renamed or re-filed elsewhere: its new record, keeping the pages and view here.
    void updateRecord(const Document& doc);

    const Document* currentDoc() const { return doc_ ? &*doc_ : nullptr; }
    const QByteArray& currentPristine() const { return pristine_; }
    int currentPageNumber() const { return pageNo_; }
    double zoom() const { return zoom_; }
    NoteView noteView() const { return view_; }
    const SheetLayout& layout() const { return layout_; }
    Stage* stage() const { return stage_; }
    // The sheets holding a picture now.
    int paintedSheets() const;
    // The threads that read and decode scanned pages' photos (the shared pool stays free for painting).
    QThreadPool& photoWorkers() { return photoWorkers_; }

    void setNoteView(NoteView view);
    void goToPage(int page, bool animate = true);
    void setZoom(double zoom);
    void undo();
    void redo();
    void setNight(bool on);
    bool night() const { return night_; }
    void setAreasShown(bool shown);
    void setPageRailShown(bool shown);

    // Every change to the document's pages: captured for undo first, then applied, laid out again and saved.
    void edit(const std::function<void(QVector<Page>&)>& change);
    // The page (index from 0) under a stage point; none in the gutters.
    std::optional<int> sheetAt(QPointF stage) const { return boxAt(layout_, stage); }

  signals:
    void pageChanged(int page);
    void toast(const QString& message, const QString& kind);
    // The title to show in the window's title bar.
    void titleChanged(const QString& title);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Opened;
    void finishOpening(quint64 opening, const std::shared_ptr<Opened>& opened);
    void relayout();
    void relayoutKeepingPlace();
    void scheduleBand();
    void updateBand();
    void paint(int index);
    void placePicture(int index, const PagePicture& picture);
    void refreshAreas();
    void refreshPageControls();
    void trackScroll();
    void restore(const QVector<Page>& pages);
    bool handleKey(QKeyEvent* event);
    static bool isTouch(QEvent::Type type);
    bool followSwipe(QTouchEvent* event);
    int viewHeight() const;
    // The stage's row at the view's top edge.
    int stageRowAtTop() const;
    QString areaKey(const Page& page) const;

    DocumentStore& store_;
    DevicePrefs& prefs_;
    EditorControls c_;
    QWidget* area_;     // the page area holding the stage
    QWidget* viewport_; // the scroll view's viewport
    Stage* stage_;
    TextSelection* selection_;
    Autosave* autosave_;
    RenderWorker worker_;
    History history_;

    std::optional<Document> doc_;
    QByteArray pristine_;
    bool pdfReady_ = false;
    int pdfPages_ = 0;
    QVector<int> pdfRotations_; // each PDF page's own rotation
    quint64 opening_ = 0;       // raised by every open and close
    quint64 generation_ = 0;    // raised by every layout
    SheetLayout layout_;
    QVector<bool> requested_;                   // a paint is under way or done, per sheet
    QHash<QString, QVector<AnswerArea>> areas_; // per page source, in its unrotated space
    QHash<QString, QSizeF> areaSpaces_;         // that space's size, for worksheet pages
    int pageNo_ = 1;
    double zoom_ = 1;
    NoteView view_ = NoteView::Seamless;
    bool night_ = false;
    bool bandQueued_ = false;
    std::optional<QPointF> swipeFrom_; // where a one-finger touch began
    QTimer scrollQuiet_, resizeQuiet_;
    QThreadPool photoWorkers_;
};

} // namespace wn
