// The answer areas the editor would offer: on the pages of a PDF, or from recognition boxes of a photograph.
#include "cli/cli.h"
#include "detect/layout_blanks.h"
#include "detect/page_areas.h"
#include "pdfio/pdf_document.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

QJsonObject pageJson(const PdfDocument& doc, int index) {
    QJsonArray areas;
    for (const AnswerArea& area : detectPdfPageAreas(doc, index))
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
    ctx.expectNoMore();
    const auto doc = PdfDocument::open(readFile(path));
    if (page && *page > doc->pageCount())
        throw std::runtime_error(QStringLiteral("%1 has no page %2: it has %3.")
                                     .arg(path)
                                     .arg(*page)
                                     .arg(doc->pageCount())
                                     .toStdString());
    QJsonArray pages;
    for (int i = page ? *page - 1 : 0; i < (page ? *page : doc->pageCount()); ++i)
        pages.append(pageJson(*doc, i));
    printJson(QJsonObject{{"pages", pages}});
    return Ok;
}

} // namespace wn::cli
