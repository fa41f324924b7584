/*
 * Accepts files dragged anywhere over one window and shows a veil while the drag lasts. An
 * application-wide filter catches the drag events of the window and its children, so no control
 * below has to handle them. Enter and move events switch the veil on, a leave switches it off
 * after a short delay unless another enter cancels that, and a drop hands over the first file's
 * path. What a file of a given type leads to is decided by a separate function that keeps no
 * state.
 */
#include "app/drop_target.h"

#include "ui/appearance.h"
#include "ui/overlay.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace wn {

// The image test comes first and counts only in the workspace; elsewhere a PNG is refused as not a
// PDF. For a PDF either the type or the name is enough, so "Notes.PDF" with an unknown media type
// is still imported.
DropDecision decideDrop(const QString& mime, const QString& fileName, bool workspaceShowing) {
    if (mime.startsWith(QLatin1String("image/")) && workspaceShowing) return {DropDecision::Image, {}};
    if (mime == QLatin1String("application/pdf") ||
        fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return {DropDecision::Import, {}};
    return {DropDecision::Refuse, workspaceShowing ? QStringLiteral("Drop a PDF or an image.")
                                                   : QStringLiteral("That is not a PDF.")};
}

// A tint of orange over the whole window inside a dashed accent border, with the one instruction centred.
class DropVeil : public QWidget {
  public:
    explicit DropVeil(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("dropVeil"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(QStringLiteral("Drop the PDF to open it"));
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const ThemePalette& theme = paletteInForce();
        QPainter p(this);
        // The tint's alpha is 14 percent of 255, rounded to 36, so the window stays readable
        // through it.
        p.fillRect(rect(), QColor(255, 149, 0, qRound(0.14 * 255)));
        QPen border(QColor(theme.accent), 3, Qt::DashLine);
        p.setPen(border);
        p.setBrush(Qt::NoBrush);
        // A pen 3 wide is drawn centred on its line, so moving the rectangle in by 1.5 keeps the
        // whole stroke inside the widget.
        p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        QFont font = p.font();
        font.setPixelSize(20);
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        // On a card of its own, so it reads the same over any page of the library or the workspace.
        const QSize text = QFontMetrics(font).size(Qt::TextSingleLine, accessibleName());
        QRectF card(QPointF(0, 0), QSizeF(text.width() + 48, text.height() + 28));
        card.moveCenter(QRectF(rect()).center());
        p.setPen(QPen(QColor(theme.accent), 1));
        p.setBrush(QColor(theme.surface));
        p.drawRoundedRect(card, 14, 14);
        p.setPen(QColor(theme.text));
        p.drawText(card, Qt::AlignCenter, accessibleName());
    }
};

DropTarget::DropTarget(QWidget* window, std::function<void(const QString&)> onFile)
    : QObject(window), window_(window), onFile_(std::move(onFile)), veil_(new DropVeil(window)) {
    window->setAcceptDrops(true);
    qApp->installEventFilter(this);
}

// The pending leave is cleared before the early return, because an enter that finds the veil
// already on must still cancel it.
void DropTarget::setDragging(bool on) {
    leavePending_ = false;
    if (on == dragging_) return;
    dragging_ = on;
    if (on) {
        veil_->setGeometry(window_->rect());
        veil_->show();
        raiseOverlay(veil_);
    } else {
        veil_->hide();
    }
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        break;
    default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Other top-level windows, such as dialogs, keep their own drag handling.
    if (!widget || widget->window() != window_) return false;

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        setDragging(true);
        return true;
    case QEvent::DragLeave:
        // Moving between the window's own controls leaves one and enters the next at once; only a leave
        // that no enter follows is the drag leaving the window.
        leavePending_ = true;
        // A zero timer fires once control is back in the event loop, which gives the next
        // control's enter the chance to clear the flag first. With this object as its context, the
        // call is dropped if the target is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (leavePending_) setDragging(false);
        });
        return true;
    // Only a drop gets here, since the first switch let just four types through. The veil goes
    // before the file is handed over, so it does not cover what the handler shows. A first URL
    // that is not a local file calls nothing.
    default: {
        auto* drop = static_cast<QDropEvent*>(event);
        setDragging(false);
        drop->acceptProposedAction();
        const QList<QUrl> urls = drop->mimeData()->urls();
        if (!urls.isEmpty() && urls.first().isLocalFile()) onFile_(urls.first().toLocalFile());
        return true;
    }
    }
}

} // namespace wn
