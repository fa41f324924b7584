// Typing into one answer of a 40-page worksheet holding 30 answers a page, in bursts with a pause after each
// long enough for the autosave to write: the longest time the interface thread is kept from its event loop,
// measured as the longest gap between the ticks of a 1 ms timer running on it, and as the thread's processor
// time in its longest event (target: under 8 ms). Blocks are told apart by what was under way: a keystroke,
// the quiet start of a pause (nothing to do: what the machine itself adds, such as other programs taking the
// processors), or the rest of the pause, in which the autosave writes.
#include "app/workspace_view.h"
#include "busy_time.h"
#include "editor/answer_field.h"
#include "editor/autosave.h"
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
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace wn;

namespace {

constexpr int PAGES = 40, PER_PAGE = 30;
constexpr int WARM_UP_BURSTS = 2, BURSTS = 12, KEYS_A_BURST = 20;
// A brisk typist (about 14 keys a second). A pause after a burst starts quiet, from the end of the last
// keystroke's stretch until 50 ms before the autosave is due; the rest of it is the autosave's, which writes
// and has time to say so.
constexpr int KEY_MS = 70, QUIET_MS = AUTOSAVE_MS - KEY_MS - 50, SAVING_MS = 550;

QByteArray worksheet() {
    QVector<FixturePage> pages;
    for (int n = 1; n <= PAGES; ++n)
        pages.append(textPage("Worksheet " + QByteArray::number(n) + ": the water cycle", 60, 800));
    return fixturePdf(pages);
}

// Every page holds three columns of ten answers, each a sentence long.
Document answeredDocument(const QByteArray& pdf) {
    NewDocument args;
    args.id = hashBytes(pdf);
    args.name = QStringLiteral("water-cycle.pdf");
    for (int p = 0; p < PAGES; ++p)
        args.pages.append(makePdfPage(p + 1, 595.28, 841.89, p));
    Document doc = makeDocument(args);
    for (int p = 0; p < PAGES; ++p)
        for (int i = 0; i < PER_PAGE; ++i) {
            TextOptions t;
            t.text =
                QStringLiteral("Answer %1.%2: water evaporates from the sea and rises").arg(p + 1).arg(i + 1);
            t.size = 8;
            doc.pages[p].objects.append(makeTextObject(30 + (i % 3) * 180, 760 - (i / 3) * 70, 170, t));
        }
    return doc;
}

// The longest block of the interface thread in each stretch of time begun (a keystroke's, or part of a
// pause's), in milliseconds: on the wall clock, the longest gap between the ticks of a 1 ms timer on the
// thread; in the thread's own processor time, the longest single event it handled, which leaves out the time
// other programs had the processors of a busy machine.
class BlockMeter : public QObject {
  public:
    struct Stretches {
        QVector<double> wall, working;
    };
    Stretches keystrokes, quiet, saving;

    explicit BlockMeter(TimedApplication& app) : app_(app) {
        ticker_.setTimerType(Qt::PreciseTimer);
        ticker_.setInterval(1);
        connect(&ticker_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (into_) into_->wall.last() = std::max(into_->wall.last(), (now - last_) / 1e6);
            last_ = now;
        });
    }
    void start() {
        clock_.start();
        app_.counting = true;
        ticker_.start();
    }
    // A stretch starts now, ending the one before; null: what follows is not counted.
    void begin(Stretches* stretch) {
        if (into_) into_->working.last() = app_.longest;
        app_.longest = 0;
        into_ = stretch;
        if (!into_) return;
        into_->wall.append(0);
        into_->working.append(0);
    }

  private:
    TimedApplication& app_;
    QTimer ticker_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    Stretches* into_ = nullptr;
};

void press(QWidget* field, QChar c) {
    // Printable ASCII keys have the codes of their capitals.
    const int key = c.toUpper().unicode();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &down);
    QApplication::sendEvent(field, &up);
}

} // namespace

int main(int argc, char** argv) {
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    DocumentStore store(dir.filePath(QStringLiteral("data")));
    DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
    const QByteArray pdf = worksheet();
    Document doc = answeredDocument(pdf);
    store.putDoc(doc);

    WorkspaceView view(store, prefs);
    view.resize(1280, 900);
    view.show();
    view.openDocument(doc, pdf);
    Editor& editor = *view.editor();
    auto* saveState = view.findChild<QLabel*>(QStringLiteral("saveState"));
    if (!saveState || !waitFor([&] {
            return editor.paintedSheets() > 0 &&
                   !editor.stage()->overlay()->findChildren<AnswerField*>().isEmpty();
        })) {
        std::fprintf(stderr, "the document did not open\n");
        return 1;
    }
    // The first answer of the first page.
    const QList<AnswerField*> fields = editor.stage()->overlay()->findChildren<AnswerField*>();
    QPointer<AnswerField> field =
        *std::min_element(fields.begin(), fields.end(), [](AnswerField* a, AnswerField* b) {
            return std::make_pair(a->y(), a->x()) < std::make_pair(b->y(), b->x());
        });
    view.activateWindow();
    field->focusAtEnd();
    waitFor([] { return false; }, 1000); // the pages in view painted and settled

    const QString sentence = QStringLiteral(" then the vapour cools into clouds and falls again as rain,");
    BlockMeter meter(app);
    QEventLoop loop;
    QTimer driver;
    driver.setSingleShot(true);
    driver.setTimerType(Qt::PreciseTimer);
    // Each burst is KEYS_A_BURST keystrokes, the quiet start of its pause, then the rest of the pause.
    int burst = 0, step = 0, typed = 0, savedPauses = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Warm-up bursts take what only the first keystrokes pay for and are not counted.
        const bool counted = burst >= WARM_UP_BURSTS;
        if (step == KEYS_A_BURST) {
            meter.begin(counted ? &meter.quiet : nullptr);
            driver.start(QUIET_MS);
        } else if (step == KEYS_A_BURST + 1) {
            meter.begin(counted ? &meter.saving : nullptr);
            driver.start(SAVING_MS);
        } else if (step == KEYS_A_BURST + 2) {
            meter.begin(nullptr);
            if (counted && saveState->text().startsWith(QStringLiteral("Saved"))) ++savedPauses;
            step = -1;
            if (++burst == WARM_UP_BURSTS + BURSTS) return loop.quit();
            driver.start(0);
        } else {
            meter.begin(counted ? &meter.keystrokes : nullptr);
            if (!field) return loop.exit(1); // the answer was built anew: keystrokes would go nowhere
            press(field, sentence[typed++ % sentence.size()]);
            driver.start(KEY_MS);
        }
        ++step;
    });
    meter.start();
    driver.start(0);
    if (loop.exec() != 0) {
        std::fprintf(stderr, "the answer being typed in went away\n");
        return 1;
    }

    const std::optional<Document> stored = store.getDoc(doc.id);
    const bool kept = stored && stored->pages[0].objects.size() == PER_PAGE &&
                      std::any_of(stored->pages[0].objects.begin(), stored->pages[0].objects.end(),
                                  [&](const PageObject& o) { return o.text == field->text(); });
    std::printf(
        "%d pages of %d answers, %d bursts of %d keystrokes into one answer, each followed by a %d ms "
        "pause (autosave after %d ms):\n",
        PAGES, PER_PAGE, BURSTS, KEYS_A_BURST, QUIET_MS + SAVING_MS, AUTOSAVE_MS);
    const auto line = [](const char* what, const QVector<double>& ms) {
        std::printf("    %-34s median %6.2f ms, worst %6.2f ms\n", what, median(ms), worst(ms));
    };
    std::printf("  longest block of the interface thread\n");
    line("in a keystroke, wall clock:", meter.keystrokes.wall);
    line("in a keystroke, longest event:", meter.keystrokes.working);
    line("in the quiet, wall clock:", meter.quiet.wall);
    line("in the autosave, wall clock:", meter.saving.wall);
    line("in the autosave, longest event:", meter.saving.working);
    std::printf("  longest block: %.2f ms wall clock, %.2f ms longest event (target: under 8 ms)\n",
                std::max(worst(meter.keystrokes.wall), worst(meter.saving.wall)),
                std::max(worst(meter.keystrokes.working), worst(meter.saving.working)));
    std::printf("  the header said Saved after %d of %d pauses; the last state stored: %s\n", savedPauses,
                BURSTS, kept ? "yes" : "NO");
    return kept ? 0 : 1;
}
