#pragma once
// What the speech model hears: Whisper's log-mel spectrogram of one 30-second window.
#include <QJsonObject>
#include <QVector>

namespace wn {

struct FeatureSettings {
    int sampleRate = 16000;
    int fftSize = 400;
    int hop = 160;
    int melBins = 80;
    int windowSamples = 480000; // 30 s
    int frames() const { return windowSamples / hop; }

    // From the model's preprocessor_config.json; a setting it lacks keeps the value above.
    static FeatureSettings fromJson(const QJsonObject& preprocessor);
};

// The log-mel features of the first window of `samples` (mono, at settings.sampleRate; shorter audio is
// padded with silence): melBins rows of frames() values, one row after the other. Power spectra of
// Hann-windowed frames (centred, the signal reflected at its ends) through Slaney mel filters up to half the
// sampling rate, then log10, each value raised to at least the largest minus 8, and mapped by (x + 4) / 4.
QVector<float> logMelFeatures(const QVector<float>& samples, const FeatureSettings& settings);

} // namespace wn
