#pragma once
// A stored voice note as the speech model takes it: one channel of samples.
#include "transcribe/wav.h"

#include <QByteArray>
#include <QString>

namespace wn {

// The recording decoded and made one channel: two channels as √2 × (left + right) ÷ 2, otherwise the first.
// WAV is read (recordings of `mime` audio/wav or one of its aliases, or of no stated type); anything else, or
// a damaged file, throws std::runtime_error with the reason.
PcmAudio monoRecording(const QByteArray& audio, const QString& mime);

} // namespace wn
