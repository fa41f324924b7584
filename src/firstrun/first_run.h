#pragma once
// The two cards that greet a new user once each on this device: the welcome card, then the tutorial. Whether
// each was seen is a device preference (`wn-welcomed`, `wn-tutorial-seen`); a store that cannot be read
// counts as seen, so nobody is ever nagged. Either card failing to show stops nothing else.
#include <QObject>
#include <QPointer>

class QWidget;

namespace wn {

class DevicePrefs;
class DocumentStore;
class ToastStack;
class TutorialCard;
class WelcomeCard;

inline constexpr int TUTORIAL_AFTER_WELCOME_MS = 260;

class FirstRun : public QObject {
    Q_OBJECT
  public:
    FirstRun(QWidget* window, DevicePrefs& prefs, DocumentStore& store, ToastStack& toasts);

    // Each shows its card unless its flag is "1" or the store cannot be read; returns whether it did.
    bool maybeShowWelcome();
    bool maybeShowTutorial();
    // The control that takes the focus when the tutorial closes, where it is showing ("+ New").
    void setHomeControl(QWidget* control) { home_ = control; }

    WelcomeCard* welcome() const { return welcome_; }
    TutorialCard* tutorial() const { return tutorial_; }

  private:
    bool seen(const QString& key) const;
    void welcomeFinished(bool save, const QString& name, bool credit);
    void tutorialFinished();

    QWidget* window_;
    DevicePrefs& prefs_;
    DocumentStore& store_;
    ToastStack& toasts_;
    WelcomeCard* welcome_;
    TutorialCard* tutorial_;
    QPointer<QWidget> home_;
};

} // namespace wn
