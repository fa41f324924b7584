// The library mounted on a shell's controls with a real store: loading, the grid, the sidebar, select mode
// and the select bar, the cards' buttons, and the empty and failure states.
#include "library/library_states.h"
#include "library/thumb_cache.h"
#include "library_shell.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStackedWidget>

using namespace wn;

// Makes a preview of one flat colour in memory: the image is written as JPEG at quality 72, then
// put in a data URL as base64, the form putThumb() is given here.
static QString jpegDataUrl(const QColor& colour) {
    QImage image(320, 414, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 72);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Four documents in two subjects, one a favourite with a preview.
static void stock(LibraryShell& s) {
    // The tests below lean on these details: "cell" is the only one with a wrong answer, "alg" the
    // only favourite and the only one with a preview, and "poem" stays unsorted.
    s.put(DocBuilder("alg").title("Algebra").category("Mathematics").favourite().pages(2, 1));
    s.put(DocBuilder("geo").title("Geometry").category("Mathematics").pages(1));
    s.put(DocBuilder("cell").title("Cells").category("Biology").pages(3, 2, 1));
    s.put(DocBuilder("poem").title("Poems").pages(1));
    s.store->putThumb(QStringLiteral("alg"), jpegDataUrl(Qt::darkCyan));
}

// The page on show in the window's stack: the grid, the "nothing here" notice, the empty library
// or the load failure. The stack is not among the shell's own controls, so it is there only once
// the library is mounted.
static QWidget* page(const LibraryShell& s) {
    return s.window.findChild<QStackedWidget*>()->currentWidget();
}

// Each test makes its own LibraryShell, so no documents or selections pass from one to the next.
// Checks that use QTRY or wait() are for results that come later through the event loop; the plain
// ones expect the result as soon as the call returns.
class LibraryViewTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void loadsAndPaintsTheLibrary() {
        LibraryShell s;
        stock(s);
        QVERIFY(s.load());
        QCOMPARE(s.text("heading"), QStringLiteral("All documents"));
        QCOMPARE(s.text("count"), QStringLiteral("4 documents"));
        QCOMPARE(page(s), s.grid());
        QCOMPARE(s.cardIds().size(), 4);
        QStringList nav;
        for (int i = 0; i < s.find<QListWidget>("nav")->count(); ++i)
            nav.append(s.find<QListWidget>("nav")->item(i)->text());
        QCOMPARE(nav, (QStringList{"All documents", "Recent", "Favourites", "To review", "Subjects",
                                   "Mathematics", "Biology", "Other", "Unsorted"}));
        auto* sort = s.find<QComboBox>("sortBy");
        QCOMPARE(sort->count(), 4);
        QCOMPARE(sort->itemText(1), QStringLiteral("Due next"));

        // Previews decode lazily once their card is painted.
        ThumbCache* thumbs = s.grid()->thumbs();
        // The size to ask for is the thumbnail's part of a card, worked out from the card's size
        // alone and then scaled to the screen's real pixels.
        const QSize thumbBox =
            cardGeometry(QRect(QPoint(), s.grid()->cardRect(0).size()), true).thumb.size() *
            s.grid()->devicePixelRatioF();
        QImage image;
        // Decoded at the card's size: fitted to its thumbnail box.
        const auto fits = [&] {
            // Scaling that keeps the proportions makes one side equal to the box while the other
            // is no larger, and either side may be the one that meets it.
            return (image.width() == thumbBox.width() && image.height() <= thumbBox.height()) ||
                   (image.height() == thumbBox.height() && image.width() <= thumbBox.width());
        };
        // The time a preview was made tells its versions apart: the card carries it as thumbAt,
        // and the cache is asked for exactly that version.
        const qint64 made = s.store->getThumb(QStringLiteral("alg"))->generatedAt;
        QCOMPARE(s.card(QStringLiteral("alg")).thumbAt, made);
        // Asking again is part of the test: decoding finishes later, so image() is called until it
        // reports Ready. The size is looked at only then, as `image` has no picture before.
        QTRY_VERIFY(thumbs->image(QStringLiteral("alg"), made, thumbBox, 9, &image) == ThumbCache::Ready && fits());
        // Zero stands for a document without a preview.
        QCOMPARE(s.card(QStringLiteral("geo")).thumbAt, 0);
        // A refresh keeps the decoded preview while it is the same one.
        QVERIFY(s.load());
        // Asked just once, without retrying: a preview thrown away by the refresh would have to be
        // decoded anew and would not be Ready yet.
        QCOMPARE(thumbs->image(QStringLiteral("alg"), made, thumbBox, 9, &image), ThumbCache::Ready);
    }

    void searchSortAndViewRepaintWithoutReading() {
        LibraryShell s;
        stock(s);
        QVERIFY(s.load());
        // Whatever is typed or chosen now, the list is not read again (a search asks only the index): a
        // document deleted behind the library's back stays on show until the next refresh.
        s.store->softDeleteDoc(QStringLiteral("geo"));

        // The spaces in front and the capitals must not matter, and the deleted "geo" is still
        // found because the list is the old one.
        s.find<QLineEdit>("search")->setText(QStringLiteral("  GEO"));
        QCOMPARE(s.cardIds(), QStringList{"geo"});
        QCOMPARE(s.text("count"), QStringLiteral("1 document"));
        s.find<QLineEdit>("search")->setText(QStringLiteral("zzz"));
        // A search without a match shows the "nothing here" notice and not the empty library's
        // page, since there are documents.
        QCOMPARE(page(s), s.window.findChild<QWidget*>(QStringLiteral("nothingHere")));
        QCOMPARE(s.text("count"), QString());
        s.find<QLineEdit>("search")->clear();

        s.find<QComboBox>("sortBy")->setCurrentIndex(2); // Name
        // The order follows the titles Algebra, Cells, Geometry, Poems, and not the ids.
        QCOMPARE(s.cardIds(), (QStringList{"alg", "cell", "geo", "poem"}));
        s.chooseNav(QStringLiteral("Mathematics"));
        QCOMPARE(s.text("heading"), QStringLiteral("Mathematics"));
        // The chosen order by name holds when the view changes.
        QCOMPARE(s.cardIds(), (QStringList{"alg", "geo"}));
        s.chooseNav(QStringLiteral("Favourites"));
        QCOMPARE(s.cardIds(), QStringList{"alg"});
        QCOMPARE(s.library->query().view, LibraryViewId::Favourites);
    }

    void selectModeDrivesTheSelectBar() {
        LibraryShell s;
        stock(s);
        QVERIFY(s.load());
        auto* selectButton = s.find<QPushButton>("selectMode");
        auto* bar = s.find<QWidget>("selectBar");
        auto* del = s.find<QPushButton>("selectDelete");
        QVERIFY(!bar->isVisible());

        QTest::mouseClick(selectButton, Qt::LeftButton);
        QVERIFY(s.library->isSelectMode() && selectButton->isChecked() && bar->isVisible());
        QCOMPARE(s.text("selectCount"), QStringLiteral("0 selected"));
        QVERIFY(!del->isEnabled());
        // Taken with select mode already on and compared again once two cards are ticked.
        const QRect before = s.grid()->cardRect(1);

        s.click(QStringLiteral("alg"), CardPart::Open); // the whole card is a checkbox now
        s.click(QStringLiteral("cell"), CardPart::Checkbox);
        // In select mode a click on the card itself ticks it and must not reach the open hook.
        QVERIFY(s.opened.isEmpty());
        QCOMPARE(s.text("selectCount"), QStringLiteral("2 selected"));
        QVERIFY(del->isEnabled());
        QCOMPARE(s.grid()->cardRect(1), before); // the checkboxes do not reflow the grid

        // Switching to a subject keeps only what is visible there, and says so.
        s.chooseNav(QStringLiteral("Mathematics"));
        // "cell" belongs to Biology, so it leaves the selection when its card leaves the view.
        // Otherwise the delete button could act on a document that is out of sight.
        QCOMPARE(s.library->getSelectedIds(), QStringList{"alg"});
        QCOMPARE(s.text("selectCount"), QStringLiteral("1 selected"));
        QCOMPARE(s.selections.last(), 1);

        QTest::mouseClick(s.find<QPushButton>("selectAll"), Qt::LeftButton);
        // "Select all" takes the cards on show, here "alg" and "geo", and not all four documents.
        QCOMPARE(s.library->selectedCount(), 2);
        QTest::mouseClick(del, Qt::LeftButton);
        QCOMPARE(s.toasts.last(), QStringLiteral("ok: Moved 2 documents to Recently Deleted."));
        // Deleting ends select mode at once, before the list has been read again.
        QVERIFY(!s.library->isSelectMode() && !selectButton->isChecked() && !bar->isVisible());
        QCOMPARE(s.store->listDeletedDocs().size(), 2);
        // The new list arrives later, so the check waits for it: four documents less the two
        // deleted.
        QTRY_COMPARE(s.library->documents().size(), 2);

        // Cancel leaves select mode and forgets the selection.
        QTest::mouseClick(selectButton, Qt::LeftButton);
        // Both Mathematics documents are gone, so the view has to change before "poem" has a card
        // to click.
        s.chooseNav(QStringLiteral("All documents"));
        s.click(QStringLiteral("poem"), CardPart::Checkbox);
        QCOMPARE(s.library->selectedCount(), 1);
        QTest::mouseClick(s.find<QPushButton>("selectCancel"), Qt::LeftButton);
        QVERIFY(!s.library->isSelectMode() && !bar->isVisible());
        QCOMPARE(s.library->selectedCount(), 0);
    }

    void cardButtonsActOnTheirOwn() {
        LibraryShell s;
        stock(s);
        QVERIFY(s.load());
        s.click(QStringLiteral("geo"), CardPart::Favourite);
        // The change is checked in the store and then on the card, so neither can be updated
        // without the other.
        QVERIFY(s.store->getDoc(QStringLiteral("geo"))->favourite);
        QVERIFY(s.card(QStringLiteral("geo")).favourite);
        QCOMPARE(s.cardIds().first(), QStringLiteral("geo")); // saved just now: first under "Last opened"

        s.click(QStringLiteral("cell"), CardPart::Sync);
        // The sync switch works in the same way: the flag is saved and the hook is told which
        // document it was.
        QVERIFY(s.store->getDoc(QStringLiteral("cell"))->sync);
        QCOMPARE(s.synced, QStringList{"cell"});

        s.click(QStringLiteral("poem"), CardPart::Info);
        QCOMPARE(s.infos, QStringList{"poem"});
        // Info and open are separate hooks; a click on a button must not also count as a click on
        // the card.
        QVERIFY(s.opened.isEmpty());
        s.click(QStringLiteral("poem"), CardPart::Open);
        QCOMPARE(s.opened, QStringList{"poem"});
        s.click(QStringLiteral("cell"), CardPart::Open); // handed the whole stored record, pages and all
        // Comparing the JSON of both records covers all the fields it holds. A card's summary
        // would not be enough for whoever opens the document.
        QCOMPARE(s.handedOver.last().toJson(), s.store->getDoc(QStringLiteral("cell"))->toJson());
        QCOMPARE(s.handedOver.last().pages.size(), 3);
        // A document gone since the last read opens nothing, and the library reads again.
        s.store->softDeleteDoc(QStringLiteral("geo"));
        // The card of "geo" is still in the grid, so the click lands, and the library finds out
        // only then that the document is gone.
        s.click(QStringLiteral("geo"), CardPart::Open);
        QCOMPARE(s.opened, (QStringList{"poem", "cell"}));
        QTRY_VERIFY(!s.cardIds().contains(QStringLiteral("geo")));

        s.click(QStringLiteral("alg"), CardPart::Delete);
        QCOMPARE(s.toasts.last(), QStringLiteral("ok: Moved \"Algebra\" to Recently Deleted."));
        // Checked without waiting: the card goes as soon as its delete button is clicked.
        QVERIFY(!s.cardIds().contains(QStringLiteral("alg")));
        QCOMPARE(s.store->listDeletedDocs().first().id, QStringLiteral("alg"));
    }

    void cardsSpeakToAssistiveTechnology() {
        LibraryShell s;
        stock(s);
        QVERIFY(s.load());
        // Sorting by name puts "alg" first, so child 0 below is known to be its card.
        s.find<QComboBox>("sortBy")->setCurrentIndex(2); // Name: Algebra first
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(s.grid());
        QCOMPARE(grid->role(), QAccessible::List);
        QCOMPARE(grid->childCount(), 4);
        QAccessibleInterface* card = grid->child(0);
        QCOMPARE(card->role(), QAccessible::ListItem);
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("Algebra"));
        QVERIFY(
            card->text(QAccessible::Description).startsWith(QStringLiteral("2 pages · 1 answer · today")));
        QCOMPARE(card->parent(), grid);
        // A card's children come in a fixed order that the code below relies on: the card's main
        // part at 0, then favourite, sync, info and delete at 4. The favourite's label names what
        // a press would do, so a favourite reads "Remove from favourites".
        QStringList names;
        for (int i = 0; i < card->childCount(); ++i)
            names.append(card->child(i)->text(QAccessible::Name));
        QCOMPARE(names, (QStringList{"Algebra", "Remove from favourites",
                                     "Keep this worksheet in step across your devices", "Document info",
                                     "Delete Algebra"}));
        QVERIFY(card->child(1)->state().checked); // a favourite

        s.library->setSelectMode(true);
        // In select mode child 0 turns from the card's main part into its checkbox, so it is
        // fetched again after the switch.
        QAccessibleInterface* box = card->child(0);
        QCOMPARE(box->role(), QAccessible::CheckBox);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Select Algebra"));
        QVERIFY(!box->state().checked);
        // The action goes through the accessible interface instead of the mouse and must end up in
        // the same selection.
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(s.library->getSelectedIds(), QStringList{"alg"});
        QVERIFY(box->state().checked);
        s.library->setSelectMode(false);
        // The checkbox is gone with select mode, so an interface that is still held has to report
        // itself invalid.
        QVERIFY(!box->isValid());

        // Child 4 is the delete button; pressing it gives the same message as a click does, and
        // the interface of the removed card turns invalid.
        card->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(s.toasts.last(), QStringLiteral("ok: Moved \"Algebra\" to Recently Deleted."));
        QVERIFY(!card->isValid());
    }

    void toReviewEmptiesButStaysChosen() {
        LibraryShell s;
        stock(s);
        QVERIFY(s.load());
        s.chooseNav(QStringLiteral("To review"));
        QCOMPARE(s.cardIds(), QStringList{"cell"});
        s.click(QStringLiteral("cell"), CardPart::Delete);
        // The sidebar is rebuilt after the list is read again, and with no wrong answers left the
        // "To review" item goes.
        QTRY_VERIFY(
            s.find<QListWidget>("nav")->findItems(QStringLiteral("To review"), Qt::MatchExactly).isEmpty());
        // The view must not jump elsewhere when its sidebar item disappears: it stays chosen and
        // shows the "nothing here" notice.
        QCOMPARE(s.library->query().view, LibraryViewId::Wrong);
        QCOMPARE(page(s), s.window.findChild<QWidget*>(QStringLiteral("nothingHere")));
    }

    void anEmptyLibraryOffersAWayToStart() {
        LibraryShell s;
        QVERIFY(s.load());
        // With no documents at all the library shows a page of its own, not the notice for a view
        // or search without a match.
        auto* empty = s.window.findChild<EmptyLibrary*>();
        QCOMPARE(page(s), empty);
        QCOMPARE(s.text("count"), QString());
        // The three buttons are clicked in this order, and the start hook records one action for
        // each: "blank", "import" and "scan".
        for (const char* name : {"emptyNew", "emptyImport", "emptyScan"})
            QTest::mouseClick(empty->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
        QCOMPARE(s.starts, (QStringList{"blank", "import", "scan"}));
        QCOMPARE(empty->findChildren<QPushButton*>().size(), 3);
    }

    void aStoreThatCannotOpenShowsTheFailure() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("data")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the data folder should be
        blocker.close();
        // The store is given a path where an ordinary file already stands, so it cannot make its
        // folder there.
        LibraryShell s(dir.filePath(QStringLiteral("data")));
        // A failed read also ends with refreshed, so load() returns true here; the failure shows
        // only in what is on the page.
        QVERIFY(s.load());
        auto* failure = s.window.findChild<LoadFailure*>();
        QCOMPARE(page(s), failure);
        QCOMPARE(s.text("heading"), QStringLiteral("Could not load your documents"));
        QCOMPARE(s.text("count"), QString());
        // The sidebar stays empty, so there are no views to choose while nothing could be read.
        QCOMPARE(s.find<QListWidget>("nav")->count(), 0);
        QCOMPARE(failure->detail(),
                 QStringLiteral("Nothing was deleted — this device could not open its storage this time."));

        // "Try again" reads again; this store keeps its failure, so the failure stays.
        QSignalSpy done(s.library, &Library::refreshed);
        QTest::mouseClick(failure->findChild<QPushButton*>(QStringLiteral("retryLoad")), Qt::LeftButton);
        QVERIFY(done.wait(10000));
        QCOMPARE(page(s), failure);
    }

    void aPreviewThatWillNotDecodeGivesTheIcon() {
        LibraryShell s;
        s.put(DocBuilder("bad").title("Broken preview"));
        // A preview is on record, so the card has a time for it, but its content does not give a
        // picture.
        s.store->putThumb(QStringLiteral("bad"), QStringLiteral("data:image/jpeg;base64,bm90IGFuIGltYWdl"));
        QVERIFY(s.load());
        QImage image;
        // Failed is an answer of its own, apart from a preview that is not ready yet, so the card
        // can settle for the icon instead of waiting.
        QTRY_COMPARE(s.grid()->thumbs()->image(QStringLiteral("bad"), s.card(QStringLiteral("bad")).thumbAt,
                                               QSize(90, 117), 9, &image),
                     ThumbCache::Failed);
    }

    void darkThemesUseTheDarkColours() {
        LibraryShell s;
        stock(s);
        QVERIFY(s.load());
        // The palette belongs to the whole application, so the original is kept and put back at
        // the end.
        const QPalette original = QApplication::palette();
        QPalette jet = original;
        // Only the window's background colour changes; the library has to tell dark from light by
        // that alone.
        jet.setColor(QPalette::Window, QColor(themePalette(QStringLiteral("jet-black")).background));
        QApplication::setPalette(jet);
        QCOMPARE(s.library->effectiveTheme(), QStringLiteral("dark"));
        // The theme is known at once, but the cards take their new colours later, so this check
        // waits. The two values are the dark and the light shade of the Mathematics subject.
        QTRY_COMPARE(s.card(QStringLiteral("alg")).colour,
                     QStringLiteral("#5fa8f0"));
        QPalette light = original;
        light.setColor(QPalette::Window, QColor(themePalette(QStringLiteral("light")).background));
        QApplication::setPalette(light);
        QCOMPARE(s.library->effectiveTheme(), QStringLiteral("light"));
        QTRY_COMPARE(s.card(QStringLiteral("alg")).colour,
                     QStringLiteral("#2563a8"));
        QApplication::setPalette(original);
    }
};

// Starts the application that widgets need and runs the slots above; the moc output is included
// last because the class is declared in this .cpp file.
QTEST_MAIN(LibraryViewTest)
#include "tst_library_view.moc"
