// Which widgets of a fillable PDF become answer areas, and how their rectangles are read.
#include "detect/form_fields.h"

#include <QtTest>

using namespace wn;

namespace {

// The defaults describe a field that is accepted: no field flags, and annotation flags of 4, the
// PDF Print bit. A row passing its own annotation flags replaces that bit rather than adding to
// it.
WidgetInfo field(const QString& type, std::optional<QRectF> rect, int fieldFlags = 0, int annotFlags = 4) {
    WidgetInfo w;
    w.fieldType = type;
    w.rect = rect;
    w.fieldFlags = fieldFlags;
    w.annotFlags = annotFlags;
    w.name = QStringLiteral("q");
    return w;
}

} // namespace

// Widgets are built in memory, so no PDF is parsed here. One table checks which widgets are
// accepted and with what rectangle, a single widget at a time; the last slot checks the remaining
// fields and the order over a mixed list.
class TestFormFields : public QObject {
    Q_OBJECT
  private slots:
    void takesWritableTextFields_data();
    void takesWritableTextFields();
    void recordOfAField();
};

void TestFormFields::takesWritableTextFields_data() {
    QTest::addColumn<WidgetInfo>("widget");
    QTest::addColumn<QRectF>("expected"); // null: no area
    const QRectF r(100, 600, 200, 20);
    QTest::newRow("text field") << field("Tx", r) << r;
    // Negative sizes are normalized: 300 - 200 = 100 and 620 - 20 = 600.
    QTest::newRow("corners in any order") << field("Tx", QRectF(300, 620, -200, -20)) << r;
    // Both minimums are inclusive; the next two rows each miss just one of them.
    QTest::newRow("exactly 8 by 6") << field("Tx", QRectF(10, 10, 8, 6)) << QRectF(10, 10, 8, 6);
    QTest::newRow("narrower than 8") << field("Tx", QRectF(10, 10, 7.9, 20)) << QRectF();
    QTest::newRow("5 points tall") << field("Tx", QRectF(10, 10, 200, 5)) << QRectF();
    QTest::newRow("read-only") << field("Tx", r, 1) << QRectF();
    QTest::newRow("hidden") << field("Tx", r, 0, 2) << QRectF();
    QTest::newRow("never viewed") << field("Tx", r, 0, 32) << QRectF();
    QTest::newRow("no rectangle") << field("Tx", std::nullopt) << QRectF();
    QTest::newRow("check box") << field("Btn", r) << QRectF();
    QTest::newRow("choice list") << field("Ch", r) << QRectF();
    QTest::newRow("signature") << field("Sig", r) << QRectF();
    QTest::newRow("no field type") << field("", r) << QRectF();
}

void TestFormFields::takesWritableTextFields() {
    QFETCH(WidgetInfo, widget);
    QFETCH(QRectF, expected);
    const QVector<AnswerArea> areas = detectFormFields({widget});
    QCOMPARE(areas.size(), expected.isNull() ? 0 : 1);
    // Rejected widgets leave nothing to index, so the test must stop before areas[0].
    if (areas.isEmpty()) return;
    QCOMPARE(QRectF(areas[0].x, areas[0].y, areas[0].w, areas[0].h), expected);
}

void TestFormFields::recordOfAField() {
    WidgetInfo essay = field("Tx", QRectF(50, 100, 400, 200), 1 << 12);
    essay.name = QStringLiteral("answers.essay");
    WidgetInfo unnamed = field("Tx", QRectF(50, 400, 100, 20));
    unnamed.name.reset();
    // The button in the middle must vanish without leaving a gap, so the unnamed field becomes
    // index 1.
    const QVector<AnswerArea> areas = detectFormFields({essay, field("Btn", QRectF(0, 0, 20, 20)), unnamed});
    QCOMPARE(areas.size(), 2);
    for (const AnswerArea& a : areas) {
        QCOMPARE(a.tier, QStringLiteral("auto"));
        QCOMPARE(a.score, 99.0);
        QCOMPARE(a.source, QStringLiteral("form"));
    }
    QCOMPARE(areas[0].fieldName, QStringLiteral("answers.essay"));
    QVERIFY(areas[0].multiline);
    // A missing name becomes an empty string, and the field is still kept.
    QCOMPARE(areas[1].fieldName, QString());
    QVERIFY(!areas[1].multiline);
}

QTEST_GUILESS_MAIN(TestFormFields)
#include "tst_form_fields.moc"
