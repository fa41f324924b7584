/*
 * Gives the settings sections one way to read, change and report. Writes go through changeStore,
 * which turns a thrown error into a message, a repaint and `false`, so a section need only check
 * the result. The shell's hooks may be unset and are tested before each call.
 */
#include "settings/section_context.h"

#include "model/ids.h"
#include "store/document_store.h"
#include "ui/widgets.h"

namespace wn {

Settings SectionContext::settings() const {
    try {
        return store.getSettings();
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the settings could not be read: %s", e.what());
        return defaultSettings();
    }
}

bool SectionContext::changeSettings(const QJsonObject& patch) {
    QJsonObject stamped = patch;
    // Replaces any `updatedAt` in the patch; the stamp goes on a copy, so the caller's object is
    // unchanged.
    stamped.insert(QStringLiteral("updatedAt"), double(nowMs()));
    return changeStore([&] { store.putSettings(stamped); });
}

bool SectionContext::changeStore(const std::function<void()>& work) {
    try {
        store.transaction(work);
        return true;
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        repaint();
        return false;
    }
}

void SectionContext::fail(const QString& message) const {
    qWarning("[Wispel Notes] a setting was not changed: %s", qPrintable(message));
    if (hooks.onToast) hooks.onToast(message, QStringLiteral("bad"));
}

bool SectionContext::confirm(const QString& question) const {
    if (hooks.confirm) return hooks.confirm(question);
    // Without a hook the question is asked in a dialog over the settings window.
    return askYesNo(window, question);
}

void SectionContext::libraryChanged() const {
    if (hooks.onLibraryChanged) hooks.onLibraryChanged();
}

void SectionContext::typingChanged() const {
    if (hooks.onTypingChanged) hooks.onTypingChanged();
}

} // namespace wn
