#pragma once
// Drawing a page's objects into the finished PDF as plain vector content.
#include "export/export_faces.h"
#include "model/page.h"
#include "pdfio/pdf_content.h"
#include "pdfio/pdf_writer.h"

namespace wn {

// "#rrggbb" as fractions; anything else is black.
PdfColour parseColour(const QString& hex);

// What drawing needs beyond the content: the writer (for images), the faces, the assets, the counts.
struct ObjectPainter {
    PdfWriter& pdf;
    const ExportFaces& faces;
    const QMap<QString, ExportAsset>& assets;
    ExportResult& result;
    QMap<QString, int> imageIds; // assets embedded so far

    // The image of an asset, embedded on first use; nothing when the asset is missing or unreadable.
    std::optional<int> image(const QString& assetId);

    // Every object of `page`, in ascending z (a missing z is 0).
    void drawObjects(PdfContent& out, const Page& page);
    void drawObject(PdfContent& out, const PageObject& object);
};

} // namespace wn
