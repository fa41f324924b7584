#pragma once
// The speech model, trained on captioned audio, writes tags such as "[BLANK_AUDIO]", "[Music]" or "(laughs)"
// for silence and noise instead of nothing.
#include <QString>

namespace wn {

// `raw` trimmed, without caption tags (a run opening with "[" or "(", holding only letters, underscores,
// spaces, dots, commas, apostrophes or hyphens, and closing with "]" or ")"), its white space collapsed to
// single spaces. A recording of silence so gives an empty transcript.
QString cleanTranscript(const QString& raw);

} // namespace wn
