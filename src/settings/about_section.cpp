// About: the installed program, starting over (the welcome card, the tutorial, the release notes, every
// preference), and the version.
#include "settings/reset.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "store/device_prefs.h"
#include "ui/widgets.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace wn {

static QPushButton* again(const QString& id) {
    return makeButton(id, QStringLiteral("Show it again"), {}, nullptr);
}

// A version of "1.4.0" is shown as "v1.4.0"; an empty one becomes a dash, so the row never shows a
// lone "v".
static QString versionTag() {
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("—") : QStringLiteral("v") + version;
}

// Adds the sections in the order they appear on the page. The click handlers run long after this
// function has returned, so they capture `ctx` by value; its `run` member still refers to the
// shared run state, which is how a handler can leave a note for the next build of the page. The
// page is created without a parent, so the caller takes it over.
SectionPage* buildAbout(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("About"));
    page->addSection(QStringLiteral("Get the app"), {}, QStringLiteral("getApp"))
        ->addWidget(makeSettingRow(QStringLiteral("Installed"), QStringLiteral("You're using Wispel Notes as its own app."),
                                   makeLabel(QStringLiteral("installState"), QStringLiteral("Done"),
                                             QStringLiteral("stateWord"), nullptr)));

    QVBoxLayout* over = page->addSection(QStringLiteral("Start over"),
                                         QStringLiteral("None of these delete any of your worksheets."),
                                         QStringLiteral("startOver"));
    // Adds one row whose button forgets that something was seen and then shows it again. The outer
    // lambda may capture by reference because it is only called within this function; the inner
    // one outlives it and needs its own copies of the key and the hook.
    const auto replay = [&](const QString& id, const QString& key, const std::function<void()>& hook,
                            const QString& title, const QString& description) {
        QPushButton* button = again(id);
        QObject::connect(button, &QPushButton::clicked, button, [ctx, key, hook] {
            // The stored mark goes first, so that the hook already finds it gone. Without a hook
            // only the mark is removed; calling an empty std::function would throw.
            ctx.prefs.remove(key);
            if (hook) hook();
        });
        over->addWidget(makeSettingRow(title, description, button));
    };
    replay(QStringLiteral("replayWelcome"), prefs::WELCOMED, ctx.hooks.onReplayWelcome, QStringLiteral("Welcome screen"),
           QStringLiteral("Run the first-run setup again — your name, and the credit on exported pages."));
    replay(QStringLiteral("replayTutorial"), prefs::TUTORIAL_SEEN, ctx.hooks.onReplayTutorial,
           QStringLiteral("Tutorial"),
           QStringLiteral("Walk through the basics again — opening a worksheet, filling it in, and handing it back."));
    QPushButton* news = again(QStringLiteral("replayWhatsNew"));
    // The page may be built again in the same run after the button was used. The flag in the run
    // state brings it back in its used form instead of offering the same action twice.
    if (ctx.run.whatsNewCleared) {
        news->setText(QStringLiteral("Shows on next launch"));
        news->setEnabled(false);
    }
    // Unlike the two rows above, this one calls no hook: removing the mark takes effect at the
    // next start, so the button itself has to say that the click was taken.
    QObject::connect(news, &QPushButton::clicked, news, [ctx, news] {
        ctx.prefs.remove(prefs::WHATSNEW_SEEN);
        ctx.run.whatsNewCleared = true;
        news->setText(QStringLiteral("Shows on next launch"));
        news->setEnabled(false);
    });
    over->addWidget(makeSettingRow(QStringLiteral("What's new"),
                                   QStringLiteral("See the release notes again the next time the app starts."), news));
    QPushButton* reset = makeButton(QStringLiteral("resetPreferences"), QStringLiteral("Reset preferences"),
                                    QStringLiteral("danger"), nullptr);
    // Nothing is touched until the user has confirmed. The reset gets both the device's
    // preferences and the store, since settings are kept in both, and the restart hook comes last
    // so that it starts from the defaults.
    QObject::connect(reset, &QPushButton::clicked, reset, [ctx] {
        if (!ctx.confirm(QStringLiteral("Put every setting back to its default?\n\nTheme, typing defaults, tool "
                                        "positions, saved colours and your name. Your worksheets are NOT touched.")))
            return;
        resetPreferences(ctx.prefs, ctx.store);
        if (ctx.hooks.onRestart) ctx.hooks.onRestart();
    });
    over->addWidget(makeSettingRow(QStringLiteral("All preferences"),
                                   QStringLiteral("Theme, typing defaults, tool positions, saved colours and your name "
                                                  "go back to how they started."),
                                   reset));

    QVBoxLayout* version = page->addSection(QStringLiteral("Version"), {}, QStringLiteral("version"));
    version->addWidget(makeSettingRow(QStringLiteral("Version"), {},
                                      makeLabel(QStringLiteral("versionTag"), versionTag(), QStringLiteral("stateWord"), nullptr)));
    version->addWidget(makeSettingRow(QStringLiteral("Distributed by"), {},
                                      makeLabel({}, QStringLiteral("Wispel Education"), QStringLiteral("stateWord"), nullptr)));
    return page;
}

} // namespace wn
