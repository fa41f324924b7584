// Pictures on a page: chosen from a file or pasted, each stored once and left picked; what cannot be used is
// refused in words a student can act on with nothing stored; picked, resized with its proportions kept and
// moved by its grip, in page points, each one undo step; deleted, and its stored picture swept only once the
// document closes.
#include "editor/pictures.h"
#include "editor/object_shell.h"
#include "editor/selection.h"
#include "workspace_fixture.h"

#include <QClipboard>
#include <QImageWriter>
#include <QSignalSpy>

using namespace wn;
using namespace wn::testing;

namespace {

QString writePicture(const QTemporaryDir& dir, const QString& name, QSize size, const char* format) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    const QString path = dir.filePath(name);
    QImageWriter writer(path, format);
    if (!writer.write(image)) qFatal("could not write %s", qPrintable(path));
    return path;
}

QVector<PageObject> imagesOn(const Workspace& w, int page = 0) {
    QVector<PageObject> out;
    for (const PageObject& o : w.editor->currentDoc()->pages[page].objects)
        if (o.is(ObjectType::Image)) out.append(o);
    return out;
}

// Inserts through `insert` and waits for the outcome: the new picture's id, or empty.
QString inserted(Workspace& w, const std::function<void()>& insert) {
    QSignalSpy done(&w.editor->pictures(), &Pictures::inserted);
    insert();
    if (!done.wait(10000)) return QStringLiteral("(no answer)");
    return done.first().first().toString();
}

QWidget* viewOf(Workspace& w) {
    return w.editor->stage()->overlay()->findChild<QWidget*>(QStringLiteral("pictureView"));
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void chosenAndPasted() {
        Workspace w;
        QVERIFY(openBlank(w));
        QTemporaryDir dir;
        const QString id = inserted(w, [&] {
            w.editor->pictures().insertImage(writePicture(dir, "diagram.jpg", {300, 200}, "JPEG"));
        });
        QVector<PageObject> images = imagesOn(w);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].id, id);
        const Page& page = w.editor->currentDoc()->pages[0];
        QCOMPARE(QRectF(images[0].x, images[0].y, images[0].w, images[0].h),
                 QRectF((page.width - 300) / 2, (page.height + 200) / 2, 300, 200));
        QCOMPARE(w.editor->selection().picked().id, id);
        const std::optional<Asset> asset = w.store.getAsset(images[0].assetId);
        QVERIFY(asset);
        QCOMPARE(asset->docId.value_or(QString()), w.editor->currentDoc()->id);
        QCOMPARE(asset->mime, QStringLiteral("image/jpeg"));
        QCOMPARE(asset->name, QStringLiteral("diagram.jpg"));
        QVERIFY(viewOf(w));
        QCOMPARE(viewOf(w)->accessibleName(), QStringLiteral("Image on the page"));

        QImage shot(120, 80, QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        QApplication::clipboard()->setImage(shot);
        w.editor->selection().clearAll();
        w.editor->canvas()->setFocus();
        const QString pasted = inserted(w, [&] { QTest::keyClick(w.editor->canvas(), Qt::Key_V, Qt::ControlModifier); });
        images = imagesOn(w);
        QCOMPARE(images.size(), 2);
        QCOMPARE(images[1].id, pasted);
        QCOMPARE(w.store.getAsset(images[1].assetId)->mime, QStringLiteral("image/png"));
        QCOMPARE(w.editor->selection().picked().id, pasted);
        w.editor->undo();
        QCOMPARE(imagesOn(w).size(), 1);
    }

    // What cannot be used is refused with its reason, and nothing is stored.
    void refused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a picture") << "notes.png" << "That file is not an image this program can open.";
        QTest::newRow("over 25 MB") << "huge.jpg" << "That image is larger than 25 MB.";
    }
    void refused() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        Workspace w;
        QVERIFY(openBlank(w));
        QTemporaryDir dir;
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        if (file == QLatin1String("huge.jpg")) f.resize(26 * 1024 * 1024);
        f.close();
        QStringList toasts;
        connect(w.editor.get(), &Editor::toast, this, [&](const QString& text, const QString&) { toasts << text; });
        QCOMPARE(inserted(w, [&] { w.editor->pictures().insertImage(f.fileName()); }), QString());
        QCOMPARE(toasts, QStringList{message});
        QVERIFY(imagesOn(w).isEmpty());
        QCOMPARE(w.store.sweepAssets(w.editor->currentDoc()->id, {}), 0); // nothing was stored to sweep
    }

    // A picture still being prepared when its document closes and another opens goes into neither.
    void documentChangedWhilePreparing() {
        Workspace w;
        QVERIFY(openBlank(w));
        QTemporaryDir dir;
        const QString first = w.editor->currentDoc()->id;
        QSignalSpy done(&w.editor->pictures(), &Pictures::inserted);
        w.editor->pictures().insertImage(writePicture(dir, "late.png", {60, 40}, "PNG"));
        QVERIFY(openBlank(w));
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().first().toString(), QString());
        QVERIFY(w.editor->currentDoc()->id != first);
        QVERIFY(imagesOn(w).isEmpty());
    }

    // The picked picture's corner handle resizes it with its proportions kept, never below 24 points wide;
    // the grip moves it; each is one undo step, kept in page points.
    void resizedAndMoved() {
        Workspace w;
        QVERIFY(openBlank(w));
        QTemporaryDir dir;
        inserted(w, [&] { w.editor->pictures().insertImage(writePicture(dir, "map.png", {200, 100}, "PNG")); });
        QWidget* view = viewOf(w);
        QVERIFY(view);
        const double scale = w.editor->layout().scale;
        // As the pointer does it, on the screen: the widget may move under it. Each event is made just before it
        // is sent (events made together share their point).
        const auto dragBy = [](QWidget* to, QPointF from, QPointF by) {
            const QPointF origin = to->mapToGlobal(QPointF(0, 0));
            const auto send = [&](QEvent::Type type, QPointF at) {
                QMouseEvent e(type, at, origin + at, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(to, &e);
            };
            send(QEvent::MouseButtonPress, from);
            send(QEvent::MouseMove, from + by);
            send(QEvent::MouseButtonRelease, from + by);
        };
        dragBy(view, QPointF(view->width() - 8, view->height() - 8), QPointF(50 * scale, 0));
        PageObject image = imagesOn(w)[0];
        QVERIFY(std::abs(image.w - 250) < 1);
        QVERIFY(std::abs(image.h - image.w / 2) < 1e-9);
        QCOMPARE(view->width(), qRound(image.w * scale)); // the view followed

        dragBy(view, QPointF(view->width() - 8, view->height() - 8), QPointF(-2000, 0));
        image = imagesOn(w)[0];
        QCOMPARE(image.w, MIN_PICTURE_WIDTH);
        QCOMPARE(image.h, MIN_PICTURE_WIDTH / 2);
        w.editor->undo();
        QVERIFY(std::abs(imagesOn(w)[0].w - 250) < 1);

        const PageObject before = imagesOn(w)[0];
        w.editor->selection().pick({Picked::Kind::Object, 0, before.id}); // the bar with the grip shows
        auto* grip = w.editor->stage()->overlay()->findChild<QWidget*>(QStringLiteral("answerGrip"));
        QVERIFY(grip);
        dragBy(grip, QPointF(5, 5), QPointF(30 * scale, 40 * scale));
        QCoreApplication::processEvents();
        const PageObject after = imagesOn(w)[0];
        QVERIFY(std::abs(after.x - before.x - 30) < 1);
        QVERIFY(std::abs(after.y - before.y + 40) < 1); // y is up
    }

    // Backspace deletes the picked picture; undo brings it back; its stored picture stays until the document
    // closes, and then goes only if nothing holds it.
    void deletedAndSwept() {
        Workspace w;
        QVERIFY(openBlank(w));
        QTemporaryDir dir;
        inserted(w, [&] { w.editor->pictures().insertImage(writePicture(dir, "a.png", {50, 50}, "PNG")); });
        const QString asset = imagesOn(w)[0].assetId;
        w.editor->canvas()->setFocus();
        QTest::keyClick(w.editor->canvas(), Qt::Key_Backspace);
        QVERIFY(imagesOn(w).isEmpty());
        w.editor->undo();
        QCOMPARE(imagesOn(w).size(), 1);
        QTest::keyClick(w.editor->canvas(), Qt::Key_Backspace); // nothing picked after the undo
        QCOMPARE(imagesOn(w).size(), 1);
        w.editor->selection().pick({Picked::Kind::Object, 0, imagesOn(w)[0].id});
        QTest::keyClick(w.editor->canvas(), Qt::Key_Backspace);
        QVERIFY(w.store.getAsset(asset));
        w.editor->closeDocument();
        QVERIFY(!w.store.getAsset(asset));
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
