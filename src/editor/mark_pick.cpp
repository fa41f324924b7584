/*
 * Makes highlights and underlines clickable and shows the controls for the picked one. Marks are
 * painted with the page's ink, so the mounter lays an invisible target over each rectangle of a
 * mark. A click there changes the selection, whose signal runs showPicked to rebuild the outlines
 * and the bar of colours. Deleting and recolouring look the mark up through the selection, edit it
 * by id and then repaint the page's ink, since no widget here draws the mark itself.
 */
#include "editor/mark_pick.h"

#include "editor/editor.h"
#include "editor/object_layer.h"
#include "editor/pick_decor.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/stage.h"
#include "ink/marks.h"

#include <QAbstractButton>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>

namespace wn {

namespace {

constexpr int SWATCH = 20; // pixels across a colour button on the bar

// One line piece of a mark: it paints nothing and picks the mark on a click.
class MarkTarget : public QWidget {
  public:
    MarkTarget(QWidget* overlay, std::function<void()> pick) : QWidget(overlay), pick_(std::move(pick)) {
        setObjectName(QStringLiteral("markTarget"));
    }

  protected:
    // Accepting the press keeps it from passing to the widget below and makes the release come
    // here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Letting go outside the target cancels the click.
        if (rect().contains(e->position().toPoint())) pick_();
    }

  private:
    std::function<void()> pick_;
};

// A round colour button, ringed while its colour is the mark's.
class RoundSwatch : public QAbstractButton {
  public:
    RoundSwatch(const QString& colour, bool lit, QWidget* parent) : QAbstractButton(parent), colour_(colour) {
        setFixedSize(SWATCH, SWATCH);
        setCheckable(true);
        setChecked(lit);
        setAccessibleName(QStringLiteral("Change colour"));
        setToolTip(QStringLiteral("Change colour"));
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        // The lit button has a ring 2 pixels thick round a circle 16 across; the others are 12
        // across with a faint thin edge.
        p.setPen(isChecked() ? QPen(neutralOutline(), 2) : QPen(QColor(0, 0, 0, 60), 1));
        p.setBrush(QColor(colour_));
        p.drawEllipse(isChecked() ? r : r.adjusted(2, 2, -2, -2));
    }

  private:
    QString colour_;
};


// A mark's rectangle on the overlay.
QRect onOverlay(const Editor& editor, int page, const RectF& r) {
    const SheetBox& box = editor.layout().boxes[page];
    const double scale = editor.layout().scale;
    // Rounded outwards to whole pixels, so that the target covers the whole mark: a span from 10.4
    // to 20.2 becomes 10 to 21.
    return QRectF(box.toScreenX(r.x, scale), box.toScreenY(r.y, scale), r.w * scale, r.h * scale).toAlignedRect();
}

} // namespace

bool deletePickedMark(Editor& editor) {
    const PageObject* mark = pickedObject(editor, Picked::Kind::Mark, ObjectType::Mark);
    // Read before clearAll, which empties the selection that the page comes from.
    const int page = editor.selection().picked().page;
    if (!mark) return false;
    // A copy, because the edit removes the object that `mark` points to.
    const QString id = mark->id;
    editor.selection().clearAll();
    editor.editObjects([&](QVector<Page>& pages) {
        pages[page].objects.removeIf([&](const PageObject& o) { return o.id == id; });
    });
    editor.painter().repaintPageInk(page);
    return true;
}

MarkPick::MarkPick(Editor& editor) : QObject(&editor), editor_(editor) {
    editor.objects().addMounter(ObjectType::Mark, [this](QWidget* overlay, int page, const PageObject& o) {
        // A mark can have several targets, one for each line, so this plain object stands for them
        // all: when it is destroyed, they go with it.
        auto* view = new QObject(overlay);
        ObjectLayer::Mounted mounted{view, {}};
        const Picked picked{Picked::Kind::Mark, page, o.id};
        for (const RectF& r : o.rects) {
            auto* target = new MarkTarget(overlay, [this, picked] {
                editor_.selection().clearAll();
                editor_.selection().pick(picked);
            });
            target->setGeometry(onOverlay(editor_, page, r));
            target->show();
            // Having target as the context drops the connection if the target is destroyed first,
            // so it isn't deleted twice.
            connect(view, &QObject::destroyed, target, [target] { delete target; });
            mounted.parts.append(target);
        }
        return mounted;
    });
    connect(&editor.selection(), &Selection::pickedChanged, this, &MarkPick::showPicked);
    // A rebuilt overlay calls for the outlines and the bar to be made again at the current layout.
    connect(&editor, &Editor::overlayRebuilt, this, &MarkPick::showPicked);
}

void MarkPick::showPicked() {
    // The overlay may have deleted some of these already; their QPointer is then null, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& w : std::as_const(decor_))
        delete w;
    decor_.clear();
    const PageObject* mark = pickedObject(editor_, Picked::Kind::Mark, ObjectType::Mark);
    const int page = editor_.selection().picked().page;
    if (!mark || mark->rects.isEmpty()) return;
    QWidget* overlay = editor_.stage()->overlay();
    for (const RectF& r : mark->rects) {
        // The outline stands 2 pixels outside the line's rectangle on all sides.
        auto* outline = new PickOutline(overlay, onOverlay(editor_, page, r).adjusted(-2, -2, 2, 2),
                                        neutralOutline(), 1, Qt::transparent, false);
        outline->setObjectName(QStringLiteral("markOutline"));
        decor_.append(outline);
    }
    // A mark without a colour of its own lights the first preset.
    const QString own = mark->colour.isEmpty() ? MARK_COLOURS.first() : mark->colour;
    decor_.append(makePickBar(
        overlay, onOverlay(editor_, page, mark->rects.first()).topLeft(), [this] { deletePickedMark(editor_); },
        [this, own](QFrame* bar) {
            for (const QString& colour : MARK_COLOURS) {
                auto* swatch = new RoundSwatch(colour, colour.compare(own, Qt::CaseInsensitive) == 0, bar);
                connect(swatch, &QAbstractButton::clicked, this, [this, colour] { recolour(colour); });
                bar->layout()->addWidget(swatch);
            }
        }));
}

void MarkPick::recolour(const QString& colour) {
    const PageObject* mark = pickedObject(editor_, Picked::Kind::Mark, ObjectType::Mark);
    const int page = editor_.selection().picked().page;
    if (!mark) return;
    // The id is copied and matched inside the edit, so nothing is written through the const
    // pointer from the lookup.
    const QString id = mark->id;
    editor_.editObjects([&](QVector<Page>& pages) {
        for (PageObject& o : pages[page].objects)
            if (o.id == id) o.colour = colour;
    });
    // The new colour shows up on the sheet through this repaint.
    editor_.painter().repaintPageInk(page);
}

} // namespace wn
