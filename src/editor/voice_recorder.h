#pragma once
// Recording a voice note. The Voice tool starts a recording (the microphone's refusal is reported) and stops
// it; so does "Stop" on the recording indicator, which shows the time elapsed while the microphone listens.
// The recording is kept only once the microphone has reported it stopped, and only when it holds at least
// 400 ms of sound and there is a page for it: it is stored as a WAV asset of the document, and the note lands
// down the page's left margin, one undo step. Closing the document mid-recording keeps nothing and lets the
// microphone go.
#include "editor/voice_io.h"
#include "model/page_object.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace wn {

class Editor;
struct EditorControls;

inline constexpr qint64 SHORTEST_NOTE_MS = 400;

// Where the next voice note of a page of height `pageHeight` (points) goes when it already holds `existing`:
// stacked down the left margin, 64 points apart, in columns 52 points apart. Its top-left corner, y up.
PointF placeAudio(double pageHeight, int existing);
// "0:07", "12:30": minutes and two-digit seconds, the seconds rounded.
QString formatDuration(qint64 ms);

class VoiceRecorder : public QObject {
    Q_OBJECT
  public:
    VoiceRecorder(Editor& editor, const EditorControls& controls);

    // The Voice tool: starts a recording, or stops the one running.
    void toggle();
    bool recording() const { return input_ != nullptr; }

    // The microphone; replaceable by tests.
    std::function<std::unique_ptr<AudioInput>()> openInput = openMicrophone;

  signals:
    // A voice note was placed: its object id.
    void noteAdded(const QString& id);

  private:
    void start();
    void stop();
    void stopped();
    void collect();
    void showElapsed();
    void release();

    Editor& editor_;
    const EditorControls& c_;
    std::unique_ptr<AudioInput> input_;
    QIODevice* sound_ = nullptr;
    QByteArray pcm_;
    QElapsedTimer clock_;
    QTimer tick_;
    bool keep_ = true; // false once the document it was for has closed
};

} // namespace wn
