/*
 * Paints one of four fixed pictures and brings each in with a short fade and rise. showStep()
 * stores the step and restarts the animation, whose ticks write enter_ and ask for a repaint;
 * paintEvent() then draws the backdrop, applies enter_ to the painter and calls the scene for
 * step_. The scene functions hold no state of their own, but the order of calls inside them
 * matters: later shapes cover earlier ones, and pen and brush are set again after a helper has
 * changed them.
 */
#include "firstrun/tutorial_scene.h"

#include "firstrun/paper_art.h"
#include "ui/appearance.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace wn {

using namespace art;

namespace {

// Printed lines of a worksheet: a title, then `rows` question lines.
void printLines(QPainter& p, const QRectF& page, int rows, double step = 14) {
    printedTitle(p, QPointF(page.left() + 9, page.top() + 10), page.width() * 0.45);
    // With zero rows only the title is drawn, for scenes that place their own lines. Otherwise the
    // lines alternate between 72 % and 55 % of the page width.
    for (int i = 0; i < rows; ++i)
        printedLine(p, QPointF(page.left() + 9, page.top() + 24 + i * step),
                    page.width() * (i % 2 ? 0.55 : 0.72));
}

void captionBelow(QPainter& p, double centreX, double top, const QString& text) {
    caption(p, QRectF(centreX - 80, top, 160, 12), text);
}

void sceneOpen(QPainter& p) {
    const QRectF pdf(86, 14, 86, 112);
    sheet(p, pdf, PAPER);
    printLines(p, pdf, 5);
    captionBelow(p, pdf.center().x(), 132, QStringLiteral("PDF"));

    // A photographed sheet: warm, a little turned, with its found corners marked.
    const QRectF photo(206, 16, 84, 108);
    // Shifting to the centre, turning and shifting back rotates the sheet about its own middle
    // rather than the picture's origin. The restore() below undoes it, so the caption stays
    // upright.
    p.save();
    p.translate(photo.center());
    p.rotate(-7);
    p.translate(-photo.center());
    sheet(p, photo, QColor(0xf4, 0xee, 0xe1), 1);
    printLines(p, photo, 5);
    p.setPen(QPen(QColor(paletteInForce().accent), 2.2, Qt::SolidLine, Qt::RoundCap));
    const double k = 9;
    for (const QPointF& c : {photo.topLeft(), photo.topRight(), photo.bottomRight(), photo.bottomLeft()}) {
        const double dx = c.x() < photo.center().x() ? k : -k, dy = c.y() < photo.center().y() ? k : -k;
        p.drawLine(c, c + QPointF(dx, 0));
        p.drawLine(c, c + QPointF(0, dy));
    }
    p.restore();
    captionBelow(p, photo.center().x(), 132, QStringLiteral("PHOTO"));
}

void sceneBlanks(QPainter& p) {
    const QRectF page(60, 12, 132, 128);
    sheet(p, page, PAPER);
    printLines(p, page, 0);
    const QColor accent(paletteInForce().accent);
    // The rows sit 32 apart, and the middle one (i = 1) is the active blank, with a tinted fill, a
    // solid outline and a caret; the others are dashed. Brush and pen are set in every pass
    // because printedLine() and handwriting() replace them.
    for (int i = 0; i < 3; ++i) {
        const double y = page.top() + 26 + i * 32;
        printedLine(p, QPointF(page.left() + 9, y), 80 - i * 14);
        const QRectF blank(page.left() + 9, y + 8, 108, 15);
        p.setBrush(i == 1 ? QBrush(QColor(accent.red(), accent.green(), accent.blue(), 30))
                          : QBrush(Qt::NoBrush));
        p.setPen(QPen(accent, i == 1 ? 1.4 : 1, i == 1 ? Qt::SolidLine : Qt::DashLine));
        p.drawRoundedRect(blank, 2.5, 2.5);
        if (i == 0) handwriting(p, QPointF(blank.left() + 5, blank.center().y()), 50, 1);
        if (i == 1) {
            p.setPen(QPen(INK, 1.4));
            p.drawLine(QPointF(blank.left() + 6, blank.top() + 3),
                       QPointF(blank.left() + 6, blank.bottom() - 3));
        }
    }
    // The Tab key, pointing at the blank waiting for an answer.
    const QRectF key(240, 54, 64, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRoundedRect(key.translated(0, 3), 7, 7);
    p.setBrush(PAPER);
    p.setPen(QPen(BOX, 1));
    p.drawRoundedRect(key, 7, 7);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(f);
    p.setPen(PRINT);
    p.drawText(key, Qt::AlignCenter, QStringLiteral("TAB ⇥"));
    p.setPen(QPen(accent, 1.2, Qt::DashLine, Qt::RoundCap));
    // The leader ends at y 89, inside the middle blank, which spans 78 to 93.
    p.drawLine(QPointF(key.left() - 6, key.center().y()), QPointF(page.right() + 2, page.top() + 77));
    captionBelow(p, key.center().x(), 96, QStringLiteral("TAB"));
}

void sceneWrite(QPainter& p) {
    const QRectF page(40, 12, 150, 128);
    sheet(p, page, PAPER);
    printLines(p, page, 6, 15);
    // A highlight over a question.
    p.setPen(Qt::NoPen);
    // Alpha 120 lets the print show through. The band runs from 36 to 45 below the page top,
    // around the second question line at 39 to 42.
    p.setBrush(QColor(255, 214, 10, 120));
    p.drawRoundedRect(QRectF(page.left() + 7, page.top() + 36, page.width() * 0.6, 9), 2, 2);
    // Working out in pen.
    QPainterPath pen;
    pen.moveTo(page.left() + 14, page.top() + 104);
    pen.cubicTo(page.left() + 30, page.top() + 84, page.left() + 44, page.top() + 120, page.left() + 62,
                page.top() + 98);
    pen.cubicTo(page.left() + 74, page.top() + 86, page.left() + 88, page.top() + 112, page.left() + 104,
                page.top() + 96);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(INK, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(pen);
    // A voice note: a play button and its waveform.
    const QColor accent(paletteInForce().accent);
    const QRectF note(214, 56, 128, 38);
    sheet(p, note, PAPER, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawEllipse(QRectF(note.left() + 7, note.top() + 7, 24, 24));
    QPainterPath play;
    // The three corners average to 19, 19 from the note's top left, which is the centre of the
    // circle, so the triangle looks centred in it.
    play.moveTo(note.left() + 16, note.top() + 13);
    play.lineTo(note.left() + 25, note.top() + 19);
    play.lineTo(note.left() + 16, note.top() + 25);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);
    p.setBrush(QColor(accent.red(), accent.green(), accent.blue(), 200));
    // The loop count below must match this list. Bars are centred on the note's middle line, 6
    // apart, and the last spans 118 to 121 of the note's 128.
    const double bars[] = {5, 11, 7, 15, 9, 13, 6, 10, 14, 8, 5, 9, 12, 6};
    for (int i = 0; i < 14; ++i)
        p.drawRoundedRect(QRectF(note.left() + 40 + i * 6, note.center().y() - bars[i] / 2, 3, bars[i]), 1.5,
                          1.5);
}

void sceneHandIn(QPainter& p) {
    const QRectF original(62, 14, 86, 110);
    sheet(p, original, PAPER);
    printLines(p, original, 0);
    for (int i = 0; i < 3; ++i) {
        printedLine(p, QPointF(original.left() + 9, original.top() + 24 + i * 28), 54);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(BOX, 0.8));
        p.drawRoundedRect(QRectF(original.left() + 9, original.top() + 31 + i * 28, 66, 12), 2, 2);
    }
    captionBelow(p, original.center().x(), 132, QStringLiteral("YOURS, UNCHANGED"));

    const QColor accent(paletteInForce().accent);
    p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(164, 69), QPointF(204, 69));
    p.drawLine(QPointF(197, 63), QPointF(204, 69));
    p.drawLine(QPointF(197, 75), QPointF(204, 69));

    const QRectF fresh(222, 14, 86, 110);
    sheet(p, fresh, PAPER);
    printLines(p, fresh, 0);
    for (int i = 0; i < 3; ++i) {
        printedLine(p, QPointF(fresh.left() + 9, fresh.top() + 24 + i * 28), 54);
        // The writing runs at 37 below the page top, the middle of the matching box in the
        // original (31 to 43), so the answers line up with the blanks beside them.
        handwriting(p, QPointF(fresh.left() + 12, fresh.top() + 37 + i * 28), 40 + 8 * (i % 2), i);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd1, 0x35, 0x2a));
    p.drawRoundedRect(QRectF(fresh.right() - 24, fresh.top() + 6, 20, 10), 2, 2);
    QFont f = p.font();
    f.setPixelSize(6);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(fresh.right() - 24, fresh.top() + 6, 20, 10), Qt::AlignCenter, QStringLiteral("PDF"));
    captionBelow(p, fresh.center().x(), 132, QStringLiteral("NEW PDF"));
}
} // namespace

TutorialScene::TutorialScene(QWidget* parent) : ArtCanvas(parent) {}

void TutorialScene::showStep(int step) {
    step_ = step;
    // Without the stop, two animations would both write enter_ when steps change quickly. A
    // stopped or finished animation deletes itself and the QPointer then turns null, so a dead one
    // is not touched here.
    if (anim_) anim_->stop();
    if (motionReduced()) {
        enter_ = 1;
        update();
        return;
    }
    anim_ = new QVariantAnimation(this);
    anim_->setStartValue(0.0);
    anim_->setEndValue(1.0);
    anim_->setDuration(300);
    anim_->setEasingCurve(QEasingCurve::OutCubic);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        enter_ = v.toDouble();
        update();
    });
    enter_ = 0;
    anim_->start(QAbstractAnimation::DeleteWhenStopped);
}

void TutorialScene::paintEvent(QPaintEvent*) {
    QPainter p(this);
    backdrop(p, size());

    // The backdrop is already painted, so it stays still while the scene moves. The shift is in
    // scaled picture units: at enter_ 0.5 the scene is half opaque and 2 units low.
    p.setOpacity(enter_);
    p.translate(0, 4 * (1 - enter_));
    switch (step_) {
    case 0:
        sceneOpen(p);
        break;
    case 1:
        sceneBlanks(p);
        break;
    case 2:
        sceneWrite(p);
        break;
    default:
        sceneHandIn(p);
        break;
    }
}

} // namespace wn
