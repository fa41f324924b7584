#pragma once
// Choosing the transcript's tokens one at a time, always the likeliest allowed one.
#include <QJsonObject>
#include <QMap>
#include <QVector>
#include <functional>

namespace wn {

struct DecodingRules {
    int startToken = 50257;               // start of transcript
    QMap<int, int> forced = {{1, 50362}}; // position → token: no timestamps
    int endToken = 50256;
    int maxLength = 448;                         // tokens in all, the start and forced ones included
    QVector<int> beginSuppressed = {220, 50256}; // never the first token chosen: a lone space, or the end
    QVector<int> suppressed;                     // never chosen

    // From the model's generation_config.json; a setting it lacks keeps the value above.
    static DecodingRules fromJson(const QJsonObject& generation);
};

// The logits of the next token after feeding the model `fresh`, the tokens it has not been given yet.
using NextLogits = std::function<QVector<float>(const QVector<qint64>& fresh)>;

// The tokens chosen after the start and forced ones, up to (not including) the end token or until the
// sequence reaches its maximum length. Forced tokens are taken without asking the model.
QVector<int> greedyDecode(const DecodingRules& rules, const NextLogits& next);

} // namespace wn
