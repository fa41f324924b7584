/*
 * Takes a new user through the welcome card and then the tutorial, each until its flag is stored
 * in the device preferences. The maybeShow methods check the flag and present a card; the card's
 * finished signal comes back here, where the flag is set. Finishing the welcome also schedules the
 * tutorial.
 */
#include "firstrun/first_run.h"

#include "firstrun/tutorial_card.h"
#include "firstrun/welcome_card.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "ui/toast_stack.h"

#include <QApplication>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>

namespace wn {

FirstRun::FirstRun(QWidget* window, DevicePrefs& prefs, DocumentStore& store, ToastStack& toasts)
    : QObject(window), window_(window), prefs_(prefs), store_(store), toasts_(toasts),
      welcome_(new WelcomeCard(window)), tutorial_(new TutorialCard(window)) {
    connect(welcome_, &WelcomeCard::finished, this, &FirstRun::welcomeFinished);
    connect(tutorial_, &TutorialCard::finished, this, &FirstRun::tutorialFinished);
}

bool FirstRun::seen(const QString& key) const {
    // Preferences that cannot be read count as seen, so neither card is presented.
    return !prefs_.readable() || prefs_.value(key) == QStringLiteral("1");
}

bool FirstRun::maybeShowWelcome() {
    if (seen(prefs::WELCOMED) || welcome_->isOpen()) return false;
    welcome_->present();
    return true;
}

bool FirstRun::maybeShowTutorial() {
    if (seen(prefs::TUTORIAL_SEEN) || tutorial_->isOpen()) return false;
    tutorial_->present();
    return true;
}

void FirstRun::welcomeFinished(bool save, const QString& typed, bool credit) {
    // Stored before anything else and whichever way the card was left, so a failed settings save
    // does not bring the welcome back.
    prefs_.setValue(prefs::WELCOMED, QStringLiteral("1"));
    // Both ways out lead on to the tutorial, once the welcome card is visibly gone.
    QTimer::singleShot(TUTORIAL_AFTER_WELCOME_MS, this, &FirstRun::maybeShowTutorial);
    if (!save) return;
    const QString name = typed.trimmed();
    try {
        // An empty name is saved as well, together with the credit choice; only the toast is
        // skipped for it.
        store_.putSettings(
            QJsonObject{{QStringLiteral("documents"), QJsonObject{{QStringLiteral("studentName"), name}}},
                        {QStringLiteral("export"), QJsonObject{{QStringLiteral("watermark"), credit}}}});
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the welcome choices were not saved: %s", e.what());
    }
    if (name.isEmpty()) return;
    // The trim above keeps the first piece from being empty: "  Sam Lee" gives "Sam".
    const QString first = name.split(QRegularExpression(QStringLiteral("\\s+"))).first();
    toasts_.toast(QStringLiteral("Thanks %1 — your exports will carry your name.").arg(first),
                  QStringLiteral("ok"));
}

void FirstRun::tutorialFinished() {
    prefs_.setValue(prefs::TUTORIAL_SEEN, QStringLiteral("1"));
    // Never leave the focus on a control that has just gone.
    if (home_ && home_->isVisible())
        home_->setFocus(Qt::OtherFocusReason);
    else if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace wn
