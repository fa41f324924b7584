// Where a finished file goes: a name made safe whatever the title or the student's name holds, never a path
// outside the chosen folder, never over a file already there; and the summary the student is told.
#include "handin/finished_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace wn;

// Follows a finished file from name to disk: safeFileName cleans a name, unusedPath places it in a
// folder without a clash, writeWhole stores the bytes, and exportSummary words the outcome for the
// student.
class TestFinishedFile : public QObject {
    Q_OBJECT
  private slots:
    void safeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("ordinary") << "Ana — Rivers (completed).pdf" << "Ana — Rivers (completed).pdf";
        // A colon followed by a space becomes " - ", while the slash between digits in the next
        // row becomes a bare hyphen.
        QTest::newRow("a colon in the title") << "Worksheet 3: Rivers.pdf" << "Worksheet 3 - Rivers.pdf";
        QTest::newRow("slashes") << "Term 1/2 \\ notes.pdf" << "Term 1-2 - notes.pdf";
        // Replacing the separators is not enough: the leading dots and the hyphens between them
        // must go too, leaving "etc-passwd".
        QTest::newRow("climbing out") << "../../etc/passwd" << "etc-passwd";
        QTest::newRow("only dots") << ".." << "Document";
        // Each control character becomes one hyphen, so U+0001 and the line feed give two.
        QTest::newRow("control characters") << QStringLiteral("Ali\u0001\nBaba.pdf") << "Ali--Baba.pdf";
        // Windows reserves CON as a device name even with an extension, so the underscore is
        // needed to make it an ordinary file.
        QTest::newRow("reserved device name") << "CON.pdf" << "_CON.pdf";
        // Windows drops trailing dots and spaces from names, so they are removed here to keep the
        // name the same on disk.
        QTest::newRow("trailing dots and spaces") << "Rivers. . " << "Rivers";
        QTest::newRow("Malay") << "Nur Aisyah — Sejarah (completed).pdf" << "Nur Aisyah — Sejarah (completed).pdf";
        QTest::newRow("Chinese") << QStringLiteral("王小明 — 水循环.pdf") << QStringLiteral("王小明 — 水循环.pdf");
        // Empty input gives "Document", as does a name with nothing left after cleaning, such as
        // "..".
        QTest::newRow("empty") << "" << "Document";
    }
    void safeNames() {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(safeFileName(name), safe);
    }

    // A 300-character name is cut, keeping its extension; the path stays in the folder; a file already there
    // is never overwritten.
    void pathsStayInTheFolder() {
        QTemporaryDir dir;
        // 304 characters in all. Cutting at the end alone would lose ".pdf", so the stem has to be
        // shortened instead.
        const QString longName = QString(300, QLatin1Char('a')) + QStringLiteral(".pdf");
        const QString cut = safeFileName(longName);
        QVERIFY(cut.size() <= 200);
        QVERIFY(cut.endsWith(QLatin1String(".pdf")));
        // Three ways to leave the folder or break the path: too long, climbing up, and absolute.
        // QDir::filePath returns an absolute name unchanged, so joining the raw name would ignore
        // the folder.
        for (const QString& name : {longName, QStringLiteral("../x.pdf"), QStringLiteral("/etc/x.pdf")}) {
            const QString path = unusedPath(dir.path(), name);
            QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        }
        const QString first = unusedPath(dir.path(), QStringLiteral("Rivers.png"));
        // Opening for writing creates the empty file, and the temporary QFile closes it at the end
        // of the statement. The name is now taken, so the next call must put (2) before the
        // extension.
        QFile(first).open(QIODevice::WriteOnly);
        QCOMPARE(QFileInfo(unusedPath(dir.path(), QStringLiteral("Rivers.png"))).fileName(),
                 QStringLiteral("Rivers (2).png"));
    }

    void writesWholeOrNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.pdf"));
        writeWhole(path, "%PDF-1.7 whole");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.7 whole"));
        // The folder "no" does not exist, so the write has to fail, and it must say so by
        // throwing.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writeWhole(dir.filePath(QStringLiteral("no/x.pdf")), "x"));
        // Neither the successful write nor the failed one may leave another file behind, such as a
        // partial or temporary one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("x.pdf")});
    }

    void summary_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("transcribed");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("text");
        // Counts of zero are left out of the text, so no images are mentioned here. The page count
        // is present in each row.
        QTest::newRow("pages and answers") << 3 << 2 << 0 << 0 << 0 << "3 pages, 2 answers";
        QTest::newRow("one of each") << 1 << 1 << 1 << 0 << 0 << "1 page, 1 answer, 1 image";
        // Voice notes get a sentence of their own after the counts. Noun and verb follow the
        // number: "1 voice note stays" here, "2 voice notes" in the next row.
        QTest::newRow("a voice note left out")
            << 2 << 0 << 0 << 0 << 1
            << "2 pages. 1 voice note stays in Wispel Notes (tap Transcribe first to bring the words along)";
        QTest::newRow("voice notes as text") << 1 << 0 << 0 << 2 << 0 << "1 page. 2 voice notes went in as text";
    }
    void summary() {
        QFETCH(int, pages);
        QFETCH(int, answers);
        QFETCH(int, images);
        QFETCH(int, transcribed);
        QFETCH(int, skipped);
        QFETCH(QString, text);
        ExportResult r;
        r.pages = pages;
        r.answers = answers;
        r.images = images;
        r.audioTranscribed = transcribed;
        r.audioSkipped = skipped;
        QCOMPARE(exportSummary(r), text);
    }
};

QTEST_GUILESS_MAIN(TestFinishedFile)
#include "tst_finished_file.moc"
