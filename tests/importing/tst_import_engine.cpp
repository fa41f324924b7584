// Bringing PDF bytes in: identity by content, reopening repairs, filing on a confident guess, kept copies.
#include "importing/import_engine.h"
#include "model/catalogues.h"
#include "model/ids.h"
#include "pdf_fixture.h"
#include "store/document_store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace wn;

namespace {

// Adds a 10 point sentence at 72, 700 by writing PDF text operators straight into the content
// stream, so the page has body text below its heading for the subject guess to draw on.
FixturePage biologyPage() {
    FixturePage page = textPage("Photosynthesis", 72, 760);
    page.content += "BT /F1 10 Tf 72 700 Td (Explain how chlorophyll and stomata help the leaf.) Tj ET\n";
    return page;
}

// Each object gets a fresh id, so several answers can share a page. A text of spaces alone still
// makes an object, but it does not count as a saved answer.
PageObject answer(const QString& text) {
    PageObject o;
    o.id = newId();
    o.type = QStringLiteral("text");
    o.text = text;
    return o;
}

} // namespace

// Follows the two steps of an import: lookUpImport searches by the hash of the bytes, then
// importNewDocument makes a document or reopenImport brings the found one up to date. The hash is
// also the document's id, so getDoc(hash) reads the stored record. A lookup gives no document both
// when nothing matches and when the password is refused; its cancelled flag marks the second case.
class TestImportEngine : public QObject {
    Q_OBJECT
  private slots:
    // The same bytes under another name open the first document; its name stays the first one.
    void sameBytesUnderTwoNames() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        const QByteArray bytes = fixturePdf({biologyPage(), textPage("Page two")});
        const QString hash = hashBytes(bytes);
        // Nothing is stored yet, so the lookup has to come back empty; the same call after the
        // import finds the document.
        QVERIFY(!lookUpImport(store, hash, {}).doc);
        NewImport first = importNewDocument(store, bytes, hash, QStringLiteral("cells.pdf"), {});
        // The middle answer holds only spaces, so three objects give a count of 2 on reopening.
        first.doc.pages[0].objects = {answer("mitochondria"), answer("  "), answer("nucleus")};
        store.putDoc(first.doc);

        ImportLookup again = lookUpImport(store, hash, {});
        QVERIFY(again.doc);
        QCOMPARE(reopenImport(store, *again.doc, bytes, QStringLiteral("worksheet.pdf"), {}).savedAnswers, 2);
        QCOMPARE(reopenedMessage(2), QStringLiteral("Reopened with 2 saved answers."));
        QCOMPARE(reopenedMessage(1), QStringLiteral("Reopened with 1 saved answer."));
        QCOMPARE(store.getDoc(hash)->name, QStringLiteral("cells.pdf"));
        QCOMPARE(store.listDocs().size(), 1);
    }

    // A document in Recently Deleted, imported again, is worked on again: it comes back with its answers
    // instead of being purged with them later.
    void importingADeletedDocumentRestoresIt() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        const QByteArray bytes = fixturePdf({biologyPage()});
        const QString hash = hashBytes(bytes);
        Document doc = importNewDocument(store, bytes, hash, QStringLiteral("cells.pdf"), {}).doc;
        // Differs from the file name, so the message checked below shows that it uses the title.
        doc.title = QStringLiteral("Cells");
        doc.pages[0].objects = {answer("mitochondria")};
        store.putDoc(doc);
        // A soft delete takes the document out of listDocs but keeps its record, so a lookup by
        // hash still finds it.
        store.softDeleteDoc(hash);
        QVERIFY(store.listDocs().isEmpty());

        Document again = *lookUpImport(store, hash, {}).doc;
        const Reopened reopened = reopenImport(store, again, bytes, QStringLiteral("cells.pdf"), {});
        QVERIFY(reopened.restored);
        QCOMPARE(reopened.savedAnswers, 1);
        // The mark is cleared on the caller's record as well as in the store, so the second
        // reopening with the same record reports nothing restored.
        QVERIFY(!again.deletedAt);
        QCOMPARE(store.listDocs().size(), 1);
        QVERIFY(store.listDeletedDocs().isEmpty());
        QCOMPARE(restoredMessage(again), QStringLiteral("Restored \"Cells\" from Recently Deleted."));
        // A document that was not deleted is not "restored".
        QVERIFY(!reopenImport(store, again, bytes, QStringLiteral("cells.pdf"), {}).restored);
    }

    // Dropped in without a reference: a kept copy; later with a reference: both.
    void keptCopyAndFileReference() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        const QByteArray bytes = fixturePdf({textPage("Rivers")});
        const QString hash = hashBytes(bytes);
        // The last argument is the path of the file. With none given there is nothing to refer
        // back to, so the bytes themselves are kept as an asset tied to the document.
        const Document dropped = importNewDocument(store, bytes, hash, QStringLiteral("rivers.pdf"), {}).doc;
        const QString copyId = dropped.source->assetId;
        QVERIFY(!copyId.isEmpty());
        const Asset copy = *store.getAsset(copyId);
        QCOMPARE(copy.blob, bytes);
        QCOMPARE(copy.mime, QStringLiteral("application/pdf"));
        QCOMPARE(copy.name, QStringLiteral("rivers.pdf"));
        QCOMPARE(*copy.docId, hash);

        Document doc = *lookUpImport(store, hash, {}).doc;
        reopenImport(store, doc, bytes, QStringLiteral("rivers.pdf"), QStringLiteral("/home/s/rivers.pdf"));
        const Document stored = *store.getDoc(hash);
        QCOMPARE(stored.source->handle, QStringLiteral("/home/s/rivers.pdf"));
        // The same asset id shows that gaining a path neither drops the kept copy nor makes a
        // second one.
        QCOMPARE(stored.source->assetId, copyId);

        // A document with a reference and no copy gets no copy when dropped in again.
        const QByteArray other = fixturePdf({textPage("Lakes")});
        const Document chosen = importNewDocument(store, other, hashBytes(other), QStringLiteral("lakes.pdf"),
                                                  QStringLiteral("/l.pdf"))
                                    .doc;
        QVERIFY(chosen.source->assetId.isEmpty());
        // The id is the hash of the bytes, so it serves as the lookup key.
        Document again = *lookUpImport(store, chosen.id, {}).doc;
        reopenImport(store, again, other, QStringLiteral("lakes.pdf"), {});
        QVERIFY(store.getDoc(chosen.id)->source->assetId.isEmpty());
    }

    void filingFollowsConfidence_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("wantConfidence");
        QTest::addColumn<QString>("wantCategory");
        // Both rows read the same page and differ only in the file name, so it is the words in the
        // name that lift the guess from low to high.
        QTest::newRow("high") << fixturePdf({biologyPage()}) << "photosynthesis chlorophyll cells.pdf"
                              << "high"
                              << "Biology";
        QTest::newRow("low") << fixturePdf({biologyPage()}) << "sheet.pdf"
                             << "low" << UNSORTED;
    }
    void filingFollowsConfidence() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, wantConfidence);
        QFETCH(QString, wantCategory);
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        const NewImport made = importNewDocument(store, bytes, hashBytes(bytes), name, {});
        QCOMPARE(made.guess.confidence, wantConfidence);
        const Document stored = *store.getDoc(made.doc.id);
        QCOMPARE(stored.category, wantCategory);
        // A guess, even a confident one, does not lock the subject; only a choice made by hand
        // does that in these tests.
        QVERIFY(!stored.categoryLocked);
        // The confidence is stored with the document even when it was too low to file by.
        QCOMPARE(stored.detected.confidence, made.guess.confidence);
        QVERIFY(store.getThumb(made.doc.id).has_value());
    }

    // Unreadable page labels never cost the import: every label is null.
    void brokenPageLabels() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        // The label tree is wrong in three ways: Q is no numbering style, a start of -4 is below
        // the least allowed value of 1, and a string stands where a page index belongs. The pages
        // themselves are sound, so both have to arrive.
        const QByteArray bytes = fixturePdf({textPage("One"), textPage("Two")},
                                            "/PageLabels << /Nums [0 << /S /Q /St -4 >> (x)] >>");
        const Document doc =
            importNewDocument(store, bytes, hashBytes(bytes), QStringLiteral("l.pdf"), {}).doc;
        QCOMPARE(doc.pages.size(), 2);
        for (const Page& p : doc.pages)
            QVERIFY(!p.from->label);
    }

    void damagedFileFails() {
        QTemporaryDir dir;
        DocumentStore store(dir.path());
        // The header is that of a PDF but no objects or trailer follow, so a check of the first
        // bytes alone would not catch it.
        const QByteArray junk("%PDF-1.4 nothing else");
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 importNewDocument(store, junk, hashBytes(junk), "x.pdf", {}));
        // The exception must not leave a half-made document in the list.
        QVERIFY(store.listDocs().isEmpty());
    }

    // A locked subject's document: the password is asked for; a cancel changes nothing.
    void lockedSubject() {
        QTemporaryDir dir;
        const QByteArray bytes = fixturePdf({biologyPage()});
        const QString hash = hashBytes(bytes);
        QString bio;
        QString cipher;
        {
            DocumentStore first(dir.path());
            // The name cells.pdf adds enough to the page's words for a confident guess, which
            // files the document under Biology. Without that, locking Biology would not encrypt it
            // and there would be no cipher to read below.
            importNewDocument(first, bytes, hash, QStringLiteral("cells.pdf"), QStringLiteral("/c.pdf"));
            for (const Category& c : first.listCategories())
                if (c.name == QStringLiteral("Biology")) bio = c.id;
            first.lockCategory(bio, QStringLiteral("pw"));
            // Kept to compare with after the cancelled lookup, which must leave the stored pages
            // exactly as they are.
            cipher = first.getDoc(hash)->pagesCipher->cipher;
        }
        DocumentStore store(dir.path());
        int asked = 0;
        const ImportLookup cancelled = lookUpImport(store, hash, [&](const Category&) {
            ++asked;
            return false;
        });
        QVERIFY(cancelled.cancelled);
        QVERIFY(!cancelled.doc);
        QCOMPARE(store.getDoc(hash)->pagesCipher->cipher, cipher);

        // The hook opens the subject in the store itself and reports success, after which the
        // lookup can return the document with its pages.
        ImportLookup opened = lookUpImport(store, hash, [&](const Category& c) {
            ++asked;
            return store.unlockCategory(c.id, QStringLiteral("pw")).has_value();
        });
        // One question from each of the two lookups: the refusal is not remembered, and the second
        // lookup asks just once.
        QCOMPARE(asked, 2);
        QVERIFY(opened.doc);
        // The returned document carries its pages decrypted while the stored record keeps them
        // encrypted, so the two are checked separately.
        QCOMPARE(opened.doc->pages.size(), 1);
        QCOMPARE(reopenImport(store, *opened.doc, bytes, QStringLiteral("cells.pdf"), {}).savedAnswers, 0);
        QVERIFY(store.getDoc(hash)->pages.isEmpty()); // still stored encrypted
    }
};

QTEST_GUILESS_MAIN(TestImportEngine)
#include "tst_import_engine.moc"
