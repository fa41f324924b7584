/*
 * Walks the user through a fixed list of steps in one card whose widgets are built once and
 * refilled for each step. present() draws the first step, opens the card and puts an event filter
 * on the whole application. Buttons and arrow keys then move through next() and back(), which go
 * through drawStep(), the place where step_ is set and the scene and dots are told of it. Skip,
 * Escape and moving past the last step end in finish(), which takes the filter off, closes the
 * card and emits finished().
 */
#include "firstrun/tutorial_card.h"

#include "firstrun/tutorial_scene.h"
#include "ui/appearance.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace wn {

static constexpr int NEXT_FOCUS_MS = 380;

// Built on the first call and kept from then on, so the reference stays valid. Its size drives the
// count and the last-step test, while the dots' fixed width and the pictures are written for four
// steps.
const QVector<TutorialStep>& TUTORIAL_STEPS() {
    static const QVector<TutorialStep> steps = {
        {QStringLiteral("Open a worksheet"),
         QStringLiteral("A PDF, or a photo of a paper page — the edges get found and straightened for you.")},
        {QStringLiteral("The blanks are offered to you"),
         QStringLiteral(
             "It reads the page and hands you the spaces it finds. Press Tab to move between them. Miss one? "
             "Click anywhere on the page and type there instead.")},
        {QStringLiteral("Write, draw, highlight"),
         QStringLiteral("Pen for working out, highlighter for the question, shapes for diagrams — or record "
                        "a voice note "
                        "where saying it is easier than writing it.")},
        {QStringLiteral("Hand in a clean copy"),
         QStringLiteral(
             "Export a new PDF, or page images if that is what you have to upload. Your original file is "
             "never modified.")},
    };
    return steps;
}

// One dot per step, the current one an 18-pixel accent bar. Decoration only: the count in words announces
// progress.
class ProgressDots : public QWidget {
  public:
    explicit ProgressDots(QWidget* parent) : QWidget(parent) {
        setFixedHeight(6);
        setFocusPolicy(Qt::NoFocus);
    }
    void setCurrent(int current) {
        current_ = current;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const ThemePalette& t = paletteInForce();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        double x = 0;
        for (int i = 0; i < TUTORIAL_STEPS().size(); ++i) {
            const double w = i == current_ ? 18 : 6;
            p.setBrush(i == current_ ? QColor(t.accent) : QColor(t.border));
            p.drawRoundedRect(QRectF(x, 0, w, 6), 3, 3);
            x += w + 6;
        }
    }

  private:
    int current_ = 0;
};

TutorialCard::TutorialCard(QWidget* window) : ModalShell(QStringLiteral("tutorial"), window, cardLook()) {
    body()->setContentsMargins(28, 28, 28, 24);
    body()->setSpacing(0);
    QWidget* c = body()->parentWidget();
    scene_ = new TutorialScene(c);
    body()->addWidget(scene_);
    body()->addSpacing(20);

    count_ = makeLabel(QStringLiteral("tutCount"), {}, QStringLiteral("muted"), c);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(11);
    mono.setCapitalization(QFont::AllUppercase);
    mono.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    count_->setFont(mono);
    body()->addWidget(count_);
    body()->addSpacing(8);
    title_ = makeLabel(QStringLiteral("tutTitle"), {}, QStringLiteral("cardTitle"), c);
    title_->setWordWrap(true);
    body()->addWidget(title_);
    body()->addSpacing(8);
    body_ = makeLabel(QStringLiteral("tutBody"), {}, QStringLiteral("muted"), c);
    body_->setWordWrap(true);
    body_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines, so the buttons stay put between steps.
    body_->setMinimumHeight(std::max(40, body_->fontMetrics().lineSpacing() * 3));
    body()->addWidget(body_);
    body()->addSpacing(18);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    dots_ = new ProgressDots(c);
    // One bar of 18, three dots of 6 and three gaps of 6 make 54, whichever step is current. A
    // fifth step would need 12 more.
    dots_->setFixedWidth(18 + 3 * 6 + 3 * 6);
    row->addWidget(dots_, 0, Qt::AlignVCenter);
    row->addStretch();
    skip_ = wn::makeButton(QStringLiteral("tutSkip"), QStringLiteral("Skip"), QStringLiteral("quiet"), c);
    back_ = wn::makeButton(QStringLiteral("tutBack"), QStringLiteral("Back"), {}, c);
    next_ = wn::makeButton(QStringLiteral("tutNext"), QStringLiteral("Next"), QStringLiteral("primary"), c);
    next_->setMinimumWidth(96);
    connect(skip_, &QPushButton::clicked, this, &TutorialCard::finish);
    connect(back_, &QPushButton::clicked, this, &TutorialCard::back);
    connect(next_, &QPushButton::clicked, this, &TutorialCard::next);
    row->addWidget(skip_);
    row->addWidget(back_);
    row->addWidget(next_);
    body()->addLayout(row);
}

// Brings the card in line with `step`, which must be a valid zero-based index into the list: 3
// reads "Step 4 of 4" and turns "Next" into "Got it".
void TutorialCard::drawStep(int step) {
    step_ = step;
    const TutorialStep& s = TUTORIAL_STEPS().at(step);
    const int total = int(TUTORIAL_STEPS().size());
    count_->setText(QStringLiteral("Step %1 of %2").arg(step + 1).arg(total));
    title_->setText(s.title);
    body_->setText(s.body);
    scene_->showStep(step);
    dots_->setCurrent(step);
    back_->setEnabled(step > 0);
    next_->setText(step == total - 1 ? QStringLiteral("Got it") : QStringLiteral("Next"));
}

void TutorialCard::present() {
    drawStep(0);
    open();
    qApp->installEventFilter(this);
    // The button is the timer's context, so nothing fires if it is destroyed first. isOpen()
    // covers a card finished within the 380 ms, when taking the focus would pull it from wherever
    // it went.
    QTimer::singleShot(NEXT_FOCUS_MS, next_, [this] {
        if (isOpen()) next_->setFocus(Qt::OtherFocusReason);
    });
}

void TutorialCard::next() {
    if (step_ + 1 >= TUTORIAL_STEPS().size())
        finish();
    else
        drawStep(step_ + 1);
}

void TutorialCard::back() {
    // The Left arrow gets here on the first step too, although the button is disabled there, so
    // the bound is checked again.
    if (step_ > 0) drawStep(step_ - 1);
}

void TutorialCard::finish() {
    // A second call on a closed card does nothing, so one showing gives one finished(). The signal
    // comes last, after the filter is gone and the card has been closed.
    if (!isOpen()) return;
    qApp->removeEventFilter(this);
    close();
    emit finished();
}

bool TutorialCard::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (isOpen() && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Escape) {
            // Taken here, whatever has the focus; the shortcut pass is only claimed so the key arrives.
            event->accept();
            // Only a fresh press acts. Auto-repeats are swallowed as well, so holding Right moves
            // one step instead of running through to finish().
            if (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                if (key == Qt::Key_Right)
                    next();
                else if (key == Qt::Key_Left)
                    back();
                else
                    finish();
            }
            // Both event types stop here, so the focused widget does not also use the key. Other
            // keys go on to ModalShell.
            return true;
        }
    }
    return ModalShell::eventFilter(watched, event);
}

} // namespace wn
