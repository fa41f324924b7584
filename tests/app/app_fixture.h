#pragma once
// A temporary data folder and device preference file for one test, so no test touches the user's own.
#include "model/document.h"
#include "store/device_prefs.h"
#include "store/document_store.h"
#include "store/records.h"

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

// "Rivers": a worksheet of `pages` A4 pages whose file is `pdf`, as the import would file it.
inline wn::Document riversWorksheet(const QByteArray& pdf, int pages) {
    wn::NewDocument args;
    args.id = wn::hashBytes(pdf);
    args.name = QStringLiteral("rivers.pdf");
    args.title = QStringLiteral("Rivers");
    for (int i = 0; i < pages; ++i)
        args.pages.append(wn::makePdfPage(i + 1, 595.28, 841.89, i));
    return wn::makeDocument(args);
}
