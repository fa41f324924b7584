/*
 * Draws stamps on the overlay and handles picking and deleting them. The mounter registered in the
 * constructor turns each stamp object into a view, whose click toggles the pick in the editor's
 * selection. The selection's change signal then leads to showPicked, which replaces the outline
 * and bar. Views and outline take their place from the same stampBox, so they agree at every
 * scale.
 */
#include "editor/stamps.h"

#include "editor/editor.h"
#include "editor/object_layer.h"
#include "editor/pick_decor.h"
#include "editor/selection.h"
#include "editor/stage.h"

#include <QMouseEvent>
#include <QPainter>

namespace wn {

namespace {

constexpr double PAD_Y = 0.45, PAD_X = 0.7, BORDER = 0.09, ROUNDING = 0.35, RISE = 1.9; // of the font size

QFont stampFont(double pixels) {
    QFont font;
    // Qt accepts only pixel sizes above zero, so a tiny scale is held at 1.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(true);
    return font;
}

// The stamp's box on the overlay, with its anchor at `anchor`.
QRectF stampBox(const PageObject& o, QPointF anchor, double scale) {
    // A size of 0 or less counts as 10. With size 10, scale 2 and the anchor at (100, 200), f is
    // 20: the top is 200 - 38 = 162 and the height 20 + 18 = 38, so the bottom edge rests on the
    // anchor. RISE must stay 1 + 2 * PAD_Y for that to hold.
    const double f = (o.size > 0 ? o.size : 10) * scale;
    const double textWidth = QFontMetricsF(stampFont(f)).horizontalAdvance(o.text);
    return {anchor.x(), anchor.y() - RISE * f, textWidth + 2 * PAD_X * f, f + 2 * PAD_Y * f};
}

class StampView : public QWidget {
  public:
    StampView(QWidget* overlay, const PageObject& o, double fontPixels, std::function<void()> clicked)
        : QWidget(overlay), text_(o.text), colour_(o.colour.isEmpty() ? QStringLiteral("#d1352a") : o.colour),
          f_(fontPixels), clicked_(std::move(clicked)) {
        setObjectName(QStringLiteral("stampView"));
        setAccessibleName(o.text);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double border = BORDER * f_;
        // The pen is centred on the path, so half the border is taken off each side to keep the
        // outer half from being clipped.
        const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        QColor ground = colour_;
        ground.setAlphaF(0.1f);
        p.setPen(QPen(colour_, border));
        p.setBrush(ground);
        p.drawRoundedRect(box, ROUNDING * f_, ROUNDING * f_);
        p.setFont(stampFont(f_));
        p.setPen(colour_);
        p.drawText(rect(), Qt::AlignCenter, text_);
    }
    // Accepting stops the press from passing on to the overlay, where the tool in hand would act
    // on it, and brings the matching release here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Letting go outside the stamp cancels the click.
        if (rect().contains(e->position().toPoint())) clicked_();
    }

  private:
    QString text_;
    QColor colour_;
    double f_;
    std::function<void()> clicked_;
};

} // namespace

bool deletePickedStamp(Editor& editor) {
    const PageObject* stamp = pickedObject(editor, Picked::Kind::Object, ObjectType::Stamp);
    if (!stamp) return false;
    // Copied first, because the removal comes after the selection is cleared and must not lean on
    // the pointer.
    const QString id = stamp->id;
    editor.selection().clearAll();
    editor.objects().remove(id, true);
    return true;
}

Stamps::Stamps(Editor& editor) : QObject(&editor), editor_(editor) {
    editor.objects().addMounter(ObjectType::Stamp, [this](QWidget* overlay, int page, const PageObject& o) {
        const double scale = editor_.layout().scale;
        const SheetBox& box = editor_.layout().boxes[page];
        // The click keeps the page and id by value, since the object it was mounted from may have
        // moved or gone by then.
        const Picked mine{Picked::Kind::Object, page, o.id};
        auto* view = new StampView(overlay, o, (o.size > 0 ? o.size : 10) * scale,
                                   [this, mine] { togglePick(editor_, mine); });
        view->setGeometry(stampBox(o, {box.toScreenX(o.x, scale), box.toScreenY(o.y, scale)}, scale).toAlignedRect());
        view->show();
        return ObjectLayer::Mounted{view, {view}, true};
    });
    connect(&editor.selection(), &Selection::pickedChanged, this, &Stamps::showPicked);
    connect(&editor, &Editor::overlayRebuilt, this, &Stamps::showPicked);
}

void Stamps::showPicked() {
    // Each call starts afresh, as a rebuild may have changed the scale or position. The QPointers
    // read null if the widgets were already destroyed, and deleting null does nothing.
    delete outline_;
    delete bar_;
    const PageObject* stamp = pickedObject(editor_, Picked::Kind::Object, ObjectType::Stamp);
    if (!stamp) return;
    const int page = editor_.selection().picked().page;
    const double scale = editor_.layout().scale;
    const SheetBox& box = editor_.layout().boxes[page];
    const QRect place = stampBox(*stamp, {box.toScreenX(stamp->x, scale), box.toScreenY(stamp->y, scale)}, scale)
                            .adjusted(-2.75, -2.75, 2.75, 2.75)
                            .toAlignedRect();
    QWidget* overlay = editor_.stage()->overlay();
    outline_ = new PickOutline(overlay, place, accentOutline(), 1.5, Qt::transparent, false);
    outline_->setObjectName(QStringLiteral("stampOutline"));
    bar_ = makePickBar(overlay, place.topLeft(), [this] { deletePickedStamp(editor_); });
}

} // namespace wn
