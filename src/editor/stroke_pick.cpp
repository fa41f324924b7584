#include "editor/stroke_pick.h"

#include "editor/editor.h"
#include "editor/selection.h"
#include "editor/sheet_painter.h"
#include "editor/text_selection.h"
#include "ink/erase.h"
#include "ink/ink_replay.h"
#include "ui/appearance.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace wn {

namespace {

constexpr double CLICK_SLOP = 3; // pixels a click may wobble
constexpr int BAR_ABOVE = 30;    // pixels between the bar and the outline

const Stroke* pickedStroke(const Editor& editor, const Picked& picked) {
    const Document* doc = editor.currentDoc();
    if (picked.kind != Picked::Kind::Stroke || !doc || picked.page < 0 || picked.page >= doc->pages.size())
        return nullptr;
    for (const PageObject& o : doc->pages[picked.page].objects)
        if (o.id == picked.id && picked.stroke >= 0 && picked.stroke < o.strokes.size())
            return &o.strokes[picked.stroke];
    return nullptr;
}

// The dashed accent outline with a faint fill; presses inside it go no further.
class StrokeOutline : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor accent(paletteInForce().accent);
        QColor fill = accent;
        fill.setAlphaF(0.08f);
        p.setBrush(fill);
        p.setPen(QPen(accent, 1.5, Qt::DashLine));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    void mousePressEvent(QMouseEvent*) override {}
};

} // namespace

bool deletePickedStroke(Editor& editor) {
    const Picked picked = editor.selection().picked();
    const Stroke* stroke = pickedStroke(editor, picked);
    if (!stroke) return false;
    const SheetBox& box = editor.layout().boxes[picked.page];
    const QRectF area = strokeBounds(*stroke, box.pageHeight, editor.layout().scale);
    editor.selection().clearAll();
    editor.history().capture(editor.document()->pages);
    QVector<PageObject>& objects = editor.document()->pages[picked.page].objects;
    for (PageObject& o : objects)
        if (o.id == picked.id) o.strokes.removeAt(picked.stroke);
    // A page never keeps an ink object with no strokes.
    objects.removeIf([](const PageObject& o) { return o.is(ObjectType::Ink) && o.strokes.isEmpty(); });
    editor.painter().repaintPageInk(picked.page, area);
    editor.queueSave();
    return true;
}

SelectTool::SelectTool(Editor& editor, TextSelection& pageText)
    : QObject(&editor), editor_(editor), pageText_(pageText) {
    connect(&editor.selection(), &Selection::pickedChanged, this, &SelectTool::showPicked);
    connect(&editor, &Editor::overlayRebuilt, this, &SelectTool::showPicked);
}

void SelectTool::press(QPointF stage) {
    pressedAt_ = stage;
    pageText_.press(stage);
}

void SelectTool::drag(QPointF stage) {
    pageText_.drag(stage);
}

void SelectTool::release(QPointF stage) {
    pageText_.release(stage);
    if ((stage - pressedAt_).manhattanLength() >= CLICK_SLOP) return;
    const std::optional<int> page = editor_.sheetAt(stage);
    const Document* doc = editor_.currentDoc();
    Picked hit;
    if (page && doc) {
        const QPointF at = editor_.layout().boxes[*page].toPdfPoint(stage, editor_.layout().scale);
        for (const PageObject& o : doc->pages[*page].objects)
            if (o.is(ObjectType::Ink))
                if (const int stroke = strokeAt(o.strokes, {at.x(), at.y()}); stroke >= 0)
                    hit = {Picked::Kind::Stroke, *page, o.id, stroke};
    }
    if (hit.kind == Picked::Kind::Stroke) {
        editor_.selection().clearAll();
        editor_.selection().pick(hit);
    } else if (editor_.selection().picked().kind == Picked::Kind::Stroke ||
               editor_.selection().picked().kind == Picked::Kind::Mark) {
        editor_.selection().clearAll();
    }
}

void SelectTool::showPicked() {
    delete outline_;
    delete bar_;
    const Picked picked = editor_.selection().picked();
    const Stroke* stroke = pickedStroke(editor_, picked);
    if (!stroke) return;
    const SheetBox& box = editor_.layout().boxes[picked.page];
    const double scale = editor_.layout().scale;
    // Its bounds widened by half its width (already in strokeBounds) and 2 points more.
    const double spare = 2 * scale;
    QRectF place = strokeBounds(*stroke, box.pageHeight, scale).adjusted(-spare, -spare, spare, spare);
    place.translate(box.left, box.top);
    QWidget* overlay = editor_.stage()->overlay();
    outline_ = new StrokeOutline(overlay);
    outline_->setObjectName(QStringLiteral("strokeOutline"));
    outline_->setGeometry(place.toAlignedRect());
    outline_->show();

    bar_ = new QFrame(overlay);
    bar_->setObjectName(QStringLiteral("answerBar"));
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(4, 2, 4, 2);
    auto* remove = new QPushButton(QStringLiteral("Delete"), bar_);
    remove->setObjectName(QStringLiteral("answerDelete"));
    remove->setFocusPolicy(Qt::NoFocus);
    connect(remove, &QPushButton::clicked, this, [this] { deletePickedStroke(editor_); });
    row->addWidget(remove);
    bar_->adjustSize();
    bar_->move(outline_->x(), std::max(0, outline_->y() - BAR_ABOVE));
    bar_->show();
}

} // namespace wn
