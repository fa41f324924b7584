/*
 * Turns the model's token ids back into text. Loading builds a table from id to raw bytes and a
 * set of ids to leave out; decoding joins the bytes of the remaining ids, reads them as UTF-8 and,
 * if the configuration asks for it, removes spaces before punctuation and contractions. Tokens are
 * kept as bytes rather than strings because one character can be split between two tokens.
 */
#include "transcribe/tokenizer.h"

#include <QJsonArray>
#include <array>
#include <stdexcept>

namespace wn {

namespace {

// Byte-level BPE writes every byte as a printable character: the printable Latin-1 ones as themselves, the
// others (controls, space, the soft hyphen) as the characters from U+0100 on, in byte order. This undoes it.
const QHash<char16_t, char>& characterBytes() {
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> map;
        // Advances only for bytes that are not printable: 0 to 32 take U+0100 to U+0120, so a
        // space is written as U+0120, and 127 follows as U+0121.
        char16_t shifted = 256;
        for (int byte = 0; byte < 256; ++byte) {
            const bool printable =
                (byte >= '!' && byte <= '~') || (byte >= 0xA1 && byte <= 0xAC) || byte >= 0xAE;
            map.insert(printable ? char16_t(byte) : shifted++, char(byte));
        }
        return map;
    }();
    return table;
}

QByteArray tokenBytes(const QString& token) {
    const QHash<char16_t, char>& table = characterBytes();
    QByteArray bytes;
    bytes.reserve(token.size());
    // Characters outside the table are skipped.
    for (const QChar c : token)
        if (const auto it = table.constFind(c.unicode()); it != table.cend()) bytes.append(*it);
    return bytes;
}

bool isMarker(const QString& content) {
    return content.startsWith(QLatin1String("<|")) && content.endsWith(QLatin1String("|>"));
}

} // namespace

SpeechTokenizer SpeechTokenizer::fromJson(const QJsonObject& tokenizer, const QJsonObject& config) {
    SpeechTokenizer t;
    const QJsonObject vocab =
        tokenizer.value(QLatin1String("model")).toObject().value(QLatin1String("vocab")).toObject();
    if (vocab.isEmpty()) throw std::runtime_error("the speech model's tokenizer has no vocabulary");
    t.bytes_.reserve(vocab.size());
    // The vocabulary maps written form to id; it is turned round here, so that "Ġthe" is stored
    // under its id as the bytes of " the".
    for (auto it = vocab.begin(); it != vocab.end(); ++it)
        t.bytes_.insert(it.value().toInt(), tokenBytes(it.key()));
    // Read after the vocabulary, so an added token replaces an entry with the same id. Its content
    // is plain text, hence toUtf8 rather than tokenBytes.
    for (const QJsonValue& v : tokenizer.value(QLatin1String("added_tokens")).toArray()) {
        const QJsonObject added = v.toObject();
        const int id = added.value(QLatin1String("id")).toInt();
        const QString content = added.value(QLatin1String("content")).toString();
        // The form is tested as well as the flag, so a token like "<|en|>" stays out of the text
        // even when it is not flagged special.
        if (added.value(QLatin1String("special")).toBool() || isMarker(content))
            t.special_.insert(id);
        else
            t.bytes_.insert(id, content.toUtf8());
    }
    t.cleanUpSpaces_ = config.value(QLatin1String("clean_up_tokenization_spaces")).toBool();
    return t;
}

QString SpeechTokenizer::decode(const QVector<int>& ids) const {
    QByteArray bytes;
    // An id in neither table adds nothing.
    for (const int id : ids)
        if (!special_.contains(id)) bytes.append(bytes_.value(id));
    // Converted only once all the bytes are joined: an "é" whose bytes C3 and A9 come from two
    // tokens would be lost if each were converted alone.
    QString text = QString::fromUtf8(bytes);
    if (cleanUpSpaces_) {
        static const std::array<std::pair<const char*, const char*>, 10> joins{{{" .", "."},
                                                                                {" ?", "?"},
                                                                                {" !", "!"},
                                                                                {" ,", ","},
                                                                                {" ' ", "'"},
                                                                                {" n't", "n't"},
                                                                                {" 'm", "'m"},
                                                                                {" 's", "'s"},
                                                                                {" 've", "'ve"},
                                                                                {" 're", "'re"}}};
        // Each pair runs over the whole text in the listed order: "it 's here ." first becomes "it
        // 's here." and then "it's here."
        for (const auto& [from, to] : joins)
            text.replace(QLatin1String(from), QLatin1String(to));
    }
    return text;
}

} // namespace wn
