/*
 * Draws the grade glyphs, words the running total and puts a clickable button on the overlay for a
 * Grade object. The constructor registers a mounter with the object layer, which calls it with the
 * overlay, the page and the object. Clicking a button removes its object by id, while clearAll
 * edits all pages at once; both emit changed() afterwards, so that a listener can count again.
 */
#include "editor/grade_marks.h"

#include "editor/editor.h"
#include "editor/object_layer.h"
#include "editor/selection.h"
#include "model/readers.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace wn {

namespace {

// The path coordinates below are written for a box of 20 by 20 and scaled to the real one.
constexpr double DESIGN = 20; // the glyphs' design box
const QString GRADE_GREEN = QStringLiteral("#248a3d");

// A mark on the page: its glyph with a faint white shadow, dimmed under the pointer.
class GradeButton : public QAbstractButton {
  public:
    GradeButton(QWidget* overlay, QString kind, QColor colour)
        : QAbstractButton(overlay), kind_(std::move(kind)), colour_(std::move(colour)) {
        setObjectName(QStringLiteral("gradeMark"));
        setAccessibleName(QStringLiteral("Remove this mark"));
        setToolTip(QStringLiteral("Remove this mark"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        // Makes Qt repaint the button when the pointer enters or leaves; paintEvent relies on that
        // for its dimming.
        setAttribute(Qt::WA_Hover);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (underMouse()) p.setOpacity(0.55);
        QColor shadow(Qt::white);
        shadow.setAlphaF(0.7f);
        // The shadow goes first, 0.8 pixel down and to the right, so that the coloured glyph lies
        // over it.
        paintGradeGlyph(p, kind_, QRectF(rect()).translated(0.8, 0.8), shadow);
        paintGradeGlyph(p, kind_, QRectF(rect()), colour_);
    }

  private:
    QString kind_;
    QColor colour_;
};

} // namespace

void paintGradeGlyph(QPainter& p, const QString& kind, const QRectF& box, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    // The pen is scaled along with the path: in a box 40 wide the factor is 2, and the line of 2.6
    // comes out 5.2 wide.
    p.scale(box.width() / DESIGN, box.height() / DESIGN);
    QPen pen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath path;
    if (kind == QLatin1String("cross")) {
        path.moveTo(3.5, 3.5);
        path.lineTo(16.5, 16.5);
        path.moveTo(16.5, 3.5);
        path.lineTo(3.5, 16.5);
    } else {
        path.moveTo(2, 9);
        path.lineTo(7, 14.5);
        path.lineTo(18, 2.5);
        if (kind == QLatin1String("half")) {
            pen.setCapStyle(Qt::FlatCap); // round caps would close the gaps
            // Qt counts dash lengths in pen widths, hence the division by 2.6: dashes of 3.4 and
            // gaps of 2.8 design units.
            pen.setDashPattern({3.4 / 2.6, 2.8 / 2.6});
        }
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

QString gradeTotalText(const Editor& editor) {
    const Document* doc = editor.currentDoc();
    if (!doc) return {};
    const GradeTally tally = gradeTally(*doc);
    if (tally.marks == 0) return QStringLiteral("No marks yet");
    // The tolerance absorbs floating-point error. Earned 3 of 4 reads "3 / 4", while 2.5 keeps its
    // decimal and reads "2.5 / 4".
    const bool whole = std::abs(tally.earned - std::round(tally.earned)) < 1e-9;
    return QStringLiteral("%1 / %2")
        .arg(whole ? QString::number(qint64(std::llround(tally.earned))) : QString::number(tally.earned, 'f', 1))
        .arg(tally.marks);
}

GradeMarks::GradeMarks(Editor& editor) : QObject(&editor), editor_(editor) {
    editor.objects().addMounter(ObjectType::Grade, [this](QWidget* overlay, int page, const PageObject& o) {
        // A mark stored without a colour is shown in green.
        auto* mark = new GradeButton(overlay, o.kind, QColor(o.colour.isEmpty() ? GRADE_GREEN : o.colour));
        const double scale = editor_.layout().scale;
        // Sizes are in page points, with 22 for a mark that has none; at a scale of 1.5 that is a
        // button 33 pixels across.
        const double side = (o.size > 0 ? o.size : 22) * scale;
        const SheetBox& box = editor_.layout().boxes[page];
        mark->setGeometry(QRectF(box.toScreenX(o.x, scale) - side / 2, box.toScreenY(o.y, scale) - side / 2, side, side)
                              .toRect());
        // Queued: taking it back takes down this very button.
        connect(
            mark, &QAbstractButton::clicked, this,
            [this, id = o.id] {
                // The id was copied into the lambda, because `o` is just a reference passed to the
                // mounter and the click comes much later.
                editor_.objects().remove(id, true);
                emit changed();
            },
            Qt::QueuedConnection);
        mark->show();
        return ObjectLayer::Mounted{mark, {mark}, true};
    });
}

QString GradeMarks::clearQuestion(int count) {
    return QStringLiteral("Remove all %1 %2 you placed? The student's own answers are not touched.")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("mark") : QStringLiteral("marks"));
}

bool GradeMarks::clearAll() {
    const Document* doc = editor_.currentDoc();
    // With nothing to remove the pages aren't edited at all, so no empty undo step is left behind.
    if (!doc || gradeTally(*doc).marks == 0) return false;
    editor_.editObjects([](QVector<Page>& pages) {
        for (Page& page : pages)
            page.objects.removeIf([](const PageObject& o) { return o.is(ObjectType::Grade); });
    });
    emit changed();
    return true;
}

} // namespace wn
