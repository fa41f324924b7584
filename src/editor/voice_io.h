#pragma once
// Where voice notes' sound comes from and goes to: the microphone and the speakers, through Qt Multimedia, in
// 16-bit samples. Behind these two small interfaces so that a recording or a playback can be driven without a
// sound card.
#include <QObject>
#include <QString>
#include <memory>

class QIODevice;

namespace wn {

class AudioInput : public QObject {
    Q_OBJECT
  public:
    // Starts listening; the device delivers 16-bit samples as they come. Null, with the reason in `error`,
    // when the microphone cannot be used.
    virtual QIODevice* start(QString* error) = 0;
    // Stops listening; `stopped` follows once the last samples have been delivered.
    virtual void stop() = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;

  signals:
    void stopped();
};

class AudioOutput : public QObject {
    Q_OBJECT
  public:
    // Plays 16-bit samples from `pcm` (which the output does not own) at `sampleRate` and `channels`. False,
    // with the reason in `error`, when nothing can be played.
    virtual bool start(QIODevice* pcm, int sampleRate, int channels, QString* error) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;

  signals:
    // Everything was played.
    void finished();
};

// This device's default microphone and speakers.
std::unique_ptr<AudioInput> openMicrophone();
std::unique_ptr<AudioOutput> openSpeakers();

} // namespace wn
