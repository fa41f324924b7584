/*
 * Builds the table that ties each command-line verb to its usage line and to the function that
 * carries it out. The functions live in the other sources of this folder and share one signature:
 * they take the Context, draw their arguments from it and return the exit code. A new verb needs a
 * declaration and a table entry here as well as its definition.
 */
#include "cli/cli.h"

namespace wn::cli {

// These stand in for a header, so each must match a non-static function in wn::cli exactly. A
// changed name or parameter shows up only when the program is linked.
int listDocs(Context&);
int listDeleted(Context&);
int restoreDoc(Context&);
int showDoc(Context&);
int listCategories(Context&);
int showSettings(Context&);
int purgeExpired(Context&);
int pdfInfo(Context&);
int renderPage(Context&);
int rasterise(Context&);
int merge(Context&);
int thumbnail(Context&);
int paper(Context&);
int answerAreas(Context&);
int recogniseImage(Context&);
int exportPdf(Context&);
int importFiles(Context&);
int scanPhoto(Context&);
int newDocument(Context&);
int transcribeRecording(Context&);

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The usage lines are plain text: nothing ties them to the options a function really
// takes, so both must be changed together.
const QVector<Verb>& verbs() {
    static const QVector<Verb> table = {
        {"list",
         "list [--view all|recent|favourites|wrong|category:NAME] [--search TEXT] "
         "[--sort recent|due|name|category]",
         listDocs},
        {"deleted", "deleted", listDeleted},
        {"restore", "restore ID", restoreDoc},
        {"show", "show ID", showDoc},
        {"categories", "categories", listCategories},
        {"settings", "settings", showSettings},
        {"purge", "purge", purgeExpired},
        {"import", "import FILE.pdf [FILE.pdf …]", importFiles},
        {"new", "new PAPER [--pages N] [--title T] [--size a4|letter|a5] | new --scan PHOTO.jpg", newDocument},
        {"info", "info FILE.pdf", pdfInfo},
        {"render", "render FILE.pdf --page N [--dpi D] --out FILE.png", renderPage},
        {"rasterise", "rasterise FILE.pdf --out-dir DIR [--format png|jpg] [--dpi D]", rasterise},
        {"merge", "merge A.pdf[=LABEL] B.pdf[=LABEL] … --out FILE.pdf", merge},
        {"thumbnail", "thumbnail FILE.pdf --out FILE.jpg", thumbnail},
        {"paper", "paper TYPE [--size a4|letter|a5] [--scale S] --out FILE.png|FILE.pdf", paper},
        {"areas", "areas FILE.pdf [--page N] [--overlay OUT.png] | areas --layout BOXES.json", answerAreas},
        {"scan", "scan PHOTO.jpg --out PAGE.jpg [--corners x,y,x,y,x,y,x,y]", scanPhoto},
        {"ocr", "ocr IMAGE [--blanks]", recogniseImage},
        {"transcribe", "transcribe AUDIO [--model DIR]", transcribeRecording},
        {"export",
         "export ID|RECORD.json [--source FILE.pdf] --out OUT.pdf [--as pdf|png|jpg] [--pages 3,1] [--no-paper] "
         "[--number-pages] "
         "[--position P] [--format plain|page-n|n-of-m] [--family sans|serif|mono] [--size N] [--start N] "
         "[--no-watermark]",
         exportPdf},
    };
    return table;
}

} // namespace wn::cli
