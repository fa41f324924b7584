#pragma once
// Everything a user puts on a page: one record shape for all eight kinds, told apart by `type`.
// Only the fields of an object's own type are written to JSON.
#include <QJsonObject>
#include <QString>
#include <QVector>
#include <optional>

namespace wn {

namespace ObjectType {
inline const QString Text = QStringLiteral("text");
inline const QString Mark = QStringLiteral("mark");
inline const QString Shape = QStringLiteral("shape");
inline const QString Stamp = QStringLiteral("stamp");
inline const QString Grade = QStringLiteral("grade");
inline const QString Image = QStringLiteral("image");
inline const QString Ink = QStringLiteral("ink");
inline const QString Audio = QStringLiteral("audio");
} // namespace ObjectType

struct PointF {
    double x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

// A rectangle in page points whose y is its TOP edge.
struct RectF {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectF&) const = default;
    QJsonObject toJson() const;
    static RectF fromJson(const QJsonObject& o);
};

struct Stroke {
    QVector<PointF> points;
    QString colour = QStringLiteral("#000000");
    double width = 2;
    std::optional<double> alpha; // absent on older records
    QJsonObject extra;

    // The opacity to draw with: alpha, or for older records 0.45 for the highlighter yellow, else 1.
    double effectiveAlpha() const;
    QJsonObject toJson() const;
    static Stroke fromJson(const QJsonObject& o);
};

struct PageObject {
    // common base
    QString id;
    double z = 0;
    double rotation = 0;
    qint64 createdAt = 0;
    QString type;

    double x = 0, y = 0, w = 0, h = 0; // h: shapes and images only
    double size = 0;                   // text, stamp, grade
    QString text;                      // text, stamp
    QString colour;                    // text, mark, shape, stamp, grade
    bool bold = false, italic = false, underline = false, strike = false;
    QString fontFamily;                // text
    QString verdict;                   // text: "right", "wrong" or empty (absent)
    QString kind;                      // mark, shape, grade
    QVector<RectF> rects;              // mark
    double width = 0;                  // shape line width
    bool filled = false;               // shape
    double score = 0;                  // grade
    QString assetId;                   // image, audio
    QVector<Stroke> strokes;           // ink
    double durationMs = 0;             // audio
    QString label;                     // audio
    QString transcript;                // audio
    QJsonObject extra;                 // fields this version does not know, kept as they were

    bool is(const QString& t) const { return type == t; }
    // Whether the type stores a height (shapes and images; marks use their rectangles).
    bool hasHeight() const;
    QJsonObject toJson() const;
    static PageObject fromJson(const QJsonObject& o);
};

struct TextOptions {
    double size = 11;
    QString text;
    QString colour = QStringLiteral("#000000");
    bool bold = false, italic = false, underline = false, strike = false;
    QString fontFamily = QStringLiteral("sans");
};

PageObject makeTextObject(double x, double y, double w, const TextOptions& options = {});
PageObject makeMarkObject(const QString& kind = QStringLiteral("highlight"), const QVector<RectF>& rects = {},
                          const QString& colour = QStringLiteral("#ffe066"));
PageObject makeShapeObject(const QString& kind, double x, double y, double w, double h,
                           const QString& colour = QStringLiteral("#d1352a"), double width = 2, bool filled = false);
PageObject makeStampObject(double x, double y, const QString& text = QStringLiteral("Good work"), double size = 10,
                           const QString& colour = QStringLiteral("#d1352a"));
PageObject makeGradeObject(double x, double y, const QString& kind = QStringLiteral("tick"), double size = 22);
PageObject makeImageObject(double x, double y, double w, double h, const QString& assetId);
PageObject makeInkObject();
PageObject makeAudioObject(double x, double y, const QString& assetId, double durationMs = 0,
                           const QString& label = {});

} // namespace wn
