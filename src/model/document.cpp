/*
 * Converts documents and their parts to and from JSON, and makes new documents from a PDF, a blank
 * template or a scan. Reading puts a default in place of a missing value, and most records carry
 * the keys they don't know in `extra`, so data written with other fields is kept on saving. The
 * makers all go through makeDocument, which builds a PDF document; the blank and scan makers then
 * change its source kind and add their pages.
 */
#include "model/document.h"

#include "model/catalogues.h"
#include "model/ids.h"
#include "model/json.h"

#include <QRegularExpression>

namespace wn {

using namespace json;

QJsonObject Source::toJson() const {
    QJsonObject o{{"kind", kind}, {"fileHash", emptyAsNull(fileHash)}, {"handle", emptyAsNull(handle)}};
    // The asset id is written for PDF sources only, and paper and size for blank ones only, so
    // values left over from another kind are not saved.
    if (kind == SourceKind::Pdf && !assetId.isEmpty()) o.insert("assetId", assetId);
    if (kind == SourceKind::Blank) {
        o.insert("paper", paper);
        o.insert("sizeId", sizeId);
    }
    keepUnknown(o, extra);
    return o;
}

Source Source::fromJson(const QJsonObject& o) {
    Source s;
    s.kind = str(o, "kind", SourceKind::Blank);
    s.fileHash = str(o, "fileHash");
    s.handle = str(o, "handle");
    s.assetId = str(o, "assetId");
    s.paper = str(o, "paper");
    s.sizeId = str(o, "sizeId");
    // These lists of known keys must match the fields read above. A key left out would be kept in
    // `extra` and put back on saving beside the real field.
    s.extra = unknownKeys(o, {"kind", "fileHash", "handle", "assetId", "paper", "sizeId"});
    return s;
}

QJsonObject Topics::toJson() const { return {{"keywords", toArray(keywords)}, {"phrases", toArray(phrases)}}; }

Topics Topics::fromJson(const QJsonObject& o) { return {strings(o, "keywords"), strings(o, "phrases")}; }

QJsonObject Detected::toJson() const {
    QJsonObject o{{"language", orNull(language)},
                  {"wordCount", wordCount},
                  {"confidence", confidence},
                  {"titleGuess", titleGuess},
                  {"topics", topics.toJson()}};
    keepUnknown(o, extra);
    return o;
}

Detected Detected::fromJson(const QJsonObject& o) {
    Detected d;
    d.language = nullableStr(o, "language");
    d.wordCount = int(num(o, "wordCount"));
    d.confidence = str(o, "confidence", "none");
    d.titleGuess = str(o, "titleGuess");
    d.topics = Topics::fromJson(o.value("topics").toObject());
    d.extra = unknownKeys(o, {"language", "wordCount", "confidence", "titleGuess", "topics"});
    return d;
}

QJsonObject DocViewSettings::toJson() const {
    QJsonObject o{{"viewMode", viewMode}, {"zoom", zoom}, {"showBackground", showBackground}};
    keepUnknown(o, extra);
    return o;
}

DocViewSettings DocViewSettings::fromJson(const QJsonObject& o) {
    DocViewSettings s;
    // The fallback is the struct's own default, so that default is set in one place.
    s.viewMode = str(o, "viewMode", s.viewMode);
    s.zoom = num(o, "zoom", 1);
    s.showBackground = flag(o, "showBackground", true);
    s.extra = unknownKeys(o, {"viewMode", "zoom", "showBackground"});
    return s;
}

QJsonObject Envelope::toJson() const { return {{"iv", iv}, {"cipher", cipher}}; }

Envelope Envelope::fromJson(const QJsonObject& o) { return {str(o, "iv"), str(o, "cipher")}; }

QJsonObject StudySession::toJson() const {
    QJsonObject map;
    for (auto it = saved.begin(); it != saved.end(); ++it) map.insert(it.key(), it.value());
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far beyond any time
    // in milliseconds.
    return {{"saved", map},
            {"knownIds", toArray(knownIds)},
            {"wrongOnly", wrongOnly},
            {"revealed", revealed},
            {"startedAt", double(startedAt)}};
}

StudySession StudySession::fromJson(const QJsonObject& o) {
    StudySession s;
    const QJsonObject map = o.value("saved").toObject();
    // A saved value that is not a string becomes an empty string, but its key is kept.
    for (auto it = map.begin(); it != map.end(); ++it) s.saved.insert(it.key(), it.value().toString());
    s.knownIds = strings(o, "knownIds");
    s.wrongOnly = flag(o, "wrongOnly");
    s.revealed = flag(o, "revealed");
    s.startedAt = time(o, "startedAt");
    return s;
}

// The fields in the first block are written every time, with null standing for an unset deletion
// time. The optional ones after it are left out when unset, so a reader must accept both forms of
// absence.
QJsonObject Document::toJson() const {
    QJsonObject o{{"id", id},
                  {"name", name},
                  {"title", title},
                  {"size", double(size)},
                  {"createdAt", double(createdAt)},
                  {"updatedAt", double(updatedAt)},
                  {"category", category},
                  {"categoryLocked", categoryLocked},
                  {"favourite", favourite},
                  {"sync", sync},
                  {"syncedFingerprint", orNull(syncedFingerprint)},
                  {"pages", pagesToJson(pages)},
                  {"settings", settings.toJson()},
                  {"detected", detected.toJson()},
                  {"deletedAt", deletedAt ? QJsonValue(double(*deletedAt)) : QJsonValue(QJsonValue::Null)},
                  {"locked", locked}};
    if (source) o.insert("source", source->toJson());
    if (pagesCipher) o.insert("pagesCipher", pagesCipher->toJson());
    if (dueOn) o.insert("dueOn", *dueOn);
    if (handedInAt) o.insert("handedInAt", double(*handedInAt));
    if (study) o.insert("study", study->toJson());
    keepUnknown(o, extra);
    return o;
}

Document Document::fromJson(const QJsonObject& o) {
    Document d;
    d.id = str(o, "id");
    d.name = str(o, "name");
    d.title = str(o, "title");
    d.size = time(o, "size");
    d.createdAt = time(o, "createdAt");
    d.updatedAt = time(o, "updatedAt");
    // A document without a category goes to "Unsorted", which keeps it in the sidebar's counts.
    d.category = str(o, "category", UNSORTED);
    d.categoryLocked = flag(o, "categoryLocked");
    d.favourite = flag(o, "favourite");
    d.sync = flag(o, "sync");
    d.syncedFingerprint = nullableStr(o, "syncedFingerprint");
    // Anything but an object leaves the source unset, and isBlankDocument then counts the document
    // as blank.
    if (o.value("source").isObject()) d.source = Source::fromJson(o.value("source").toObject());
    d.pages = pagesFromJson(o.value("pages").toArray());
    d.settings = DocViewSettings::fromJson(o.value("settings").toObject());
    d.detected = Detected::fromJson(o.value("detected").toObject());
    d.deletedAt = optionalTime(o, "deletedAt");
    d.locked = flag(o, "locked");
    if (o.value("pagesCipher").isObject()) d.pagesCipher = Envelope::fromJson(o.value("pagesCipher").toObject());
    d.dueOn = nullableStr(o, "dueOn");
    d.handedInAt = optionalTime(o, "handedInAt");
    if (o.value("study").isObject()) d.study = StudySession::fromJson(o.value("study").toObject());
    d.extra = unknownKeys(o, {"id", "name", "title", "size", "createdAt", "updatedAt", "category", "categoryLocked",
                              "favourite", "sync", "syncedFingerprint", "source", "pages", "settings", "detected",
                              "deletedAt", "locked", "pagesCipher", "dueOn", "handedInAt", "study"});
    return d;
}

// Both times come from one clock reading, so a new document has equal creation and update times.
// Without a title the file name minus its extension is used: "essay.pdf" gives "essay". The source
// is always set here, and makeGenerated relies on that when it changes the kind.
Document makeDocument(const NewDocument& args) {
    Document d;
    d.id = args.id;
    d.name = args.name;
    d.title = args.title.isEmpty() ? stripExtension(args.name) : args.title;
    d.size = args.size;
    d.createdAt = d.updatedAt = nowMs();
    d.category = UNSORTED;
    Source s;
    s.kind = SourceKind::Pdf;
    s.fileHash = args.fileHash;
    s.handle = args.handle;
    d.source = s;
    d.pages = args.pages;
    return d;
}

// An empty title with the fallback "Untitled" gives the title "Untitled" and the name
// "Untitled.notes". The title is filled in before makeDocument runs, so a full stop in it is not
// taken for an extension.
static Document makeGenerated(const QString& title, const QString& fallbackTitle, const QString& sourceKind) {
    NewDocument args;
    args.id = newId();
    args.title = title.isEmpty() ? fallbackTitle : title;
    args.name = args.title + QStringLiteral(".notes");
    Document d = makeDocument(args);
    d.source->kind = sourceKind;
    return d;
}

Document makeBlankDocument(const QString& title, const QString& paper, const QString& sizeId, int pageCount) {
    Document d = makeGenerated(title, QStringLiteral("Untitled"), SourceKind::Blank);
    d.source->paper = paper;
    d.source->sizeId = sizeId;
    // An unknown size id gives pages the measurements of A4, while the source keeps the id as it
    // was passed.
    const PageSize& size = pageSize(sizeId);
    // Page numbers start at 1, and a count of zero or less still gives one page.
    for (int i = 1; i <= std::max(1, pageCount); ++i) d.pages.append(makeTemplatePage(i, size.width, size.height, paper));
    return d;
}

Document makeScanDocument(const QString& title, const QString& assetId, std::optional<double> width,
                          std::optional<double> height) {
    Document d = makeGenerated(title, QStringLiteral("Scan"), SourceKind::Scan);
    // Width and height fall back to A4 separately, so a scan with only its width known gets that
    // width and A4's height.
    d.pages.append(makeScanPage(1, width.value_or(A4_WIDTH), height.value_or(A4_HEIGHT), assetId));
    return d;
}

// An empty `type` matches any object, but an empty `id` matches nothing, so objects without an id
// are not found by accident. `page` receives the index counted from 0, not the page number, and is
// left untouched when nothing is found. The pointer leads into the document and is good only while
// its pages and their objects are not added to or removed.
PageObject* findObject(Document& doc, const QString& id, const QString& type, int* page) {
    if (id.isEmpty()) return nullptr;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (PageObject& o : doc.pages[p].objects)
            if (o.id == id && (type.isEmpty() || o.is(type))) {
                if (page) *page = p;
                return &o;
            }
    return nullptr;
}

const PageObject* findObject(const Document& doc, const QString& id, const QString& type, int* page) {
    // Casting const away lets both forms share one search, which assigns nothing to the document;
    // the result is const again for the caller.
    return findObject(const_cast<Document&>(doc), id, type, page);
}

bool isBlankDocument(const Document& doc) { return !doc.source || doc.source->kind == SourceKind::Blank; }

// Only the last extension goes: "unit.3.pdf" becomes "unit.3". A name without one is returned
// unchanged, as is one whose last full stop is followed by a space, such as "No. 4".
QString stripExtension(const QString& name) {
    static const QRegularExpression ext(QStringLiteral("\\.[A-Za-z0-9]+$"));
    QString out = name;
    return out.remove(ext);
}

// All three signs are needed: a locked document whose pages are in memory is not sealed, and
// neither is an empty one without encrypted pages.
bool isSealed(const Document& doc) {
    return doc.locked && doc.pages.isEmpty() && doc.pagesCipher.has_value();
}

} // namespace wn
