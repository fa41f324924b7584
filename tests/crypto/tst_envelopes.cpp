// Lock records and encrypted envelopes, checked against an independent OpenSSL reading of the format.
#include "crypto/crypto.h"
#include "reference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace wn;

// Each slot makes its own lock, derives a key from it where it needs one, and seals data with the
// library. The result is then opened either by the library, to prove the round trip, or by the
// reference reader, to prove that the stored bytes stand on their own. Slots share no state and
// can run in any order.
class TestEnvelopes : public QObject {
    Q_OBJECT
private slots:
    void lockRecordFollowsThePublishedFormat() {
        const CategoryLock lock = createLock("pässwörd");
        QCOMPARE(QByteArray::fromBase64(lock.salt.toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(lock.verifier.iv.toLatin1()).size(), 12);
        const QByteArray text =
            reference::decrypt(reference::deriveKey("pässwörd", lock.salt), lock.verifier.iv, lock.verifier.cipher);
        QCOMPARE(text.size(), 20);
        // A wrong password gives a different key, so the GCM tag fails and the reader returns a
        // null array, whose size is 0.
        QVERIFY(!reference::decrypt(reference::deriveKey("password", lock.salt), lock.verifier.iv, lock.verifier.cipher)
                     .size());
    }

    void passwordCheck() {
        const CategoryLock lock = createLock("correct horse");
        QVERIFY(checkPassword(lock, "correct horse"));
        QVERIFY(!checkPassword(lock, "Correct horse"));
        QVERIFY(!checkPassword(lock, ""));
        QVERIFY(createLock("same").salt != createLock("same").salt);
    }

    void pagesRoundTripWithFreshIvs() {
        const CategoryLock lock = createLock("pw");
        const CategoryKey key = deriveCategoryKey(lock, "pw");
        QVector<Page> pages{makePdfPage(1, 595.28, 841.89, 0)};
        pages[0].objects.append(makeTextObject(10, 20, 100, {11, "the answer"}));
        // Key and pages are the same in both calls, so only a fresh IV can make the ciphertexts
        // differ. Reusing an IV under one GCM key would expose relations between the plaintexts.
        const Envelope a = encryptPages(key, pages), b = encryptPages(key, pages);
        QVERIFY(a.iv != b.iv);
        QVERIFY(a.cipher != b.cipher);
        QCOMPARE(pagesToJson(decryptPages(key, a)), pagesToJson(pages));
        QCOMPARE(pagesToJson(decryptPages(key, b)), pagesToJson(pages));

        // The envelope is the JSON text of the pages list, readable by anyone holding the password.
        const QByteArray plain = reference::decrypt(reference::deriveKey("pw", lock.salt), a.iv, a.cipher);
        QCOMPARE(QJsonDocument::fromJson(plain).array(), pagesToJson(pages));
    }

    void envelopesThatDoNotAuthenticateFail_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("flipped byte") << 0;
        QTest::newRow("other key") << 1;
        QTest::newRow("short iv") << 2;
        QTest::newRow("not base64") << 3;
    }
    void envelopesThatDoNotAuthenticateFail() {
        QFETCH(int, damage);
        const CategoryKey key = deriveCategoryKey(createLock("pw"), "pw");
        CategoryKey used = key;
        Envelope e = encryptPages(key, {makeTemplatePage(1, 10, 10)});
        if (damage == 0) {
            QByteArray c = QByteArray::fromBase64(e.cipher.toLatin1());
            // Flipping one bit keeps the length and the Base64 valid, which leaves the
            // authentication tag as the thing that must catch it.
            c[3] = char(c[3] ^ 1);
            e.cipher = QString::fromLatin1(c.toBase64());
        } else if (damage == 1) {
            used = deriveCategoryKey(createLock("pw"), "pw"); // same password, another salt
        } else if (damage == 2) {
            e.iv = QString::fromLatin1(QByteArray(8, 'x').toBase64());
        } else {
            // Qt's default Base64 decoding skips invalid characters, so this decodes to zero
            // bytes, fewer than the 16-byte tag.
            e.cipher = "!!!";
        }
        QVERIFY_THROWS_EXCEPTION(DecryptionError, decryptPages(used, e));
    }
};

QTEST_GUILESS_MAIN(TestEnvelopes)
#include "tst_envelopes.moc"
