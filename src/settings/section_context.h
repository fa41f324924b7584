#pragma once
// What a section is built with: the store, the device preferences, the shell's hooks, what this run
// remembers, and the ways a section reports, asks and repaints.
#include "model/settings.h"
#include "settings/font_service.h"
#include "settings/settings_hooks.h"

#include <QFuture>
#include <QJsonObject>
#include <QSet>

class QNetworkAccessManager;
class QWidget;

namespace wn {

class DevicePrefs;
class DocumentStore;

// Kept for the rest of the run, across repaints and section changes.
struct SettingsRunState {
    QSet<QString> unfoldedSubjects; // subject ids
    QSet<QString> lockFormsOpen;    // subject ids whose lock form was revealed
    QString fontDraft;              // a font name that could not be added, kept for correcting
    QString fontStatus;             // the last font action's status line
    bool fontStatusFailed = false;
    bool whatsNewCleared = false;
    QString syncStatus; // the sync row's status line: progress while a pass runs, then how it went
    bool syncWarned = false;
    // Work still running off the interface thread (a subject being locked): waited for before the view goes,
    // so it never outlives the store it writes to.
    QList<QFuture<void>> running;
};

struct SectionContext {
    DocumentStore& store;
    DevicePrefs& prefs;
    const SettingsHooks& hooks;
    SettingsRunState& run;
    QNetworkAccessManager& network;
    SettingsSources sources;
    QWidget* window = nullptr;
    // Builds the section again from the stored data, once control is back in the event loop, if it is still
    // the one shown (work that finishes later never rebuilds another section).
    std::function<void()> repaint;

    // The stored record, or the defaults when it cannot be read (the failure is logged).
    Settings settings() const;
    // Stores a change the user made to the settings record, stamped `updatedAt`, as one write. A failure
    // shows the store's message and repaints, so the controls show what is stored; returns whether it held.
    bool changeSettings(const QJsonObject& patch);
    // Runs a change to the store in one transaction; a failure is shown and repainted as above.
    bool changeStore(const std::function<void()>& work);
    void fail(const QString& message) const;
    bool confirm(const QString& question) const;
    void libraryChanged() const;
    void typingChanged() const;
};

} // namespace wn
