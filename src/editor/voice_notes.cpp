/*
 * Shows audio notes as overlay views, plays their recordings and fills in their transcripts. The
 * constructor registers a mounter that builds a view from the note plus `busy_`, `playing_` and
 * `paused_`, so playing, pausing and stopping change those fields and then rebuild the overlay.
 * Playback decodes the note's asset into 16-bit samples in `sound_`, which `output_` reads through
 * `soundDevice_`. Transcription goes from `transcribe` or `transcribeNew` to `run`, whose watcher
 * passes the text to `setTranscript`. Handlers hold note ids, not pointers, and look the note up
 * again when they act.
 */
#include "editor/voice_notes.h"

#include "dialogs/model_prompt.h"
#include "editor/editor.h"
#include "editor/object_layer.h"
#include "editor/object_shell.h"
#include "editor/selection.h"
#include "editor/stage.h"
#include "editor/voice_recorder.h"
#include "store/document_store.h"
#include "transcribe/transcriber.h"
#include "transcribe/wav.h"
#include "ui/widgets.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wn {

namespace {

constexpr int NOTE_WIDTH = 210; // pixels
const QString PLAY = QStringLiteral("▶"), PAUSE = QStringLiteral("⏸");

// Null when no document is open as well as when it holds no audio note with this id.
PageObject* findNote(Editor& editor, const QString& id) {
    Document* doc = editor.document();
    return doc ? findObject(*doc, id, ObjectType::Audio) : nullptr;
}

// The transcript: grows with what it holds, keeps its keys, and gives up the keyboard on Escape.
class TranscriptField : public QPlainTextEdit {
  public:
    explicit TranscriptField(QWidget* parent) : QPlainTextEdit(parent) {
        setObjectName(QStringLiteral("voiceTranscript"));
        setPlaceholderText(QStringLiteral("Transcript will appear here"));
        setAccessibleName(QStringLiteral("Voice note transcript"));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        connect(this, &QPlainTextEdit::textChanged, this, &TranscriptField::regrow);
        // Sets the one-line height of an empty field, since `textChanged` has not fired yet.
        regrow();
    }
    void regrow() {
        // A plain text document reports its height in lines, not pixels, hence the multiplication
        // below. Three lines at a spacing of 16 with a margin of 4 give 3 * 16 + 2 + 2 * 4 = 58
        // pixels. An empty document still counts as one line.
        const int lines = std::max(1, int(document()->size().height()));
        setFixedHeight(lines * fontMetrics().lineSpacing() + 2 + 2 * int(document()->documentMargin()));
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) return clearFocus();
        QPlainTextEdit::keyPressEvent(e);
        // The base class may ignore keys it has no use for, and an ignored key event travels on to
        // the parent widgets.
        e->accept(); // its keys stay in the field
    }
};

// A note's body: the play button and the length, then the transcript. Presses on it go no further.
class NoteBody : public QFrame {
  public:
    NoteBody(QWidget* overlay, const PageObject& note) : QFrame(overlay) {
        setObjectName(QStringLiteral("voiceNote"));
        setAttribute(Qt::WA_StyledBackground);
        setFixedWidth(NOTE_WIDTH);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(6, 4, 6, 4);
        col->setSpacing(2);
        auto* row = new QHBoxLayout;
        play = makeButton(QStringLiteral("voicePlay"), PLAY, QStringLiteral("answerBarButton"), this);
        play->setAccessibleName(QStringLiteral("Play voice note"));
        // Without focus of its own, the button leaves the keyboard where it was when pressed.
        play->setFocusPolicy(Qt::NoFocus);
        row->addWidget(play);
        row->addWidget(new QLabel(formatDuration(qint64(note.durationMs)), this));
        row->addStretch();
        col->addLayout(row);
        transcript = new TranscriptField(this);
        transcript->setPlainText(note.transcript);
        transcript->setVisible(!note.transcript.isEmpty());
        col->addWidget(transcript);
        adjustSize();
    }
    QPushButton* play;
    TranscriptField* transcript;

  protected:
    // A mouse event counts as accepted unless a handler ignores it, so these empty bodies keep it
    // from reaching the parent.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
};

} // namespace

VoiceNotes::VoiceNotes(Editor& editor) : QObject(&editor), editor_(editor) {
    // Default hooks. The prompt looks up the canvas's window only when it is shown.
    askDownload = [this] { return askToDownloadModel(MODEL_MB, editor_.canvas()->window()); };
    modelReady = isModelReady;
    recognise = transcribeAudio;
    editor.objects().addMounter(ObjectType::Audio, [this](QWidget* overlay, int page, const PageObject& o) {
        auto* body = new NoteBody(overlay, o);
        auto* shell = new ObjectShell(overlay, body, QStringLiteral("Drag to move this voice note"));
        QPushButton* transcribeButton = makeButton(QStringLiteral("voiceTranscribe"), {},
                                                   QStringLiteral("answerBarButton"), nullptr);
        transcribeButton->setFocusPolicy(Qt::NoFocus);
        // A view rebuilt in the middle of a transcription picks up its disabled button and latest
        // status from `busy_`.
        const bool busy = busy_.contains(o.id);
        transcribeButton->setEnabled(!busy);
        transcribeButton->setText(busy ? busy_.value(o.id)
                                       : o.transcript.isEmpty() ? QStringLiteral("Transcribe")
                                                                : QStringLiteral("Re-transcribe"));
        shell->addToBar(transcribeButton);
        // A paused note is still the one in `playing_`, so both fields are needed: playing shows
        // the pause sign, paused shows the play sign again.
        body->play->setText(playing_ == o.id && !paused_ ? PAUSE : PLAY);
        body->setProperty("playing", playing_ == o.id && !paused_);
        const SheetBox& box = editor_.layout().boxes[page];
        const double scale = editor_.layout().scale;
        shell->place({box.toScreenX(o.x, scale), box.toScreenY(o.y, scale)});
        // `o` is only a reference passed to this call, so the handlers below capture a copy of the
        // id.
        const QString id = o.id;
        // Queued: playing rebuilds the overlay, taking down the button that was pressed.
        connect(body->play, &QPushButton::clicked, this, [this, id] { togglePlay(id); }, Qt::QueuedConnection);
        connect(transcribeButton, &QPushButton::clicked, this, [this, id] { transcribe(id); }, Qt::QueuedConnection);
        connect(body->transcript, &QPlainTextEdit::textChanged, this, [this, id, field = body->transcript] {
            if (field->toPlainText() == findNote(editor_, id)->transcript) return;
            // Captured before the text changes, so that history receives the old transcript.
            // `setTranscript` is then told not to capture again.
            editor_.history().captureTyping(editor_.document()->pages, id, QDateTime::currentMSecsSinceEpoch());
            setTranscript(id, field->toPlainText(), false);
        });
        // Queued: both take down the view whose button or grip is still handling the pointer.
        connect(
            shell, &ObjectShell::removeClicked, this,
            [this, id] {
                if (playing_ == id) stopPlaying();
                editor_.selection().clearAll();
                editor_.objects().remove(id, true);
            },
            Qt::QueuedConnection);
        connect(
            shell, &ObjectShell::moved, this,
            [this, id](QPointF by) {
                editor_.selection().armDeselectOnly();
                editor_.objects().move(id, by);
            },
            Qt::QueuedConnection);
        // Replaces the entry for an earlier view of the same note. The pointers are guarded: they
        // turn null when a shell is destroyed, so `showBusy` can test them.
        views_.insert(id, shell);
        body->show();
        return ObjectLayer::Mounted{shell, shell->parts()};
    });
    // A note that went (erased, undone, its document closed) stops playing.
    connect(&editor, &Editor::overlayRebuilt, this, [this] {
        if (!playing_.isEmpty() && !findNote(editor_, playing_)) stopPlaying();
    });
    connect(&editor, &Editor::closing, this, &VoiceNotes::stopPlaying);
}

void VoiceNotes::stopPlaying() {
    if (output_) output_->stop();
    output_.reset();
    soundDevice_.close();
    // `playing_` is cleared before the rebuild, so the `overlayRebuilt` handler finds nothing
    // playing and does not call back into this method. The old id is kept only to skip the rebuild
    // when nothing was playing.
    const QString was = playing_;
    playing_.clear();
    paused_ = false;
    if (!was.isEmpty() && editor_.document()) editor_.rebuildOverlay();
}

void VoiceNotes::togglePlay(const QString& id) {
    if (playing_ == id) {
        // Pausing keeps the output and its buffer, so resuming carries on from the same place.
        paused_ ? output_->resume() : output_->pause();
        paused_ = !paused_;
        return editor_.rebuildOverlay();
    }
    // The other note is stopped, not paused: its output is dropped, and playing it later starts
    // from the beginning. This also closes `soundDevice_`, which is needed because an open QBuffer
    // refuses new data.
    stopPlaying(); // one note at a time
    const PageObject* note = findNote(editor_, id);
    if (!note) return;
    std::optional<Asset> asset;
    try {
        asset = editor_.store().getAsset(note->assetId);
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] a recording could not be read: %s", e.what());
    }
    if (!asset) return; // nothing to play
    PcmAudio audio;
    try {
        audio = decodeWav(asset->blob);
    } catch (const std::exception& e) {
        emit editor_.toast(QStringLiteral("Could not play that voice note: %1").arg(QString::fromUtf8(e.what())),
                           QStringLiteral("bad"));
        return;
    }
    // Two bytes for each sample. Values are clamped first, since a float outside -1 to 1 would not
    // fit after scaling: 1.5 becomes 32767, 0.5 becomes 16383 and -1 becomes -32767.
    sound_.resize(audio.samples.size() * 2);
    auto* out = reinterpret_cast<qint16*>(sound_.data());
    for (qsizetype i = 0; i < audio.samples.size(); ++i)
        out[i] = qint16(std::clamp(audio.samples[i], -1.0f, 1.0f) * 32767);
    soundDevice_.setData(sound_);
    soundDevice_.open(QIODevice::ReadOnly);
    output_ = openOutput();
    QString error;
    // Nothing is marked as playing until the output has started, so a failure only has to undo the
    // output and the buffer.
    if (!output_->start(&soundDevice_, audio.sampleRate, audio.channels, &error)) {
        output_.reset();
        soundDevice_.close();
        emit editor_.toast(QStringLiteral("Could not play that voice note: %1").arg(error), QStringLiteral("bad"));
        return;
    }
    // Queued because `stopPlaying` destroys the output, which must not happen while it is still
    // emitting this signal.
    connect(output_.get(), &AudioOutput::finished, this, &VoiceNotes::stopPlaying, Qt::QueuedConnection);
    playing_ = id;
    paused_ = false;
    editor_.rebuildOverlay();
}

void VoiceNotes::transcribe(const QString& id) {
    if (busy_.contains(id)) return;
    // The question is asked only when the model is missing, and a refusal ends the request. Unlike
    // `transcribeNew`, this asks again each time.
    if (!modelReady() && !askDownload()) return;
    run(id, true);
}

void VoiceNotes::transcribeNew(const QString& id) {
    try {
        // Settings that cannot be read count as the option being off.
        if (!editor_.store().getSettings().audio.autoTranscribe) return;
    } catch (const std::exception&) {
        return;
    }
    // Turning the setting on was consent to transcribe, not to download: asked once a run at most.
    if (!modelReady()) {
        if (askedThisRun_) return;
        // Set before asking, so a refusal also holds for every later new note during this object's
        // life.
        askedThisRun_ = true;
        if (!askDownload()) return;
    }
    run(id, false);
}

void VoiceNotes::showBusy(const QString& id, const QString& status) {
    busy_.insert(id, status);
    // Changes the button in place, without an overlay rebuild. If the view is gone, the status
    // still waits in `busy_` for the next one.
    if (const QPointer<ObjectShell> view = views_.value(id))
        for (QPushButton* b : view->parts().last()->findChildren<QPushButton*>(QStringLiteral("voiceTranscribe"))) {
            b->setEnabled(false);
            b->setText(status);
        }
}

void VoiceNotes::run(const QString& id, bool onRequest) {
    const PageObject* note = findNote(editor_, id);
    if (!note) return;
    // Remembered so the result can be matched to the document it was asked for, as another may be
    // open by the time it arrives.
    const QString docId = editor_.document()->id;
    std::optional<Asset> asset;
    try {
        asset = editor_.store().getAsset(note->assetId);
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] a recording could not be read: %s", e.what());
    }
    if (!asset) {
        // A missing recording is reported only to someone who asked for the transcript; an
        // automatic run ends silently here.
        if (!onRequest) return;
        emit editor_.toast(QStringLiteral("Could not transcribe: the recording could not be found"),
                           QStringLiteral("bad"));
        return;
    }
    if (onRequest) showBusy(id, QStringLiteral("Preparing…"));
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, id, docId, onRequest] {
        watcher->deleteLater();
        // Removed before the rebuild below, so the new view offers an enabled button again.
        busy_.remove(id);
        // The document or the note may have gone meanwhile: then the result is dropped.
        const bool there = editor_.document() && editor_.document()->id == docId && findNote(editor_, id);
        try {
            // `result` rethrows an exception raised during recognition, which is why it is read
            // inside the try.
            const QString text = watcher->result();
            if (there) {
                // Only a requested transcript gets its own capture in history; an automatic one is
                // written without.
                setTranscript(id, text, onRequest);
                emit editor_.toast(text.isEmpty() ? NO_SPEECH : TRANSCRIBED,
                                   text.isEmpty() ? QStringLiteral("bad") : QStringLiteral("ok"));
            }
        } catch (const std::exception& e) {
            if (there)
                emit editor_.toast(QStringLiteral("Could not transcribe: %1").arg(QString::fromUtf8(e.what())),
                                   QStringLiteral("bad"));
        }
        if (there) editor_.rebuildOverlay();
        emit transcribed(id);
    });
    std::function<void(const QString&)> status;
    // Left empty for an automatic run, so the recogniser receives no status function and the
    // button shows no progress.
    if (onRequest) status = [this, id](const QString& text) { showBusy(id, text); };
    // The future is set after `finished` is connected, so a recognition that ends at once is not
    // missed.
    watcher->setFuture(recognise(asset->blob, asset->mime, status));
}

void VoiceNotes::setTranscript(const QString& id, const QString& text, bool capture) {
    // Has to come before the change, so that what history captures still has the old text.
    if (capture) editor_.history().capture(editor_.document()->pages);
    if (PageObject* note = findNote(editor_, id)) note->transcript = text; // looked up after the capture
    editor_.queueSave();
}

} // namespace wn
