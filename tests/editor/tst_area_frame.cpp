// An answer placed in an area occupies that area, and only that one, whatever its size.
#include "detect/answer_areas.h"
#include "editor/area_frame.h"
#include "model/page_object.h"

#include <QtTest>

using namespace wn;

namespace {

// One of each kind of area, laid out as on a worksheet: a fill-in rule, a block of writing lines, two rows of
// a table, a tall cell, a form field and a box with a label in its corner.
QVector<AnswerArea> worksheet() {
    AnswerArea labelled = candidateArea(72, 300, 300, 100, "box");
    labelled.label = QRectF(76, 385.5, 40, 12.5);
    return {candidateArea(72, 760, 200, 15, "rule"),
            candidateArea(72, 700, 450, 15, "rule"),
            candidateArea(72, 676, 450, 24, "line"),
            candidateArea(72, 652, 450, 24, "line"),
            candidateArea(72, 600, 120, 24, "cell"),
            candidateArea(192, 600, 150, 24, "cell"),
            candidateArea(342, 600, 150, 24, "cell"),
            candidateArea(192, 576, 150, 24, "cell"),
            candidateArea(72, 480, 450, 60, "cell"),
            candidateArea(72, 440, 300, 20, ""),
            labelled};
}

} // namespace

class TestAreaFrame : public QObject {
    Q_OBJECT
  private slots:
    void anAnswerOccupiesItsOwnArea_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("size");
        const QStringList names = {"fill-in rule",        "writing lines' top rule",
                                   "writing line",        "next writing line",
                                   "first cell of a row", "middle cell",
                                   "last cell",           "cell below",
                                   "tall cell",           "form field",
                                   "labelled box"};
        for (int i = 0; i < names.size(); ++i)
            for (double size : {6.0, 11.0, 19.0, 20.0, 28.0, 40.0})
                QTest::addRow("%s at %g", qPrintable(names[i]), size) << i << size;
    }
    void anAnswerOccupiesItsOwnArea() {
        QFETCH(int, index);
        QFETCH(double, size);
        const QVector<AnswerArea> areas = worksheet();
        const AnswerSpot spot = answerSpot(areas[index], size);
        TextOptions options;
        options.size = size;
        Page page = makePdfPage(1, 595.28, 841.89, 0);
        page.objects.append(makeTextObject(spot.x, spot.top, spot.w, options));
        for (int i = 0; i < areas.size(); ++i)
            QVERIFY2(
                areaOccupied(areas[i], page) == (i == index),
                qPrintable(QStringLiteral("area %1 occupied: %2").arg(i).arg(areaOccupied(areas[i], page))));
    }
};

QTEST_GUILESS_MAIN(TestAreaFrame)
#include "tst_area_frame.moc"
