/*
 * Loads the image library on demand and hands out its function table.
 */
#include "scan/page_kernels.h"

#include "model/shipped_files.h"

#include <atomic>
#include <mutex>

namespace wn {

// Atomic because pageKernelsLoaded reads it without taking the lock.
static std::atomic<const PageKernels*> loaded = nullptr;

const PageKernels& pageKernels() {
    static std::mutex lock;
    // Keeps the first failure's message, so later calls throw it again without another attempt to
    // load.
    static QString failure;
    const std::lock_guard guard(lock);
    if (loaded) return *loaded.load();
    if (failure.isEmpty()) {
        QString error;
        using Entry = const PageKernels* (*)();
        if (auto entry = reinterpret_cast<Entry>(
                loadShippedModule(QStringLiteral(WN_PAGE_KERNELS), "wnPageKernels", &error))) {
            loaded = entry();
            return *loaded.load();
        }
        failure = QStringLiteral("The scanning library could not be loaded: %1").arg(error);
    }
    throw ScanError(failure.toStdString());
}

bool pageKernelsLoaded() {
    return loaded != nullptr;
}

} // namespace wn
