// The command line's contract, verb by verb, run as the built program: the exit code, the shape of the JSON
// on stdout and the message on stderr, for each verb's main path and its bad input.
#include "pdf_fixture.h"
#include "pdfio/pdf_document.h"
#include "store/document_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built executable as a child process and checks its three channels against a table.
// `verbs_data` fills the table through `addCase`; `verbs` takes one row, imports a document first
// if the row needs its id, fills in the placeholders, calls `run`, and compares exit code, JSON
// shape, stderr and output file. The remaining tests chain several runs, where state passes from
// one process to the next through the data folder on disk, and two of them open that folder with a
// `DocumentStore` of their own. `init` builds a new folder before each test and each row, so no
// case sees what another left.
class TestCli : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test finds this slot by its name and calls it before each test function, and again before
    // each row of `verbs`.
    void init();
    // Paired with `verbs` by the `_data` suffix; renaming one without the other leaves `verbs`
    // without its rows.
    void verbs_data();
    void verbs();
    void restoreBringsADocumentBack();
    void exportKeepsToTheWorksheet();
    void aPipedFileKeepsACopy();
    void newDocumentsAreStored();

  private:
    // Replaced by `init`, which destroys the previous object and with it the previous folder, so
    // no path into it may be kept from one case to the next.
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// What each verb prints, as patterns for `mismatch`.
const QString DOCUMENT = QStringLiteral(
    R"({"id": "", "name": "", "title": "", "category": "", "favourite": false, "pages": [{}],
        "detected": {"titleGuess": ""}, "source": {}, "deletedAt": null})");
// The values only stand for their types: 0 accepts any number, "" any string and false either
// boolean. The rows wrap this in brackets, since `list` prints an array.
const QString SUMMARY = QStringLiteral(
    R"({"id": "", "title": "", "name": "", "category": "", "favourite": false, "locked": false,
        "pageCount": 0, "answeredCount": 0, "wrongCount": 0, "updatedAt": 0, "sourceKind": ""})");
// A null in a pattern accepts nothing but null, so the fixture's pages must have no label. `{}`
// asks for an object and leaves its keys open.
const QString INFO = QStringLiteral(
    R"({"id": "", "pageCount": 0, "pages": [{"width": 0, "height": 0, "label": null}],
        "textItems": [{"str": ""}], "titleGuess": "", "title": "", "subject": "", "confidence": "",
        "language": "", "wordCount": 0, "topics": {}})");
// A non-empty pattern array needs at least one element, so a fresh data folder must already list
// categories.
const QString CATEGORIES = QStringLiteral(R"([{"id": "", "name": "", "colour": "", "builtin": false}])");
// The empty `customFonts` is a real demand: a fresh data folder must have none.
const QString SETTINGS =
    QStringLiteral(R"({"id": "", "appearance": {}, "documents": {}, "typing": {}, "customFonts": []})");
const QString PURGE = QStringLiteral(R"({"purged": 0})");
const QString RENDER = QStringLiteral(R"({"out": "", "page": 0, "width": 0, "height": 0})");
const QString RASTERISE = QStringLiteral(R"([{"page": 0, "file": ""}])");
const QString MERGE = QStringLiteral(R"({"out": "", "pageCount": 0})");
const QString THUMBNAIL = QStringLiteral(R"({"out": "", "width": 0, "height": 0})");
const QString PAPER = QStringLiteral(R"({"out": "", "lines": 0, "dots": 0})");
// `areas` must be empty on each page, which fits sheet.pdf with its single line of text. A fixture
// with room for answers would need another pattern.
const QString AREAS = QStringLiteral(R"({"pages": [{"page": 0, "width": 0, "height": 0, "areas": []}]})");
// `AREAS` would accept this output too, because extra keys pass; the separate pattern is what
// makes `overlay` compulsory.
const QString AREAS_OVERLAY = QStringLiteral(
    R"({"overlay": "", "pages": [{"page": 0, "width": 0, "height": 0, "areas": []}]})");
const QString BLANKS = QStringLiteral(R"({"blanks": []})");
// `[[0]]` asks for a non-empty list of non-empty lists of numbers. It fixes neither how many
// corners there are nor how many numbers each has, and `found` may be either boolean.
const QString SCAN = QStringLiteral(
    R"({"found": true, "detected": [[0]], "corners": [[0]], "photo": {"width": 0, "height": 0}, "width": 0,
        "height": 0, "mime": ""})");
const QString BOX =
    QStringLiteral(R"({"rect": {"left": 0, "top": 0, "right": 0, "bottom": 0}, "text": "", "confidence": 0})");
// `arg` replaces both `%1` marks with the one `BOX`. These constants are initialised in the order
// they are written, so `BOX` has to stay above its users.
const QString OCR =
    QStringLiteral(R"({"text": "", "words": [%1], "lines": [%1], "width": 0, "height": 0})").arg(BOX);
const QString OCR_BLANKS = QStringLiteral(R"({"text": "", "words": [%1], "lines": [%1], "width": 0, "height": 0,
        "blanks": [{"x": 0, "y": 0, "w": 0, "h": 0, "why": ""}]})")
                               .arg(BOX);
const QString TRANSCRIPT = QStringLiteral(R"({"text": ""})");
// At least one written file must be named, and there must be no font warnings at all.
const QString EXPORT = QStringLiteral(
    R"({"out": "", "files": [""], "pages": 0, "answers": 0, "images": 0, "audioTranscribed": 0,
        "audioSkipped": 0, "summary": "", "fontFallbackWarnings": []})");

// Where `value` departs from `pattern`, or empty when it has its shape: the same JSON type; an object holds
// at least the pattern's keys, each of its shape; `[]` is an empty array and `[P]` a non-empty one of P's
// shape.
QString mismatch(const QJsonValue& value, const QJsonValue& pattern,
                 const QString& at = QStringLiteral("$")) {
    // Output that is not JSON arrives here as Undefined and fails at once, for example "$ is of
    // type 128, not 5" where an object was expected.
    if (value.type() != pattern.type())
        return QStringLiteral("%1 is of type %2, not %3").arg(at).arg(value.type()).arg(pattern.type());
    if (pattern.isObject()) {
        const QJsonObject object = value.toObject(), shape = pattern.toObject();
        // The walk goes over the pattern's keys, not the value's, so a verb may gain a field
        // without breaking its row.
        for (auto it = shape.begin(); it != shape.end(); ++it) {
            const QString key = at + '.' + it.key();
            if (!object.contains(it.key())) return key + QStringLiteral(" is missing");
            // The first departure is passed up unchanged with its full path, such as
            // "$.pages[0].width".
            if (const QString m = mismatch(object.value(it.key()), it.value(), key); !m.isEmpty()) return m;
        }
    }
    if (pattern.isArray()) {
        const QJsonArray array = value.toArray(), shape = pattern.toArray();
        // Besides comparing emptiness, this guards the loop below: past this line an empty `shape`
        // means an empty `array`, so `shape.first()` is not reached without an element to return.
        if (shape.isEmpty() != array.isEmpty())
            return at + (shape.isEmpty() ? QStringLiteral(" is not empty") : QStringLiteral(" is empty"));
        // Each element is held to the pattern's first element; further elements in a pattern array
        // would be ignored.
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString m = mismatch(array.at(i), shape.first(), QStringLiteral("%1[%2]").arg(at).arg(i));
            if (!m.isEmpty()) return m;
        }
    }
    // Strings, numbers and booleans get here on their type alone; their contents are not compared.
    return {};
}

// Reads both the program's output and the patterns, so the two sides of `mismatch` are built the
// same way.
QJsonValue parse(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Undefined cannot come out of valid JSON, so broken or empty output stays distinct from a
    // printed null or an empty object.
    if (error.error != QJsonParseError::NoError) return QJsonValue(QJsonValue::Undefined);
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

// `run` fills this by position, so the order of the fields has to match its return statement.
struct Run {
    bool finished = false; // ran to its end rather than failing to start or crashing
    // Meaningful only when `finished` is true.
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// The program on `args` in `dir`, with a data folder of its own there.
Run run(const QDir& dir, const QStringList& args) {
    QProcess process;
    // Lets the rows use bare names such as sheet.pdf, and makes the relative "data" below a folder
    // inside `dir`.
    process.setWorkingDirectory(dir.path());
    // The data folder is the same for each run in one `dir`, which is how an `export` finds what
    // an earlier `import` stored.
    process.start(QStringLiteral(WN_PROGRAM),
                  QStringList{QStringLiteral("--data-dir"), QStringLiteral("data")} + args);
    // Both halves are needed: the wait fails if the program cannot start, while a crash ends the
    // wait normally and shows only in the exit status. With -1 there is no time limit, since a
    // verb such as `transcribe` may take long.
    const bool finished = process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
    // Stdout stays as bytes for the JSON parser; stderr is decoded because the tests search it for
    // text.
    return {finished, process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The file or folder a verb is told to write, or empty.
QString outputOf(const QStringList& args) {
    // `indexOf` compares whole arguments, so "--out" does not match "--out-dir". For "render
    // sheet.pdf --page 1 --out page.png" the result is "page.png".
    for (const char* option : {"--out", "--out-dir", "--overlay"}) {
        const qsizetype at = args.indexOf(QLatin1String(option));
        // An option standing last has no value to return, and the search goes on to the next
        // option.
        if (at >= 0 && at + 1 < args.size()) return args.at(at + 1);
    }
    return {};
}

// An empty `shape` or `error` is itself a demand, that the stream be empty. `withDocument` comes
// last so that most rows can leave it out.
void addCase(const char* name, const char* command, int exitCode, const QString& shape, const char* error,
             bool withDocument = false) {
    // The values must go in the order and types of the columns added in `verbs_data`;
    // `withDocument` is second there though it is the last parameter here.
    QTest::newRow(name) << QString::fromUtf8(command) << withDocument << exitCode << shape
                        << QString::fromUtf8(error);
}

// Gives empty bytes for a file that cannot be opened, so a comparison with known content also
// fails if the file has vanished.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so an existing file is replaced whole. A failed QVERIFY marks
// the test as failed but returns from this helper only.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each case runs in a folder of its own, with the fixture files beside a fresh data folder.
void TestCli::init() {
    // Assigning the new folder destroys the old one, along with the store and output files the
    // last case left in it.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    write(dir->filePath("sheet.pdf"), fixturePdf({textPage("Fractions Worksheet")}));
    // Its page count differs from sheet.pdf's, and `exportKeepsToTheWorksheet` also uses its bytes
    // as the changed worksheet.
    write(dir->filePath("two.pdf"), fixturePdf({textPage("One"), textPage("Two")}));
    // Starts like a PDF but has no structure after the header. The rows also use it as a layout
    // that is not JSON, an image that is not one and a recording that is not one.
    write(dir->filePath("damaged.pdf"), "%PDF-1.7\n\x01\x02 not a PDF");
    // A layout with nothing in it, for which `areas --layout` must give no blanks; `scan` also
    // gets it as a file that is no photo.
    write(dir->filePath("boxes.json"), R"({"words": [], "lines": []})");
    // A speech model whose every file is there but holds nothing a model is made of.
    QVERIFY(QDir(dir->path()).mkdir("broken"));
    for (const char* file : {"config.json", "generation_config.json", "preprocessor_config.json",
                             "tokenizer_config.json", "tokenizer.json", "encoder_model_quantized.onnx",
                             "decoder_model_merged_quantized.onnx"})
        write(dir->filePath(QStringLiteral("broken/") + file), "not a model");
    // A photo of a sheet of paper lying square on a dark table.
    QImage photo(900, 1200, QImage::Format_RGB32);
    photo.fill(QColor(60, 50, 40));
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is saved.
    QPainter(&photo).fillRect(QRect(150, 160, 600, 850), Qt::white);
    QVERIFY(photo.save(dir->filePath("photo.jpg"), "JPEG", 90));
    // A photographed worksheet, at about the resolution scanned pages are kept: a line of instructions, then a
    // prompt with room after it for the answer.
    const FixturePage worksheet{"BT /F1 24 Tf 72 700 Td (Answer every question on this sheet) Tj ET "
                                "BT /F1 24 Tf 72 640 Td (Name:) Tj ET"};
    // The wording matters to other tests: `newDocumentsAreStored` looks for "Answer every
    // question" in the recognised text and expects an area from the space after "Name:".
    QVERIFY(wn::PdfDocument::open(fixturePdf({worksheet}))->render(0, 2).save(dir->filePath("photo.png")));
}

void TestCli::verbs_data() {
    // The arguments after --data-dir ("{id}" is the imported document's); whether sheet.pdf is imported
    // first; the exit code; the pattern stdout's JSON follows (empty for no output); and part of stderr
    // (empty when stderr must be empty).
    QTest::addColumn<QString>("command");
    // The id is not known until the import has run, so a row can only ask for a document and write
    // "{id}" where its id belongs.
    QTest::addColumn<bool>("withDocument");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("error");

    // The rows share one convention: 2 for a command line that is wrong in itself, 1 for a
    // well-formed command that could not be carried out, 0 for success.
    addCase("unknown verb", "frobnicate", 2, {}, "unknown verb frobnicate");
    // Succeeds, yet the usage goes to stderr and stdout stays empty, so a script reading JSON gets
    // no prose.
    addCase("help", "help", 0, {}, "usage: wispel-notes");

    // The string "[]" is not the same as `{}` here: it asks for a printed empty array, where `{}`
    // asks for no output at all.
    addCase("list of none", "list", 0, "[]", "");
    addCase("list", "list --view all --sort name", 0, '[' + SUMMARY + ']', "", true);
    // The capitals check that case is ignored. The file name sheet.pdf does not contain the word,
    // so the match has to come from the page's text, "Fractions Worksheet".
    addCase("list found by a search", "list --search WORKSHEET", 0, '[' + SUMMARY + ']', "", true);
    addCase("list found by no search", "list --search physics", 0, "[]", "", true);
    addCase("list in an unknown view", "list --view bogus", 2, {}, "unknown view bogus");
    addCase("list with an argument too many", "list extra", 2, {}, "unexpected extra");
    addCase("deleted", "deleted", 0, "[]", "", true);
    addCase("show", "show {id}", 0, DOCUMENT, "", true);
    addCase("show an unknown id", "show nosuch", 1, {}, "No document with the id nosuch.");
    addCase("show without an id", "show", 2, {}, "missing document id");
    addCase("restore an unknown id", "restore nosuch", 1, {}, "No document with the id nosuch.");
    addCase("restore a live document", "restore {id}", 1, {}, "is not in Recently deleted.", true);
    addCase("restore without an id", "restore", 2, {}, "missing document id");
    addCase("categories", "categories", 0, CATEGORIES, "");
    addCase("settings", "settings", 0, SETTINGS, "");
    addCase("purge", "purge", 0, PURGE, "");

    addCase("import", "import sheet.pdf", 0, DOCUMENT, "");
    // `verbs` has already imported sheet.pdf once, so this is the second import into the same data
    // folder and must still succeed quietly.
    addCase("import again", "import sheet.pdf", 0, DOCUMENT, "", true);
    // One file prints an object, several print an array.
    addCase("import several", "import sheet.pdf two.pdf", 0, '[' + DOCUMENT + ']', "");
    // The one row that fails and still prints JSON: the file that could be read is imported and
    // reported, while the exit code and stderr tell of the other.
    addCase("import with one missing", "import sheet.pdf missing.pdf", 1, '[' + DOCUMENT + ']',
            "Could not read missing.pdf");
    addCase("import a missing file", "import missing.pdf", 1, {}, "Could not read missing.pdf");
    addCase("import a damaged file", "import damaged.pdf", 1, {},
            "damaged.pdf: Could not open that file. It may be damaged or password-protected.");
    addCase("import nothing", "import", 2, {}, "missing FILE.pdf");
    addCase("import with an unknown option", "import sheet.pdf --bogus", 2, {}, "unexpected --bogus");

    // The title is a single word because `verbs` splits the command at spaces and knows no
    // quoting.
    addCase("new notebook", "new grid --pages 2 --title Notes --size letter", 0, DOCUMENT, "");
    addCase("new scanned document", "new --scan photo.png", 0, DOCUMENT, "");
    addCase("new notebook of unknown paper", "new wavy", 2, {}, "Unknown paper \"wavy\"");
    addCase("new notebook of an unknown size", "new ruled --size b5", 2, {}, "Unknown page size \"b5\"");
    addCase("new notebook of 3 pages", "new ruled --pages 3", 2, {}, "starts with 1, 2, 4, 8 or 16 pages");
    addCase("new notebook of no paper", "new", 2, {}, "missing PAPER");
    addCase("new scan of a missing photo", "new --scan missing.jpg", 1, {}, "That image could not be opened.");

    addCase("info", "info sheet.pdf", 0, INFO, "");
    addCase("info on a missing file", "info missing.pdf", 1, {}, "Could not read missing.pdf");
    addCase("info on a damaged file", "info damaged.pdf", 1, {}, "This file is damaged or is not a PDF.");
    addCase("info without a file", "info", 2, {}, "missing PDF file");

    // Pages count from 1 on the command line, so this is the fixture's only page.
    addCase("render", "render sheet.pdf --page 1 --out page.png", 0, RENDER, "");
    addCase("render a page past the end", "render sheet.pdf --page 3 --out page.png", 1, {},
            "There is no page 3.");
    addCase("render a damaged file", "render damaged.pdf --page 1 --out page.png", 1, {},
            "This file is damaged or is not a PDF.");
    addCase("render without a page", "render sheet.pdf --out page.png", 2, {}, "missing --page");

    // `init` makes no "pages" folder; the check at the end of `verbs` needs the verb to have
    // created it, and the next two rows need it to be absent.
    addCase("rasterise", "rasterise two.pdf --out-dir pages --format jpg", 0, RASTERISE, "");
    addCase("rasterise a missing file", "rasterise missing.pdf --out-dir pages", 1, {},
            "Could not read missing.pdf");
    addCase("rasterise to an unknown format", "rasterise two.pdf --out-dir pages --format gif", 2, {},
            "--format must be png or jpg");

    addCase("merge", "merge sheet.pdf two.pdf=Second --out merged.pdf", 0, MERGE, "");
    addCase("merge a damaged file", "merge sheet.pdf damaged.pdf --out merged.pdf", 1, {},
            "This file is damaged or is not a PDF.");
    addCase("merge nothing", "merge --out merged.pdf", 2, {}, "missing PDF file");
    addCase("merge with an unknown option", "merge sheet.pdf --bogus --out merged.pdf", 2, {},
            "unexpected --bogus");
    addCase("merge without --out", "merge sheet.pdf two.pdf", 2, {}, "missing --out");

    addCase("thumbnail", "thumbnail sheet.pdf --out preview.jpg", 0, THUMBNAIL, "");
    addCase("thumbnail of a damaged file", "thumbnail damaged.pdf --out preview.jpg", 1, {},
            "This file is damaged or is not a PDF.");
    addCase("thumbnail without --out", "thumbnail sheet.pdf", 2, {}, "missing --out");

    addCase("paper as a PDF", "paper ruled --out paper.pdf", 0, PAPER, "");
    // No option names a picture format; the ending of the `--out` name is what differs in kind
    // from the row above.
    addCase("paper as a picture", "paper grid --size letter --out paper.png", 0, PAPER, "");
    addCase("paper of an unknown type", "paper bogus --out paper.pdf", 2, {}, "unknown paper type bogus");
    addCase("paper without a type", "paper", 2, {}, "missing paper type");

    addCase("areas", "areas sheet.pdf", 0, AREAS, "");
    addCase("areas of a layout", "areas --layout boxes.json", 0, BLANKS, "");
    addCase("areas drawn over the page", "areas sheet.pdf --overlay areas.png", 0, AREAS_OVERLAY, "");
    addCase("areas drawn over a page past the end", "areas sheet.pdf --page 2 --overlay areas.png", 1, {},
            "has no page 2");
    addCase("areas of a page past the end", "areas sheet.pdf --page 2", 1, {},
            "sheet.pdf has no page 2: it has 1.");
    addCase("areas of a damaged file", "areas damaged.pdf", 1, {}, "This file is damaged or is not a PDF.");
    addCase("areas of a layout that is not JSON", "areas --layout damaged.pdf", 1, {},
            "damaged.pdf is not a JSON object");
    addCase("areas without a file", "areas", 2, {}, "missing PDF file");

    addCase("scan", "scan photo.jpg --out page.jpg", 0, SCAN, "");
    // Four x,y pairs at the extremes of the 900 × 1200 photo, so coordinates equal to its width
    // and height must be accepted.
    addCase("scan with corners given", "scan photo.jpg --out page.jpg --corners 0,0,900,0,900,1200,0,1200", 0, SCAN,
            "");
    addCase("scan a missing photo", "scan missing.jpg --out page.jpg", 1, {}, "That image could not be opened.");
    addCase("scan something that is not a photo", "scan boxes.json --out page.jpg", 1, {},
            "That image could not be opened.");
    // 901 is one past the photo's width. The argument is well formed and wrong only for this
    // photo, hence 1, where the row with three numbers gives 2.
    addCase("scan with corners outside", "scan photo.jpg --out page.jpg --corners 0,0,901,0,900,1200,0,1200", 1, {},
            "The corners must lie inside the photo.");
    addCase("scan with too few corners", "scan photo.jpg --out page.jpg --corners 1,2,3", 2, {},
            "--corners takes eight numbers");
    addCase("scan without --out", "scan photo.jpg", 2, {}, "missing --out");
    addCase("ocr", "ocr photo.png", 0, OCR, "");
    addCase("ocr with blanks", "ocr photo.png --blanks", 0, OCR_BLANKS, "");
    addCase("ocr of a missing file", "ocr missing.png", 1, {}, "Could not read missing.png");
    // Only the start of the message is fixed, as `verbs` looks for this text anywhere in stderr.
    addCase("ocr of something not an image", "ocr damaged.pdf", 1, {}, "damaged.pdf: OCR failed: ");
    addCase("ocr without a file", "ocr", 2, {}, "missing image file");
    addCase("ocr with an unknown option", "ocr photo.png --bogus", 2, {}, "unexpected --bogus");
    addCase("transcribe", "transcribe {speech}/speech.wav --model {speech}/model", 0, TRANSCRIPT, "");
    // No folder "nomodel" exists, while the recording is a good one, so the missing model is what
    // must be reported.
    addCase("transcribe without the model", "transcribe {speech}/speech.wav --model nomodel", 1, {},
            "Transcription needs the speech model, which is not installed.");
    addCase("transcribe with a damaged model", "transcribe {speech}/speech.wav --model broken", 1, {},
            "speech.wav: the speech model's preprocessor_config.json is damaged");
    // Both the recording and the model are unusable; the message must be about the recording,
    // which pins the order of the two checks.
    addCase("transcribe something not a recording", "transcribe damaged.pdf --model nomodel", 1, {},
            "damaged.pdf: that recording's format cannot be read");
    addCase("transcribe a missing file", "transcribe missing.wav", 1, {}, "Could not read missing.wav");
    addCase("transcribe without a file", "transcribe", 2, {}, "missing audio file");

    addCase("export", "export {id} --out answers.pdf", 0, EXPORT, "", true);
    addCase("export as pictures", "export {id} --as png --out answers.png", 0, EXPORT, "", true);
    // No document is imported, so "{id}" becomes nothing and the program gets "export --as gif
    // --out answers.pdf". The complaint must be about the format, not the absent document.
    addCase("export as something else", "export {id} --as gif --out answers.pdf", 2, "", "--as takes", false);
    // The stored document's own worksheet is intact, so the error must come from the file given
    // with `--source`.
    addCase("export over a damaged file", "export {id} --source damaged.pdf --out answers.pdf", 1, {},
            "This file is damaged or is not a PDF.", true);
    addCase("export an unknown id", "export nosuch --out answers.pdf", 1, {}, "No document nosuch.");
    addCase("export without --out", "export {id}", 2, {}, "missing --out", true);
    addCase("export without a document", "export --out answers.pdf", 2, {},
            "missing document id or record file");
}

void TestCli::verbs() {
    QFETCH(QString, command);
    QFETCH(bool, withDocument);
    QFETCH(int, exitCode);
    QFETCH(QString, shape);
    QFETCH(QString, error);
    const QDir here(dir->path());

    QString id;
    // The import is a separate process in the same folder; the command under test then finds the
    // document in the data folder on disk.
    if (withDocument) {
        const Run imported = run(here, {QStringLiteral("import"), QStringLiteral("sheet.pdf")});
        QVERIFY(imported.finished);
        QCOMPARE(imported.exitCode, 0);
        id = parse(imported.out).toObject().value(QLatin1String("id")).toString();
        QVERIFY(!id.isEmpty());
    }
    // `replace` works in place, and the split comes after it, so a path put in for "{speech}" must
    // not contain a space. A row without a document loses "{id}" through SkipEmptyParts.
    const QStringList args = command.replace(QLatin1String("{id}"), id)
                                 .replace(QLatin1String("{speech}"), QLatin1String(WN_SPEECH_FIXTURE))
                                 .split(' ', Qt::SkipEmptyParts);
    const Run result = run(here, args);
    // Checked before the exit code, which says nothing about a program that crashed or did not
    // start.
    QVERIFY2(result.finished, qPrintable(result.err));

    // Compared by hand so that a failure also shows stderr, which usually holds the reason.
    QVERIFY2(result.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1, stderr: %2").arg(result.exitCode).arg(result.err)));
    if (shape.isEmpty()) {
        QCOMPARE(result.out, QByteArray());
    } else {
        const QString m = mismatch(parse(result.out), parse(shape.toUtf8()));
        QVERIFY2(m.isEmpty(), qPrintable(m + '\n' + QString::fromUtf8(result.out)));
    }
    // Silence is checked too: a stray warning on stderr fails a row that expects success.
    if (error.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
    // Bad usage always shows how the command is spelt.
    if (exitCode == 2)
        QVERIFY2(result.err.contains(QLatin1String("usage: wispel-notes")), qPrintable(result.err));
    // A verb that fails leaves nothing half-written where its output would go.
    if (const QString out = outputOf(args); !out.isEmpty()) QCOMPARE(here.exists(out), exitCode == 0);
}

// A document deleted in the window comes back with `restore`, and Recently deleted no longer lists it.
void TestCli::restoreBringsADocumentBack() {
    const QDir here(dir->path());
    const Run imported = run(here, {QStringLiteral("import"), QStringLiteral("sheet.pdf")});
    QCOMPARE(imported.exitCode, 0);
    const QString id = parse(imported.out).toObject().value(QLatin1String("id")).toString();
    // The temporary store opens the folder the program uses and is destroyed at the end of this
    // statement, before the next process starts.
    wn::DocumentStore(here.filePath(QStringLiteral("data"))).softDeleteDoc(id);
    QCOMPARE(parse(run(here, {QStringLiteral("deleted")}).out).toArray().size(), 1);

    const Run restored = run(here, {QStringLiteral("restore"), id});
    QCOMPARE(restored.exitCode, 0);
    // `DOCUMENT` has a null `deletedAt`, so this match also shows that the deletion mark was
    // cleared.
    const QString m = mismatch(parse(restored.out), parse(DOCUMENT.toUtf8()));
    QVERIFY2(m.isEmpty(), qPrintable(m));
    // Both lists are read by new processes, so the restored state must have reached the disk.
    QCOMPARE(parse(run(here, {QStringLiteral("deleted")}).out).toArray().size(), 0);
    QCOMPARE(parse(run(here, {QStringLiteral("list")}).out).toArray().size(), 1);
}

// The finished PDF never replaces the worksheet, by any path; and a worksheet changed on disk since it was
// brought in is never drawn on: without a kept copy the export says so and writes nothing.
void TestCli::exportKeepsToTheWorksheet() {
    const QDir here(dir->path());
    const QByteArray original = readAll(here.filePath("sheet.pdf"));
    const Run imported = run(here, {QStringLiteral("import"), QStringLiteral("sheet.pdf")});
    QCOMPARE(imported.exitCode, 0);
    const QString id = parse(imported.out).toObject().value(QLatin1String("id")).toString();
    // The folder must exist for "sub/../sheet.pdf" to lead anywhere.
    QVERIFY(here.mkdir("sub"));
    // Both names reach the same file. The second differs as text, so comparing the names as typed
    // would let it through.
    for (const QString& out : {QStringLiteral("sheet.pdf"), QStringLiteral("sub/../sheet.pdf")}) {
        const Run over = run(here, {QStringLiteral("export"), id, QStringLiteral("--out"), out});
        QCOMPARE(over.exitCode, 1);
        QVERIFY2(over.err.contains(QLatin1String("cannot replace the worksheet it was made from")),
                 qPrintable(over.err));
        // Compares the bytes, since a replaced worksheet would still exist under its name.
        QCOMPARE(readAll(here.filePath("sheet.pdf")), original);
    }
    // Two exports in a row draw the answers once each, on the worksheet itself.
    QCOMPARE(run(here, {QStringLiteral("export"), id, QStringLiteral("--out"), QStringLiteral("a.pdf")}).exitCode, 0);
    QCOMPARE(readAll(here.filePath("sheet.pdf")), original);

    // The path still leads to a readable PDF, now with two pages, so a test that the file exists
    // and opens would not notice the change.
    write(here.filePath("sheet.pdf"), readAll(here.filePath("two.pdf")));
    const Run changed = run(here, {QStringLiteral("export"), id, QStringLiteral("--out"), QStringLiteral("b.pdf")});
    QCOMPARE(changed.exitCode, 1);
    QVERIFY2(changed.err.contains(QLatin1String("The worksheet has changed or moved")), qPrintable(changed.err));
    QVERIFY(!here.exists("b.pdf"));
}

// A file read through a pipe has no path to be found again by: the document keeps a copy, and exports
// from it after the file is gone.
void TestCli::aPipedFileKeepsACopy() {
    const QDir here(dir->path());
    // `run` offers no way to write to the child's stdin, so the process is driven here directly,
    // with the same data folder.
    QProcess process;
    process.setWorkingDirectory(here.path());
    process.start(QStringLiteral(WN_PROGRAM), {QStringLiteral("--data-dir"), QStringLiteral("data"),
                                               QStringLiteral("import"), QStringLiteral("/dev/stdin")});
    QVERIFY(process.waitForStarted());
    process.write(readAll(here.filePath("sheet.pdf")));
    // Sends the end of the file. Without it the program would go on waiting for input, and the
    // wait below has no time limit.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(-1));
    QCOMPARE(process.exitCode(), 0);
    const QJsonObject record = parse(process.readAllStandardOutput()).toObject();
    const QJsonObject source = record.value("source").toObject();
    // `isNull` is false for an absent key, so `handle` must be present and null.
    QVERIFY2(source.value("handle").isNull(), qPrintable(source.value("handle").toString()));
    QVERIFY(!source.value("assetId").toString().isEmpty());
    // With the original gone, the export below can succeed only from the kept copy.
    QVERIFY(QFile::remove(here.filePath("sheet.pdf")));
    const QString id = record.value("id").toString();
    QCOMPARE(run(here, {QStringLiteral("export"), id, QStringLiteral("--out"), QStringLiteral("a.pdf")}).exitCode, 0);
}

// Needs no display: the tests paint on a QImage and open no window.
QTEST_GUILESS_MAIN(TestCli)
// `new` stores the notebook as the window makes it (pages of the paper and size chosen, named by the title
// before any stamp) and a scan with its text and blanks read; bad input stores nothing.
void TestCli::newDocumentsAreStored() {
    const QDir here(dir->path());
    QCOMPARE(run(here, {"new", "cornell", "--pages", "4", "--title", "History"}).exitCode, 0);
    // Between two commands that succeed, so that the count of two documents below proves this one
    // stored nothing.
    QCOMPARE(run(here, {"new", "dots", "--pages", "0"}).exitCode, 2);
    const Run scanned = run(here, {"new", "--scan", "photo.png"});
    QCOMPARE(scanned.exitCode, 0);
    wn::DocumentStore store(here.filePath("data"));
    const QVector<wn::Document> docs = store.listDocs();
    QCOMPARE(docs.size(), 2);
    // The two documents are told apart by their source kind, so the order of the list does not
    // matter.
    for (const wn::Document& listed : docs) {
        // The listing supplies the id; the pages checked below are read from the full record.
        const wn::Document doc = *store.getDoc(listed.id);
        if (doc.source->kind == wn::SourceKind::Blank) {
            QCOMPARE(doc.title, QStringLiteral("History"));
            QCOMPARE(doc.pages.size(), 4);
            QCOMPARE(doc.pages[3].from->paper, QStringLiteral("cornell"));
            QVERIFY(store.getThumb(doc.id));
        } else {
            QVERIFY(doc.pages[0].ocrText.contains(QLatin1String("Answer every question")));
            QVERIFY(!doc.pages[0].ocrAreas.isEmpty()); // the room after "Name:"
        }
    }
}

#include "tst_cli.moc"
