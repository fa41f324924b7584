// The answer areas the editor would offer: on the pages of a PDF, or from recognition boxes of a photograph.
#include "cli/cli.h"
#include "detect/layout_blanks.h"
#include "detect/page_areas.h"
#include "pdfio/pdf_document.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace wn::cli {

namespace {

// {"words": [BOX…], "lines": [BOX…]}, each BOX {"rect": {"left", "top", "right", "bottom"}, "text",
// "confidence"} in the photograph's pixels; a missing list gives no blanks.
QJsonObject layoutBlanks(const QString& path) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(readFile(path), &error);
    if (!json.isObject())
        throw std::runtime_error(QStringLiteral("%1 is not a JSON object with \"words\" and \"lines\": %2")
                                     .arg(path, error.error == QJsonParseError::NoError
                                                    ? QStringLiteral("not an object")
                                                    : error.errorString())
                                     .toStdString());
    const QJsonObject boxes = json.object();
    QJsonArray out;
    if (boxes.value(QLatin1String("words")).isArray() && boxes.value(QLatin1String("lines")).isArray()) {
        const QVector<LayoutBlank> blanks =
            detectBlanksFromLayout(recognitionBoxesFromJson(boxes.value(QLatin1String("words")).toArray()),
                                   recognitionBoxesFromJson(boxes.value(QLatin1String("lines")).toArray()));
        for (const LayoutBlank& blank : blanks)
            out.append(blank.toJson());
    }
    return {{"blanks", out}};
}

// The overlay's scale: 144 dots per inch.
constexpr double OVERLAY_SCALE = 2;

// The page unrotated with its offered areas drawn over it: "auto" in solid blue, "suggested" in dashed orange.
QImage areaOverlay(const PdfDocument& doc, int index, const QVector<AnswerArea>& areas) {
    QImage image = doc.render(index, OVERLAY_SCALE, 0);
    const double height = doc.pageSpaceSize(index).height();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const AnswerArea& a : areas) {
        const bool sure = a.tier == QLatin1String("auto");
        if (!sure && a.tier != QLatin1String("suggested")) continue;
        const QColor colour = sure ? QColor(30, 100, 230) : QColor(240, 140, 0);
        painter.setPen(QPen(colour, 2, sure ? Qt::SolidLine : Qt::DashLine));
        QColor fill = colour;
        fill.setAlpha(40);
        painter.setBrush(fill);
        // Page space has y up from the bottom; the picture has y down from the top.
        painter.drawRect(QRectF(a.x * OVERLAY_SCALE, (height - a.y - a.h) * OVERLAY_SCALE, a.w * OVERLAY_SCALE,
                                a.h * OVERLAY_SCALE));
    }
    return image;
}

QJsonObject pageJson(const PdfDocument& doc, int index, const QVector<AnswerArea>& found) {
    QJsonArray areas;
    for (const AnswerArea& area : found)
        areas.append(area.toJson());
    const QSizeF size = doc.pageSpaceSize(index);
    return {{"page", index + 1}, {"width", size.width()}, {"height", size.height()}, {"areas", areas}};
}

} // namespace

int answerAreas(Context& ctx) {
    if (const std::optional<QString> layout = ctx.takeOption(QStringLiteral("--layout"))) {
        ctx.expectNoMore();
        printJson(layoutBlanks(*layout));
        return Ok;
    }
    const QString path = ctx.takeArgument(QStringLiteral("PDF file"));
    std::optional<int> page;
    if (const std::optional<QString> text = ctx.takeOption(QStringLiteral("--page"))) {
        bool ok = false;
        page = text->toInt(&ok);
        if (!ok || *page < 1) throw UsageError("--page must be a page number");
    }
    const std::optional<QString> overlay = ctx.takeOption(QStringLiteral("--overlay"));
    ctx.expectNoMore();
    const auto doc = PdfDocument::open(readFile(path));
    if (page && *page > doc->pageCount())
        throw std::runtime_error(QStringLiteral("%1 has no page %2: it has %3.")
                                     .arg(path)
                                     .arg(*page)
                                     .arg(doc->pageCount())
                                     .toStdString());
    if (overlay && !page) page = 1;
    QJsonArray pages;
    for (int i = page ? *page - 1 : 0; i < (page ? *page : doc->pageCount()); ++i) {
        const QVector<AnswerArea> found = detectPdfPageAreas(*doc, i);
        if (overlay) writeFile(*overlay, encodeImage(areaOverlay(*doc, i, found), *overlay));
        pages.append(pageJson(*doc, i, found));
    }
    QJsonObject out{{"pages", pages}};
    if (overlay) out.insert(QStringLiteral("overlay"), *overlay);
    printJson(out);
    return Ok;
}

} // namespace wn::cli
