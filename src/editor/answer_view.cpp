#include "editor/answer_view.h"

#include "ui/widgets.h"

#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>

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
    grip_ = makeButton(QStringLiteral("answerGrip"), QStringLiteral("⠿"), QStringLiteral("answerBarButton"), bar);
    grip_->setToolTip(QStringLiteral("Drag to move this answer"));
    grip_->setAccessibleName(QStringLiteral("Move this answer"));
    grip_->setCursor(Qt::SizeAllCursor);
    remove_ = makeButton(QStringLiteral("answerDelete"), QStringLiteral("Delete"), QStringLiteral("answerBarButton"),
                         bar);
    remove_->setToolTip(QStringLiteral("Delete this answer"));
    for (QPushButton* b : {grip_, remove_}) {
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    bar->adjustSize();
    bar->hide();
    connect(remove_, &QPushButton::clicked, this, &AnswerView::removeClicked);
    grip_->installEventFilter(this);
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

void AnswerView::showBar() {
    if (!bar_ || !field_) return;
    const bool hovered = field_->underMouse() || bar_->underMouse();
    bar_->move(field_->x() + FIELD_MARGIN, field_->y() + FIELD_MARGIN - BAR_ABOVE);
    bar_->setVisible(selected_ || hovered || dragFrom_.has_value());
    bar_->raise();
}

bool AnswerView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        // Leaving the field for the bar above it keeps the bar.
        QMetaObject::invokeMethod(this, [this] { showBar(); }, Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonPress:
        if (watched == grip_) {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton) break;
            dragFrom_ = press->globalPosition();
            fieldAtPress_ = field_->pos();
            emit moveStarted();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (watched == grip_ && dragFrom_) {
            const QPointF by = static_cast<QMouseEvent*>(event)->globalPosition() - *dragFrom_;
            field_->move(fieldAtPress_ + by.toPoint());
            showBar();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == grip_ && dragFrom_) {
            const QPointF by = static_cast<QMouseEvent*>(event)->globalPosition() - *dragFrom_;
            dragFrom_.reset();
            emit moved(by);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace wn
