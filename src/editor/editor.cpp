#include "editor/editor.h"

#include "editor/answer_areas.h"
#include "editor/answer_field.h"
#include "editor/answers.h"
#include "editor/autosave.h"
#include "editor/editor_keys.h"
#include "editor/object_layer.h"
#include "editor/page_actions.h"
#include "editor/blanks_counter.h"
#include "editor/pictures.h"
#include "editor/study_mode.h"
#include "editor/voice_notes.h"
#include "editor/voice_recorder.h"
#include "model/readers.h"
#include "editor/page_rail.h"
#include "editor/page_scrubber.h"
#include "editor/rail_previews.h"
#include "editor/selection.h"
#include "editor/sheet.h"
#include "editor/sheet_painter.h"
#include "editor/stage.h"
#include "editor/text_panel.h"
#include "editor/text_selection.h"
#include "editor/tool_panel.h"
#include "editor/tool_rail.h"
#include "editor/tool_table.h"
#include "editor/tools.h"
#include "editor/worksheet_reading.h"
#include "model/page_object.h"
#include "model/reconcile.h"
#include "spell/spellchecker.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFutureWatcher>
#include <QLabel>
#include <QLayout>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace wn {

Editor::Editor(DocumentStore& store, DevicePrefs& prefs, const EditorControls& controls, QObject* parent)
    : QObject(parent), store_(store), prefs_(prefs), c_(controls) {
    // The stage sits centred in the page area with a margin above and below the stack.
    auto* area = new QWidget;
    area_ = area;
    viewport_ = c_.canvas->viewport();
    area->setObjectName(QStringLiteral("pageArea"));
    stage_ = new Stage(area);
    stage_->move(0, STAGE_MARGIN);
    area->installEventFilter(this);
    c_.canvas->setWidget(area);
    c_.canvas->setWidgetResizable(true);
    selection_ = new Selection(*new TextSelection(
                                   *stage_, [this](QPointF at) { return sheetAt(at); }, this),
                               this);
    objects_ = new ObjectLayer(*this);
    areas_ = new AnswerAreas(*this);
    painter_ = new SheetPainter(*this, store_, c_.rail);
    answers_ = new Answers(*this);
    pictures_ = new Pictures(*this);
    recorder_ = new VoiceRecorder(*this, c_);
    study_ = new StudyMode(*this, c_);
    blanks_ = new BlanksCounter(*this, c_);
    voiceNotes_ = new VoiceNotes(*this);
    connect(recorder_, &VoiceRecorder::noteAdded, voiceNotes_, &VoiceNotes::transcribeNew);
    // A press anywhere on the page finishes the answer being typed or lets go of the picked object; with the
    // Text tool that click then only finishes it, rather than starting another answer.
    stage_->overlay()->onPress = [this] {
        if (answers_->editing() || selection_->hasPicked()) {
            if (tool_ == TEXT_TOOL)
                selection_->armDeselectOnly();
            else
                selection_->clearAll();
        }
        c_.canvas->setFocus(Qt::MouseFocusReason);
    };
    // A click on the page does not take the keyboard by itself (that would end the answer before the press
    // could tell it was being typed in); the press hands it to the page area once the answer is finished.
    c_.canvas->setFocusPolicy(Qt::TabFocus);
    autosave_ = new Autosave(store_, this);
    connect(autosave_, &Autosave::stateChanged, this, [this](const QString& text, const QString& style) {
        c_.saveState->setText(text);
        c_.saveState->setProperty("state", style);
        c_.saveState->style()->unpolish(c_.saveState);
        c_.saveState->style()->polish(c_.saveState);
    });
    connect(autosave_, &Autosave::failed, this,
            [this](const QString& message) { emit toast(message, "bad"); });

    history_.onChange = [this] {
        c_.undo->setEnabled(history_.canUndo());
        c_.redo->setEnabled(history_.canRedo());
    };
    history_.onChange();
    connect(c_.undo, &QAbstractButton::clicked, this, &Editor::undo);
    connect(c_.redo, &QAbstractButton::clicked, this, &Editor::redo);
    connect(c_.previous, &QAbstractButton::clicked, this, [this] { goToPage(pageNo_ - 1); });
    connect(c_.next, &QAbstractButton::clicked, this, [this] { goToPage(pageNo_ + 1); });
    connect(c_.zoomIn, &QAbstractButton::clicked, this, [this] { setZoom(steppedZoom(zoom_, 1)); });
    connect(c_.zoomOut, &QAbstractButton::clicked, this, [this] { setZoom(steppedZoom(zoom_, -1)); });
    connect(c_.night, &QAbstractButton::clicked, this, [this] { setNight(!night_); });
    connect(c_.toggleAreas, &QAbstractButton::clicked, this, [this] { setAreasShown(!areas_->isShown()); });
    connect(c_.togglePageRail, &QAbstractButton::clicked, this,
            [this] { setPageRailShown(c_.rail->isHidden()); });
    connect(c_.rail, &PageRail::pageChosen, this, [this](int page) { goToPage(page); });
    new RailPreviews(*this, c_.rail, painter_->worker(), store_);
    connect(c_.scrubber, &PageScrubber::pageChosen, this, [this](int page) { goToPage(page); });
    scrollQuiet_.setSingleShot(true);
    scrollQuiet_.setInterval(SCROLL_QUIET_MS);
    connect(&scrollQuiet_, &QTimer::timeout, this, &Editor::trackScroll);
    resizeQuiet_.setSingleShot(true);
    resizeQuiet_.setInterval(RESIZE_QUIET_MS);
    // A new width re-fits the sheets; the reader stays where they were.
    connect(&resizeQuiet_, &QTimer::timeout, this, [this] { relayoutKeepingPlace(); });
    connect(c_.canvas->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        painter_->scheduleBand();
        if (view_ == NoteView::Seamless) scrollQuiet_.start();
    });
    c_.canvas->viewport()->installEventFilter(this);
    c_.canvas->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    new EditorKeys(*this);
    pageActions_ = new PageActions(*this, c_);

    buildTools();
    setNight(prefs_.value(prefs::NIGHT) == QStringLiteral("1"));
    setAreasShown(true);
    setPageRailShown(prefs_.value(prefs::PAGE_RAIL) == QStringLiteral("1"));
    refreshPageControls();
}

Editor::~Editor() {
    flush();
}

void Editor::openDocument(const Document& doc, const QByteArray& pdf) {
    closeDocument();
    if (!typingRead_) readTypingSettings();
    const quint64 opening = ++opening_;
    doc_ = doc;
    // While it is open here a sync pass leaves the stored record alone; one that replaced it between the
    // caller's read and now is the record to open, or the next autosave would put the older one back.
    store_.setOpenInEditor(doc.id, true);
    try {
        const std::optional<Document> stored = store_.getDoc(doc.id);
        if (stored && stored->updatedAt != doc.updatedAt)
            if (const std::optional<Document> readable = store_.getDocForOpening(doc.id)) doc_ = *readable;
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the document could not be read again: %s", e.what());
    }
    autosave_->setDocument(&*doc_);
    pageNo_ = 1;
    zoom_ = std::clamp(doc_->settings.zoom > 0 ? doc_->settings.zoom : 1.0, MIN_ZOOM, MAX_ZOOM);
    history_.reset();
    showTitle(doc_->title.isEmpty() ? doc_->name : doc_->title);
    c_.canvas->verticalScrollBar()->setValue(0);
    relayout();
    // The keyboard starts on the page, never on the button that opened the document.
    c_.canvas->setFocus(Qt::OtherFocusReason);
    if (pdf.isEmpty()) return;
    painter_->awaitPdf();
    // Opening the file and reading its page sizes and labels is the engine's work: off this thread. The
    // sheets stand at their stored sizes meanwhile; paper and photos paint at once.
    pristine_ = pdf;
    // A file read ahead (while its document was looked for) is often read already.
    const QFuture<std::shared_ptr<ReadWorksheet>> reading = readWorksheet(pdf);
    if (reading.isFinished()) return finishOpening(opening, reading.result());
    auto* watcher = new QFutureWatcher<std::shared_ptr<ReadWorksheet>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, opening] {
        watcher->deleteLater();
        finishOpening(opening, watcher->result());
    });
    watcher->setFuture(reading);
}

void Editor::finishOpening(quint64 opening, const std::shared_ptr<ReadWorksheet>& opened) {
    if (opening != opening_ || !doc_ || !opened) return;
    if (!opened->engine) {
        // Said once; the worksheet's pages then show as plain paper, and the answers stay where they are.
        qWarning("[Wispel Notes] the worksheet could not be read: %s", qUtf8Printable(opened->error));
        painter_->setPdfUnreadable();
        emit toast(WORKSHEET_UNREADABLE, QStringLiteral("bad"));
        relayout();
        return;
    }
    pdfSizes_ = opened->sizes;
    pdfLabels_ = opened->labels;
    // A document from an older layout, or a worksheet reissued with more pages, is brought in line with the
    // file, and saved when that changed anything (through the autosave, so it lands in order with the edits).
    const bool reconciled = reconcilePages(*doc_, opened->sizes, opened->labels);
    if (reconciled) autosave_->queue();
    painter_->setPdf(std::move(opened->engine), opened->rotations);
    // The sheets already stand at the file's sizes unless it changed them: its pages are painted at once.
    if (reconciled)
        relayout();
    else
        painter_->updateBand();
}

void Editor::closeDocument() {
    ++opening_;
    emit closing();
    if (doc_) answers_->dropEmptyProvisional();
    autosave_->setDocument(nullptr);
    // With its undo history gone, nothing can bring back a picture or recording removed while it was open:
    // those of them it no longer holds go. Nothing else is touched (another part of the program may have
    // stored assets for it meanwhile).
    if (doc_ && !removedAssets_.isEmpty()) {
        QStringList unused;
        const QStringList held = referencedAssetIds(*doc_);
        for (const QString& id : std::as_const(removedAssets_))
            if (!held.contains(id)) unused.append(id);
        try {
            store_.dropAssets(doc_->id, unused);
        } catch (const std::exception& e) {
            qWarning("[Wispel Notes] unused pictures and recordings were not swept: %s", e.what());
        }
    }
    removedAssets_.clear();
    if (doc_) store_.setOpenInEditor(doc_->id, false);
    painter_->close();
    doc_.reset();
    pristine_.clear();
    pdfSizes_.clear();
    pdfLabels_.reset();
    areas_->clear();
    selection_->clearAll();
    tools_->chooseTool(SELECT_TOOL);
    tools_->setOptionsOpen(false);
    layout_ = {};
    stage_->clear();
    rebuildOverlay();
    history_.reset();
    c_.docName->clear();
    c_.rail->setPages({}, 1);
    emit titleChanged(QStringLiteral("Wispel Notes"));
    refreshPageControls();
}

void Editor::flush() {
    autosave_->flush();
}

void Editor::updateRecord(const Document& doc) {
    if (!doc_ || doc_->id != doc.id) return;
    Document updated = doc;
    updated.pages = doc_->pages;
    updated.settings = doc_->settings;
    *doc_ = updated;
    showTitle(doc.title.isEmpty() ? doc.name : doc.title);
}

void Editor::showTitle(const QString& title) {
    c_.docName->setText(title);
    emit titleChanged(QStringLiteral("%1 — Wispel Notes").arg(title));
}

int Editor::paintedSheets() const {
    return painter_->paintedSheets();
}

void Editor::relayout() {
    if (!doc_ || doc_->pages.isEmpty()) return;
    pageNo_ = std::clamp(pageNo_, 1, int(doc_->pages.size()));
    // The scrubber beside the view takes its place first, and the sheets fit the width left to them.
    if (c_.scrubber->showFor(int(doc_->pages.size()))) c_.canvas->parentWidget()->layout()->activate();
    const int inner = c_.canvas->viewport()->width();
    layout_ = layoutSheets(doc_->pages, inner, zoom_, view_, pageNo_);
    // A stack taller than the view brings the scroll bar, narrowing the view: the sheets fit what is left,
    // or they would be laid out again, and painted again, once it shows.
    fittedWidth_ = inner;
    const bool barShown = inner < c_.canvas->maximumViewportSize().width();
    if (!barShown && layout_.stage.height() + 2 * STAGE_MARGIN > c_.canvas->viewport()->height()) {
        fittedWidth_ = inner - c_.canvas->verticalScrollBar()->sizeHint().width();
        layout_ = layoutSheets(doc_->pages, fittedWidth_, zoom_, view_, pageNo_);
    }
    selection_->pageText().clear();
    stage_->build(layout_);
    painter_->newLayout();
    // The page area takes the stack's size at once, so the scroll range is right before anything paints.
    QWidget* area = c_.canvas->widget();
    const QSize needed = layout_.stage + QSize(0, 2 * STAGE_MARGIN);
    area->setMinimumSize(needed);
    area->resize(needed.expandedTo(c_.canvas->viewport()->size()));
    stage_->move(std::max(0, (area->width() - stage_->width()) / 2), STAGE_MARGIN);
    QVector<RailPage> rail;
    for (const Page& p : doc_->pages)
        rail.append({pageDisplayLabel(p), p.effectiveWidth() / p.effectiveHeight()});
    c_.rail->setPages(rail, pageNo_);
    rebuildOverlay();
    refreshPageControls();
    painter_->scheduleBand();
}

int Editor::stageRowAtTop() const {
    return c_.canvas->verticalScrollBar()->value() - stage_->y();
}

int Editor::viewHeight() const {
    return c_.canvas->viewport()->height();
}

void Editor::rebuildOverlay() {
    // The focused answer is taken up again once its view is built anew, caret and selection as they were.
    QString focused;
    int caret = 0, anchor = 0;
    if (auto* field = qobject_cast<AnswerField*>(QApplication::focusWidget());
        field && stage_->overlay()->isAncestorOf(field)) {
        focused = answers_->activeId();
        caret = field->caret();
        anchor = field->anchor();
    }
    answers_->dropViews();
    objects_->clear();
    areas_->rebuild();
    if (!doc_) return;
    objects_->rebuild(stage_->overlay());
    // An answer that went with the change is no longer selected.
    if (!answers_->selected()) selection_->setAnswer({});
    if (!focused.isEmpty()) answers_->takeUpFocus(focused, caret, anchor);
    emit overlayRebuilt();
}

void Editor::refreshPageControls() {
    const int total = doc_ ? int(doc_->pages.size()) : 0;
    c_.previous->setEnabled(doc_ && pageNo_ > 1);
    c_.next->setEnabled(doc_ && pageNo_ < total);
    c_.zoomIn->setEnabled(doc_.has_value());
    c_.zoomOut->setEnabled(doc_.has_value());
    c_.zoomLabel->setText(QStringLiteral("%1%").arg(qRound(zoom_ * 100)));
    QStringList names;
    if (doc_)
        for (const Page& p : doc_->pages)
            names.append(pageDisplayLabel(p));
    if (total > 0) {
        const QString name = names[pageNo_ - 1];
        c_.pageLabel->setText(QStringLiteral("%1 / %2").arg(name).arg(total));
        c_.pageLabel->setToolTip(
            name == QString::number(pageNo_)
                ? QString()
                : QStringLiteral("Page %1 — sheet %2 of %3").arg(name).arg(pageNo_).arg(total));
    } else {
        c_.pageLabel->clear();
        c_.pageLabel->setToolTip({});
    }
    c_.rail->setCurrent(pageNo_);
    c_.scrubber->refresh(names, layout_, view_, pageNo_);
    if (doc_) emit pageChanged(pageNo_);
}

// Seamless view: once scrolling has been quiet for 90 ms, the current page is the last sheet starting at or
// above the reading line, 35 % down the view.
void Editor::trackScroll() {
    if (!doc_ || view_ != NoteView::Seamless) return;
    const double line = stageRowAtTop() + 0.35 * viewHeight();
    const int page = pageAtLine(layout_, line);
    if (page == pageNo_) return;
    pageNo_ = page;
    refreshPageControls();
}

void Editor::goToPage(int page, bool animate) {
    if (!doc_ || page < 1 || page > doc_->pages.size()) return;
    pageNo_ = page;
    QScrollBar* bar = c_.canvas->verticalScrollBar();
    if (view_ == NoteView::Paged) {
        // A page turn lets go of everything selected: nothing on an unseen page is acted on.
        selection_->clearAll();
        relayout();
        bar->setValue(0);
        return;
    }
    scrollQuiet_.stop();
    const int target = stage_->y() + layout_.boxes[page - 1].top - 12;
    if (animate) {
        auto* slide = new QPropertyAnimation(bar, "value", this);
        slide->setDuration(motionDuration(220));
        slide->setEndValue(target);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        bar->setValue(target);
    }
    refreshPageControls();
}

void Editor::setZoom(double zoom) {
    if (!doc_) return;
    zoom = std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    doc_->settings.zoom = zoom;
    relayoutKeepingPlace();
    autosave_->queue();
}

// Lays out again, keeping the reader's place: the current sheet, and the share of it already scrolled past.
void Editor::relayoutKeepingPlace() {
    if (!doc_ || layout_.boxes.isEmpty()) return relayout();
    if (view_ == NoteView::Seamless) pageNo_ = pageAtLine(layout_, stageRowAtTop() + 0.35 * viewHeight());
    const SheetBox before = layout_.boxes.value(pageNo_ - 1);
    const double past = (stageRowAtTop() - before.top) / double(before.height > 0 ? before.height : 1);
    relayout();
    const SheetBox& after = layout_.boxes[pageNo_ - 1];
    c_.canvas->verticalScrollBar()->setValue(int(std::lround(stage_->y() + after.top + past * after.height)));
}

void Editor::setNoteView(NoteView view) {
    viewChosen_ = true;
    if (view == view_) return;
    view_ = view;
    if (!doc_) return;
    relayout();
    if (view_ == NoteView::Seamless)
        goToPage(pageNo_, false);
    else
        c_.canvas->verticalScrollBar()->setValue(0);
}

void Editor::edit(const std::function<void(QVector<Page>&)>& change) {
    if (!doc_) return;
    history_.capture(doc_->pages);
    change(doc_->pages);
    relayout();
    autosave_->queue();
}

void Editor::editObjects(const std::function<void(QVector<Page>&)>& change, bool capture) {
    if (!doc_) return;
    if (capture) history_.capture(doc_->pages);
    change(doc_->pages);
    rebuildOverlay();
    autosave_->queue();
}

void Editor::queueSave() {
    autosave_->queue();
}

// Undo and redo: the answer being typed in, if it is still there, keeps the keyboard.
// Whether two page lists show the same sheets: the same pages in order, at the same sizes, turns and
// backgrounds.
static bool sameSheets(const QVector<Page>& a, const QVector<Page>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Page& x, const Page& y) {
        return x.id == y.id && x.width == y.width && x.height == y.height && x.rotation == y.rotation &&
               x.from.has_value() == y.from.has_value() && (!x.from || x.from->toJson() == y.from->toJson());
    });
}

void Editor::restore(const QVector<Page>& pages) {
    const QString typing = answers_->editing() ? answers_->activeId() : QString();
    // What recognition read off a scanned page is not the student's edit: undo and redo never take it back.
    QHash<QString, const Page*> current;
    for (const Page& p : doc_->pages)
        current.insert(p.id, &p);
    const QVector<Page> before = doc_->pages;
    QVector<Page> restored = pages;
    for (Page& p : restored)
        if (const Page* now = current.value(p.id)) {
            p.ocrText = now->ocrText;
            p.ocrAreas = now->ocrAreas;
        }
    doc_->pages = restored;
    // Nor is bringing the pages in line with the file: a step captured before the file was read is
    // reconciled again.
    if (painter_->pdfReady()) reconcilePages(*doc_, pdfSizes_, pdfLabels_);
    selection_->clearAll();
    // A step that changed only what lies on the pages keeps the sheets' pictures: their ink is drawn again.
    if (sameSheets(before, doc_->pages)) {
        rebuildOverlay();
        for (int i = 0; i < doc_->pages.size(); ++i)
            painter_->repaintPageInk(i);
    } else {
        relayout();
    }
    autosave_->queue();
    if (!typing.isEmpty()) answers_->focusAnswer(typing);
}

void Editor::undo() {
    if (!doc_) return;
    if (const std::optional<QVector<Page>> pages = history_.undo(doc_->pages)) restore(*pages);
}

void Editor::redo() {
    if (!doc_) return;
    if (const std::optional<QVector<Page>> pages = history_.redo(doc_->pages)) restore(*pages);
}

void Editor::setNight(bool on) {
    night_ = on;
    prefs_.setValue(prefs::NIGHT, on ? QStringLiteral("1") : QStringLiteral("0"));
    painter_->setNight(on);
    answers_->setNight(on);
    if (doc_) rebuildOverlay(); // pictures are dimmed by night
    c_.night->setText(on ? QStringLiteral("Back to paper white") : QStringLiteral("Night mode"));
    c_.night->setToolTip(on ? QStringLiteral("Back to paper white")
                            : QStringLiteral("Dim the page for reading at night"));
}

void Editor::setAreasShown(bool shown) {
    areas_->setShown(shown);
    c_.toggleAreas->setText(shown ? QStringLiteral("Hide answer areas")
                                  : QStringLiteral("Show answer areas"));
    c_.toggleAreas->setCheckable(true);
    c_.toggleAreas->setChecked(!shown);
}

void Editor::setTool(const QString& tool) {
    const ToolEntry* entry = tools_->entry(tool);
    if (!entry) return;
    const bool keepsPageText = entry->routing.pageText && tools_->entry(tool_)->routing.pageText;
    tool_ = tool;
    if (!keepsPageText) selection_->pageText().clear();
    selection_->disarm();
    stage_->overlay()->setHandler(entry->handler);
    if (entry->cursor)
        stage_->overlay()->setCursor(entry->cursor());
    else
        stage_->overlay()->unsetCursor();
    objects_->setTakesPointer(entry->routing.objects);
    areas_->setTakesPointer(entry->routing.areas);
}

// The tool rail and the tool panel: every tool of the table, with its settings.
void Editor::buildTools() {
    toolPanel_ = new ToolPanel(c_.toolbarDock, c_.canvas, prefs_);
    textPanel_ = new TextPanel(ANSWER_FONTS(), prefs_);
    textPanel_->setApply(
        [this](const std::function<void(TextOptions&)>& change) { answers_->format(change); });
    textPanel_->applyingToDefaults = [this] { return answers_->selected() == nullptr; };
    tools_ = new Tools(c_.toolRail, toolPanel_, this);
    for (const ToolEntry& entry : editorTools(*this)) {
        if (entry.separatorBefore) tools_->addSeparator();
        tools_->addTool(entry);
    }
    tools_->setTyping([this] { return answers_->editing(); });
    connect(tools_, &Tools::toolChanged, this, &Editor::setTool);
    if (const ToolEntry* eraser = tools_->entry(ERASER_TOOL)) stage_->overlay()->setEraserEnd(eraser->handler);
    setTool(SELECT_TOOL);
    // The text panel shows the selected answer's formatting, else what the next answer starts as.
    const auto showFormatting = [this] {
        const PageObject* o = answers_->selected();
        textPanel_->showFormatting(o ? textOptionsOf(*o) : answers_->defaults());
    };
    connect(tools_, &Tools::optionsShown, this, showFormatting);
    connect(answers_, &Answers::selectionChanged, this, showFormatting);
    connect(textPanel_, &TextPanel::defaultColourChanged, this,
            [this](const QString& code) { tools_->setToolColour(TEXT_TOOL, QColor(code)); });
    tools_->setToolColour(TEXT_TOOL, QColor(answers_->defaults().colour));
    showFormatting();
    tools_->updateToolUi();
}

void Editor::setSpellcheckDefault(bool on) {
    answers_->setSpellcheckDefault(on);
}

// The Typing settings: what new answers start as, whether they check spelling, and the user's own fonts
// (offered by the text panel); and, the first time, the default note view. Read when the first document opens
// (not at mount, so that the store opens, and upgrades itself if it must, behind the boot screen rather than
// before the window shows) and again whenever Settings changes them.
void Editor::readTypingSettings() {
    QVector<FontChoice> fonts = ANSWER_FONTS();
    try {
        const Settings settings = store_.getSettings();
        TextOptions& defaults = answers_->defaults();
        defaults.colour = settings.typing.colour;
        defaults.fontFamily = settings.typing.fontFamily;
        defaults.size = settings.typing.size;
        answers_->setSpellcheckDefault(settings.typing.spellcheck);
        // The dictionaries load off this thread while the document opens, not as its first answer shows.
        if (settings.typing.spellcheck) SpellChecker::shared().preload();
        answers_->faces().setCustomFonts(settings.customFonts, store_.fontDir());
        for (const CustomFont& f : settings.customFonts)
            fonts.append({QStringLiteral("custom:") + f.id, f.label, QStringLiteral("Your fonts")});
        // The start's note view; Settings changes it directly afterwards.
        if (!typingRead_ && !viewChosen_)
            view_ =
                settings.documents.noteView == QLatin1String("paged") ? NoteView::Paged : NoteView::Seamless;
        typingRead_ = true;
    } catch (const std::exception& e) {
        // The built-in defaults stay.
        qWarning("[Wispel Notes] the typing settings could not be read: %s", e.what());
    }
    textPanel_->setFonts(fonts);
    textPanel_->showFormatting(answers_->defaults());
    c_.toolRail->setToolColour(TEXT_TOOL, QColor(answers_->defaults().colour));
}

void Editor::setPageRailShown(bool shown) {
    c_.rail->setVisible(shown);
    prefs_.setValue(prefs::PAGE_RAIL, shown ? QStringLiteral("1") : QStringLiteral("0"));
    c_.togglePageRail->setText(shown ? QStringLiteral("Hide page thumbnails")
                                     : QStringLiteral("Show page thumbnails"));
    c_.togglePageRail->setCheckable(true);
    c_.togglePageRail->setChecked(shown);
}

bool Editor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        // Sheets are centred; a stack wider than the view starts at its left edge and scrolls.
        stage_->move(std::max(0, (area_->width() - stage_->width()) / 2), STAGE_MARGIN);
    } else if (watched == viewport_ && event->type() == QEvent::Resize) {
        painter_->scheduleBand();
        // Only a new width changes the fit; a scroll bar coming or going below changes the height alone.
        const auto* resize = static_cast<QResizeEvent*>(event);
        const int width = resize->size().width();
        // Back at the width the sheets fit (or the scroll bar came as foreseen), nothing is laid out again.
        if (doc_ && width != resize->oldSize().width()) {
            if (width == fittedWidth_)
                resizeQuiet_.stop();
            else
                resizeQuiet_.start();
        }
    } else if (watched == viewport_ && isTouch(event->type())) {
        return followSwipe(static_cast<QTouchEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

bool Editor::isTouch(QEvent::Type type) {
    return type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd;
}

// Paged view: a one-finger horizontal swipe turns the page when it travels at least 60 pixels sideways and
// at least 1.5 times as far as up or down (to the left goes forward). Touch only: a mouse drag is the tool's.
bool Editor::followSwipe(QTouchEvent* event) {
    if (event->points().size() != 1) {
        swipeFrom_.reset();
        return false;
    }
    const QPointF at = event->points().first().position();
    if (event->type() == QEvent::TouchBegin) {
        // Outside the paged view a touch is left to the platform (it arrives as a mouse press).
        if (!doc_ || view_ != NoteView::Paged) return false;
        swipeFrom_ = at;
        event->accept();
        return true;
    }
    if (event->type() == QEvent::TouchEnd && swipeFrom_ && doc_ && view_ == NoteView::Paged) {
        const QPointF travel = at - *swipeFrom_;
        swipeFrom_.reset();
        if (std::abs(travel.x()) >= SWIPE_MIN && std::abs(travel.x()) >= 1.5 * std::abs(travel.y()))
            goToPage(pageNo_ + (travel.x() < 0 ? 1 : -1));
    }
    return true;
}

} // namespace wn
