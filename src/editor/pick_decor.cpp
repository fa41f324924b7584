/*
 * Makes the outline and the button bar that a picked object wears, and offers small helpers around
 * the editor's selection. The bar is built in stages: an empty frame with a row layout, then the
 * caller's own buttons, then Delete, and only then is it sized, placed and shown. The helpers keep
 * nothing themselves; they read or change the selection at each call.
 */
#include "editor/pick_decor.h"

#include "editor/editor.h"
#include "ui/appearance.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace wn {

PickOutline::PickOutline(QWidget* overlay, const QRect& place, const QColor& line, double width,
                         const QColor& fill, bool consumes)
    : QWidget(overlay), line_(line), fill_(fill), width_(width) {
    setGeometry(place);
    // When the pointer passes through, the empty mouse handlers are never reached; otherwise they
    // swallow the press.
    setAttribute(Qt::WA_TransparentForMouseEvents, !consumes);
    show();
}

void PickOutline::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setBrush(fill_);
    p.setPen(QPen(line_, width_, Qt::DashLine));
    // A pen straddles its line, so half its width inwards keeps the whole stroke inside the
    // widget.
    const double in = width_ / 2;
    p.drawRect(QRectF(rect()).adjusted(in, in, -in, -in));
}

namespace {

// Presses on the bar between its buttons go no further.
class PickBar : public QFrame {
  public:
    using QFrame::QFrame;

  protected:
    // The default handler would ignore the event and hand it to the parent; an empty one leaves it
    // accepted.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
};

} // namespace

QFrame* makeBarFrame(QWidget* overlay) {
    auto* bar = new PickBar(overlay);
    bar->setObjectName(QStringLiteral("answerBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    return bar;
}

QFrame* makePickBar(QWidget* overlay, QPoint anchor, const std::function<void()>& remove,
                    const std::function<void(QFrame* bar)>& before) {
    QFrame* bar = makeBarFrame(overlay);
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    if (before) before(bar);
    QPushButton* del =
        makeButton(QStringLiteral("answerDelete"), QStringLiteral("Delete"), QStringLiteral("answerBarButton"), bar);
    del->setToolTip(QStringLiteral("Delete (or press Backspace)"));
    del->setFocusPolicy(Qt::NoFocus);
    // The bar is the connection's context, so `remove` can no longer be called once the bar is
    // gone.
    QObject::connect(del, &QPushButton::clicked, bar, remove);
    row->addWidget(del);
    bar->adjustSize();
    // Near the top the bar stops at the overlay's edge: an anchor at 12 would give -18 and becomes
    // 0.
    bar->move(anchor.x(), std::max(0, anchor.y() - PICK_BAR_ABOVE));
    bar->show();
    return bar;
}

const PageObject* pickedObject(Editor& editor, Picked::Kind kind, const QString& type) {
    const Picked& picked = editor.selection().picked();
    const Document* doc = editor.currentDoc();
    if (picked.kind != kind || !doc || picked.page < 0 || picked.page >= doc->pages.size()) return nullptr;
    // The pointer returned leads into the page's own list, so it holds only until that list
    // changes.
    for (const PageObject& o : doc->pages[picked.page].objects)
        if (o.id == picked.id && o.is(type)) return &o;
    return nullptr;
}

void togglePick(Editor& editor, const Picked& picked) {
    // Read before clearAll, which wipes the answer.
    const bool was = editor.selection().picked().id == picked.id;
    editor.selection().clearAll();
    if (!was) editor.selection().pick(picked);
}

QColor neutralOutline() {
    return QColor(paletteInForce().text2);
}

QColor accentOutline() {
    return QColor(paletteInForce().accent);
}

} // namespace wn
