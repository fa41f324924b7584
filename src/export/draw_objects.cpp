/*
 * Turns a page's objects into PDF drawing operators, lowest z first. drawObject() picks a routine
 * by object type; ink, marks, shapes, stamps and grades have helpers of their own, while pictures,
 * transcripts and answers are drawn in place because they need the painter's faces, assets or
 * counts. Coordinates are in points with y upwards, and an object's y is usually its top edge, so
 * content is placed by subtracting from it. Opacity changes sit between save() and restore() so
 * they do not leak into the next object.
 */
#include "export/draw_objects.h"

#include "export/answer_layout.h"
#include "export/characters.h"
#include "ink/stroke_path.h"
#include "export/wrap.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace wn {

namespace {

const QString HELVETICA_BOLD = QStringLiteral("Helvetica-Bold");
const QString HELVETICA_OBLIQUE = QStringLiteral("Helvetica-Oblique");

void drawInk(PdfContent& out, const PageObject& o) {
    for (const Stroke& stroke : o.strokes) {
        // A stroke needs two points to have a path; a lone point draws nothing.
        if (stroke.points.size() < 2) continue;
        out.save();
        out.setOpacity(stroke.effectiveAlpha());
        out.setStrokeColour(parseColour(stroke.colour));
        out.setLineWidth(strokeLineWidth(stroke, 1));
        out.setLineCap(PdfContent::Cap::Round);
        out.strokePath(strokePath(stroke.points)); // the editor's own curve through the points
        out.restore();
    }
}

void drawMark(PdfContent& out, const PageObject& o) {
    const PdfColour colour = parseColour(o.colour);
    for (const RectF& r : o.rects) {
        if (o.kind == QLatin1String("underline")) {
            out.setStrokeColour(colour);
            out.setLineWidth(1.4);
            // The rectangle hangs down from r.y, so its lower edge, where the underline runs, is
            // r.y - r.h.
            out.strokeLine({r.x, r.y - r.h}, {r.x + r.w, r.y - r.h});
        } else {
            out.save();
            out.setOpacity(0.4);
            out.setFillColour(colour);
            out.fillRect(QRectF(r.x, r.y - r.h, r.w, r.h));
            out.restore();
        }
    }
}

void drawShape(PdfContent& out, const PageObject& o) {
    const double thickness = std::max(0.4, o.width);
    const PdfColour colour = parseColour(o.colour);
    out.setStrokeColour(colour);
    out.setLineWidth(thickness);
    if (o.kind == QLatin1String("rect") || o.kind == QLatin1String("ellipse")) {
        // A shape dragged left or down has a negative width or height. The box is normalised
        // first: x = 100 with w = -40 becomes a left edge of 60 and a width of 40.
        const QRectF box(std::min(o.x, o.x + o.w), std::min(o.y, o.y + o.h), std::abs(o.w), std::abs(o.h));
        const bool ellipse = o.kind == QLatin1String("ellipse");
        if (o.filled) {
            out.save();
            out.setOpacity(0.18);
            out.setFillColour(colour);
            ellipse ? out.fillEllipse(box) : out.fillRect(box);
            out.restore();
        }
        ellipse ? out.strokeEllipse(box) : out.strokeRect(box);
        return;
    }
    const QPointF from(o.x, o.y), tip(o.x + o.w, o.y + o.h);
    QVector<QLineF> lines{QLineF(from, tip)};
    if (o.kind == QLatin1String("arrow")) {
        // The head stays 5 points long for thin lines and grows with the line once 3.4 times its
        // thickness passes that: 2 points thick gives 6.8.
        const double head = std::max(5.0, thickness * 3.4);
        const double length = std::hypot(o.w, o.h);
        // An arrow of no length divides by 1 instead of 0, so its direction is (0, 0) and the head
        // shrinks to the tip.
        const QPointF u = QPointF(o.w, o.h) / (length > 0 ? length : 1);
        const auto turned = [&](double a) {
            return QPointF(u.x() * std::cos(a) - u.y() * std::sin(a),
                           u.x() * std::sin(a) + u.y() * std::cos(a));
        };
        // Two barbs, turned 0.42 radians (about 24 degrees) to either side of the shaft, and a
        // third line straight back along it, all ending at the tip.
        for (const QPointF& dir : {turned(0.42), turned(-0.42), u})
            lines.append(QLineF(tip - head * dir, tip));
    }
    out.strokeLines(lines);
}

void drawStamp(PdfContent& out, const PageObject& o, const PdfFont& bold) {
    const double s = o.size > 0 ? o.size : 10;
    const double tw = bold.width(o.text, s);
    const double padX = 0.7 * s, padY = 0.45 * s;
    const PdfColour colour = parseColour(o.colour);
    // At size 10 the box is 19 points high, from 16.8 below o.y to 2.2 above it, and the text's
    // baseline, 7.8 below o.y, sits 9 points above the box's bottom edge. The width follows the
    // measured text plus 7 points on each side.
    const QRectF box(o.x, o.y - s - 2 * padY + 0.22 * s, tw + 2 * padX, s + 2 * padY);
    out.save();
    out.setOpacity(0.10);
    out.setFillColour(colour);
    out.fillRect(box);
    out.restore();
    out.setStrokeColour(colour);
    out.setLineWidth(std::max(0.6, 0.09 * s));
    out.strokeRect(box);
    out.setFillColour(colour);
    out.showText(bold, s, {o.x + padX, o.y - 0.78 * s}, o.text);
}

void drawGrade(PdfContent& out, const PageObject& o) {
    const double e = (o.size > 0 ? o.size : 22) / 2;
    const double thickness = std::max(1.6, 0.26 * e);
    const auto at = [&](double dx, double dy) { return QPointF(o.x + dx * e, o.y + dy * e); };
    out.save();
    out.setStrokeColour(parseColour(o.colour.isEmpty() ? QStringLiteral("#248a3d") : o.colour));
    out.setLineWidth(thickness);
    out.setLineCap(PdfContent::Cap::Round);
    if (o.kind == QLatin1String("cross")) {
        out.strokeLines({QLineF(at(-0.72, 0.72), at(0.72, -0.72)), QLineF(at(0.72, 0.72), at(-0.72, -0.72))});
    } else {
        // A half mark is the full tick drawn dashed, the dashes scaled with the line: 3.43 points
        // on and 2.86 off at the default size.
        if (o.kind == QLatin1String("half")) out.setDash({1.2 * thickness, thickness});
        out.strokeLines(
            {QLineF(at(-0.78, 0.06), at(-0.24, -0.62)), QLineF(at(-0.24, -0.62), at(0.82, 0.74))});
    }
    out.restore();
}

} // namespace

PdfColour parseColour(const QString& hex) {
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!pattern.match(hex).hasMatch()) return {};
    // Each pair of hex digits becomes a fraction of 255: the "24" of "#248a3d" is 36, or about
    // 0.14.
    const auto part = [&](int i) { return hex.mid(1 + 2 * i, 2).toInt(nullptr, 16) / 255.0; };
    return {part(0), part(1), part(2)};
}

std::optional<int> ObjectPainter::image(const QString& assetId) {
    if (const auto it = imageIds.constFind(assetId); it != imageIds.constEnd()) return *it;
    const auto asset = assets.constFind(assetId);
    if (asset == assets.constEnd()) return std::nullopt;
    try {
        const int id = pdf.addImage(asset->bytes);
        // Only a picture that was embedded is remembered; an unreadable one is tried, and logged,
        // again each time it is used.
        imageIds.insert(assetId, id);
        return id;
    } catch (const PdfError& e) {
        // A picture that cannot be read is left out, like a missing one; the rest of the page still goes in.
        qWarning("[Wispel Notes] picture %s left out of the export: %s", qPrintable(assetId), e.what());
        return std::nullopt;
    }
}

void ObjectPainter::drawObjects(PdfContent& out, const Page& page) {
    QVector<const PageObject*> order;
    for (const PageObject& o : page.objects)
        order.append(&o);
    // Stable, so objects with equal z keep their order in the page, and the later one is drawn on
    // top.
    std::stable_sort(order.begin(), order.end(),
                     [](const PageObject* a, const PageObject* b) { return a->z < b->z; });
    for (const PageObject* o : order)
        drawObject(out, *o);
}

void ObjectPainter::drawObject(PdfContent& out, const PageObject& o) {
    if (o.is(ObjectType::Ink)) {
        drawInk(out, o);
    } else if (o.is(ObjectType::Mark)) {
        drawMark(out, o);
    } else if (o.is(ObjectType::Shape)) {
        drawShape(out, o);
    } else if (o.is(ObjectType::Stamp)) {
        drawStamp(out, o, faces.standard(HELVETICA_BOLD));
    } else if (o.is(ObjectType::Grade)) {
        drawGrade(out, o);
    } else if (o.is(ObjectType::Image)) {
        if (const std::optional<int> id = image(o.assetId)) {
            out.save();
            // A PDF image fills the unit square, so this scales it to w by h and puts its
            // lower-left corner at (o.x, o.y - o.h), which leaves its top edge at o.y.
            out.transform(QTransform(o.w, 0, 0, o.h, o.x, o.y - o.h));
            out.drawImage(*id);
            out.restore();
            ++result.images;
        }
    } else if (o.is(ObjectType::Audio)) {
        if (o.transcript.trimmed().isEmpty()) {
            ++result.audioSkipped;
            return;
        }
        // A transcript in Chinese, Japanese or Korean cannot be written in Helvetica: it uses the CJK face.
        const QString text = QStringLiteral("Voice note: ") + o.transcript;
        // The prefix is the one drawnTexts() adds, so the characters checked and loaded for the
        // export are the ones drawn here.
        const PdfFont& face = hasCJK(text) ? faces.cjk() : faces.standard(HELVETICA_OBLIQUE);
        const QStringList lines = wrapToWidth(text, face, 9, 150);
        out.setFillColour({0.4, 0.4, 0.42});
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Lines are 11.7 points apart from a first baseline 9 below o.y, so the third sits
            // 32.4 below. An empty line is not drawn but still takes its height.
            if (!lines[i].isEmpty()) out.showText(face, 9, {o.x + 2, o.y - 9 - 11.7 * double(i)}, lines[i]);
        }
        ++result.audioTranscribed;
    } else if (o.is(ObjectType::Text)) {
        if (o.text.trimmed().isEmpty()) return;
        const double size = o.size > 0 ? o.size : 11;
        // The same CJK test chose the face in the character check and in the font loading, so all
        // three have to change together.
        const PdfFont& face = hasCJK(o.text) ? faces.cjk() : faces.face(o.fontFamily, o.bold, o.italic);
        const PdfColour colour = parseColour(o.colour);
        out.setFillColour(colour);
        const QVector<AnswerLine> lines = wrapAnswer(o.text, face, size, answerWidth(o.w));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i].text;
            if (line.isEmpty()) continue;
            // The index counts blank lines too, which keeps the gaps between paragraphs. At size
            // 11 the baselines fall 11, then 24.75 points below o.y.
            const QPointF at(o.x + ANSWER_INSET, o.y - answerBaseline(size, i));
            out.showText(face, size, at, line);
            if (o.underline || o.strike) {
                // Rules run under the drawn text only, not the box's full width. At size 11 an
                // underline lies 1.43 points below the baseline and a strike-through 3.3 above it.
                const double width = face.width(line, size);
                out.setStrokeColour(colour);
                out.setLineWidth(textRuleWidth(size));
                for (const double rise : textRules(o.underline, o.strike, size))
                    out.strokeLine({at.x(), at.y() + rise}, {at.x() + width, at.y() + rise});
            }
        }
        ++result.answers;
    }
}

} // namespace wn
