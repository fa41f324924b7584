// Scores answer-area detection against the hand-marked corpus in tests/data/worksheets/areas: for every
// NAME.pdf there, NAME.truth.json lists each page's answer places ({"pages": [{"page", "places": [{"kind",
// "x", "y", "w", "h"}]}]}, page points, y the bottom edge; a fill-in rule's place is 15 points tall from the
// rule up).
//
// A found area counts when its tier is "auto" or "suggested". A found area and a truth place match when their
// shared area is at least half of the smaller one and a quarter of the larger one; each is matched at most
// once, best overlaps first. Recall is per truth kind, precision per found kind.
//
//   bench_detect_corpus [DIR]   scores DIR instead of the corpus in the source tree
#include "detect/page_areas.h"
#include "pdfio/pdf_document.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRectF>
#include <algorithm>
#include <cstdio>

using namespace wn;

namespace {

constexpr double MIN_SHARE_OF_SMALLER = 0.5, MIN_SHARE_OF_LARGER = 0.25;

struct Place {
    QString kind;
    QRectF rect;
};

struct Tally {
    int total = 0, hit = 0;
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return file.readAll();
}

// Each page's truth places, by page number.
QMap<int, QVector<Place>> truthOf(const QString& path) {
    QMap<int, QVector<Place>> pages;
    for (const QJsonValue& page : QJsonDocument::fromJson(readAll(path)).object().value("pages").toArray()) {
        QVector<Place>& places = pages[page.toObject().value("page").toInt()];
        for (const QJsonValue& v : page.toObject().value("places").toArray()) {
            const QJsonObject o = v.toObject();
            places.append({o.value("kind").toString(), QRectF(o.value("x").toDouble(), o.value("y").toDouble(),
                                                              o.value("w").toDouble(), o.value("h").toDouble())});
        }
    }
    return pages;
}

double areaOf(const QRectF& r) {
    return r.width() * r.height();
}

// How well two boxes agree: their shared area over the smaller one, or 0 when they share too little.
double agreement(const QRectF& a, const QRectF& b) {
    const double shared = areaOf(a.intersected(b));
    const double smaller = std::min(areaOf(a), areaOf(b)), larger = std::max(areaOf(a), areaOf(b));
    if (smaller <= 0 || shared < MIN_SHARE_OF_SMALLER * smaller || shared < MIN_SHARE_OF_LARGER * larger) return 0;
    return shared / smaller;
}

void printRow(const char* label, const QString& kind, const Tally& t) {
    std::printf("  %-9s %-8s %3d of %3d  %5.1f %%\n", label, qPrintable(kind), t.hit, t.total,
                t.total ? 100.0 * t.hit / t.total : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WN_CORPUS_DIR));
    QMap<QString, Tally> recall, precision;
    Tally allRecall, allPrecision;
    for (const QString& name : dir.entryList({"*.truth.json"}, QDir::Files, QDir::Name)) {
        const QString base = name.left(name.size() - int(qstrlen(".truth.json")));
        const auto doc = PdfDocument::open(readAll(dir.filePath(base + ".pdf")));
        const QMap<int, QVector<Place>> truth = truthOf(dir.filePath(name));
        for (int page = 1; page <= doc->pageCount(); ++page) {
            const QVector<Place> places = truth.value(page);
            QVector<AnswerArea> found;
            for (const AnswerArea& a : detectPdfPageAreas(*doc, page - 1))
                if (a.tier == QLatin1String("auto") || a.tier == QLatin1String("suggested")) found.append(a);
            // Every agreeing pair, best first, each side taken once.
            struct Pair {
                double score;
                qsizetype truth, found;
            };
            QVector<Pair> pairs;
            for (qsizetype t = 0; t < places.size(); ++t)
                for (qsizetype f = 0; f < found.size(); ++f)
                    if (const double s = agreement(places[t].rect, QRectF(found[f].x, found[f].y, found[f].w,
                                                                           found[f].h)))
                        pairs.append({s, t, f});
            std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.score > b.score; });
            QVector<bool> truthHit(places.size()), foundHit(found.size());
            for (const Pair& p : pairs)
                if (!truthHit[p.truth] && !foundHit[p.found]) truthHit[p.truth] = foundHit[p.found] = true;
            int pageHits = 0;
            for (qsizetype t = 0; t < places.size(); ++t) {
                Tally& k = recall[places[t].kind];
                ++k.total;
                ++allRecall.total;
                if (truthHit[t]) {
                    ++k.hit;
                    ++allRecall.hit;
                    ++pageHits;
                }
            }
            for (qsizetype f = 0; f < found.size(); ++f) {
                Tally& k = precision[found[f].kind.isEmpty() ? QStringLiteral("form") : found[f].kind];
                ++k.total;
                ++allPrecision.total;
                if (foundHit[f]) {
                    ++k.hit;
                    ++allPrecision.hit;
                } else {
                    const AnswerArea& a = found[f];
                    std::printf("  extra    %s p%d: %s %s at %.0f,%.0f %.0fx%.0f\n", qPrintable(base), page,
                                qPrintable(a.tier), qPrintable(a.kind), a.x, a.y, a.w, a.h);
                }
            }
            for (qsizetype t = 0; t < places.size(); ++t)
                if (!truthHit[t])
                    std::printf("  missed   %s p%d: %s at %.0f,%.0f %.0fx%.0f\n", qPrintable(base), page,
                                qPrintable(places[t].kind), places[t].rect.x(), places[t].rect.y(),
                                places[t].rect.width(), places[t].rect.height());
            std::printf("%-14s page %d: %d of %d places found, %d areas offered\n", qPrintable(base), page, pageHits,
                        int(places.size()), int(found.size()));
        }
    }
    std::printf("recall (truth places found as auto or suggested), by kind of place\n");
    for (auto it = recall.cbegin(); it != recall.cend(); ++it)
        printRow("", it.key(), it.value());
    printRow("overall", QString(), allRecall);
    std::printf("precision (offered areas that are truth places), by kind of area\n");
    for (auto it = precision.cbegin(); it != precision.cend(); ++it)
        printRow("", it.key(), it.value());
    printRow("overall", QString(), allPrecision);
    return 0;
}
