#include "transcribe/log_mel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace wn {

namespace {

// The Slaney mel scale: linear below 1 kHz, logarithmic above.
constexpr double MEL_BREAK_HZ = 1000.0;
constexpr double MEL_BREAK = 15.0; // MEL_BREAK_HZ in mels
constexpr double MELS_PER_HZ = 3.0 / 200.0;
const double LOG_STEP = std::log(6.4) / 27.0;

double hzToMel(double hz) {
    return hz < MEL_BREAK_HZ ? hz * MELS_PER_HZ : MEL_BREAK + std::log(hz / MEL_BREAK_HZ) / LOG_STEP;
}

double melToHz(double mel) {
    return mel < MEL_BREAK ? mel / MELS_PER_HZ : MEL_BREAK_HZ * std::exp(LOG_STEP * (mel - MEL_BREAK));
}

// Triangular filters evenly spaced in mels from 0 Hz to half the sampling rate, each scaled to unit area
// (Slaney's normalisation): melBins rows of `bins` weights.
std::vector<float> melFilters(const FeatureSettings& s, int bins) {
    const double top = hzToMel(s.sampleRate / 2.0);
    std::vector<double> edges(s.melBins + 2);
    for (int i = 0; i < int(edges.size()); ++i)
        edges[i] = melToHz(top * i / (s.melBins + 1));
    std::vector<float> filters(std::size_t(s.melBins) * bins);
    for (int m = 0; m < s.melBins; ++m) {
        const double lower = edges[m], centre = edges[m + 1], upper = edges[m + 2];
        const double area = 2.0 / (upper - lower);
        for (int k = 0; k < bins; ++k) {
            const double hz = double(k) * (s.sampleRate / 2.0) / (bins - 1);
            const double rise = (hz - lower) / (centre - lower), fall = (upper - hz) / (upper - centre);
            filters[std::size_t(m) * bins + k] = float(std::max(0.0, std::min(rise, fall)) * area);
        }
    }
    return filters;
}

// What analysing frames of one size takes: the periodic Hann window, the real DFT's cosine and sine terms
// (laid out sample by sample, so a frame's spectrum is a sum of rows) and the mel filters. Made once per
// thread and settings.
struct Analysis {
    FeatureSettings settings;
    int bins;
    std::vector<float> window, cosines, sines, filters;

    explicit Analysis(const FeatureSettings& s)
        : settings(s), bins(s.fftSize / 2 + 1), window(s.fftSize), cosines(std::size_t(s.fftSize) * bins),
          sines(cosines.size()), filters(melFilters(s, bins)) {
        const int n = s.fftSize;
        for (int t = 0; t < n; ++t) {
            window[t] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / n));
            for (int k = 0; k < bins; ++k) {
                const double angle = 2 * std::numbers::pi * double((std::int64_t(t) * k) % n) / n;
                cosines[std::size_t(t) * bins + k] = float(std::cos(angle));
                sines[std::size_t(t) * bins + k] = float(std::sin(angle));
            }
        }
    }

    static const Analysis& of(const FeatureSettings& s) {
        thread_local std::optional<Analysis> made;
        if (!made || !sameSize(made->settings, s)) made.emplace(s);
        return *made;
    }

    static bool sameSize(const FeatureSettings& a, const FeatureSettings& b) {
        return a.fftSize == b.fftSize && a.melBins == b.melBins && a.sampleRate == b.sampleRate;
    }
};

} // namespace

FeatureSettings FeatureSettings::fromJson(const QJsonObject& p) {
    FeatureSettings s;
    s.sampleRate = p.value(QLatin1String("sampling_rate")).toInt(s.sampleRate);
    s.fftSize = p.value(QLatin1String("n_fft")).toInt(s.fftSize);
    s.hop = p.value(QLatin1String("hop_length")).toInt(s.hop);
    s.melBins = p.value(QLatin1String("feature_size")).toInt(s.melBins);
    s.windowSamples = p.value(QLatin1String("n_samples")).toInt(s.windowSamples);
    return s;
}

QVector<float> logMelFeatures(const QVector<float>& samples, const FeatureSettings& s) {
    const int n = s.fftSize, half = n / 2, frames = s.frames();
    const Analysis& a = Analysis::of(s);
    const int bins = a.bins;

    // The window, padded with silence, then reflected at both ends so every frame is centred on its sample.
    const int length = s.windowSamples;
    std::vector<float> padded(std::size_t(length) + n);
    std::copy_n(samples.cbegin(), std::min<qsizetype>(samples.size(), length), padded.begin() + half);
    for (int i = 1; i <= half; ++i) {
        padded[half - i] = padded[half + i];
        padded[half + length - 1 + i] = padded[half + length - 1 - i];
    }

    constexpr float SILENCE = -10.0f; // log10 of the floor below
    QVector<float> features(qsizetype(s.melBins) * frames, SILENCE);
    std::vector<float> frame(n), re(bins), im(bins), power(bins);
    for (int f = 0; f < frames; ++f) {
        const float* at = padded.data() + std::size_t(f) * s.hop;
        bool silent = true;
        for (int t = 0; t < n; ++t) {
            frame[t] = at[t] * a.window[t];
            silent = silent && frame[t] == 0.0f;
        }
        if (silent) continue; // the padding after a short recording
        std::fill(re.begin(), re.end(), 0.0f);
        std::fill(im.begin(), im.end(), 0.0f);
        for (int t = 0; t < n; ++t) {
            const float x = frame[t];
            const float* c = a.cosines.data() + std::size_t(t) * bins;
            const float* sn = a.sines.data() + std::size_t(t) * bins;
            for (int k = 0; k < bins; ++k) {
                re[k] += x * c[k];
                im[k] += x * sn[k];
            }
        }
        for (int k = 0; k < bins; ++k)
            power[k] = re[k] * re[k] + im[k] * im[k];
        for (int m = 0; m < s.melBins; ++m) {
            const float* w = a.filters.data() + std::size_t(m) * bins;
            float energy = 0;
            for (int k = 0; k < bins; ++k)
                energy += w[k] * power[k];
            features[qsizetype(m) * frames + f] = std::log10(std::max(energy, 1e-10f));
        }
    }
    const float floor = *std::max_element(features.cbegin(), features.cend()) - 8.0f;
    for (float& v : features)
        v = (std::max(v, floor) + 4.0f) / 4.0f;
    return features;
}

} // namespace wn
