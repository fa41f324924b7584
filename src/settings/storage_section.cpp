// Storage: how many documents there are, whether the store is protected, and how much room it uses.
#include "settings/byte_size.h"
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "store/document_store.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace wn {

// Stacks a value over its caption. Only the value gets the id, and the right margin of 24 keeps
// neighbouring figures apart, as the line that holds them adds no wider gap of its own.
static QWidget* figure(const QString& id, const QString& value, const QString& label) {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 24, 0);
    col->setSpacing(0);
    col->addWidget(makeLabel(id, value, QStringLiteral("figure"), box));
    col->addWidget(makeLabel({}, label, QStringLiteral("hint"), box));
    return box;
}

SectionPage* buildStorage(SectionContext& ctx) {
    // The page-hosted wording about power use does not apply to an installed program.
    auto* page = new SectionPage(QStringLiteral("Storage"),
                                 QStringLiteral("What Wispel Notes is actually using on this device."));
    QVBoxLayout* card = page->addSection({}, {}, QStringLiteral("storage"));
    int documents = 0;
    try {
        // Adds up the live counts: 3, 0 and 4 give 7. Documents in Recently deleted are counted in
        // a separate field and are left out. If counting throws, the failure is logged, the total
        // stays 0 and the rest of the page is still built.
        for (int n : ctx.store.countFiledDocs().live) documents += n;
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] documents could not be counted: %s", e.what());
    }
    // Asked each time the page is built and not only by the button below, so a rebuild shows the
    // store's present answer.
    const bool protectedStore = ctx.store.requestPersistence();
    auto* figures = new QWidget;
    auto* line = new QHBoxLayout(figures);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(figure(QStringLiteral("documentCount"), QString::number(documents), QStringLiteral("documents")));
    line->addWidget(figure(QStringLiteral("protection"),
                           protectedStore ? QStringLiteral("Yes") : QStringLiteral("Not guaranteed"),
                           QStringLiteral("protected storage")));
    line->addStretch(1);
    card->addWidget(figures);

    // Without an estimate, or with a quota of zero, the bar and its text are left out; the test on
    // the quota also keeps the division below valid.
    if (const std::optional<StorageEstimate> e = ctx.store.storageEstimate(); e && e->quota > 0) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("usageBar"));
        bar->setRange(0, 1000);
        // The bar counts in thousandths: 1 used of 3 gives 333.3, rounded to 333. Usage above the
        // quota stops at 1000, the end of the range. Working in double keeps the multiplication by
        // 1000 from overflowing an integer.
        bar->setValue(int(std::min(1000.0, std::round(1000.0 * double(e->usage) / double(e->quota)))));
        bar->setTextVisible(false);
        bar->setFixedHeight(8);
        card->addWidget(bar);
        card->addWidget(makeLabel(QStringLiteral("usage"),
                                  QStringLiteral("%1 used of about %2 available on this device.")
                                      .arg(formatBytes(e->usage), formatBytes(e->quota)),
                                  QStringLiteral("muted"), nullptr));
    }
    // The offer is shown only while the store reports no protection, so it disappears with the
    // rebuild that follows a successful request.
    if (!protectedStore) {
        QPushButton* ask = makeButton(QStringLiteral("requestProtection"), QStringLiteral("Request protected storage"),
                                      {}, nullptr);
        page->addSection(QStringLiteral("Protect this storage"),
                         QStringLiteral("Some browsers can clear site data automatically when the device is low on "
                                        "space. Requesting protected storage lowers that risk — it usually needs no "
                                        "extra permission."),
                         QStringLiteral("protect"))
            ->addWidget(ask, 0, Qt::AlignLeft);
        // The handler keeps its own copy of the context, because the one passed to the builder is
        // a local of showSection and is gone by the time of a click. `mutable` lets the handler
        // use that copy as non-const.
        QObject::connect(ask, &QPushButton::clicked, ask, [ctx]() mutable {
            if (!ctx.store.requestPersistence())
                ctx.fail(QStringLiteral("The library on this device could not be opened, so it cannot be protected."));
            // Runs after success and failure alike, so the protection figure and this section
            // follow the store's answer.
            ctx.repaint();
        });
    }
    return page;
}

} // namespace wn
