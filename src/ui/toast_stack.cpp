/*
 * Keeps the list of toasts and places them down the window's right side. A message either counts
 * up a matching toast or goes through add, which wires the toast's signals: a click or expiry
 * leads to dismiss, then a fade, then remove, and each animation step leads to relayout. Job
 * handles share one Job record, and settle turns its toast into the result.
 */
#include "ui/toast_stack.h"

#include "ui/overlay.h"

#include <QEvent>
#include <QRegion>

namespace wn {

namespace {
constexpr int RIGHT_MARGIN = 16, GAP = 8, MAX_WIDTH = 380;
const QStringList KINDS = {QStringLiteral("ok"), QStringLiteral("bad"), QStringLiteral("warn"),
                           QStringLiteral("info"), QStringLiteral("busy")};
} // namespace

ToastStack::ToastStack(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("toasts"));
    setAccessibleName(QStringLiteral("Notifications"));
    setAttribute(Qt::WA_TranslucentBackground);
    window->installEventFilter(this);
    relayout();
}

Toast* ToastStack::toast(const QString& message, const QString& requestedKind) {
    // The kind is normalised before the search, so an unknown kind matches an "info" twin.
    const QString kind = KINDS.contains(requestedKind) ? requestedKind : QStringLiteral("info");
    for (Toast* t : std::as_const(toasts_)) {
        if (t->text() == message && t->kind() == kind && !t->isLeaving() && !t->isSticky()) {
            t->setCount(t->count() + 1);
            t->restartTimer(durationMs_);
            relayout();
            return t;
        }
    }
    return add(message, kind);
}

// The toast joins the list before enter() runs, because the animation's signal calls relayout,
// which places only listed toasts.
Toast* ToastStack::add(const QString& message, const QString& kind) {
    auto* t = new Toast(message, kind, this);
    connect(t, &Toast::clicked, this, [this, t] { dismiss(t); });
    connect(t, &Toast::expired, this, [this, t] { dismiss(t); });
    connect(t, &Toast::animated, this, &ToastStack::relayout);
    toasts_.append(t);
    t->restartTimer(durationMs_);
    t->show();
    t->enter();
    // Removal must be forced here: a fading toast stays in the list, so the loop would never end.
    while (toasts_.size() > MAX_TOASTS)
        dismiss(toasts_.first(), true);
    relayout();
    raiseOverlay(this);
    return t;
}

ProgressToast ToastStack::progressToast(const QString& message) {
    ProgressToast handle;
    handle.job_ = std::make_shared<ProgressToast::Job>();
    handle.job_->stack = this;
    // Always a notification of its own: a job's notification is never a twin counted up.
    handle.job_->toast = add(message, QStringLiteral("busy"));
    // Also stops the timer that add has just started, so the job's toast does not expire.
    handle.job_->toast->setSticky(true);
    relayout();
    return handle;
}

void ToastStack::dismiss(Toast* t, bool forced) {
    if (!toasts_.contains(t)) return;
    if (forced) {
        remove(t);
        return;
    }
    if (t->isLeaving()) return;
    t->leave();
    // The toast is the timer's context, so the call is dropped if the toast is destroyed first.
    QTimer::singleShot(TOAST_FADE_MS, t, [this, t] { remove(t); });
}

void ToastStack::remove(Toast* t) {
    if (!toasts_.removeOne(t)) return;
    t->hide();
    // Deferred deletion keeps the pointer valid for code still running on it.
    t->deleteLater();
    relayout();
}

// A job's toast can be clicked away or pushed out by newer ones while the job runs; its result
// then appears as an ordinary message.
void ToastStack::settle(ProgressToast::Job& job, const QString& message, const QString& kind) {
    Toast* t = job.toast;
    if (!t || !toasts_.contains(t) || t->isLeaving()) {
        toast(message, kind);
        return;
    }
    t->setContent(message, KINDS.contains(kind) ? kind : QStringLiteral("info"));
    // Comes after setContent; unsticking alone would leave the toast without a timer, so it is
    // restarted below.
    t->setCount(1);
    t->setSticky(false);
    t->pulse();
    t->restartTimer(durationMs_);
    relayout();
}

void ToastStack::setTopOffset(int px) {
    topOffset_ = px;
    relayout();
}

bool ToastStack::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, event);
}

// In a window 1000 wide the cards may be 380 wide and the stack starts at 1000 − 16 − 380 − 8 =
// 596, which puts their right edge at 984.
void ToastStack::relayout() {
    QWidget* window = parentWidget();
    const int maxCard = std::min(MAX_WIDTH, int(window->width() * 0.88));
    const int m = Toast::SHADOW;
    const int width = maxCard + 2 * m;
    int y = 0;
    QRegion mask;
    for (Toast* t : std::as_const(toasts_)) {
        const QSize s = t->sizeFor(maxCard);
        const QRect r(width - s.width() + int(t->slide()), y, s.width(), s.height());
        t->setGeometry(r);
        mask += r;
        // Shadow margins overlap so that the cards themselves are GAP apart: a widget 58 high
        // moves the next one down by 50.
        y += s.height() - 2 * m + GAP;
    }
    setGeometry(window->width() - RIGHT_MARGIN - maxCard - m, topOffset_ - m, width, std::max(1, y + 2 * m));
    // Only the cards (with their shadow) take clicks; the space between belongs to the window underneath.
    setMask(mask.isEmpty() ? QRegion(0, 0, 1, 1) : mask);
    setVisible(!toasts_.isEmpty());
}

void ProgressToast::done(const QString& message, const QString& kind) {
    if (!job_ || job_->settled) return;
    // Set even when the stack is gone, and shared by all copies of the handle.
    job_->settled = true;
    if (job_->stack) job_->stack->settle(*job_, message, kind);
}

void ProgressToast::fail(const QString& message) {
    done(message, QStringLiteral("bad"));
}

void ProgressToast::close() {
    if (!job_ || job_->settled) return;
    job_->settled = true;
    if (job_->stack && job_->toast) job_->stack->dismiss(job_->toast);
}

// Null for an empty handle and once the toast has been deleted.
Toast* ProgressToast::toast() const {
    return job_ ? job_->toast.data() : nullptr;
}

} // namespace wn
