/*
 * Follows a theme choice from the stored preferences to the colours on screen. The table tests
 * check the two lookups on their own: storedThemeChoice turns preferences into a choice, and
 * paletteIdFor turns a choice plus the desktop's dark flag into a palette. The last two tests run
 * ThemeController, which joins them and changes the application's palette and style sheet. Those
 * belong to the whole process, so a test must apply its own theme before it reads a colour.
 */
#include "app/system_appearance.h"
#include "app/theme.h"
#include "ui/appearance.h"
#include "store/device_prefs.h"

#include <QApplication>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QtTest>

using namespace wn;

// Marks a key that is not written at all, which differs from storing an empty string.
static const QString UNSET = QStringLiteral("<unset>");

class TestTheme : public QObject {
    Q_OBJECT

    // What the desktop portal sends when the user switches light or dark.
    static void desktopSwitches(SystemAppearance& system, uint scheme) {
        // Calls the slot by name through the meta-object, so no D-Bus session is needed. The name
        // and argument types must match the slot's declaration. On the same thread the call is
        // direct, so its effect can be checked as soon as it returns.
        QMetaObject::invokeMethod(
            &system, "onSettingChanged", Q_ARG(QString, QStringLiteral("org.freedesktop.appearance")),
            Q_ARG(QString, QStringLiteral("color-scheme")), Q_ARG(QDBusVariant, QDBusVariant(scheme)));
    }

  private slots:
    // A known theme wins; otherwise a known mode decides; otherwise the choice is "system".
    void storedChoice_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("choice");
        QTest::newRow("nothing stored") << UNSET << UNSET << "system";
        // "system" counts as a known theme, so the dark mode beside it is ignored.
        QTest::newRow("system") << "system"
                                << "dark"
                                << "system";
        QTest::newRow("a palette id") << "dark-blue"
                                      << "light"
                                      << "dark-blue";
        QTest::newRow("jet black") << "jet-black" << UNSET << "jet-black";
        // "purple" is no known theme, so the choice falls through to the mode, "dark".
        QTest::newRow("unknown theme, dark mode") << "purple"
                                                  << "dark"
                                                  << "dark";
        QTest::newRow("no theme, light mode") << UNSET << "light"
                                              << "light";
        QTest::newRow("unknown theme and mode") << "purple"
                                                << "dim"
                                                << "system";
    }
    void storedChoice() {
        QFETCH(QString, theme);
        QFETCH(QString, mode);
        QFETCH(QString, choice);
        QTemporaryDir dir;
        DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
        if (theme != UNSET) prefs.setValue(prefs::THEME, theme);
        if (mode != UNSET) prefs.setValue(prefs::THEME_MODE, mode);
        QCOMPARE(storedThemeChoice(prefs), choice);
    }

    void unreadableStoreAppliesLight() {
        QTemporaryDir dir;
        // A directory in place of the file makes the preferences impossible to read, which is a
        // different case from a file that doesn't exist yet.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("prefs.ini")));
        DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
        // Here the result is "light", whereas readable preferences with nothing stored give
        // "system".
        QCOMPARE(storedThemeChoice(prefs), QStringLiteral("light"));
    }

    void paletteOfChoice_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<QString>("palette");
        QTest::newRow("system, light desktop") << "system" << false << "light";
        QTest::newRow("system, dark desktop") << "system" << true << "dark";
        QTest::newRow("light ignores the desktop") << "light" << true << "light";
        QTest::newRow("dark blue") << "dark-blue" << false << "dark-blue";
        QTest::newRow("jet black") << "jet-black" << false << "jet-black";
        // An unknown choice gives "light" even on a dark desktop; it isn't treated as "system".
        QTest::newRow("unknown") << "sepia" << true << "light";
    }
    void paletteOfChoice() {
        QFETCH(QString, choice);
        QFETCH(bool, systemDark);
        QFETCH(QString, palette);
        QCOMPARE(paletteIdFor(choice, systemDark), palette);
    }

    void appliesToTheWholeApplication() {
        QTemporaryDir dir;
        DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
        // Must be stored before applyStored(), which takes its choice from these preferences.
        prefs.setValue(prefs::THEME, QStringLiteral("dark-blue"));
        SystemAppearance system;
        ThemeController theme(prefs, system);
        theme.applyStored();
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor("#101a30"));
        QCOMPARE(qApp->palette().color(QPalette::Highlight), QColor("#4d9fff"));
        QCOMPARE(paletteInForce().id, QStringLiteral("dark-blue"));
        // The style sheet is set apart from the QPalette, so it is searched for a colour of its
        // own.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("#182339")));
    }

    void systemFollowsTheDesktopLive() {
        QTemporaryDir dir;
        DevicePrefs prefs(dir.filePath(QStringLiteral("prefs.ini")));
        SystemAppearance system;
        ThemeController theme(prefs, system);
        theme.apply(QStringLiteral("system"));
        // Scheme 1 means dark and 2 means light, as the palettes expected after each call show.
        desktopSwitches(system, 1);
        QCOMPARE(theme.paletteId(), QStringLiteral("dark"));
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor("#202024"));
        desktopSwitches(system, 2);
        QCOMPARE(theme.paletteId(), QStringLiteral("light"));
        // A fixed choice stays put.
        theme.apply(QStringLiteral("jet-black"));
        // The desktop already stands at 2, so this repeats it and the next line is the real
        // change. A controller still following the desktop would end on "dark".
        desktopSwitches(system, 2);
        desktopSwitches(system, 1);
        QCOMPARE(theme.paletteId(), QStringLiteral("jet-black"));
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
