// The checks that tell a page from the other shapes the corner finder finds, the live outline's smoothing and
// misses, and the straightened page's orientation.
#include "scan/live_outline.h"
#include "scan/page_scan.h"

#include <QtTest>

using namespace wn;

static Quad quad(std::initializer_list<QPointF> points) {
    Quad q;
    std::copy(points.begin(), points.end(), q.corners.begin());
    return q;
}

// A rectangle of `w` × `h` centred in a 1000 × 1000 frame.
static Quad centred(double w, double h) {
    const double x = (1000 - w) / 2, y = (1000 - h) / 2;
    return quad({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

static const QSize FRAME(1000, 1000);

class TestQuad : public QObject {
    Q_OBJECT
  private slots:
    void checks_data() {
        QTest::addColumn<Quad>("q");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("photo");
        QTest::newRow("a page") << centred(600, 800) << true << true;
        QTest::newRow("10 % of the frame") << centred(250, 400) << false << false;
        QTest::newRow("98 % of the frame") << centred(990, 990) << false << false;
        QTest::newRow("one side 3.5 times another") << centred(280, 980) << false << false;
        // Top 2.5 times the bottom: a trapezium no perspective makes of a page, yet the photo check has no
        // test on opposite sides.
        QTest::newRow("top 2.5 times the bottom")
            << quad({{100, 100}, {900, 100}, {660, 800}, {340, 800}}) << false << true;
        QTest::newRow("a point") << quad({{500, 500}, {500, 500}, {500, 500}, {500, 500}}) << false << false;
    }
    void checks() {
        QFETCH(Quad, q);
        QFETCH(bool, live);
        QFETCH(bool, photo);
        QCOMPARE(acceptLiveQuad(q, FRAME), live);
        QCOMPARE(acceptPhotoQuad(q, FRAME), photo);
    }

    void outlineSmoothsAndClearsAfterFourMisses() {
        LiveOutline outline;
        const Quad first = centred(600, 800), second = centred(700, 800);
        outline.feed(first, FRAME);
        QCOMPARE(*outline.shown(), first); // shown at once
        outline.feed(second, FRAME);
        QCOMPARE(outline.shown()->topLeft().x(), 200 + (150 - 200) * SMOOTH);
        for (int miss = 1; miss <= 5; ++miss) {
            outline.feed(miss % 2 ? std::nullopt : std::optional<Quad>(centred(100, 100)), FRAME);
            QCOMPARE(bool(outline.shown()), miss < MAX_MISSES);
        }
        outline.feed(first, FRAME); // an accepted quad starts afresh
        QCOMPARE(*outline.shown(), first);
    }

    void fallbacksAndOrientation() {
        const Quad fallback = cameraFallbackQuad(QSize(1000, 2000));
        QCOMPARE(fallback.topLeft(), QPointF(80, 80));
        QCOMPARE(fallback.bottomRight(), QPointF(920, 1960));
        QCOMPARE(insetQuad(QSize(1000, 500), 0.04).topRight(), QPointF(960, 20));
        QCOMPARE(straightenedSize(centred(600, 800)), QSize(1273, 1800));
        QCOMPARE(straightenedSize(centred(800, 600)), QSize(1800, 1273));
    }
};

QTEST_GUILESS_MAIN(TestQuad)
#include "tst_quad.moc"
