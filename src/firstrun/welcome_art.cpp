/*
 * Draws a worksheet being filled in and then the export credit, as a function of two numbers.
 * play() runs time_ from 0 to the end of the drawing, and setCredit() moves credit_ towards 0 or 1
 * on a separate animation, so the credit can change while the drawing runs. Each tick only stores
 * a value and asks for a repaint; paintEvent() works out the whole picture from both, with
 * progress() turning time_ into the state of each part.
 */
#include "firstrun/welcome_art.h"

#include "firstrun/credit_picture.h"
#include "firstrun/paper_art.h"
#include "ui/appearance.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace wn {

using namespace art;

namespace {
// Must cover the latest part, the call-out, which is complete at 1.75. Before it the tick is drawn
// from 1.05 to 1.30 and the corner mark fades in from 1.3 to 1.5.
constexpr double END = 1.8; // seconds the drawing takes
// The worksheet, in picture units; its width stands for 595 points.
const QRectF PAGE(26, 8, 100, 138);
const QRectF CALLOUT(176, 34, 180, 84);

void paintPage(QPainter& p, double t) {
    sheet(p, PAGE);
    // The printed worksheet: a title, then a question line above each answer box.
    printedTitle(p, QPointF(PAGE.left() + 10, PAGE.top() + 10), 48);
    printedLine(p, QPointF(PAGE.left() + 10, PAGE.top() + 19), 68);
    const double starts[3] = {0.30, 0.45, 0.60};
    for (int i = 0; i < 3; ++i) {
        const double y = PAGE.top() + 32 + i * 30;
        printedLine(p, QPointF(PAGE.left() + 10, y), 60 - i * 10);
        const QRectF box(PAGE.left() + 10, y + 8, 80, 14);
        // The boxes overlap in time: at 0.55 the first is half filled, the second a fifth and the
        // third not begun. The handwriting grows with it, to 56, 68 and 44 units in boxes 80 wide.
        const double fill = progress(t, starts[i], 0.5);
        p.setBrush(QColor(INK.red(), INK.green(), INK.blue(), int(22 * fill)));
        p.setPen(QPen(fill > 0 ? INK.lighter(160) : BOX, 0.8));
        p.drawRoundedRect(box, 2, 2);
        if (fill > 0)
            handwriting(p, QPointF(box.left() + 5, box.center().y() + 1), (44 + 12 * ((i + 1) % 3)) * fill,
                        i);
    }
    const double tick = progress(t, 1.05, 0.25);
    if (tick > 0) {
        QPainterPath path;
        const QPointF a(PAGE.right() - 20, PAGE.top() + 11), b(PAGE.right() - 15, PAGE.top() + 16),
            c(PAGE.right() - 7, PAGE.top() + 5);
        path.moveTo(a);
        // The first 40 % of the time draws the short stroke and the rest the long one; at 0.7 the
        // long stroke is half drawn.
        if (tick < 0.4)
            path.lineTo(a + (b - a) * (tick / 0.4));
        else {
            path.lineTo(b);
            path.lineTo(b + (c - b) * ((tick - 0.4) / 0.6));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x24, 0x8a, 0x3d), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
}
} // namespace

WelcomeArt::WelcomeArt(QWidget* parent) : ArtCanvas(parent) {
    setAccessibleName(QStringLiteral("A worksheet being filled in, with the small credit in its corner"));
}

void WelcomeArt::play() {
    if (timeline_) timeline_->stop();
    if (motionReduced()) {
        time_ = END;
        update();
        return;
    }
    timeline_ = new QVariantAnimation(this);
    timeline_->setStartValue(0.0);
    timeline_->setEndValue(END);
    timeline_->setDuration(int(END * 1000));
    connect(timeline_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        time_ = v.toDouble();
        update();
    });
    timeline_->start(QAbstractAnimation::DeleteWhenStopped);
}

void WelcomeArt::setCredit(bool on) {
    if (creditAnim_) creditAnim_->stop();
    const double target = on ? 1 : 0;
    if (motionReduced()) {
        credit_ = target;
        update();
        return;
    }
    creditAnim_ = new QVariantAnimation(this);
    // Starting from the present value lets a quick second toggle turn round without a jump:
    // stopped at 0.4, it goes from 0.4 back to 1.
    creditAnim_->setStartValue(credit_);
    creditAnim_->setEndValue(target);
    creditAnim_->setDuration(220);
    connect(creditAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        credit_ = v.toDouble();
        update();
    });
    creditAnim_->start(QAbstractAnimation::DeleteWhenStopped);
}

void WelcomeArt::paintEvent(QPaintEvent*) {
    const ThemePalette& theme = paletteInForce();
    QPainter p(this);
    backdrop(p, size());
    paintPage(p, time_);

    // The credit at its true size: the page is 100 units for 595 points.
    const double pt = PAGE.width() / 595.0;
    const QSizeF mark = creditMarkSize();
    const QPointF corner(PAGE.right() - 24 * pt - mark.width() * pt, PAGE.bottom() - 24 * pt);
    const double appear = progress(time_, 1.3, 0.2);
    p.setOpacity(appear * credit_);
    paintCreditMark(p, corner, pt);

    const double callout = progress(time_, 1.5, 0.25);
    if (callout <= 0) return;
    p.setOpacity(callout);
    // A leader from the corner to the call-out.
    p.setPen(QPen(QColor(theme.text2), 0.8, Qt::DashLine));
    p.drawLine(QPointF(PAGE.right() - 6, PAGE.bottom() - 6),
               QPointF(CALLOUT.left(), CALLOUT.center().y() + 8));
    p.setPen(QPen(QColor(theme.border), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(CALLOUT, 10, 10);
    caption(p, QRectF(CALLOUT.left() + 12, CALLOUT.top() + 8, 120, 12), QStringLiteral("ENLARGED"),
            Qt::AlignLeft);

    const double big = (CALLOUT.width() - 36) / mark.width();
    // The top 22 units are kept for the caption and 8 stay free at the bottom, so the mark is
    // centred in the 54 between. The point handed to paintCreditMark() lies 9.5 mark units below
    // that top, hence the offset.
    const double tileTop = CALLOUT.top() + 22 + (CALLOUT.height() - 30 - mark.height() * big) / 2;
    const QPointF at(CALLOUT.left() + 18, tileTop + 9.5 * big);
    // setOpacity() replaces the earlier value rather than multiplying it, so the call-out's own
    // fade is repeated as a factor here and for the dashed frame.
    p.setOpacity(callout * (0.09 + 0.91 * credit_));
    paintCreditMark(p, at, big);
    if (credit_ < 1) {
        p.setOpacity(callout * (1 - credit_));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xae, 0xae, 0xb2), 1.2, Qt::DashLine));
        p.drawRoundedRect(
            QRectF(at.x() - 4, at.y() - 9.5 * big - 4, mark.width() * big + 8, mark.height() * big + 8), 6,
            6);
    }
}

} // namespace wn
