// How well scanning does on the photographed worksheets in tests/data/scans, against their known corners and
// words: the worst corner's distance from the truth, and the share of the page's words that recognition
// reads, once through the whole pipeline (the corners found, or the fall-back) and once from the true corners
// (recognition alone).
//   score_scans [FOLDER]
#include "images/image_file.h"
#include "ocr/recognise.h"
#include "scan/page_scan.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>

using namespace wn;

namespace {

// Letters and digits only, lower case; empty for a run of dots or underscores.
QString normalised(const QString& word) {
    static const QRegularExpression strip(QStringLiteral("[^\\p{L}\\p{N}]"));
    return word.toLower().remove(strip);
}

// The share of `truth`'s words (each counted as often as it appears) found among the words read.
double wordShare(const QStringList& truth, const QString& read) {
    QHash<QString, int> available;
    for (const QString& w : read.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (const QString n = normalised(w); !n.isEmpty()) ++available[n];
    int total = 0, found = 0;
    for (const QString& w : truth) {
        const QString n = normalised(w);
        if (n.isEmpty()) continue;
        ++total;
        if (available.value(n) > 0) {
            --available[n];
            ++found;
        }
    }
    return total ? double(found) / total : 1;
}

QString read(const QImage& photo, const Quad& quad) {
    return recognisePage(finishScan(photo, quad).blob).result();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WN_SOURCE_DIR "/tests/data/scans"));
    double pipelineSum = 0, truthSum = 0;
    int photos = 0, close = 0;
    std::printf("%-28s %14s %10s %12s\n", "photo", "worst corner", "words", "true corners");
    for (const QString& name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".json")));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QJsonObject truth = QJsonDocument::fromJson(file.readAll()).object();
        Quad trueQuad;
        for (int i = 0; i < 4; ++i)
            trueQuad.corners[i] = QPointF(truth["corners"][i][0].toDouble(), truth["corners"][i][1].toDouble());
        QStringList words;
        for (const QJsonValue& w : truth["words"].toArray()) words << w.toString();

        const QImage photo = readImageFile(folder.filePath(name), QStringLiteral("unreadable"));
        const PhotoCorners corners = photoCorners(photo);
        const double error = corners.found ? worstCornerDistance(corners.quad, trueQuad) : -1;
        const double viaPipeline = wordShare(words, read(photo, corners.quad));
        const double viaTruth = wordShare(words, read(photo, trueQuad));
        ++photos;
        close += corners.found && error <= 12;
        pipelineSum += viaPipeline;
        truthSum += viaTruth;
        std::printf("%-28s %14s %9.0f%% %11.0f%%\n", qPrintable(QFileInfo(name).completeBaseName()),
                    corners.found ? qPrintable(QStringLiteral("%1 px").arg(error, 0, 'f', 1)) : "not found",
                    viaPipeline * 100, viaTruth * 100);
    }
    if (photos == 0) return 1;
    std::printf("corners within 12 px: %d of %d; words read: %.0f%% through the pipeline, %.0f%% from the true "
                "corners\n",
                close, photos, pipelineSum / photos * 100, truthSum / photos * 100);
    return 0;
}
