// The log-mel features match those computed independently with numpy's FFT in double precision, for a short
// recording padded with silence and for one longer than the 30-second window.
#include "transcribe/log_mel.h"

#include <QFile>
#include <QtTest>

using namespace wn;

class TestFeatures : public QObject {
    Q_OBJECT
  private slots:
    void matchTheReference_data();
    void matchTheReference();
};

namespace {

// Reads raw 32-bit floats in the machine's own byte order. A file that cannot be opened gives an
// empty list, which the size check in the test turns into a failure.
QVector<float> readFloats(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    QVector<float> values(bytes.size() / qsizetype(sizeof(float)));
    std::memcpy(values.data(), bytes.constData(), std::size_t(values.size()) * sizeof(float));
    return values;
}

} // namespace

void TestFeatures::matchTheReference_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a 2.5 s chord with a little noise") << "chord";
    // Its features have the same size as the chord's, since the size depends on the settings and
    // not on the signal.
    QTest::newRow("a 35 s sweep, cut at 30 s") << "long_sweep";
}

void TestFeatures::matchTheReference() {
    QFETCH(QString, name);
    const QString dir = QStringLiteral(WN_SPEECH_FIXTURE "/features/");
    const QVector<float> signal = readFloats(dir + name + ".f32");
    const QVector<float> expected = readFloats(dir + name + ".mel.f32");
    const FeatureSettings settings;
    QCOMPARE(expected.size(), qsizetype(settings.melBins) * settings.frames());
    const QVector<float> features = logMelFeatures(signal, settings);
    // Has to come before the loop, which uses one index for both lists.
    QCOMPARE(features.size(), expected.size());
    float worst = 0;
    qsizetype at = 0;
    // Keeps the largest difference and its place, so a failure reports the worst value, not the
    // first.
    for (qsizetype i = 0; i < features.size(); ++i)
        if (const float d = std::abs(features[i] - expected[i]); d > worst) worst = d, at = i;
    // Values lie mel bin by mel bin, all frames of one together. With 3000 frames, index 6005
    // would be mel 2, frame 5.
    QVERIFY2(worst < 2e-4f, qPrintable(QStringLiteral("off by %1 at mel %2, frame %3")
                                           .arg(worst)
                                           .arg(at / settings.frames())
                                           .arg(at % settings.frames())));
}

QTEST_GUILESS_MAIN(TestFeatures)
#include "tst_features.moc"
