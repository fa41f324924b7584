// The text of a photographed or scanned page, read as the window reads it, with the blanks found in its
// boxes.
#include "cli/cli.h"
#include "detect/layout_blanks.h"
#include "ocr/recognise.h"

#include <QJsonArray>
#include <QJsonObject>

namespace wn::cli {

int recogniseImage(Context& ctx) {
    const QString path = ctx.takeArgument(QStringLiteral("image file"));
    const bool withBlanks = ctx.takeFlag(QStringLiteral("--blanks"));
    ctx.expectNoMore();
    const QByteArray bytes = readFile(path);
    RecognisedPage page;
    try {
        page = recognisePageLayout(bytes).result();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    QJsonObject out = page.toJson();
    if (withBlanks) {
        QJsonArray blanks;
        for (const LayoutBlank& blank : detectBlanksFromLayout(page.words, page.lines))
            blanks.append(blank.toJson());
        out.insert(QStringLiteral("blanks"), blanks);
    }
    printJson(out);
    return Ok;
}

} // namespace wn::cli
