/*
 * Decodes one token at a time, taking the highest-scoring one at each position until the end token
 * or the length limit. The rules come from JSON over built-in defaults; forced tokens are fed to
 * the model without asking it, and suppressed ones are ruled out before the choice.
 */
#include "transcribe/greedy_decoding.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>

namespace wn {

namespace {

QVector<int> ids(const QJsonValue& value, const QVector<int>& fallback) {
    if (!value.isArray()) return fallback;
    QVector<int> out;
    for (const QJsonValue& v : value.toArray())
        out.append(v.toInt());
    return out;
}

// Minus infinity loses to every finite score; ids outside the logits are skipped.
void suppress(QVector<float>& logits, const QVector<int>& tokens) {
    for (const int t : tokens)
        if (t >= 0 && t < logits.size()) logits[t] = -std::numeric_limits<float>::infinity();
}

} // namespace

DecodingRules DecodingRules::fromJson(const QJsonObject& g) {
    DecodingRules r;
    r.startToken = g.value(QLatin1String("decoder_start_token_id")).toInt(r.startToken);
    r.endToken = g.value(QLatin1String("eos_token_id")).toInt(r.endToken);
    r.maxLength = g.value(QLatin1String("max_length")).toInt(r.maxLength);
    if (const QJsonValue forced = g.value(QLatin1String("forced_decoder_ids")); forced.isArray()) {
        // A list in the JSON replaces the default one whole, so an empty list means nothing is
        // forced.
        r.forced.clear();
        for (const QJsonValue& pair : forced.toArray())
            r.forced.insert(pair.toArray().at(0).toInt(), pair.toArray().at(1).toInt());
    }
    r.beginSuppressed = ids(g.value(QLatin1String("begin_suppress_tokens")), r.beginSuppressed);
    r.suppressed = ids(g.value(QLatin1String("suppress_tokens")), r.suppressed);
    return r;
}

QVector<int> greedyDecode(const DecodingRules& rules, const NextLogits& next) {
    // The first position the model chooses: right after the start token and the forced ones that follow it.
    int begin = 1;
    // With positions 1 and 2 forced, the model first chooses at 3.
    while (rules.forced.contains(begin))
        ++begin;

    QVector<int> chosen;
    QVector<qint64> fresh{rules.startToken};
    // Position 0 is the start token, so maxLength counts it and the forced tokens too.
    for (int position = 1; position < rules.maxLength; ++position) {
        if (const auto forced = rules.forced.constFind(position); forced != rules.forced.cend()) {
            // Forced tokens wait in `fresh` for the next call and stay out of the result.
            fresh.append(*forced);
            continue;
        }
        QVector<float> logits = next(fresh);
        suppress(logits, rules.suppressed);
        if (position == begin) suppress(logits, rules.beginSuppressed);
        // On a tie the lowest id wins, as max_element returns the first maximum.
        const int token = int(std::max_element(logits.cbegin(), logits.cend()) - logits.cbegin());
        if (token == rules.endToken) break;
        chosen.append(token);
        // Only the new token is passed on, so `next` has to remember those it was given before.
        fresh = {token};
    }
    return chosen;
}

} // namespace wn
