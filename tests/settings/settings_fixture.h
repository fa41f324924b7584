#pragma once
// The settings view over a temporary store and preference file, with every hook recorded and the yes-or-no
// questions answered by the test.
#include "settings/settings_view.h"
#include "store/device_prefs.h"
#include "store/document_store.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct SettingsFixture {
    QTemporaryDir dir;
    std::unique_ptr<wn::DevicePrefs> prefs = std::make_unique<wn::DevicePrefs>(dir.filePath("prefs.ini"));
    std::unique_ptr<wn::DocumentStore> store = std::make_unique<wn::DocumentStore>(dir.filePath("data"));
    QStringList hooks;            // "name" or "name:value", in the order raised
    QStringList questions;        // what was asked
    bool answer = true;           // the answer to every question
    wn::SettingsSources sources;  // what the view reaches outside
    std::unique_ptr<wn::SettingsView> view;

    SettingsFixture() { mount(); }

    void mount() {
        wn::SettingsHooks h;
        h.onBack = [this] { hooks << "back"; };
        h.onLibraryChanged = [this] { hooks << "library"; };
        h.onThemeChanged = [this](const QString& choice) { hooks << "theme:" + choice; };
        h.onSpellcheckChanged = [this](bool on) { hooks << QString("spellcheck:%1").arg(on ? "true" : "false"); };
        h.onTypingChanged = [this] { hooks << "typing"; };
        h.onNoteViewChanged = [this](const QString& v) { hooks << "noteView:" + v; };
        h.onCommentBankChanged = [this] { hooks << "commentBank"; };
        h.onReplayWelcome = [this] { hooks << "welcome"; };
        h.onReplayTutorial = [this] { hooks << "tutorial"; };
        h.onAutoTranscribeChanged = [this](bool on) { hooks << QString("transcribe:%1").arg(on ? "true" : "false"); };
        h.onRestart = [this] { hooks << "restart"; };
        h.onToast = [this](const QString& text, const QString& kind) { hooks << kind + ":" + text; };
        h.confirm = [this](const QString& q) {
            questions << q;
            return answer;
        };
        view = std::make_unique<wn::SettingsView>(*store, *prefs, h, sources);
        view->resize(1100, 800);
        view->show();
    }
    // The next launch: the same files read afresh (keys of unlocked subjects are forgotten).
    void relaunch() {
        view.reset();
        store = std::make_unique<wn::DocumentStore>(dir.filePath("data"));
        prefs = std::make_unique<wn::DevicePrefs>(dir.filePath("prefs.ini"));
        mount();
    }

    void open(const QString& section) {
        view->openSettings(section);
        settle();
    }
    // Lets queued repaints run.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QTest::qWait(1);
    }
    template <typename T> T* find(const QString& name) const {
        return view->page() ? view->page()->findChild<T*>(name) : nullptr;
    }
    void click(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        QVERIFY2(button, qPrintable(name));
        button->click();
        settle();
    }
    void choose(const QString& name, const QString& value) {
        auto* box = find<QComboBox>(name);
        QVERIFY2(box, qPrintable(name));
        const int index = box->findData(value);
        QVERIFY2(index >= 0, qPrintable(value));
        box->setCurrentIndex(index);
        emit box->activated(index);
        settle();
    }
    // A value of the stored settings record by its path, "typing.size".
    QJsonValue stored(const QString& path) const {
        QJsonValue v = store->getSettings().toJson();
        for (const QString& key : path.split('.')) v = v.toObject().value(key);
        return v;
    }
};
