// Accounts & backup. Google Drive is not set up in this build, so the section says so; the Wispel account
// is planned.
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "ui/widgets.h"

#include <QLabel>

namespace wn {

SectionPage* buildBackup(SectionContext&) {
    auto* page = new SectionPage(QStringLiteral("Accounts & backup"));
    page->addSection(QStringLiteral("Google Drive"), {}, QStringLiteral("drive"))
        ->addWidget(makeSettingRow(QStringLiteral("Google Drive"), QStringLiteral("Not set up yet."),
                                   makeLabel(QStringLiteral("driveState"), QStringLiteral("Unavailable"),
                                             QStringLiteral("stateWord"), nullptr)));
    page->addSection(QStringLiteral("Wispel account"),
                     QStringLiteral("A Wispel-run sync, separate from Google Drive — planned, not built yet."),
                     QStringLiteral("account"))
        ->addWidget(makeLabel({}, QStringLiteral("Coming later."), QStringLiteral("muted"), nullptr));
    return page;
}

} // namespace wn
