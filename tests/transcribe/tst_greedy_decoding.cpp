// Greedy decoding follows the model's configuration: the start and forced tokens without asking the model,
// the likeliest allowed token after them, the suppressed ones never, and a stop at the end token or the
// length limit.
#include "transcribe/greedy_decoding.h"

#include <QJsonDocument>
#include <QtTest>

using namespace wn;

class TestGreedyDecoding : public QObject {
    Q_OBJECT
  private slots:
    void readsTheGenerationConfiguration();
    void choosesTokens_data();
    void choosesTokens();
};

// The published model's generation settings, cut down to a few suppressed tokens.
void TestGreedyDecoding::readsTheGenerationConfiguration() {
    const DecodingRules rules = DecodingRules::fromJson(
        QJsonDocument::fromJson(R"({"decoder_start_token_id": 50257, "eos_token_id": 50256, "max_length": 448,
            "forced_decoder_ids": [[1, 50362]], "begin_suppress_tokens": [220, 50256],
            "suppress_tokens": [1, 2, 7, 50361]})")
            .object());
    QCOMPARE(rules.startToken, 50257);
    QCOMPARE(rules.endToken, 50256);
    QCOMPARE(rules.maxLength, 448);
    QCOMPARE(rules.forced, (QMap<int, int>{{1, 50362}}));
    QCOMPARE(rules.beginSuppressed, (QVector<int>{220, 50256}));
    QCOMPARE(rules.suppressed, (QVector<int>{1, 2, 7, 50361}));
}

namespace {

// A model over ten tokens (start 9, forced 8 at position 1, end 0) whose logits at each step favour the
// listed tokens, most favoured first.
DecodingRules smallRules(int maxLength) {
    DecodingRules rules;
    rules.startToken = 9;
    rules.forced = {{1, 8}};
    rules.endToken = 0;
    rules.maxLength = maxLength;
    rules.beginSuppressed = {5, 0};
    rules.suppressed = {7};
    return rules;
}

} // namespace

void TestGreedyDecoding::choosesTokens_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QVector<QVector<int>>>("favoured"); // per step
    QTest::addColumn<QVector<int>>("chosen");
    QTest::newRow("the likeliest until the end")
        << 448 << QVector<QVector<int>>{{3}, {4}, {0}} << QVector<int>{3, 4};
    QTest::newRow("no end or lone space first")
        << 448 << QVector<QVector<int>>{{0, 5, 2}, {5}, {0}} << QVector<int>{2, 5};
    QTest::newRow("a suppressed token never")
        << 448 << QVector<QVector<int>>{{7, 1}, {1}, {7, 0}} << QVector<int>{1, 1};
    QTest::newRow("stops at the length limit")
        << 5 << QVector<QVector<int>>{{1}, {2}, {3}, {4}, {6}} << QVector<int>{1, 2, 3};
}

void TestGreedyDecoding::choosesTokens() {
    QFETCH(int, maxLength);
    QFETCH(QVector<QVector<int>>, favoured);
    QFETCH(QVector<int>, chosen);
    QVector<QVector<qint64>> fed;
    const QVector<int> got = greedyDecode(smallRules(maxLength), [&](const QVector<qint64>& fresh) {
        const QVector<int>& order = favoured.at(fed.size());
        fed.append(fresh);
        QVector<float> logits(10, 0.0f);
        for (qsizetype i = 0; i < order.size(); ++i)
            logits[order[i]] = float(10 - i);
        return logits;
    });
    QCOMPARE(got, chosen);
    // The start and forced tokens go in together; after that each chosen token alone.
    QVector<QVector<qint64>> expectedFed{{9, 8}};
    for (const int token : chosen)
        expectedFed.append(QVector<qint64>{token});
    QCOMPARE(fed, expectedFed.first(std::min(expectedFed.size(), qsizetype(maxLength - 2))));
}

QTEST_GUILESS_MAIN(TestGreedyDecoding)
#include "tst_greedy_decoding.moc"
