/*
 * Holds and paints one notification card. Setters change the content, count and timer, and
 * animate() drives the slide, opacity and scale that paintEvent reads. A toast never moves or
 * removes itself: it emits animated, expired and clicked, and its owner reacts by laying it out or
 * dismissing it. sizeFor and paintEvent work out the same geometry from the same constants, so a
 * change to one must be made in the other.
 */
#include "ui/toast.h"

#include "ui/appearance.h"
#include "ui/toast_icon.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace wn {

namespace {
constexpr int PAD_LEFT = 15, PAD_RIGHT = 14, PAD_V = 12, ICON = 18, ICON_GAP = 10, BADGE_GAP = 8, RADIUS = 10;
constexpr int EDGE = 3;
} // namespace

Toast::Toast(const QString& text, const QString& kind, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Toast::expired);
    setContent(text, kind);
}

QString Toast::badgeText() const {
    return count_ > 1 ? QStringLiteral("×%1").arg(count_) : QString();
}

QFont Toast::textFont() const {
    QFont f = font();
    setPixelSizeF(f, 13.5);
    return f;
}

static QFont badgeFont(QFont f) {
    f.setPointSizeF(f.pointSizeF() * 0.82);
    f.setWeight(QFont::Bold);
    return f;
}

QSize Toast::sizeFor(int maxCardWidth) const {
    const QFontMetrics fm(textFont());
    const QString badge = badgeText();
    const int badgeW =
        badge.isEmpty() ? 0 : QFontMetrics(badgeFont(textFont())).horizontalAdvance(badge) + 12 + BADGE_GAP;
    const int chrome = EDGE + PAD_LEFT + ICON + ICON_GAP + badgeW + PAD_RIGHT;
    const int textMax = std::max(40, maxCardWidth - chrome);
    const QRect textBox = fm.boundingRect(QRect(0, 0, textMax, 10000), Qt::TextWordWrap, text_);
    const int cardW = std::min(maxCardWidth, chrome + textBox.width());
    const int cardH = std::max(ICON, textBox.height()) + 2 * PAD_V;
    return {cardW + 2 * SHADOW, cardH + 2 * SHADOW};
}

// Resets the accessible name to the bare text, so a count has to be set again afterwards. kind_
// must be stored before updateSpinner, which reads it.
void Toast::setContent(const QString& text, const QString& kind) {
    text_ = text;
    kind_ = kind;
    setAccessibleName(text);
    setAccessibleDescription(kind);
    updateSpinner();
    update();
}

void Toast::setCount(int count) {
    count_ = count;
    setAccessibleName(count > 1 ? QStringLiteral("%1 %2").arg(text_, badgeText()) : text_);
    update();
}

// Clearing the flag does not start the timer again; the caller has to call restartTimer.
void Toast::setSticky(bool sticky) {
    sticky_ = sticky;
    if (sticky) timer_.stop();
}

void Toast::restartTimer(int ms) {
    timer_.start(ms);
}

// Runs `step` from 0 to 1 over `ms`. When motion is reduced to nothing it jumps to the end state
// and returns null, so callers must test the result before setting a curve. The animation deletes
// itself when it ends, so the pointer is not for keeping.
QVariantAnimation* Toast::animate(int ms, std::function<void(double)> step) {
    if (motionDuration(ms) == 0) {
        step(1.0);
        emit animated();
        return nullptr;
    }
    // Applies the starting state at once, so the toast is not painted in its resting state first.
    step(0.0);
    auto* a = new QVariantAnimation(this);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(ms);
    connect(a, &QVariantAnimation::valueChanged, this, [this, step](const QVariant& v) {
        step(v.toDouble());
        emit animated();
        update();
    });
    a->start(QAbstractAnimation::DeleteWhenStopped);
    return a;
}

// The curve slows towards the end: halfway through the time t is already 0.875, so the slide is
// 1.75 pixels.
void Toast::enter() {
    if (auto* a = animate(260, [this](double t) {
            slide_ = 14 * (1 - t);
            opacity_ = t;
        }))
        a->setEasingCurve(QEasingCurve::OutCubic);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// The flag is never cleared, so a leaving toast cannot come back. The fade takes 200 ms, which
// must stay below TOAST_FADE_MS or the card would vanish before it has faded.
void Toast::leave() {
    leaving_ = true;
    timer_.stop();
    if (spinner_) spinner_->stop();
    if (auto* a = animate(200, [this](double t) {
            slide_ = 10 * t;
            opacity_ = 1 - t;
        }))
        a->setEasingCurve(QEasingCurve::InCubic);
}

void Toast::pulse() {
    // The sine goes from 0 up to 1 and back, so the card swells to 1.03 and ends at its own size,
    // also when only the final step runs.
    animate(340, [this](double t) { scale_ = 1 + 0.03 * std::sin(t * M_PI); });
}

// Safe to call repeatedly: a running spinner is kept, and one whose kind is no longer busy is
// deleted, which clears the QPointer.
void Toast::updateSpinner() {
    const bool spinning = kind_ == QLatin1String("busy") && !motionReduced();
    if (!spinning) {
        if (spinner_) spinner_->deleteLater();
        spin_ = 0;
        return;
    }
    if (spinner_) return;
    spinner_ = new QVariantAnimation(this);
    spinner_->setStartValue(0.0);
    spinner_->setEndValue(1.0);
    spinner_->setDuration(900);
    spinner_->setLoopCount(-1);
    connect(spinner_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        spin_ = v.toDouble();
        update();
    });
    spinner_->start();
}

void Toast::paintEvent(QPaintEvent*) {
    const ThemePalette& t = paletteInForce();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    QRectF card = QRectF(rect()).adjusted(SHADOW, SHADOW, -SHADOW, -SHADOW);
    // Scales about the centre. At 380 pixels wide the peak adds 5.7 pixels a side, within the 8
    // pixel margin.
    if (scale_ != 1.0) {
        const QPointF c = card.center();
        card = QRectF(c.x() - card.width() * scale_ / 2, c.y() - card.height() * scale_ / 2,
                      card.width() * scale_, card.height() * scale_);
    }
    // A soft shadow: a few widening rounded rectangles, darker on dark grounds.
    const int shadowAlpha = QColor(t.background).lightness() < 128 ? 40 : 14;
    p.setPen(Qt::NoPen);
    // The widest ring reaches 6 pixels out and sits 2 lower, so it ends exactly at the bottom of
    // the SHADOW margin.
    for (int i = 1; i <= 4; ++i) {
        p.setBrush(QColor(0, 0, 0, shadowAlpha - i * 2));
        const double g = i * 1.5;
        p.drawRoundedRect(card.adjusted(-g, -g + 2, g, g + 2), RADIUS + g, RADIUS + g);
    }
    QPainterPath shape;
    shape.addRoundedRect(card, RADIUS, RADIUS);
    p.fillPath(shape, QColor(t.surface));
    const QColor kindColour = toastColour(kind_);
    // The clip rounds the coloured edge with the card's corners. It is lifted before the border is
    // drawn, as it would cut off the outer half of that line.
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(card.left(), card.top(), EDGE, card.height()), kindColour);
    p.restore();
    p.setPen(QPen(QColor(t.border), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    const double x0 = card.left() + EDGE + PAD_LEFT;
    const QString badge = badgeText();
    const QFont bf = badgeFont(textFont());
    const int badgeW = badge.isEmpty() ? 0 : QFontMetrics(bf).horizontalAdvance(badge) + 12;
    const QRectF textBox(x0 + ICON + ICON_GAP, card.top() + PAD_V,
                         card.right() - PAD_RIGHT - (badgeW ? badgeW + BADGE_GAP : 0) -
                             (x0 + ICON + ICON_GAP),
                         card.height() - 2 * PAD_V);
    const QFontMetrics fm(textFont());
    // Centres the icon on the height of one line at the top, so it stays beside the first line of
    // wrapped text.
    const double iconTop = card.top() + PAD_V + std::max(0.0, (fm.height() - ICON) / 2.0);
    paintToastIcon(p, QRectF(x0, iconTop, ICON, ICON), kind_, spin_);
    p.setFont(textFont());
    p.setPen(QColor(t.text));
    p.drawText(textBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text_);
    if (badgeW) {
        const QRectF pill(card.right() - PAD_RIGHT - badgeW, card.center().y() - 10, badgeW, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(t.surface2));
        p.drawRoundedRect(pill, 10, 10);
        p.setFont(bf);
        p.setPen(QColor(t.text2));
        p.drawText(pill, Qt::AlignCenter, badge);
    }
}

void Toast::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked();
}

} // namespace wn
