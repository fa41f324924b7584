#pragma once
// A temporary data folder and device preference file for one test, so no test touches the user's own.
#include "store/device_prefs.h"
#include "store/document_store.h"

#include <QTemporaryDir>
#include <memory>

struct AppFixture {
    QTemporaryDir dir;
    std::unique_ptr<wn::DevicePrefs> prefs = std::make_unique<wn::DevicePrefs>(prefsPath());
    std::unique_ptr<wn::DocumentStore> store =
        std::make_unique<wn::DocumentStore>(dir.filePath(QStringLiteral("data")));

    QString prefsPath() const { return dir.filePath(QStringLiteral("prefs.ini")); }
    // A fresh view of the same files, as the next launch would see them.
    void relaunch() {
        store.reset();
        prefs = std::make_unique<wn::DevicePrefs>(prefsPath());
        store = std::make_unique<wn::DocumentStore>(dir.filePath(QStringLiteral("data")));
    }
};
