// Typing into an answer on a busy page: the time from a key press to the answer painted with the new
// character, on a worksheet page holding 200 typed answers (median and worst of 400 keystrokes; one frame
// is 16 ms). The answer being typed into grows to several lines and is spell-checked as it goes.
#include "app/workspace_view.h"
#include "editor/answer_field.h"
#include "editor/editor.h"
#include "editor/stage.h"
#include "model/document.h"
#include "model/ids.h"
#include "pdf_fixture.h"
#include "timing.h"
#include "store/device_prefs.h"
#include "store/document_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace wn;

namespace {

constexpr int ANSWERS = 200, KEYSTROKES = 400;

// Counts the field's paints, so a keystroke is timed until its answer is on screen.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    DocumentStore store(dir.filePath(QStringLiteral("data")));
    DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));

    const QByteArray pdf = fixturePdf({textPage("Revision: the water cycle", 60, 790)});
    NewDocument args;
    args.id = hashBytes(pdf);
    args.name = QStringLiteral("revision.pdf");
    args.pages.append(makePdfPage(1, 595.28, 841.89, 0));
    Document doc = makeDocument(args);
    // Four columns of fifty short answers.
    for (int i = 0; i < ANSWERS; ++i) {
        TextOptions t;
        t.text = QStringLiteral("answer %1: evaporation").arg(i + 1);
        t.size = 8;
        doc.pages[0].objects.append(makeTextObject(30 + (i % 4) * 140, 770 - (i / 4) * 15, 130, t));
    }
    store.putDoc(doc);

    WorkspaceView view(store, prefs);
    view.resize(1280, 900);
    view.show();
    view.openDocument(doc, pdf);
    Editor& editor = *view.editor();
    if (!waitFor([&] { return editor.stage()->overlay()->findChildren<AnswerField*>().size() == ANSWERS; })) {
        std::fprintf(stderr, "the answers did not appear\n");
        return 1;
    }
    // The first answer of the page, in view at the top.
    const QList<AnswerField*> fields = editor.stage()->overlay()->findChildren<AnswerField*>();
    AnswerField* field = *std::min_element(fields.begin(), fields.end(), [](AnswerField* a, AnswerField* b) {
        return std::make_pair(a->y(), a->x()) < std::make_pair(b->y(), b->x());
    });
    view.activateWindow();
    field->focusAtEnd();
    PaintCounter counter;
    field->installEventFilter(&counter);
    waitFor([&] { return counter.paints > 0; }, 2000);

    const QString sentence = QStringLiteral(" The sun heats the sea and the water rises as vapour, then cools into "
                                            "clouds and falls again as rain;");
    QVector<double> ms;
    for (int i = 0; i < KEYSTROKES; ++i) {
        const QChar c = sentence[i % sentence.size()];
        const int before = counter.paints;
        QElapsedTimer t;
        t.start();
        // Printable ASCII keys have the codes of their capitals.
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
        // Painted at once rather than at the next frame, so the time is the work itself.
        field->repaint();
        if (counter.paints == before) {
            std::fprintf(stderr, "the answer was not painted\n");
            return 1;
        }
        ms.append(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("keystroke to painted answer, %d answers on the page, %d keystrokes (answer grew to %lld "
                "lines):\n  median %.2f ms, 95th %.2f ms, worst %.2f ms (one frame: 16 ms)\n",
                ANSWERS, KEYSTROKES, qlonglong(field->lines().lines().size()), ms[ms.size() / 2],
                ms[ms.size() * 95 / 100], ms.last());
    return 0;
}
