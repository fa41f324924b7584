/*
 * Filters the changelog and shows its entries in a modal panel. notesEntries() parses the bytes
 * and keeps the entries that apply, makeWhatsNew() stacks one row for each, and showWhatsNew()
 * runs the result. changelogPath() only names the file: reading it is left to the caller.
 */
#include "dialogs/whats_new.h"

#include "ui/modal_shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

namespace wn {

QString changelogPath() {
    // Taken from the program's folder, not the working directory, so it does not matter where the
    // program was started from.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/changelog.json"));
}

QList<QJsonObject> notesEntries(const QByteArray& changelog) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(changelog, &error);
    QList<QJsonObject> entries;
    // Broken JSON, or a top level that is not an array, gives an empty list rather than an error.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) return entries;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject entry = v.toObject();
        // toObject() turns a stray string or number into an empty object, which would pass below
        // as an entry without a product.
        if (!v.isObject()) continue;
        const QJsonValue product = entry.value(QStringLiteral("product"));
        // A missing or null product is kept, as is "notes". Another name is dropped, and so is a
        // number, whose toString() is empty.
        if (product.isUndefined() || product.isNull() || product.toString() == QLatin1String("notes"))
            entries.append(entry);
    }
    return entries;
}


QString entryTag(const QString& icon) {
    if (icon == QLatin1String("success")) return QStringLiteral("NEW");
    if (icon == QLatin1String("warn")) return QStringLiteral("NOTE");
    return QStringLiteral("UPDATE");
}

QWidget* makeEntryRow(const QJsonObject& entry) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    auto* tag = new QLabel(entryTag(entry.value(QStringLiteral("icon")).toString()), row);
    tag->setObjectName(QStringLiteral("entryTag"));
    tag->setProperty("role", "tag");
    // One width for every tag lines the titles up across the rows.
    tag->setFixedWidth(64);
    tag->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(entry.value(QStringLiteral("title")).toString(), row);
    // Keeps the label from guessing the format, so markup in a title shows as plain characters.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    line->addWidget(tag, 0, Qt::AlignTop);
    line->addWidget(title, 1);
    return row;
}

ModalShell* makeWhatsNew(const QList<QJsonObject>& entries, QWidget* window) {
    auto* shell = new ModalShell(QStringLiteral("whatsNew"), window);
    shell->setPanelLimits(640, 0.92, 0.82);
    shell->addTitle(QStringLiteral("What's new"), 24);
    shell->addSubtitle(QStringLiteral("Wispel Notes just updated. Here's what changed."));
    for (const QJsonObject& entry : entries) shell->addRow(makeEntryRow(entry));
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
