#pragma once
// The 20-page worksheet the export benchmarks fill in: printed questions, each with an answer rule.
#include "pdfio/pdf_writer.h"

#include <QByteArray>
#include <QString>

inline constexpr int PAGES = 20;
inline constexpr int ANSWERS = 30; // a page

inline QByteArray worksheet(int pages, int answers) {
    wn::PdfWriter pdf;
    for (int p = 0; p < pages; ++p) {
        const int index = pdf.addPage({595.28, 841.89});
        wn::PdfContent content;
        for (int q = 0; q < answers; ++q) {
            const double y = 800 - q * 25;
            content.showText(
                QStringLiteral("Helvetica"), 10, {40, y},
                QStringLiteral("%1. Explain what happens when the reaction in question %1 is heated.")
                    .arg(p * answers + q + 1));
            content.strokeLine({300, y - 4}, {560, y - 4});
        }
        pdf.draw(index, content);
    }
    return pdf.save();
}
