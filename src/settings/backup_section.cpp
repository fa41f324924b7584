// Accounts & backup: keeping two devices in step through Google Drive, the Drive row with automatic backup,
// and the planned Wispel account.
#include "drive/drive_session.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "store/document_store.h"
#include "sync/sync_now.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

namespace wn {

// The stored time is in milliseconds since the epoch and is unset until a first sync succeeds, so
// it is tested before it is read. It is shown in local time, in the short format of the user's
// locale.
static QString lastSynced(const Settings& s) {
    if (!s.backup.lastSyncAt) return QStringLiteral("Not synced on this device yet.");
    return QStringLiteral("Last synced %1.")
        .arg(QLocale().toString(QDateTime::fromMSecsSinceEpoch(*s.backup.lastSyncAt), QLocale::ShortFormat));
}

// Adds the worksheet checkbox, the sync button and the status line. The click handler keeps a
// reference to `sync`, so the runner must live at least as long as the button. Progress and
// outcome are kept in the run state, from which a newly built page fills its status line.
static void addSync(SectionPage* page, SectionContext& ctx, SyncRunner& sync, const Settings& settings) {
    QVBoxLayout* section = page->addSection(
        QStringLiteral("Sync across your devices"),
        QStringLiteral("Your settings and any worksheets you choose are kept in step through your own Google Drive. "
                       "Wispel never holds a copy, and this app can only see files it created itself."),
        QStringLiteral("sync"));
    auto* documents = new QCheckBox(QStringLiteral("Include worksheets, not just settings"));
    documents->setObjectName(QStringLiteral("syncDocuments"));
    // Set before the signal is connected, so that showing the stored value does not write it back
    // as a change.
    documents->setChecked(settings.backup.syncDocuments);
    QObject::connect(documents, &QCheckBox::toggled, documents, [ctx](bool on) mutable {
        ctx.changeSettings({{"backup", QJsonObject{{"syncDocuments", on}}}});
    });
    section->addWidget(documents);
    QLabel* note = makeLabel({}, QStringLiteral("Off by default because a worksheet is a few megabytes — this uses your "
                                                "Drive space and your data. You still choose which worksheets, from "
                                                "each one's own menu."),
                             QStringLiteral("muted"), nullptr);
    note->setWordWrap(true);
    section->addWidget(note);
    // A page built while a sync is under way starts with the button disabled and reading
    // "Syncing…", as it would look after a click, so a second sync cannot be started from it.
    QPushButton* now = makeButton(QStringLiteral("syncNow"), sync.isRunning() ? QStringLiteral("Syncing…")
                                                                              : QStringLiteral("Sync now"),
                                  {}, nullptr);
    now->setEnabled(!sync.isRunning());
    section->addWidget(makeSettingRow(QStringLiteral("Sync now"), lastSynced(settings), now));
    QLabel* status = makeStatusLine(QStringLiteral("syncStatus"));
    setStatus(status, ctx.run.syncStatus, ctx.run.syncWarned);
    section->addWidget(status);

    QObject::connect(now, &QPushButton::clicked, now, [ctx, &sync, now, status, documents]() mutable {
        now->setText(QStringLiteral("Syncing…"));
        // Disabled before the sync starts, so a second click cannot start another. It is the
        // repaint at the end, on success and on failure alike, that replaces this button.
        now->setEnabled(false);
        ctx.run.syncStatus.clear();
        setStatus(status, {});
        // The run state outlives this page; the page's widgets may not (a repaint or another section).
        SettingsRunState* run = &ctx.run;
        // Becomes null when the label is destroyed. Progress that arrives after that is still
        // recorded in the run state, and only the drawing is skipped.
        const QPointer<QLabel> line(status);
        sync.syncNow(
            documents->isChecked(),
            [run, line](const QString& text) {
                run->syncStatus = text;
                run->syncWarned = false;
                if (line) setStatus(line, text);
            },
            [ctx, run](const SyncOutcome& o) mutable {
                // The outcome goes into the run state and not into the label, because the repaint
                // below builds the status line anew from there. An error leaves the last sync time
                // as it was and does not announce a changed library.
                if (!o.error.isEmpty()) {
                    run->syncStatus = QStringLiteral("Could not sync: %1").arg(o.error);
                    run->syncWarned = true;
                } else {
                    run->syncStatus = syncDoneText(o.result);
                    // A sync that finished with conflicts still counts as done, with its time
                    // saved, but its text is shown as a warning.
                    run->syncWarned = !o.result.conflicts.isEmpty();
                    try {
                        // When it last ran is bookkeeping: it does not count as a change the user made.
                        ctx.store.putSettings(
                            {{"backup", QJsonObject{{"lastSyncAt", QDateTime::currentMSecsSinceEpoch()}}}});
                    } catch (const std::exception& e) {
                        // Failing to save the time does not turn the sync into a failure: the
                        // status set above stays, and the library is still announced as changed.
                        qWarning("[Wispel Notes] the sync time was not saved: %s", e.what());
                    }
                    ctx.libraryChanged();
                }
                ctx.repaint();
            });
    });
}

// Adds the Drive row and, only when the picker is configured too, the choice of automatic backup.
static void addDrive(SectionPage* page, SectionContext& ctx, const DriveConfig& config, const Settings& settings) {
    QVBoxLayout* section = page->addSection(QStringLiteral("Google Drive"), {}, QStringLiteral("drive"));
    const bool ready = config.isPickerConfigured();
    // Without a client id this build cannot sign in at all; without the picker's key it cannot open a shared file.
    const std::pair<QString, QString> row =
        !config.isConfigured()
            ? std::pair(QStringLiteral("Not available in the installed app yet — open %1/notes/app/ in your browser to "
                                       "save to or open from Drive.")
                            .arg(config.siteUrl),
                        QStringLiteral("Browser only"))
        : ready ? std::pair(QStringLiteral("Save a copy of any document, or open one someone shared with you."),
                            QStringLiteral("Ready"))
                : std::pair(QStringLiteral("Not set up yet."), QStringLiteral("Unavailable"));
    section->addWidget(makeSettingRow(QStringLiteral("Google Drive"), row.first,
                                      makeLabel(QStringLiteral("driveState"), row.second, QStringLiteral("stateWord"), nullptr)));
    if (!ready) return;
    section->addWidget(makeSettingRow(
        QStringLiteral("Back up automatically"), QStringLiteral("Saves a copy to your \"Wispel Notes\" Drive folder."),
        makeChoice(QStringLiteral("autoDrive"), AUTO_BACKUP_MODES(), settings.backup.autoDrive,
                   [ctx](const QString& mode) mutable {
                       ctx.changeSettings({{"backup", QJsonObject{{"autoDrive", mode}}}});
                   })));
}

SectionPage* buildBackup(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("Accounts & backup"));
    // Read once and handed to both sections, so they show the same state of the settings.
    const Settings settings = ctx.settings();
    // Without a Drive session the configuration comes from the build, so the Drive row can still
    // say what is available.
    const DriveConfig config = ctx.sources.drive ? ctx.sources.drive->config() : DriveConfig::fromBuild();
    // Sync needs both a runner and a configured client id. When either is absent the whole section
    // is left out, while the Drive section is added in every case and explains the state itself.
    if (ctx.sources.sync && config.isConfigured()) addSync(page, ctx, *ctx.sources.sync, settings);
    addDrive(page, ctx, config, settings);
    page->addSection(QStringLiteral("Wispel account"),
                     QStringLiteral("A Wispel-run sync, separate from Google Drive — planned, not built yet."),
                     QStringLiteral("account"))
        ->addWidget(makeLabel({}, QStringLiteral("Coming later."), QStringLiteral("muted"), nullptr));
    return page;
}

} // namespace wn
