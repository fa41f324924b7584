#pragma once
// Token ids back to text, with the speech model's published byte-level BPE vocabulary.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVector>

namespace wn {

class SpeechTokenizer {
  public:
    // From tokenizer.json (its model's vocabulary and its added tokens) and tokenizer_config.json; throws
    // std::runtime_error when there is no vocabulary.
    static SpeechTokenizer fromJson(const QJsonObject& tokenizer, const QJsonObject& config);

    // The text of `ids`. Special tokens (start, end, task and timestamp markers) and ids the vocabulary lacks
    // are left out; with the configuration's clean-up on, the space before punctuation and contractions goes.
    QString decode(const QVector<int>& ids) const;

  private:
    QHash<int, QByteArray> bytes_; // the UTF-8 bytes each token stands for
    QSet<int> special_;
    bool cleanUpSpaces_ = false;
};

} // namespace wn
