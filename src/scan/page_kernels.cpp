#include "scan/page_kernels.h"

#include "model/shipped_files.h"

#include <QFileInfo>
#include <QLibrary>
#include <atomic>
#include <mutex>

namespace wn {

static std::atomic<const PageKernels*> loaded = nullptr;


const PageKernels& pageKernels() {
    static std::mutex lock;
    static QString failure;
    const std::lock_guard guard(lock);
    if (loaded) return *loaded.load();
    if (failure.isEmpty()) {
        QString tried;
        // Beside an installed program (lib/wispel-notes), then where the build put it.
        const QFileInfo built(QStringLiteral(WN_PAGE_KERNELS));
        const QString dir = findShippedDir(QStringLiteral("wispel-notes"), built.fileName(), {built.path()});
        if (!dir.isEmpty()) {
            const QString path = dir + QLatin1Char('/') + built.fileName();
            auto* library = new QLibrary(path); // kept for the rest of the run
            using Entry = const PageKernels* (*)();
            if (auto entry = reinterpret_cast<Entry>(library->resolve("wnPageKernels"))) {
                loaded = entry();
                return *loaded.load();
            }
            tried = QStringLiteral("%1 (%2)").arg(path, library->errorString());
            delete library;
        }
        failure = QStringLiteral("The scanning library could not be loaded: %1")
                      .arg(tried.isEmpty() ? built.fileName() : tried);
    }
    throw ScanError(failure.toStdString());
}

bool pageKernelsLoaded() {
    return loaded != nullptr;
}

} // namespace wn
