#include "editor/answer_view.h"

#include "editor/grip_drag.h"
#include "editor/stage.h"
#include "ui/widgets.h"

#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace wn {

namespace {

constexpr int BAR_ABOVE = 26; // pixels from the bar's top to the answer's top edge

} // namespace

AnswerView::AnswerView(const QString& objectId, AnswerFaces& faces, QWidget* overlay)
    : QObject(overlay), id_(objectId) {
    field_ = new AnswerField(faces, overlay);
    auto* bar = new QFrame(overlay);
    bar_ = bar;
    bar->setObjectName(QStringLiteral("answerBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    grip_ =
        makeButton(QStringLiteral("answerGrip"), QStringLiteral("⠿"), QStringLiteral("answerBarButton"), bar);
    grip_->setToolTip(QStringLiteral("Drag to move this answer"));
    grip_->setAccessibleName(QStringLiteral("Move this answer"));
    grip_->setCursor(Qt::SizeAllCursor);
    remove_ = makeButton(QStringLiteral("answerDelete"), QStringLiteral("Delete"),
                         QStringLiteral("answerBarButton"), bar);
    remove_->setToolTip(QStringLiteral("Delete this answer"));
    right_ = makeButton(QStringLiteral("verdictRight"), QStringLiteral("✓"), QStringLiteral("answerBarButton"), bar);
    right_->setToolTip(QStringLiteral("Mark this answer right"));
    wrong_ = makeButton(QStringLiteral("verdictWrong"), QStringLiteral("✗"), QStringLiteral("answerBarButton"), bar);
    wrong_->setToolTip(QStringLiteral("Mark this answer wrong"));
    for (QPushButton* b : {right_, wrong_}) {
        b->setCheckable(true);
        // Queued: recording it rebuilds the overlay, this button included.
        connect(b, &QPushButton::clicked, this,
                [this, verdict = b == right_ ? QStringLiteral("right") : QStringLiteral("wrong")] {
                    emit verdictClicked(verdict);
                },
                Qt::QueuedConnection);
    }
    for (QPushButton* b : {grip_, right_, wrong_, remove_}) {
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    bar->adjustSize();
    bar->hide();
    connect(remove_, &QPushButton::clicked, this, &AnswerView::removeClicked);
    drag_ = new GripDrag(
        grip_, [this] { fieldAtPress_ = field_->pos(); emit moveStarted(); },
        [this](QPoint by) {
            field_->move(fieldAtPress_ + by);
            showBar();
        },
        [this](QPointF by) { emit moved(by); });
    field_->installEventFilter(this);
    bar->installEventFilter(this);
}

AnswerView::~AnswerView() {
    delete bar_;
    delete field_;
}

void AnswerView::place(QPointF topLeft) {
    field_->move((topLeft - QPointF(FIELD_MARGIN, FIELD_MARGIN)).toPoint());
    showBar();
}

void AnswerView::setSelected(bool on) {
    selected_ = on;
    field_->setSelectedLook(on);
    showBar();
}

void AnswerView::setVerdict(const QString& verdict) {
    right_->setChecked(verdict == QLatin1String("right"));
    wrong_->setChecked(verdict == QLatin1String("wrong"));
    field_->setVerdict(verdict);
}

void AnswerView::showBar() {
    if (!bar_ || !field_) return;
    const bool hovered = field_->underMouse() || bar_->underMouse();
    const bool shown = selected_ || hovered || drag_->dragging();
    // While the grip is dragged the bar keeps its side, so the grip stays under the pointer.
    if (shown && !drag_->dragging()) barOffset_ = barPlace().topLeft() - field_->pos();
    bar_->move(field_->pos() + barOffset_);
    bar_->setVisible(shown);
    bar_->raise();
}

// Above the answer; where that would hide printed words (the question), the first place that hides none:
// below it, or beside it on the right or the left.
QRect AnswerView::barPlace() const {
    const QRect answer =
        field_->geometry().marginsRemoved(QMargins(FIELD_MARGIN, FIELD_MARGIN, FIELD_MARGIN, FIELD_MARGIN));
    const QSize size = bar_->size();
    const int gap = std::max(2, BAR_ABOVE - size.height());
    const QVector<QRect> places = {
        QRect(QPoint(answer.left(), answer.top() - BAR_ABOVE), size),
        QRect(QPoint(answer.left(), answer.bottom() + 1 + gap), size),
        QRect(QPoint(answer.right() + 1 + gap, answer.top()), size),
        QRect(QPoint(answer.left() - gap - size.width(), answer.top()), size),
    };
    const auto* stage = qobject_cast<const Stage*>(field_->parentWidget()->parentWidget());
    return stage ? stage->clearOfPrint(places) : places.first();
}

bool AnswerView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        // The answer grew or narrowed: a bar below or beside it moves with its edge.
        if (watched == field_) showBar();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        // Leaving the field for the bar above it keeps the bar.
        QMetaObject::invokeMethod(
            this, [this] { showBar(); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace wn
