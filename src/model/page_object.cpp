/*
 * Converts the objects on a page to and from JSON and makes new ones. One PageObject record serves
 * every type, and its `type` text selects which fields are written, which defaults apply on
 * reading and which fields a maker fills in. Strokes and rectangles convert themselves and are
 * nested inside ink and mark objects. The makers start from base, which supplies the id, creation
 * time and type. A new field has to be handled in toJson, fromJson and the list of known keys
 * together.
 */
#include "model/page_object.h"

#include "model/catalogues.h"
#include "model/ids.h"
#include "model/json.h"

#include <QJsonArray>

namespace wn {

using namespace json;

QJsonObject RectF::toJson() const { return {{"x", x}, {"y", y}, {"w", w}, {"h", h}}; }

RectF RectF::fromJson(const QJsonObject& o) { return {num(o, "x"), num(o, "y"), num(o, "w"), num(o, "h")}; }

// A stored alpha wins, even 0. Without one the colour decides: "#FFE066" in either letter case
// gives 0.45 and any other colour 1.0.
double Stroke::effectiveAlpha() const {
    if (alpha) return *alpha;
    return colour.compare(QLatin1String("#ffe066"), Qt::CaseInsensitive) == 0 ? 0.45 : 1.0;
}

QJsonObject Stroke::toJson() const {
    QJsonArray pts;
    for (const PointF& p : points) pts.append(QJsonObject{{"x", p.x}, {"y", p.y}});
    QJsonObject o{{"points", pts}, {"colour", colour}, {"width", width}};
    // Written only when set, so a stroke without an alpha goes on taking it from its colour after
    // a reload.
    if (alpha) o.insert("alpha", *alpha);
    keepUnknown(o, extra);
    return o;
}

Stroke Stroke::fromJson(const QJsonObject& o) {
    Stroke s;
    // A point with a missing or mistyped coordinate is kept with 0 in its place, so the number of
    // points does not change.
    for (const QJsonValue& v : o.value("points").toArray()) {
        const QJsonObject p = v.toObject();
        s.points.append({num(p, "x"), num(p, "y")});
    }
    // The fallbacks are the values a new Stroke starts with, since `s` has not been changed yet.
    s.colour = str(o, "colour", s.colour);
    s.width = num(o, "width", s.width);
    if (o.value("alpha").isDouble()) s.alpha = o.value("alpha").toDouble();
    s.extra = unknownKeys(o, {"points", "colour", "width", "alpha"});
    return s;
}

// These are the same two types for which toJson writes "h"; text has a stored width but no stored
// height.
bool PageObject::hasHeight() const { return type == ObjectType::Shape || type == ObjectType::Image; }

QJsonObject PageObject::toJson() const {
    // Every type shares these five fields. The time goes out as a double, which holds present-day
    // milliseconds exactly.
    QJsonObject o{{"id", id}, {"z", z}, {"rotation", rotation}, {"createdAt", double(createdAt)}, {"type", type}};
    // Marks and ink do not call this: their positions are in their rectangles and stroke points.
    // QJsonObject sorts its keys, so the order of the inserts does not affect the output.
    auto xy = [&] {
        o.insert("x", x);
        o.insert("y", y);
    };
    if (type == ObjectType::Text) {
        xy();
        o.insert("w", w);
        o.insert("size", size);
        o.insert("text", text);
        o.insert("colour", colour);
        o.insert("bold", bold);
        o.insert("italic", italic);
        o.insert("underline", underline);
        o.insert("strike", strike);
        o.insert("fontFamily", fontFamily);
        // No key means no verdict, and fromJson reads a missing one as empty, so clearing it
        // survives a save.
        if (!verdict.isEmpty()) o.insert("verdict", verdict);
    } else if (type == ObjectType::Mark) {
        QJsonArray list;
        for (const RectF& r : rects) list.append(r.toJson());
        o.insert("kind", kind);
        o.insert("rects", list);
        o.insert("colour", colour);
    } else if (type == ObjectType::Shape) {
        o.insert("kind", kind);
        xy();
        o.insert("w", w);
        o.insert("h", h);
        o.insert("colour", colour);
        o.insert("width", width);
        o.insert("filled", filled);
    } else if (type == ObjectType::Stamp) {
        xy();
        o.insert("text", text);
        o.insert("size", size);
        o.insert("colour", colour);
    } else if (type == ObjectType::Grade) {
        o.insert("kind", kind);
        xy();
        o.insert("size", size);
        o.insert("score", score);
        o.insert("colour", colour);
    } else if (type == ObjectType::Image) {
        xy();
        o.insert("w", w);
        o.insert("h", h);
        o.insert("assetId", assetId);
    } else if (type == ObjectType::Ink) {
        QJsonArray list;
        for (const Stroke& s : strokes) list.append(s.toJson());
        o.insert("strokes", list);
    } else if (type == ObjectType::Audio) {
        xy();
        o.insert("assetId", assetId);
        o.insert("durationMs", durationMs);
        o.insert("label", label);
        o.insert("transcript", transcript);
    }
    // Must follow the type's own fields, because keys already in `o` are not replaced.
    keepUnknown(o, extra);
    return o;
}

PageObject PageObject::fromJson(const QJsonObject& o) {
    PageObject p;
    p.id = str(o, "id");
    p.z = num(o, "z");
    p.rotation = num(o, "rotation");
    p.createdAt = time(o, "createdAt");
    p.type = str(o, "type");
    // Position, size and asset id are read whatever the type, as their defaults are the same for
    // all. Fields whose defaults differ by type are read in the branches below: a missing `size`
    // is 11 for text, 10 for a stamp and 22 for a grade.
    p.x = num(o, "x");
    p.y = num(o, "y");
    p.w = num(o, "w");
    p.h = num(o, "h");
    p.assetId = str(o, "assetId");
    const QString& t = p.type;
    if (t == ObjectType::Text) {
        p.size = num(o, "size", 11);
        p.text = str(o, "text");
        p.colour = str(o, "colour", "#000000");
        p.bold = flag(o, "bold");
        p.italic = flag(o, "italic");
        p.underline = flag(o, "underline");
        p.strike = flag(o, "strike");
        p.fontFamily = str(o, "fontFamily", "sans");
        p.verdict = str(o, "verdict");
    } else if (t == ObjectType::Mark) {
        p.kind = str(o, "kind", "highlight");
        for (const QJsonValue& v : o.value("rects").toArray()) p.rects.append(RectF::fromJson(v.toObject()));
        p.colour = str(o, "colour", "#ffe066");
    } else if (t == ObjectType::Shape) {
        p.kind = str(o, "kind", "line");
        p.colour = str(o, "colour", "#d1352a");
        p.width = num(o, "width", 2);
        p.filled = flag(o, "filled");
    } else if (t == ObjectType::Stamp) {
        p.text = str(o, "text", "Good work");
        p.size = num(o, "size", 10);
        p.colour = str(o, "colour", "#d1352a");
    } else if (t == ObjectType::Grade) {
        p.kind = str(o, "kind", "tick");
        // The kind has to be read first, because the fallback colour is looked up from it. The
        // score is not: a stored grade without one counts 0, while makeGradeObject starts from the
        // mark's own score.
        const GradeMark& mark = gradeMark(p.kind);
        p.size = num(o, "size", 22);
        p.score = num(o, "score", 0); // a score that is not a number counts 0
        p.colour = str(o, "colour", mark.colour);
    } else if (t == ObjectType::Ink) {
        for (const QJsonValue& v : o.value("strokes").toArray()) p.strokes.append(Stroke::fromJson(v.toObject()));
    } else if (t == ObjectType::Audio) {
        p.durationMs = num(o, "durationMs");
        p.label = str(o, "label");
        p.transcript = str(o, "transcript");
    }
    // Holds the keys of all types. If one were left out, its old value would also sit in `extra`,
    // and toJson would bring it back whenever the field itself is omitted: a cleared `verdict`
    // would return on the next save.
    p.extra = unknownKeys(o, {"id", "z", "rotation", "createdAt", "type", "x", "y", "w", "h", "size", "text",
                              "colour", "bold", "italic", "underline", "strike", "fontFamily", "verdict", "kind",
                              "rects", "width", "filled", "score", "assetId", "strokes", "durationMs", "label",
                              "transcript"});
    return p;
}

// Leaves z at its default, and none of the makers sets it; nextZ works out the value that puts an
// object on top of a given page.
static PageObject base(const QString& type) {
    PageObject p;
    p.id = newId();
    p.createdAt = nowMs();
    p.type = type;
    return p;
}

PageObject makeTextObject(double x, double y, double w, const TextOptions& options) {
    PageObject p = base(ObjectType::Text);
    p.x = x;
    p.y = y;
    p.w = w;
    p.size = options.size;
    p.text = options.text;
    p.colour = options.colour;
    p.bold = options.bold;
    p.italic = options.italic;
    p.underline = options.underline;
    p.strike = options.strike;
    p.fontFamily = options.fontFamily;
    return p;
}

// Sets no x or y, since a mark is placed by its rectangles alone.
PageObject makeMarkObject(const QString& kind, const QVector<RectF>& rects, const QString& colour) {
    PageObject p = base(ObjectType::Mark);
    p.kind = kind;
    p.rects = rects;
    p.colour = colour;
    return p;
}

// Width and height are stored as passed, negative values included. `w` is the extent of the shape,
// while `width` is a separate field.
PageObject makeShapeObject(const QString& kind, double x, double y, double w, double h, const QString& colour,
                           double width, bool filled) {
    PageObject p = base(ObjectType::Shape);
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    p.colour = colour;
    p.width = width;
    p.filled = filled;
    return p;
}

PageObject makeStampObject(double x, double y, const QString& text, double size, const QString& colour) {
    PageObject p = base(ObjectType::Stamp);
    p.x = x;
    p.y = y;
    p.text = text;
    p.size = size;
    p.colour = colour;
    return p;
}

// Score and colour are copied from the catalogue entry for `kind`, so the object keeps them as its
// own values and both are saved with it.
PageObject makeGradeObject(double x, double y, const QString& kind, double size) {
    PageObject p = base(ObjectType::Grade);
    const GradeMark& mark = gradeMark(kind);
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.size = size;
    p.score = mark.score;
    p.colour = mark.colour;
    return p;
}

PageObject makeImageObject(double x, double y, double w, double h, const QString& assetId) {
    PageObject p = base(ObjectType::Image);
    p.x = x;
    p.y = y;
    p.w = w;
    p.h = h;
    p.assetId = assetId;
    return p;
}

// Starts with no strokes; the caller appends them.
PageObject makeInkObject() { return base(ObjectType::Ink); }

// The transcript is not set here and has to be filled in afterwards.
PageObject makeAudioObject(double x, double y, const QString& assetId, double durationMs, const QString& label) {
    PageObject p = base(ObjectType::Audio);
    p.x = x;
    p.y = y;
    p.assetId = assetId;
    p.durationMs = durationMs;
    p.label = label;
    return p;
}

} // namespace wn
