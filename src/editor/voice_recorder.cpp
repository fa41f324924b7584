/*
 * Runs one microphone recording at a time and turns it into an audio object on the current page.
 * start() opens an input and shows the indicator, collect() gathers raw bytes into pcm_ as they
 * arrive, and stop() only asks the input to end. The rest happens in stopped(), driven by the
 * input's own signal: it measures the sound, stores the asset, then edits the page. A non-null
 * input_ is what counts as recording, so it stays set until release().
 */
#include "editor/voice_recorder.h"

#include "editor/editor.h"
#include "editor/editor_controls.h"
#include "model/ids.h"
#include "store/document_store.h"
#include "transcribe/wav.h"

#include <QAbstractButton>
#include <QIODevice>
#include <QLabel>
#include <cmath>

namespace wn {

namespace {
constexpr int TICK_MS = 500;
constexpr double BAND_TOP = 150, BAND_BOTTOM = 70, STEP = 64, COLUMN = 52, MARGIN = 20; // points
} // namespace

PointF placeAudio(double pageHeight, int existing) {
    const double h = pageHeight > 0 ? pageHeight : 841.89;
    // A height of 841.89 gives floor(621.89 / 64) + 1 = 10 notes to a column, so a thirteenth
    // (existing = 12) lands in the second column, two steps down, at (72, 563.89). A page too
    // short for the bands still gets one row, which keeps the divisions below from dividing by
    // zero.
    const int perColumn = std::max(1, int(std::floor((h - BAND_TOP - BAND_BOTTOM) / STEP)) + 1);
    return {MARGIN + (existing / perColumn) * COLUMN, h - BAND_TOP - (existing % perColumn) * STEP};
}

QString formatDuration(qint64 ms) {
    // Rounds to the nearest second before splitting, so 59600 ms becomes 60 s and reads "1:00"; a
    // negative length counts as zero.
    const qint64 seconds = (std::max<qint64>(0, ms) + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

VoiceRecorder::VoiceRecorder(Editor& editor, const EditorControls& controls)
    : QObject(&editor), editor_(editor), c_(controls) {
    tick_.setInterval(TICK_MS);
    connect(&tick_, &QTimer::timeout, this, &VoiceRecorder::showElapsed);
    connect(c_.recStop, &QAbstractButton::clicked, this, &VoiceRecorder::stop);
    // Closing mid-recording keeps nothing, and the microphone never listens with no indicator showing.
    connect(&editor, &Editor::closing, this, [this] {
        if (!recording()) return;
        keep_ = false;
        stop();
    });
    c_.recIndicator->hide();
}

void VoiceRecorder::toggle() {
    if (recording())
        stop();
    else
        start();
}

void VoiceRecorder::start() {
    if (!editor_.document()) return;
    input_ = openInput();
    QString error;
    sound_ = input_->start(&error);
    if (!sound_) {
        input_.reset();
        emit editor_.toast(QStringLiteral("Could not use the microphone: %1").arg(error), QStringLiteral("bad"));
        return;
    }
    pcm_.clear();
    // An earlier recording cut off by closing leaves this false.
    keep_ = true;
    connect(sound_, &QIODevice::readyRead, this, &VoiceRecorder::collect);
    connect(input_.get(), &AudioInput::stopped, this, &VoiceRecorder::stopped);
    clock_.start();
    c_.recTimer->setText(formatDuration(0));
    c_.recIndicator->show();
    tick_.start();
}

void VoiceRecorder::stop() {
    if (!input_) return;
    collect(); // what has arrived so far, before the microphone lets go of it
    input_->stop(); // the rest happens once it reports it has stopped
}

void VoiceRecorder::collect() {
    if (sound_) pcm_ += sound_->readAll();
}

void VoiceRecorder::showElapsed() {
    c_.recTimer->setText(formatDuration(clock_.elapsed()));
}

void VoiceRecorder::release() {
    tick_.stop();
    c_.recIndicator->hide();
    sound_ = nullptr;
    input_.reset();
}

void VoiceRecorder::stopped() {
    if (!input_) return;
    // Read before release() destroys the input.
    const int rate = input_->sampleRate(), channels = input_->channels();
    release();
    // The length comes from the bytes, not the clock: two per sample and channel, so 12800 bytes
    // of mono at 16000 Hz are 6400 frames, or 400 ms, just long enough.
    const qint64 durationMs = rate > 0 && channels > 0 ? qint64(pcm_.size()) / (2 * channels) * 1000 / rate : 0;
    Document* doc = editor_.document();
    // A press and release of the tool by mistake, or nothing heard: no note.
    if (!keep_ || !doc || durationMs < SHORTEST_NOTE_MS) return;
    Asset asset;
    asset.id = newId();
    asset.docId = doc->id;
    asset.blob = encodeWav(pcm_, rate, channels);
    asset.mime = QStringLiteral("audio/wav");
    asset.name = QStringLiteral("voice-note.wav");
    pcm_.clear();
    try {
        // Stored before the page is edited, so a failed store leaves no note pointing at an asset
        // that is not there.
        editor_.store().putAsset(asset);
    } catch (const std::exception& e) {
        emit editor_.toast(QString::fromUtf8(e.what()), QStringLiteral("bad"));
        return;
    }
    const int page = editor_.currentPageNumber() - 1;
    const Page& target = doc->pages[page];
    const int existing = int(std::count_if(target.objects.begin(), target.objects.end(),
                                           [](const PageObject& o) { return o.is(ObjectType::Audio); }));
    const PointF at = placeAudio(target.effectiveHeight(), existing);
    PageObject note = makeAudioObject(at.x, at.y, asset.id, double(durationMs));
    editor_.editObjects([&](QVector<Page>& pages) {
        note.z = nextZ(pages[page]);
        pages[page].objects.append(note);
    });
    emit noteAdded(note.id);
}

} // namespace wn
