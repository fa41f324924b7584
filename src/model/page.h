#pragma once
// A page record: its place, size, background (`from`) and the objects on it.
#include "model/answer_area.h"
#include "model/page_object.h"

#include <optional>

namespace wn {

namespace PageKind {
inline const QString Pdf = QStringLiteral("pdf");
inline const QString Template = QStringLiteral("template");
inline const QString Scan = QStringLiteral("scan");
} // namespace PageKind

struct PageFrom {
    QString kind;                 // "pdf", "template" or "scan"
    int index = 0;                // pdf: 0-based page of the source PDF
    std::optional<QString> label; // pdf: the PDF's own name for the page
    QString paper;                // template: a paper-type id
    QString assetId;              // scan: the corrected photo
    QJsonObject extra;

    QJsonObject toJson() const;
    static PageFrom fromJson(const QJsonObject& o);
};

struct Page {
    QString id;
    int n = 0;
    double width = 0, height = 0;
    std::optional<PageFrom> from; // none counts as a template page
    QVector<PageObject> objects;
    int rotation = 0;
    QString ocrText;              // scan pages only
    QVector<AnswerArea> ocrAreas; // scan pages only
    QJsonObject extra;

    bool isPdf() const { return from && from->kind == PageKind::Pdf; }
    // Width and height with a missing or zero size read as A4 portrait.
    double effectiveWidth() const;
    double effectiveHeight() const;

    QJsonObject toJson() const;
    static Page fromJson(const QJsonObject& o);
};

QJsonArray pagesToJson(const QVector<Page>& pages);
QVector<Page> pagesFromJson(const QJsonArray& list);

Page makePdfPage(int n, double width, double height, int pdfIndex, const std::optional<QString>& label = {});
Page makeTemplatePage(int n, double width, double height, const QString& paper = QStringLiteral("plain"));
Page makeScanPage(int n, double width, double height, const QString& assetId);

bool isTemplatePage(const Page& page);
bool isScanPage(const Page& page);
// Its source label when that is non-empty, else its position.
QString pageDisplayLabel(const Page& page);
// The z of a new object on `page`: above everything on it, 1 on an empty page.
double nextZ(const Page& page);
// True when the page holds a text or image object, which keep facing upright when the page turns.
bool pageHasUprightObjects(const Page& page);

} // namespace wn
