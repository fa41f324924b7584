// The settings sections: what each control writes (settings record, device preference, hook), the name
// field's delayed save, Recently deleted, the comment bank, the resets, the news list, and a store that
// refuses a write.
#include "settings/byte_size.h"
#include "settings/deleted_days.h"
#include "settings/section_page.h"
#include "settings_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <SQLiteCpp/Database.h>

using namespace wn;

// Drives the settings sections through their own widgets and checks what reaches the store, the
// device preferences and the hooks. Each test builds its own SettingsFixture, opens a section by
// name, works its controls by object name, then reads back f.stored(), f.prefs, f.hooks or
// f.questions. State to be found by a section is seeded before open(), and f.answer is set before
// the click that asks a question. Calling relaunch() and then open() builds the section again from
// what was kept. The two tests of text helpers, daysLeft and byteSizes, use no fixture.
class TestSections : public QObject {
    Q_OBJECT
  private slots:
    void writes_data();
    void writes();
    void themeCardShowsTheThemeInForce();
    void studentNameIsSavedTrimmedAfterTyping();
    void recentlyDeleted();
    void daysLeft_data();
    void daysLeft();
    void commentBank();
    void resetPreferences();
    void startOverButtons();
    void newsTagsEntries();
    void byteSizes_data();
    void byteSizes();
    void refusedWriteKeepsTheSetting();
};

// An empty `hook` cell is a claim of its own: writes() then expects no hook at all. An empty
// `prefs` cell checks nothing.
void TestSections::writes_data() {
    // The control is found by name in the section; "toggle" and "click" press it, "choose" picks a value
    // from a list. `path` names the settings value written; `prefs` the device preferences expected after
    // ("key=value", "key=" for absent); `hook` the hook raised.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("path");
    // Kept as JSON so that the type is compared too: 14 without quotes must be stored as a number,
    // while "dark" in quotes must be a string.
    QTest::addColumn<QString>("value"); // JSON
    QTest::addColumn<QString>("prefs");
    QTest::addColumn<QString>("hook");

    QTest::newRow("dark theme") << "appearance" << "click" << "theme-dark" << "appearance.theme" << R"("dark")"
                                << "wn-theme=dark;wn-theme-mode=dark" << "theme:dark";
    QTest::newRow("light theme") << "appearance" << "click" << "theme-light" << "appearance.theme" << R"("light")"
                                 << "wn-theme=light;wn-theme-mode=light" << "theme:light";
    // The theme keeps its own name, but the mode preference holds only light or dark, so jet black
    // counts as dark.
    QTest::newRow("jet black") << "appearance" << "click" << "theme-jet-black" << "appearance.theme"
                               << R"("jet-black")" << "wn-theme=jet-black;wn-theme-mode=dark" << "theme:jet-black";
    QTest::newRow("match system") << "appearance" << "click" << "theme-system" << "appearance.theme" << R"("system")"
                                  << "wn-theme=system;wn-theme-mode=" << "theme:system";
    // Rows that click a switch depend on its default. This one starts on, so a single click stores
    // false; autoTranscribe starts off, so a single click stores true.
    QTest::newRow("credit off") << "documents" << "click" << "watermark" << "export.watermark" << "false" << ""
                                << "";
    QTest::newRow("date prefix") << "documents" << "choose:prefix" << "dateStamp" << "documents.dateStamp"
                                 << R"("prefix")" << "" << "";
    QTest::newRow("time suffix") << "documents" << "choose:suffix" << "timeStamp" << "documents.timeStamp"
                                 << R"("suffix")" << "" << "";
    QTest::newRow("grid paper") << "documents" << "click" << "defaultPaper-grid" << "documents.defaultPaper"
                                << R"("grid")" << "" << "";
    QTest::newRow("letter size") << "documents" << "choose:letter" << "defaultSizeId" << "documents.defaultSizeId"
                                 << R"("letter")" << "" << "";
    QTest::newRow("single page") << "documents" << "click" << "noteView-paged" << "documents.noteView"
                                 << R"("paged")" << "" << "noteView:paged";
    QTest::newRow("blue answers") << "typing" << "click" << "typingColour-blue" << "typing.colour"
                                  << R"("#1d4ed8")" << "" << "typing";
    QTest::newRow("size 14") << "typing" << "choose:14" << "typingSize" << "typing.size" << "14" << "" << "typing";
    QTest::newRow("no spell-check") << "typing" << "click" << "spellcheck" << "typing.spellcheck" << "false" << ""
                                    << "spellcheck:false";
    QTest::newRow("transcribe") << "audio" << "click" << "autoTranscribe" << "audio.autoTranscribe" << "true" << ""
                                << "transcribe:true";
}

void TestSections::writes() {
    QFETCH(QString, section);
    QFETCH(QString, action);
    QFETCH(QString, control);
    QFETCH(QString, path);
    QFETCH(QString, value);
    QFETCH(QString, prefs);
    QFETCH(QString, hook);
    SettingsFixture f;
    f.prefs->setValue(prefs::THEME_MODE, "dark"); // "Match system" must leave it alone
    // The seeded dark mode would already put the dark card in force, so this row starts from light
    // to make the click a real change.
    if (control == "theme-dark") f.prefs->setValue(prefs::THEME_MODE, "light");
    if (control == "theme-system") f.prefs->setValue(prefs::THEME, "dark"); // so it is a change
    f.open(section);
    // Opening a section must not write anything. An unset stamp here also means the stamp found
    // after the action comes from the action.
    QVERIFY(!f.store->getSettings().updatedAt);

    // "choose:" is seven characters long, so mid(7) leaves the item's data: "choose:prefix" gives
    // "prefix".
    if (action.startsWith("choose:"))
        f.choose(control, action.mid(7));
    else
        f.click(control);

    // The value is wrapped in an array because a JSON document needs an array or object at its
    // root. For 14 the text parsed is [14], and element 0 is the number 14.
    const QJsonValue expected = QJsonDocument::fromJson("[" + value.toUtf8() + "]").array().at(0);
    QCOMPARE(f.stored(path), expected);
    QVERIFY(f.store->getSettings().updatedAt.value_or(0) > 0);
    // SkipEmptyParts gives no rounds for an empty cell. Otherwise
    // "wn-theme=dark;wn-theme-mode=dark" gives two pairs, each cut at its first equals sign.
    for (const QString& pair : prefs.split(';', Qt::SkipEmptyParts)) {
        const QString key = pair.section('=', 0, 0), want = pair.section('=', 1);
        // An empty expected value means "as it was before the click": still the seeded dark for
        // the mode, and absent, read as an empty string, for other keys.
        const QString had = key == prefs::THEME_MODE ? "dark" : QString();
        QCOMPARE(f.prefs->value(key).value_or(QString()), want.isEmpty() ? had : want);
    }
    // The whole list is compared, so a hook raised twice or an extra one fails as well.
    QCOMPARE(f.hooks, hook.isEmpty() ? QStringList() : QStringList{hook});
    // Built again from the store, the section shows what was written.
    f.relaunch();
    f.open(section);
    // Lists are compared by the data of the current item, as text, so size 14 matches "14". A
    // switch must show the stored true or false. A card such as defaultPaper-grid stores a string,
    // so for it the check is simply that it is ticked.
    if (action.startsWith("choose:"))
        QCOMPARE(f.find<QComboBox>(control)->currentData().toString(), action.mid(7));
    else if (!control.startsWith("theme-"))
        QCOMPARE(f.find<QAbstractButton>(control)->isChecked(), expected.isBool() ? expected.toBool() : true);
    else
        QVERIFY(f.find<QAbstractButton>(control)->isChecked());
}

// After a reset the record says "system" while the device still wears the last light-or-dark choice: the card
// ticked is the theme in force, and "Match system" can be chosen.
void TestSections::themeCardShowsTheThemeInForce() {
    SettingsFixture f;
    // Only the device preference is seeded and the settings record is left alone, so the two
    // disagree as they do after a reset.
    f.prefs->setValue(prefs::THEME_MODE, "dark");
    f.open("appearance");
    QVERIFY(f.find<QAbstractButton>("theme-dark")->isChecked());
    QVERIFY(!f.find<QAbstractButton>("theme-system")->isChecked());
    // The click has to count as a change even though the record already says "system". If it were
    // skipped for that reason, the theme preference would stay absent and no hook would be raised.
    f.click("theme-system");
    QCOMPARE(f.prefs->value(prefs::THEME).value_or(QString()), QString("system"));
    QCOMPARE(f.hooks, QStringList{"theme:system"});
}

void TestSections::studentNameIsSavedTrimmedAfterTyping() {
    SettingsFixture f;
    f.open("documents");
    auto* name = f.find<QLineEdit>("studentName");
    QVERIFY(name);
    // The outer spaces are there to be trimmed; the one between the two words must survive.
    QTest::keyClicks(name, "  Nur Aisyah ");
    QCOMPARE(f.stored("documents.studentName").toString(), QString()); // not with every keystroke
    // QTRY_COMPARE keeps the event loop running while it retries, which lets the delayed save
    // happen.
    QTRY_COMPARE(f.stored("documents.studentName").toString(), QString("Nur Aisyah"));
    const qint64 stamped = *f.store->getSettings().updatedAt;
    // Long enough for a second delayed save to show itself. Such a save would move the stamp even
    // if the name were the same.
    QTest::qWait(600);
    QCOMPARE(*f.store->getSettings().updatedAt, stamped); // saved once
}

void TestSections::recentlyDeleted() {
    SettingsFixture f;
    // "kept" is never deleted, so it must not turn up among the rows below.
    for (const char* id : {"older", "newer", "kept"}) {
        Document d = makeDocument({id, QString(id) + ".pdf", {}, 1, id, {}, {}});
        d.title = QString("Title %1").arg(id);
        f.store->putDoc(d);
    }
    f.store->softDeleteDoc("older");
    // The pause keeps the two deletion times apart. With equal stamps the newest-first order
    // checked below would not be settled.
    QTest::qWait(5);
    f.store->softDeleteDoc("newer");
    f.open("deleted");
    QStringList order;
    // Rows are matched by the start of their object name, and the order found is the order in
    // which they sit on the page.
    for (QWidget* row : f.view->page()->findChildren<QWidget*>(QRegularExpression("^deleted-")))
        order << row->objectName();
    QCOMPARE(order, (QStringList{"deleted-newer", "deleted-older"}));
    QCOMPARE(f.find<QWidget>("deleted-newer")->findChild<QLabel*>("daysLeft")->text(), QString("30 days left"));

    // The button is looked up inside its row, because every row has a button called "restore".
    f.find<QWidget>("deleted-newer")->findChild<QAbstractButton*>("restore")->click();
    f.settle();
    QVERIFY(!f.store->getDoc("newer")->deletedAt);
    QVERIFY(f.hooks.contains("library"));
    QVERIFY(!f.find<QWidget>("deleted-newer"));

    // Answering no comes first: the question must name the document by title, and the document
    // must still be in the store. The same button is then pressed again with yes.
    f.answer = false;
    f.find<QWidget>("deleted-older")->findChild<QAbstractButton*>("deleteForever")->click();
    f.settle();
    QCOMPARE(f.questions.last(), QString("Permanently delete \"Title older\"? This cannot be undone."));
    QVERIFY(f.store->getDoc("older"));
    f.answer = true;
    f.find<QWidget>("deleted-older")->findChild<QAbstractButton*>("deleteForever")->click();
    f.settle();
    QVERIFY(!f.store->getDoc("older"));
    // Restoring one row and deleting the other empties the list, so the page shows its empty
    // message.
    QVERIFY(f.find<QLabel>("nothingDeleted"));
}

void TestSections::daysLeft_data() {
    QTest::addColumn<double>("daysAgo");
    QTest::addColumn<QString>("text");
    QTest::newRow("just now") << 0.0 << "30 days left";
    // Part days are rounded up: 30 - 1.5 leaves 28.5, shown as 29. In the next row 30 - 29.2
    // leaves 0.8, shown as 1 and in the singular.
    QTest::newRow("a day and a bit") << 1.5 << "29 days left";
    QTest::newRow("last day") << 29.2 << "1 day left";
    // At exactly 30 days nothing is left, so the wording changes instead of saying 0 days. The
    // overdue row, at 30 - 45 = -15, must not show a negative count.
    QTest::newRow("due") << 30.0 << "Removed very soon";
    QTest::newRow("overdue") << 45.0 << "Removed very soon";
}

void TestSections::daysLeft() {
    QFETCH(double, daysAgo);
    QFETCH(QString, text);
    // A fixed time in milliseconds, passed in as the present, keeps the result independent of the
    // clock.
    const qint64 now = 1'800'000'000'000;
    // One day is 86,400,000 ms, so 1.5 days puts the deletion 129,600,000 ms before now.
    QCOMPARE(daysLeftText(now - qint64(daysAgo * 86'400'000), now), text);
}

void TestSections::commentBank() {
    SettingsFixture f;
    f.open("marking");
    auto* box = f.find<QPlainTextEdit>("phrases");
    // With nothing saved, the box offers the built-in phrases, one to a line.
    QCOMPARE(box->toPlainText().split('\n'), STAMP_PRESETS());

    QStringList lines;
    // Makes 70 lines: 35 padded phrases, each followed by a blank line. Saving must trim them,
    // drop the blanks and keep the first 30. If blanks counted towards the limit, only 15 phrases
    // would be left.
    for (int i = 1; i <= 35; ++i) lines << QString("  Phrase %1 ").arg(i) << "";
    box->setPlainText(lines.join('\n'));
    f.click("savePhrases");
    const QJsonArray saved = f.stored("marking.comments").toArray();
    QCOMPARE(saved.size(), 30);
    QCOMPARE(saved.first().toString(), QString("Phrase 1"));
    QCOMPARE(saved.last().toString(), QString("Phrase 30"));
    QCOMPARE(f.find<QLabel>("phrasesStatus")->text(), QString("30 phrases saved."));
    // Reads the bank through getCommentBank() as well, so the stored form and its reader are
    // checked against each other.
    QCOMPARE(getCommentBank(*f.store).size(), 30);

    // Only blank lines means no phrases. The stored value must then be cleared, not saved as an
    // empty list, and the box refilled with the built-in phrases.
    box->setPlainText("\n   \n");
    f.click("savePhrases");
    QVERIFY(f.stored("marking.comments").isNull());
    QCOMPARE(box->toPlainText().split('\n'), STAMP_PRESETS());
    QCOMPARE(f.find<QLabel>("phrasesStatus")->text(),
             QString("Cleared — the Stamp tool is back to the phrases Wispel ships with."));

    // One phrase is saved first so that the defaults button has something to clear.
    box->setPlainText("Bagus");
    f.click("savePhrases");
    f.click("defaultPhrases");
    QVERIFY(f.stored("marking.comments").isNull());
    QCOMPARE(f.find<QLabel>("phrasesStatus")->text(), QString("Back to the phrases Wispel ships with."));
    // Three saves and one return to the defaults, each raising the hook once; the save that
    // cleared the list counts too.
    QCOMPARE(f.hooks.count("commentBank"), 4);
}

void TestSections::resetPreferences() {
    SettingsFixture f;
    // The value itself does not matter. Each key only has to be present, so that its absence after
    // the reset proves something.
    for (const QString& key : {prefs::THEME, prefs::WELCOMED, prefs::TOOL_DOCK, prefs::RECENT_COLOURS,
                               prefs::CUSTOM_TEXT, prefs::TUTORIAL_SEEN, prefs::WHATSNEW_SEEN})
        f.prefs->setValue(key, "1");
    CustomFont font;
    font.label = font.cssFamily = "Kept";
    font.regularUrl = "http://127.0.0.1/x.ttf";
    f.store->addCustomFont(font);
    f.store->putSettings({{"appearance", QJsonObject{{"theme", "dark"}}},
                          {"marking", QJsonObject{{"comments", QJsonArray{"Bagus"}}}}});
    f.open("about");

    // Declining the question must leave the record as it was and must not ask for a restart.
    f.answer = false;
    f.click("resetPreferences");
    QCOMPARE(f.questions.last(), QString("Put every setting back to its default?\n\nTheme, typing defaults, tool "
                                         "positions, saved colours and your name. Your worksheets are NOT "
                                         "touched."));
    QCOMPARE(f.stored("appearance.theme").toString(), QString("dark"));
    QVERIFY(!f.hooks.contains("restart"));

    f.answer = true;
    f.click("resetPreferences");
    for (const QString& key : {prefs::THEME, prefs::WELCOMED, prefs::TOOL_DOCK, prefs::RECENT_COLOURS,
                               prefs::CUSTOM_TEXT, prefs::TUTORIAL_SEEN, prefs::WHATSNEW_SEEN})
        QVERIFY2(!f.prefs->value(key), qPrintable(key));
    Settings s = f.store->getSettings();
    QVERIFY(s.updatedAt);
    // The reset stamps the record with a time that cannot be predicted, so the stamp is checked
    // for presence and then removed before the whole record is compared with the defaults.
    s.updatedAt.reset();
    QCOMPARE(s.toJson(), defaultSettings().toJson());
    // The restart has to be the last hook, after the preferences and settings have been put back.
    QCOMPARE(f.hooks.last(), QString("restart"));
}

void TestSections::startOverButtons() {
    SettingsFixture f;
    // These keys are seeded so that each button has a mark to remove; it is the absence of the key
    // that is checked afterwards.
    for (const QString& key : {prefs::WELCOMED, prefs::TUTORIAL_SEEN, prefs::WHATSNEW_SEEN})
        f.prefs->setValue(key, "1");
    f.open("about");
    f.click("replayWelcome");
    f.click("replayTutorial");
    // Both replay buttons act at once through a hook, in the order clicked. The news button below
    // instead promises its effect for the next launch.
    QCOMPARE(f.hooks, (QStringList{"welcome", "tutorial"}));
    QVERIFY(!f.prefs->value(prefs::WELCOMED));
    QVERIFY(!f.prefs->value(prefs::TUTORIAL_SEEN));
    f.click("replayWhatsNew");
    QVERIFY(!f.prefs->value(prefs::WHATSNEW_SEEN));
    auto* news = f.find<QAbstractButton>("replayWhatsNew");
    QCOMPARE(news->text(), QString("Shows on next launch"));
    QVERIFY(!news->isEnabled());
    // Going to another section and back shows that the disabled state is not lost with the page.
    f.open("typing");
    f.open("about"); // still said for the rest of the run
    QVERIFY(!f.find<QAbstractButton>("replayWhatsNew")->isEnabled());
}

void TestSections::newsTagsEntries() {
    SettingsFixture f;
    const QString path = f.dir.filePath("changelog.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first and third entries are shown: "success" is tagged NEW, and an icon name that is not
    // known falls back to UPDATE. The second names another product and is left out.
    file.write(R"([{"id": 1, "icon": "success", "title": "Typed answers"},
                   {"id": 2, "icon": "warn", "title": "Only for the other app", "product": "other"},
                   {"id": 3, "icon": "mystery", "title": "Faster library"}])");
    // Closing the file writes out its buffered text before the view reads it.
    file.close();
    f.sources.changelog = path;
    f.relaunch();
    f.open("news");
    QStringList tags;
    for (QLabel* tag : f.view->page()->findChildren<QLabel*>("entryTag")) tags << tag->text();
    QCOMPARE(tags, (QStringList{"NEW", "UPDATE"}));

    // A changelog that cannot be found is treated as having no news, and the page says so.
    f.sources.changelog = f.dir.filePath("missing.json");
    f.relaunch();
    f.open("news");
    QVERIFY(f.find<QLabel>("nothingNew"));
}

void TestSections::byteSizes_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(1023) << "1023 B";
    // 12 x 1024 + 600 is 12,888 bytes, or about 12.6 KB, which rounds to a whole 13. The row above
    // stops one byte short of the first KB.
    QTest::newRow("kilobytes") << qint64(1024 * 12 + 600) << "13 KB";
    // Megabytes keep one decimal, so 3.46 becomes 3.5; gigabytes keep two, so 1.25 stays as it is.
    QTest::newRow("megabytes") << qint64(3.46 * 1048576) << "3.5 MB";
    QTest::newRow("gigabytes") << qint64(1.25 * 1073741824) << "1.25 GB";
}

void TestSections::byteSizes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(formatBytes(bytes), text);
}

// A store that refuses the write: the message is shown and the switch goes back to what is stored.
void TestSections::refusedWriteKeepsTheSetting() {
    SettingsFixture f;
    f.store->getSettings(); // the file exists
    {
        // A second connection to the same database file. The inner block closes it before the
        // section tries to write.
        SQLite::Database db(f.store->databasePath().toStdString(), SQLite::OPEN_READWRITE);
        // RAISE(ABORT) makes the statement fail with the given text. Updates and inserts each get
        // a trigger, so the write is refused whichever way the store saves the record.
        db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        db.exec("CREATE TRIGGER refuseNew BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    f.open("typing");
    f.click("spellcheck");
    f.settle();
    QVERIFY(f.stored("typing.spellcheck").toBool());
    QVERIFY(!f.hooks.contains("spellcheck:false"));
    // The text from the trigger must reach the "bad:" hook, so the reason given by the database is
    // not lost on the way.
    QVERIFY2(!f.hooks.isEmpty() && f.hooks.last().startsWith("bad:") && f.hooks.last().contains("disk full"),
             qPrintable(f.hooks.join('|')));
    QVERIFY(f.find<QAbstractButton>("spellcheck")->isChecked());
}

// The sections are widgets and need a full application object, which this macro creates. The moc
// file is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSections)
#include "tst_sections.moc"
