#include "scan/page_kernels.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <atomic>
#include <mutex>

namespace wn {

static std::atomic<const PageKernels*> loaded = nullptr;

// Beside an installed program (lib/wispel-notes), then where the build put it.
static QStringList candidates() {
    const QString name = QFileInfo(QStringLiteral(WN_PAGE_KERNELS)).fileName();
    QStringList out;
    if (QCoreApplication::instance()) {
        const QDir exe(QCoreApplication::applicationDirPath());
        out << exe.filePath(QStringLiteral("lib/wispel-notes/") + name)
            << exe.filePath(QStringLiteral("../lib/wispel-notes/") + name);
    }
    out << QStringLiteral(WN_PAGE_KERNELS);
    return out;
}

const PageKernels& pageKernels() {
    static std::mutex lock;
    static QString failure;
    const std::lock_guard guard(lock);
    if (loaded) return *loaded.load();
    if (failure.isEmpty()) {
        QString tried;
        for (const QString& path : candidates()) {
            if (!QFileInfo::exists(path)) continue;
            auto* library = new QLibrary(path); // kept for the rest of the run
            using Entry = const PageKernels* (*)();
            if (auto entry = reinterpret_cast<Entry>(library->resolve("wnPageKernels"))) {
                loaded = entry();
                return *loaded.load();
            }
            tried = QStringLiteral("%1 (%2)").arg(path, library->errorString());
            delete library;
            break;
        }
        failure = QStringLiteral("The scanning library could not be loaded: %1")
                      .arg(tried.isEmpty() ? QFileInfo(QStringLiteral(WN_PAGE_KERNELS)).fileName() : tried);
    }
    throw ScanError(failure.toStdString());
}

bool pageKernelsLoaded() {
    return loaded != nullptr;
}

} // namespace wn
