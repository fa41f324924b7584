// Records: makers, defaults of absent fields, and JSON round trips.
#include "model/catalogues.h"
#include "model/category.h"
#include "model/document.h"
#include "model/ids.h"
#include "model/settings.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

using namespace wn;

// Covers three ways a record comes into being: made fresh, read from JSON that lacks newer fields,
// and written out then read back. The last two protect stored data, so a changed default or field
// name should fail here.
class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void newIdsAreTimeThenSixRandomCharacters() {
        // The two clock readings bracket the calls, so the time inside the id can be checked
        // without knowing it exactly.
        const qint64 before = nowMs();
        const QString a = newId(), b = newId();
        const qint64 after = nowMs();
        QVERIFY(QRegularExpression("^[0-9a-z]+$").match(a).hasMatch());
        // Everything before the last six characters is the creation time in milliseconds, written
        // in base 36.
        const qint64 made = a.left(a.size() - 6).toLongLong(nullptr, 36);
        QVERIFY2(before <= made && made <= after, qPrintable(QString::number(made)));
        QVERIFY(a != b);
    }

    // Only a last dot followed by plain ASCII characters counts as an extension, so
    // "archive.tar.gz" loses just ".gz". A bare trailing dot or an accented ending leaves the name
    // whole.
    void stripExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stripped");
        QTest::newRow("pdf") << "Biology Form 4.pdf" << "Biology Form 4";
        QTest::newRow("upper case") << "SCAN01.PDF" << "SCAN01";
        QTest::newRow("no extension") << "notes for the week" << "notes for the week";
        QTest::newRow("only last") << "archive.tar.gz" << "archive.tar";
        QTest::newRow("trailing dot") << "odd." << "odd.";
        QTest::newRow("non-ascii ext") << "file.pdé" << "file.pdé";
        QTest::newRow("empty") << "" << "";
    }
    void stripExtension() {
        QFETCH(QString, name);
        QFETCH(QString, stripped);
        QCOMPARE(wn::stripExtension(name), stripped);
    }

    void makers() {
        // The title is left empty, so it is taken from the file name without its extension.
        const Document pdf = makeDocument({"abc", "Sheet 3.pdf", {}, 1234, "abc", "/home/s/Sheet 3.pdf", {}});
        QCOMPARE(pdf.title, QString("Sheet 3"));
        QCOMPARE(pdf.category, UNSORTED);
        QCOMPARE(pdf.source->kind, SourceKind::Pdf);
        QCOMPARE(pdf.settings.zoom, 1.0);
        QCOMPARE(pdf.detected.confidence, QString("none"));

        // Zero pages are asked for, but one is still made. The empty name becomes
        // "Untitled.notes", and the width of 419.53 is that of A5 in points.
        const Document blank = makeBlankDocument({}, "grid", "a5", 0);
        QCOMPARE(blank.name, QString("Untitled.notes"));
        QCOMPARE(blank.pages.size(), 1);
        QCOMPARE(blank.pages[0].width, 419.53);
        QCOMPARE(blank.pages[0].from->paper, QString("grid"));
        QVERIFY(isBlankDocument(blank));
        // Ids do not depend on the name, so two blank documents called the same remain separate
        // records.
        QVERIFY(makeBlankDocument("Notes").id != makeBlankDocument("Notes").id);

        // Width and height fall back separately: the given 500 is used, while the absent height
        // becomes that of A4.
        const Document scan = makeScanDocument({}, "asset1", 500.0, std::nullopt);
        QCOMPARE(scan.title, QString("Scan"));
        QCOMPARE(scan.pages[0].width, 500.0);
        QCOMPARE(scan.pages[0].height, A4_HEIGHT);
        QVERIFY(isScanPage(scan.pages[0]));
    }

    void objectMakersTakeTheirDefaults() {
        const PageObject t = makeTextObject(10, 20, 100);
        QCOMPARE(t.size, 11.0);
        QCOMPARE(t.text, QString());
        QCOMPARE(t.colour, QString("#000000"));
        QVERIFY(!t.bold && !t.italic && !t.underline && !t.strike);
        QCOMPARE(t.fontFamily, QString("sans"));

        QCOMPARE(makeGradeObject(0, 0, "half").score, 0.5);
        QCOMPARE(makeGradeObject(0, 0, "half").colour, QString("#c2820a"));
        // An unknown kind is kept as written and not rejected. It gets a full score of 1.0 and a
        // fallback colour.
        const PageObject odd = makeGradeObject(0, 0, "star");
        QCOMPARE(odd.kind, QString("star"));
        QCOMPARE(odd.score, 1.0);
        QCOMPARE(odd.colour, QString("#248a3d"));
    }

    void absentFieldsReadAsDefaults() {
        // An object written before its styles and family existed.
        const QJsonObject oldText{{"id", "t1"}, {"type", "text"}, {"x", 5}, {"y", 6}, {"w", 7}, {"text", "hi"}};
        const PageObject t = PageObject::fromJson(oldText);
        QCOMPARE(t.fontFamily, QString("sans"));
        QCOMPARE(t.size, 11.0);
        QVERIFY(!t.bold);

        // The page holds only its number and the document has no source. Such old records must
        // still load, as a blank document with a template page.
        const QJsonObject oldDoc{{"id", "d"}, {"name", "n.pdf"}, {"pages", QJsonArray{QJsonObject{{"n", 1}}}}};
        const Document d = Document::fromJson(oldDoc);
        QVERIFY(!d.source);
        QVERIFY(isBlankDocument(d));
        QVERIFY(isTemplatePage(d.pages[0]));
        QCOMPARE(d.category, UNSORTED);
        QVERIFY(!d.locked && !d.favourite && !d.deletedAt && !d.dueOn);

        // A stroke without an opacity of its own takes one from its colour: #ffe066 gives 0.45, so
        // old highlighter strokes stay see-through, and #123456 gives 1.0.
        Stroke old;
        old.colour = "#ffe066";
        QCOMPARE(old.effectiveAlpha(), 0.45);
        old.colour = "#123456";
        QCOMPARE(old.effectiveAlpha(), 1.0);
    }

    void roundTripKeepsEverythingIncludingUnknownFields() {
        // Fills in optional fields and several kinds of object, because a field left at its
        // default could be lost in the round trip without the comparison noticing.
        Document d = makeDocument({"h", "a.pdf", "A", 10, "h", {}, {makePdfPage(1, 100, 200, 0, QString("iv"))}});
        d.dueOn = "2026-12-20";
        d.handedInAt = 42;
        d.pagesCipher = Envelope{"iv==", "cipher=="};
        d.locked = true;
        Page& p = d.pages[0];
        p.objects.append(makeTextObject(1, 2, 3, {14, "x", "#ff0000", true, false, true, false, "lora"}));
        p.objects.append(makeShapeObject("arrow", 100, 500, -60, 60));
        PageObject ink = makeInkObject();
        ink.strokes.append(Stroke{{{1, 2}, {3, 4}}, "#00ff00", 3, 0.5, {}});
        p.objects.append(ink);
        p.objects.append(makeMarkObject("underline", {{1, 2, 3, 4}}));
        p.objects.append(makeAudioObject(5, 6, "rec", 1500));
        QJsonObject json = d.toJson();
        // A field this code does not know must survive loading and saving, or opening a newer
        // record here would lose data. The same is checked at page level below.
        json.insert("futureField", "kept");
        QJsonObject page0 = json["pages"].toArray()[0].toObject();
        page0.insert("pageFuture", 7);
        // toArray and toObject return copies, so the changed page has to be put back into the
        // document's JSON.
        json["pages"] = QJsonArray{page0};

        const Document back = Document::fromJson(json);
        QCOMPARE(back.toJson(), json);
        QCOMPARE(back.pages[0].from->label, std::optional<QString>("iv"));
        QCOMPARE(back.pages[0].objects[2].strokes[0].points[1], (PointF{3, 4}));
    }

    void settingsMergeOneLevelDeep() {
        // A record stored by an older version whose typing has only a colour.
        const Settings s = Settings::fromJson({{"typing", QJsonObject{{"colour", "#123456"}}}});
        QCOMPARE(s.typing.colour, QString("#123456"));
        QCOMPARE(s.typing.fontFamily, QString("sans"));
        QCOMPARE(s.typing.size, 11.0);
        QVERIFY(s.typing.spellcheck);
        QCOMPARE(s.id, QString("app"));

        QCOMPARE(stampPhrases(defaultSettings()), STAMP_PRESETS());
        // An empty list of comments is turned into null by the merge, so clearing the list leaves
        // it unset and not set to nothing.
        const QJsonObject emptied = mergeSettings(defaultSettings().toJson(),
                                                  {{"marking", QJsonObject{{"comments", QJsonArray{}}}}});
        QVERIFY(emptied["marking"].toObject()["comments"].isNull());
        // A list of the user's own replaces the presets and is not added to them.
        const Settings own = Settings::fromJson({{"marking", QJsonObject{{"comments", QJsonArray{"Neat"}}}}});
        QCOMPARE(stampPhrases(own), QStringList{"Neat"});
    }

    void catalogueLookups() {
        QCOMPARE(colourValue("teal", "dark"), QString("#4dc4ba"));
        QCOMPARE(colourValue("teal", "light"), QString("#0f7b74"));
        // An unknown colour falls back to a default for the theme asked for, so light and dark
        // give different values. An unknown page size falls back to A4 in the same way.
        QCOMPARE(colourValue("nope", "light"), QString("#2563a8"));
        QCOMPARE(colourValue("nope", "dark"), QString("#5fa8f0"));
        QCOMPARE(pageSize("letter").width, 612.0);
        QCOMPARE(pageSize("b5").id, QString("a4"));
        // These counts are fixed on purpose: adding or removing a catalogue entry means updating
        // them here.
        QCOMPARE(DEFAULT_CATEGORIES().size(), 10);
        QCOMPARE(CATEGORY_COLOURS().size(), 16);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
