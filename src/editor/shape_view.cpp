/*
 * Puts each shape on the overlay as a small widget that paints itself and takes clicks. ShapeViews
 * registers a mounter with the object layer, which makes a ShapeView from a page object; a click
 * there toggles the pick in the editor's selection. The selection's pickedChanged, or a rebuilt
 * overlay, then leads to showPicked, which makes the outline and the delete bar afresh.
 */
#include "editor/shape_view.h"

#include "editor/editor.h"
#include "editor/object_layer.h"
#include "editor/pick_decor.h"
#include "editor/selection.h"
#include "editor/stage.h"
#include "ink/shape_paint.h"

#include <QMouseEvent>
#include <QPainter>

namespace wn {

namespace {

constexpr double MIN_REACH = 10; // pixels around a shape that still take hold of it

// A shape's two ends on the overlay.
QLineF onOverlay(const Editor& editor, int page, const PageObject& o) {
    // The second end is the first plus w and h, so a negative size keeps the direction of the
    // line; callers normalize where they need a rectangle.
    const SheetBox& box = editor.layout().boxes[page];
    const double scale = editor.layout().scale;
    return {box.toScreenX(o.x, scale), box.toScreenY(o.y, scale), box.toScreenX(o.x + o.w, scale),
            box.toScreenY(o.y + o.h, scale)};
}

// In pixels: a shape without a width counts as 2 points wide, and the result stays at 1 or more
// however small the scale.
double lineWidthOf(const PageObject& o, double scale) {
    return std::max(1.0, (o.width > 0 ? o.width : 2) * scale);
}

double distanceToSegment(QPointF p, const QLineF& line) {
    const QPointF d = line.p2() - line.p1();
    const double length2 = QPointF::dotProduct(d, d);
    // The place of the nearest point along the line, held between its ends. For a line from (0, 0)
    // to (10, 0) and a point at (13, 4), 1.3 becomes 1, so the distance is 5, measured to the end.
    // A line without length would divide by zero, so its first end is used.
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - line.p1(), d) / length2, 0.0, 1.0) : 0;
    const QPointF nearest = line.p1() + t * d;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

class ShapeView : public QWidget {
  public:
    ShapeView(QWidget* overlay, const PageObject& o, const QLineF& ends, double lineWidth,
              std::function<void()> clicked)
        : QWidget(overlay), shape_(o), lineWidth_(lineWidth), clicked_(std::move(clicked)) {
        setObjectName(QStringLiteral("shapeView"));
        reach_ = std::max(MIN_REACH, lineWidth * 3);
        setGeometry(QRectF(ends.p1(), ends.p2()).normalized().adjusted(-reach_, -reach_, reach_, reach_).toAlignedRect());
        // Must follow setGeometry: pos() is then the widget's corner, and subtracting it turns
        // overlay coordinates into the widget's own.
        ends_ = ends.translated(-pos());
        setAccessibleName(QStringLiteral("Shape"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintShape(p, shape_.kind, ends_.p1(), ends_.p2(), QColor(shape_.colour), lineWidth_, shape_.filled);
    }
    // A line is taken hold of near the line itself, not anywhere in the box around a long diagonal.
    bool near(QPointF at) const {
        if (shape_.kind == SHAPE_BOX || shape_.kind == SHAPE_ELLIPSE) return true;
        return distanceToSegment(at, ends_) <= reach_;
    }
    void mousePressEvent(QMouseEvent* e) override {
        // An ignored press goes on to the parent widget, so the empty corners around a diagonal
        // line don't block what lies beneath.
        if (!near(e->position())) return e->ignore();
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release has to be on the shape as well, so dragging off it before letting go cancels
        // the click.
        if (rect().contains(e->position().toPoint()) && near(e->position())) clicked_();
    }

  private:
    PageObject shape_;
    QLineF ends_;
    double lineWidth_, reach_ = MIN_REACH;
    std::function<void()> clicked_;
};


} // namespace

bool deletePickedShape(Editor& editor) {
    const PageObject* shape = pickedObject(editor, Picked::Kind::Object, ObjectType::Shape);
    if (!shape) return false;
    // Copied first, as clearing the selection and removing the object may leave the pointer
    // without its shape.
    const QString id = shape->id;
    editor.selection().clearAll();
    editor.objects().remove(id, true);
    return true;
}

ShapeViews::ShapeViews(Editor& editor) : QObject(&editor), editor_(editor) {
    editor.objects().addMounter(ObjectType::Shape, [this](QWidget* overlay, int page, const PageObject& o) {
        const Picked mine{Picked::Kind::Object, page, o.id};
        auto* view = new ShapeView(overlay, o, onOverlay(editor_, page, o), lineWidthOf(o, editor_.layout().scale),
                                   [this, mine] { togglePick(editor_, mine); });
        view->show();
        return ObjectLayer::Mounted{view, {view}, true};
    });
    connect(&editor.selection(), &Selection::pickedChanged, this, &ShapeViews::showPicked);
    connect(&editor, &Editor::overlayRebuilt, this, &ShapeViews::showPicked);
}

void ShapeViews::showPicked() {
    // Both are QPointers, so they are null here if the overlay already destroyed the widgets, and
    // null again after the delete when nothing is picked.
    delete outline_;
    delete bar_;
    const PageObject* shape = pickedObject(editor_, Picked::Kind::Object, ObjectType::Shape);
    const int page = editor_.selection().picked().page;
    if (!shape) return;
    const QLineF ends = onOverlay(editor_, page, *shape);
    const double half = lineWidthOf(*shape, editor_.layout().scale) / 2;
    // A 4-pixel line gives 2 + 2 + 0.75 = 4.75; the 1.5-pixel dashes then begin 4 pixels from its
    // middle.
    const double off = half + 2 + 0.75; // 2 pixels off the drawn edge, to the middle of the dashed line
    const QRect place = QRectF(ends.p1(), ends.p2()).normalized().adjusted(-off, -off, off, off).toAlignedRect();
    QWidget* overlay = editor_.stage()->overlay();
    outline_ = new PickOutline(overlay, place, accentOutline(), 1.5, Qt::transparent, false);
    outline_->setObjectName(QStringLiteral("shapeOutline"));
    bar_ = makePickBar(overlay, place.topLeft(), [this] { deletePickedShape(editor_); });
}

} // namespace wn
