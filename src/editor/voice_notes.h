#pragma once
// Voice notes on pages. Each shows, in its object shell, a play button, its length and its transcript (hidden
// until there is one, and corrected by typing in it); its bar holds the grip, "Transcribe" (or
// "Re-transcribe") and "Delete". One note plays at a time: playing another pauses it. A transcript is made on
// the device, on request or, when the Audio setting says so, for every new note; before the speech model's
// first load the student is asked, and automatically at most once a run.
#include "editor/voice_io.h"

#include <QBuffer>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

namespace wn {

class Editor;
class ObjectShell;

inline const QString TRANSCRIBED = QStringLiteral("Transcribed — check it over, the model isn't perfect.");
inline const QString NO_SPEECH = QStringLiteral("Could not make out any speech in that recording.");

class VoiceNotes : public QObject {
    Q_OBJECT
  public:
    explicit VoiceNotes(Editor& editor);

    // Plays note `id`, or pauses it when it is playing.
    void togglePlay(const QString& id);
    const QString& playing() const { return playing_; }
    // Transcribes note `id` as its "Transcribe" button does.
    void transcribe(const QString& id);
    // A new note: transcribed when the Audio setting asks for it.
    void transcribeNew(const QString& id);

    // The speakers, the download question and the recogniser; replaceable by tests.
    std::function<std::unique_ptr<AudioOutput>()> openOutput = openSpeakers;
    std::function<bool()> askDownload;
    std::function<bool()> modelReady;
    std::function<QFuture<QString>(const QByteArray&, const QString&, std::function<void(const QString&)>)> recognise;

  signals:
    // A transcription ended (with a transcript, none, or a failure).
    void transcribed(const QString& id);

  private:
    void stopPlaying();
    void run(const QString& id, bool onRequest);
    void setTranscript(const QString& id, const QString& text, bool capture);
    void showBusy(const QString& id, const QString& status);

    Editor& editor_;
    QHash<QString, QPointer<ObjectShell>> views_;
    QHash<QString, QString> busy_; // notes being transcribed, with what their button says
    QString playing_;
    bool paused_ = false;
    std::unique_ptr<AudioOutput> output_;
    QByteArray sound_;
    QBuffer soundDevice_;
    bool askedThisRun_ = false;
};

} // namespace wn
