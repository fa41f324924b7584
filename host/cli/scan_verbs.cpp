// Scanning a photographed page from the command line, through the same steps as the window.
#include "cli/cli.h"
#include "scan/page_scan.h"

#include <QJsonArray>
#include <QJsonObject>

namespace wn::cli {

static QJsonArray cornersJson(const Quad& quad) {
    QJsonArray out;
    for (const QPointF& c : quad.corners) out.append(QJsonArray{std::round(c.x() * 10) / 10, std::round(c.y() * 10) / 10});
    return out;
}

// "--corners x,y,x,y,x,y,x,y": top-left, top-right, bottom-right, bottom-left, in the photo's pixels.
static Quad parseCorners(const QString& text, QSize photo) {
    const QStringList parts = text.split(',');
    Quad quad;
    // Fewer or more than eight parts fail here, before the loop indexes into the list. The loop
    // itself stops at the first pair that is not two numbers.
    bool ok = parts.size() == 8;
    for (int i = 0; ok && i < 4; ++i) {
        bool okX = false, okY = false;
        quad.corners[i] = QPointF(parts[2 * i].toDouble(&okX), parts[2 * i + 1].toDouble(&okY));
        ok = okX && okY;
    }
    if (!ok) throw UsageError("--corners takes eight numbers: x,y of the top-left, top-right, bottom-right and bottom-left");
    // The photo's edges count as inside, so x may equal the width. A corner beyond them is an
    // error about this photo and not about how the option is written, hence the other exception
    // type.
    for (const QPointF& c : quad.corners)
        if (c.x() < 0 || c.y() < 0 || c.x() > photo.width() || c.y() > photo.height())
            throw std::runtime_error("The corners must lie inside the photo.");
    return quad;
}

// Straightens a photographed page into the file --out without storing it in the library, and
// prints the corners found and the corners used.
int scanPhoto(Context& ctx) {
    const QString path = ctx.takeArgument(QStringLiteral("photo"));
    const std::optional<QString> out = ctx.takeOption(QStringLiteral("--out"));
    const std::optional<QString> corners = ctx.takeOption(QStringLiteral("--corners"));
    ctx.expectNoMore();
    if (!out) throw UsageError("missing --out");
    try {
        const QImage photo = readScanPhoto(path);
        // Detection runs even when --corners is given, because the output reports what was found
        // beside what was used.
        const PhotoCorners found = photoCorners(photo);
        const Quad quad = corners ? parseCorners(*corners, photo.size()) : found.quad;
        const CapturedPage page = finishScan(photo, quad);
        writeFile(*out, page.blob);
        // "detected" is null when no page was found, while "corners" is always the quad that
        // shaped the page, from the user or from photoCorners.
        printJson(QJsonObject{{"found", found.found},
                              {"detected", found.found ? QJsonValue(cornersJson(found.quad)) : QJsonValue()},
                              {"corners", cornersJson(quad)},
                              {"photo", QJsonObject{{"width", photo.width()}, {"height", photo.height()}}},
                              {"width", page.width},
                              {"height", page.height},
                              {"mime", page.mime}});
        return Ok;
    } catch (const UsageError&) {
        // A malformed --corners leaves as a usage error instead of being printed below as trouble
        // with the photo.
        throw;
    } catch (const std::exception& e) {
        printError(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())));
        return UserError;
    }
}

} // namespace wn::cli
