// Legal: the open-source software the program is built on, the fonts' licence, and where the user's data is.
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "ui/widgets.h"

#include <QLabel>

namespace wn {

namespace {

// One row becomes one sentence, such as "SQLite (public domain) — keeping the library on this
// device." The pattern adds the full stop, so `use` is written without one.
struct Component {
    const char* name;
    const char* licence;
    const char* use;
};

// Shown in this order. The texts go into an HTML pattern as they stand, so a "<" or "&" in a new
// row has to be written as an HTML entity.
const Component COMPONENTS[] = {
    {"MuPDF", "AGPL-3.0", "reading and writing PDF files, and embedding custom fonts in exported PDFs"},
    {"Qt 6", "LGPL-3.0", "the windows, controls, camera and network requests"},
    {"SQLite", "public domain", "keeping the library on this device"},
    {"SQLiteC++", "MIT", "talking to SQLite"},
    {"OpenSSL", "Apache-2.0", "the encryption of locked subjects"},
    {"Hunspell", "MPL-1.1 / LGPL-2.1", "checking the spelling of answers"},
    {"OpenCV", "Apache-2.0", "straightening a photographed page"},
    {"Tesseract", "Apache-2.0", "recognising text in a scanned worksheet"},
    {"Leptonica", "BSD-2-Clause", "reading pictures for text recognition"},
    {"ONNX Runtime", "MIT", "running the speech model that turns voice notes into text"},
    {"SoX Resampler (libsoxr)", "LGPL-2.1", "bringing voice recordings to the speech model's sampling rate"},
};

// Made without a parent; the section layout it is added to takes it over. The id may be empty for
// text that needs no object name of its own.
QLabel* paragraph(const QString& id, const QString& text) {
    QLabel* label = makeLabel(id, text, {}, nullptr);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The site address in the context is the one input; all other wording on the page is fixed here.
SectionPage* buildLegal(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("Legal"));
    QVBoxLayout* software = page->addSection(QStringLiteral("Open-source software used here"), {}, QStringLiteral("software"));
    // The three texts are given to one arg() call, which fills the places in a single pass. With
    // chained calls, a "%2" inside an inserted text would be taken for a place to fill.
    for (const Component& c : COMPONENTS)
        software->addWidget(paragraph({}, QStringLiteral("<b>%1</b> (%2) — %3.")
                                              .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.licence),
                                                   QString::fromUtf8(c.use))));
    page->addSection(QStringLiteral("Fonts"), {}, QStringLiteral("fontLicences"))
        ->addWidget(paragraph(QStringLiteral("fontsLicence"),
                              QStringLiteral("Patrick Hand, Comic Neue, Poppins, Lora, Playfair Display, Lexend and "
                                             "Noto Sans SC are used under the SIL Open Font License — see lib/fonts/ "
                                             "in the app itself.")));
    // Copied before the path is replaced, so the context's own address stays as it was for other
    // sections.
    QUrl privacy = ctx.sources.site;
    privacy.setPath(QStringLiteral("/privacy/"));
    QVBoxLayout* data = page->addSection(QStringLiteral("Your data"), {}, QStringLiteral("yourData"));
    data->addWidget(paragraph({}, QStringLiteral("Documents and answers stay on this device.")));
    // Encoded first and escaped second: the escaping is for the HTML attribute and must be the
    // last step before the text goes in.
    QLabel* policy = paragraph(QStringLiteral("privacyLink"),
                               QStringLiteral("The <a href=\"%1\">Privacy Policy</a> sets out the full position.")
                                   .arg(privacy.toString(QUrl::FullyEncoded).toHtmlEscaped()));
    // Lets the label hand the address to the system's browser; no slot here handles a click on the
    // link.
    policy->setOpenExternalLinks(true);
    data->addWidget(policy);
    return page;
}

} // namespace wn
