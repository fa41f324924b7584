/*
 * Turns page records into JSON and back, makes new pages, and answers questions about a page's
 * background and stacking. A page hands its background, objects and answer areas to their own
 * toJson and fromJson, and keeps keys it does not know in `extra`. The three makers fill in a
 * PageFrom and pass it to sizedPage, which gives the page its id. The background's kind then
 * decides which fields are written.
 */
#include "model/page.h"

#include <algorithm>

#include "model/catalogues.h"
#include "model/ids.h"
#include "model/json.h"

#include <QJsonArray>

namespace wn {

using namespace json;

QJsonObject PageFrom::toJson() const {
    // Only the fields of the page's own kind follow: a scan gets `assetId`, but no `index`,
    // `label` or `paper`.
    QJsonObject o{{"kind", kind}};
    if (kind == PageKind::Pdf) {
        o.insert("index", index);
        o.insert("label", orNull(label));
    } else if (kind == PageKind::Template) {
        o.insert("paper", paper);
    } else if (kind == PageKind::Scan) {
        o.insert("assetId", assetId);
    }
    keepUnknown(o, extra);
    return o;
}

PageFrom PageFrom::fromJson(const QJsonObject& o) {
    PageFrom f;
    f.kind = str(o, "kind", PageKind::Template);
    f.index = int(num(o, "index"));
    f.label = nullableStr(o, "label");
    f.paper = str(o, "paper", "plain");
    f.assetId = str(o, "assetId");
    // Lists the keys of all three kinds, whichever kind this is, so none of them ends up in
    // `extra`.
    f.extra = unknownKeys(o, {"kind", "index", "label", "paper", "assetId"});
    return f;
}

double Page::effectiveWidth() const {
    // Both sides must be positive, or both fall back together: 500 by 0 reads as full A4, never as
    // 500 wide with A4's height.
    return width > 0 && height > 0 ? width : A4_WIDTH;
}
double Page::effectiveHeight() const {
    return width > 0 && height > 0 ? height : A4_HEIGHT;
}

QJsonObject Page::toJson() const {
    QJsonObject o;
    if (!id.isEmpty()) o.insert("id", id);
    o.insert("n", n);
    o.insert("width", width);
    o.insert("height", height);
    if (from) o.insert("from", from->toJson());
    QJsonArray list;
    for (const PageObject& obj : objects)
        list.append(obj.toJson());
    o.insert("objects", list);
    // Left out when zero, which is also what a missing rotation reads as.
    if (rotation != 0) o.insert("rotation", rotation);
    if (isScanPage(*this)) {
        QJsonArray areas;
        for (const AnswerArea& a : ocrAreas)
            areas.append(a.toJson());
        o.insert("ocrText", ocrText);
        o.insert("ocrAreas", areas);
    }
    // Comes last, so that the fields written above take precedence over `extra`.
    keepUnknown(o, extra);
    return o;
}

Page Page::fromJson(const QJsonObject& o) {
    Page p;
    p.id = str(o, "id");
    p.n = int(num(o, "n"));
    p.width = num(o, "width");
    p.height = num(o, "height");
    // A missing or null `from` stays unset, and isTemplatePage accepts that as a template.
    if (o.value("from").isObject()) p.from = PageFrom::fromJson(o.value("from").toObject());
    for (const QJsonValue& v : o.value("objects").toArray())
        p.objects.append(PageObject::fromJson(v.toObject()));
    p.rotation = int(num(o, "rotation"));
    p.ocrText = str(o, "ocrText");
    for (const QJsonValue& v : o.value("ocrAreas").toArray())
        p.ocrAreas.append(AnswerArea::fromJson(v.toObject()));
    p.extra =
        unknownKeys(o, {"id", "n", "width", "height", "from", "objects", "rotation", "ocrText", "ocrAreas"});
    return p;
}

QJsonArray pagesToJson(const QVector<Page>& pages) {
    QJsonArray list;
    for (const Page& p : pages)
        list.append(p.toJson());
    return list;
}

QVector<Page> pagesFromJson(const QJsonArray& list) {
    QVector<Page> pages;
    pages.reserve(list.size());
    // An entry that is not an object becomes a page of default values, so the count and order of
    // pages hold.
    for (const QJsonValue& v : list)
        pages.append(Page::fromJson(v.toObject()));
    return pages;
}

static Page sizedPage(int n, double width, double height, PageFrom from) {
    Page p;
    p.id = newId();
    p.n = n;
    p.width = width;
    p.height = height;
    p.from = std::move(from);
    return p;
}

Page makePdfPage(int n, double width, double height, int pdfIndex, const std::optional<QString>& label) {
    PageFrom from;
    from.kind = PageKind::Pdf;
    // Independent of `n`: a page with n 1 and index 4 shows the PDF's fifth page in place 1.
    from.index = pdfIndex;
    from.label = label;
    return sizedPage(n, width, height, from);
}

Page makeTemplatePage(int n, double width, double height, const QString& paper) {
    PageFrom from;
    from.kind = PageKind::Template;
    from.paper = paper;
    return sizedPage(n, width, height, from);
}

Page makeScanPage(int n, double width, double height, const QString& assetId) {
    PageFrom from;
    from.kind = PageKind::Scan;
    from.assetId = assetId;
    return sizedPage(n, width, height, from);
}

bool isTemplatePage(const Page& page) {
    // A kind other than the three known ones is neither template, scan nor PDF.
    return !page.from || page.from->kind == PageKind::Template;
}

bool isScanPage(const Page& page) {
    return page.from && page.from->kind == PageKind::Scan;
}

QString pageDisplayLabel(const Page& page) {
    if (page.from && page.from->label && !page.from->label->isEmpty()) return *page.from->label;
    return QString::number(page.n);
}

bool pageHasUprightObjects(const Page& page) {
    for (const PageObject& o : page.objects)
        if (o.is(ObjectType::Text) || o.is(ObjectType::Image)) return true;
    return false;
}

double nextZ(const Page& page) {
    double z = 0; // 1 on an empty page
    // Starting from 0 means the result is at least 1, even if every z is negative; objects at 1
    // and 2.5 give 3.5.
    for (const PageObject& o : page.objects)
        z = std::max(z, o.z);
    return z + 1;
}

} // namespace wn
