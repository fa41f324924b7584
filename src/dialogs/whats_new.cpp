#include "dialogs/whats_new.h"

#include "ui/modal_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wn {

QString entryTag(const QString& icon) {
    if (icon == QLatin1String("success")) return QStringLiteral("NEW");
    if (icon == QLatin1String("warn")) return QStringLiteral("NOTE");
    return QStringLiteral("UPDATE");
}

ModalShell* makeWhatsNew(const QList<QJsonObject>& entries, QWidget* window) {
    auto* shell = new ModalShell(QStringLiteral("whatsNew"), window);
    shell->setPanelLimits(640, 0.92, 0.82);
    shell->addTitle(QStringLiteral("What's new"), 24);
    shell->addSubtitle(QStringLiteral("Wispel Notes just updated. Here's what changed."));
    for (const QJsonObject& entry : entries) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto* tag = new QLabel(entryTag(entry.value(QStringLiteral("icon")).toString()), row);
        tag->setProperty("role", "tag");
        tag->setFixedWidth(64);
        tag->setAlignment(Qt::AlignCenter);
        auto* title = new QLabel(entry.value(QStringLiteral("title")).toString(), row);
        title->setWordWrap(true);
        line->addWidget(tag, 0, Qt::AlignTop);
        line->addWidget(title, 1);
        shell->addRow(row);
    }
    auto* buttons = shell->addButtonRow();
    buttons->addStretch();
    auto* ok =
        shell->makeButton(QStringLiteral("whatsNewOk"), QStringLiteral("Got it"), QStringLiteral("primary"));
    buttons->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, shell, [shell] { shell->done(true); });
    return shell;
}

void showWhatsNew(const QList<QJsonObject>& entries, QWidget* window) {
    makeWhatsNew(entries, window)->exec();
}

} // namespace wn
