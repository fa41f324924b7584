/*
 * Wraps the default microphone and speakers of Qt Multimedia behind the two audio interfaces.
 * Starting looks up the current default device, checks that it supports 16-bit samples and opens
 * it, or returns a failure with a reason in `error`. The Qt source or sink exists only between a
 * successful start and the matching stop, so the other calls check for it first.
 */
#include "editor/voice_io.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>

namespace wn {

namespace {

class Microphone : public AudioInput {
  public:
    QIODevice* start(QString* error) override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            *error = QStringLiteral("no microphone was found");
            return nullptr;
        }
        // The device's own rate and channel count are kept and only the sample type is forced, so
        // callers must ask `sampleRate` and `channels` after a start rather than assume values.
        format_ = device.preferredFormat();
        format_.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format_)) {
            *error = QStringLiteral("the microphone does not record 16-bit sound");
            return nullptr;
        }
        source_ = std::make_unique<QAudioSource>(device, format_);
        QIODevice* io = source_->start();
        if (!io || source_->error() != QAudio::NoError) {
            *error = QStringLiteral("the microphone could not be opened");
            source_.reset();
            return nullptr;
        }
        return io;
    }
    void stop() override {
        if (source_) source_->stop();
        source_.reset(); // the microphone is let go at once
        // Queued, so `stopped` arrives from the event loop after this call has returned, even when
        // nothing was being recorded.
        QMetaObject::invokeMethod(this, &AudioInput::stopped, Qt::QueuedConnection);
    }
    int sampleRate() const override { return format_.sampleRate(); }
    int channels() const override { return format_.channelCount(); }

  private:
    // Outlives the source, so the rate and channel count can still be read after `stop`.
    QAudioFormat format_;
    std::unique_ptr<QAudioSource> source_;
};

class Speakers : public AudioOutput {
  public:
    bool start(QIODevice* pcm, int sampleRate, int channels, QString* error) override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        if (device.isNull() || !device.isFormatSupported(format)) {
            *error = device.isNull() ? QStringLiteral("no speakers were found")
                                     : QStringLiteral("the speakers cannot play this recording");
            return false;
        }
        sink_ = std::make_unique<QAudioSink>(device, format);
        connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // The sink goes idle when `pcm` has no more data to give. An explicit stop puts it in
            // the stopped state instead, so it does not count as `finished`.
            if (state == QAudio::IdleState) emit finished();
        });
        sink_->start(pcm);
        if (sink_->error() != QAudio::NoError) {
            *error = QStringLiteral("the speakers could not be opened");
            sink_.reset();
            return false;
        }
        return true;
    }
    void pause() override {
        if (sink_) sink_->suspend();
    }
    void resume() override {
        if (sink_) sink_->resume();
    }
    void stop() override {
        if (sink_) sink_->stop();
        sink_.reset();
    }

  private:
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace

std::unique_ptr<AudioInput> openMicrophone() {
    return std::make_unique<Microphone>();
}

std::unique_ptr<AudioOutput> openSpeakers() {
    return std::make_unique<Speakers>();
}

} // namespace wn
