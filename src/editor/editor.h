#pragma once
// The editor: the one workspace in which a document is filled in. It shows every page as a sheet in one
// vertical stack (seamless) or one sheet at a time (paged), paints the sheets near the view through the
// render worker and lets go of the far ones, keeps the current page, the zoom and the page controls, captures
// every change for undo before it is made, and saves the document by itself 500 ms after the last change.
//
// Tools, objects and page operations change the document through `edit`, which captures, applies, lays out
// again and queues the save; they read positions through `layout()` and the page under a point through
// `sheetAt`. What they plug into has a place of its own: the tool table (tool_table), one `Selection`, the
// keys (`EditorKeys`), the sheet painter, the object layer with a mounter per kind, and the answer areas.
#include "editor/editor_controls.h"
#include "editor/sheet_layout.h"
#include "history/history.h"
#include "model/document.h"
#include "model/page_ops.h"
#include "model/settings.h"

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

#include <optional>

class QKeyEvent;
class QScrollArea;
class QTouchEvent;

namespace wn {

class AnswerAreas;
class Answers;
class Autosave;
class DevicePrefs;
class DocumentStore;
class EditorKeys;
class ObjectLayer;
class PageActions;
class Pictures;
class BlanksCounter;
class StudyMode;
class VoiceNotes;
class VoiceRecorder;
class Selection;
class SheetPainter;
class Stage;
class TextPanel;
class ToolPanel;
class Tools;
struct ReadWorksheet;

inline constexpr int SCROLL_QUIET_MS = 90, RESIZE_QUIET_MS = 180;
inline constexpr double PAINT_MARGIN = 1.2; // of the view's height, above and below
inline constexpr int STAGE_MARGIN = 20;     // pixels above and below the stack of sheets
inline constexpr int SWIPE_MIN = 60;        // pixels of sideways travel that turn a page
inline const QString WORKSHEET_UNREADABLE = QStringLiteral(
    "This worksheet's file could not be read — it may be damaged. Its pages show as blank paper; "
    "your answers are kept.");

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
    SheetPainter& painter() { return *painter_; }
    Selection& selection() { return *selection_; }
    // The objects' views on the overlay.
    ObjectLayer& objects() { return *objects_; }
    AnswerAreas& areas() { return *areas_; }
    // The "Page" menu's operations.
    PageActions& pageActions() { return *pageActions_; }
    // Pictures on pages: inserting them and their views.
    Pictures& pictures() { return *pictures_; }
    // Study mode, and the blanks counter.
    StudyMode& study() { return *study_; }
    BlanksCounter& blanks() { return *blanks_; }
    // Recording voice notes, and the notes on pages.
    VoiceRecorder& recorder() { return *recorder_; }
    VoiceNotes& voiceNotes() { return *voiceNotes_; }
    DocumentStore& store() { return store_; }

    void setNoteView(NoteView view);
    void goToPage(int page, bool animate = true);
    void setZoom(double zoom);
    void undo();
    void redo();
    void setNight(bool on);
    bool night() const { return night_; }
    void setAreasShown(bool shown);
    void setPageRailShown(bool shown);

    // The tools: the one in hand decides what a click on the page does.
    Tools& tools() { return *tools_; }
    ToolPanel* toolPanel() const { return toolPanel_; }
    TextPanel* textPanel() const { return textPanel_; }
    const QString& tool() const { return tool_; }
    // Typed answers: their views, the selected one, the text defaults and Tab.
    Answers& answers() { return *answers_; }
    // Whether new answers check their spelling (the Typing setting).
    void setSpellcheckDefault(bool on);
    // Reads the Typing settings again: what new answers start as, spell-checking and the user's fonts.
    void readTypingSettings();

    // Every change to the document's pages: captured for undo first, then applied, laid out again and saved.
    void edit(const std::function<void(QVector<Page>&)>& change);
    // A change to the objects on pages, not to the pages themselves: captured (unless `capture` is false),
    // applied, the overlay rebuilt and saved; the sheets stay as they are.
    void editObjects(const std::function<void(QVector<Page>&)>& change, bool capture = true);
    // The open document, for the editor's own tools to change through the history and save.
    Document* document() { return doc_ ? &*doc_ : nullptr; }
    History& history() { return history_; }
    DevicePrefs& prefs() { return prefs_; }
    void queueSave();
    // A picture or recording was taken off a page; its stored asset goes when the document closes, unless an
    // undo has put it back by then.
    void assetRemoved(const QString& assetId) { removedAssets_.insert(assetId); }
    QScrollArea* canvas() const { return c_.canvas; }
    // Empties the overlay and builds it again from the document: area boxes, then objects.
    void rebuildOverlay();
    // The page (index from 0) under a stage point; none in the gutters.
    std::optional<int> sheetAt(QPointF stage) const { return boxAt(layout_, stage); }

  signals:
    void pageChanged(int page);
    void toast(const QString& message, const QString& kind);
    // The title to show in the window's title bar.
    void titleChanged(const QString& title);
    // The overlay was built anew (the views of a selection on it are made again).
    void overlayRebuilt();
    // The open document is about to close (or give way to another).
    void closing();
    // A keystroke changed an answer's text.
    void answerTyped();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void finishOpening(quint64 opening, const std::shared_ptr<ReadWorksheet>& opened);
    void relayout();
    void relayoutKeepingPlace();
    void refreshPageControls();
    void trackScroll();
    void restore(const QVector<Page>& pages);
    // Routes the pointer to the tool now in hand, as its entry says.
    void setTool(const QString& tool);
    // The tool rail and the tool panel, from the tool table.
    void buildTools();
    static bool isTouch(QEvent::Type type);
    bool followSwipe(QTouchEvent* event);
    int viewHeight() const;
    // The stage's row at the view's top edge.
    int stageRowAtTop() const;
    void showTitle(const QString& title);

    DocumentStore& store_;
    DevicePrefs& prefs_;
    EditorControls c_;
    QWidget* area_;     // the page area holding the stage
    QWidget* viewport_; // the scroll view's viewport
    Stage* stage_;
    Selection* selection_;
    Autosave* autosave_;
    ObjectLayer* objects_;
    AnswerAreas* areas_;
    SheetPainter* painter_;
    Answers* answers_;
    PageActions* pageActions_;
    Pictures* pictures_;
    VoiceRecorder* recorder_;
    StudyMode* study_;
    BlanksCounter* blanks_;
    VoiceNotes* voiceNotes_;
    ToolPanel* toolPanel_ = nullptr;
    TextPanel* textPanel_ = nullptr;
    Tools* tools_ = nullptr;
    History history_;

    std::optional<Document> doc_;
    QByteArray pristine_;
    QVector<PageDims> pdfSizes_; // the file's page sizes and labels, for reconciling undone pages too
    std::optional<QVector<std::optional<QString>>> pdfLabels_;
    quint64 opening_ = 0; // raised by every open and close
    SheetLayout layout_;
    int pageNo_ = 1;
    int fittedWidth_ = 0; // the view's width the sheets were laid out for
    double zoom_ = 1;
    NoteView view_ = NoteView::Seamless;
    bool night_ = false;
    bool typingRead_ = false; // the stored Typing settings have been read
    bool viewChosen_ = false; // the note view was set since the start: the stored default no longer applies
    QString tool_ = QStringLiteral("select");
    QSet<QString> removedAssets_;
    std::optional<QPointF> swipeFrom_; // where a one-finger touch began
    QTimer scrollQuiet_, resizeQuiet_;
};

} // namespace wn
