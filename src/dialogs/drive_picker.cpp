/*
 * Shows the given files in a modal list and returns the one picked. Each row carries its index
 * into the files, "Open" and activating a row close the dialog with that index, and "Cancel"
 * closes it with no value. The rows keep the caller's order, as nothing here sorts them.
 */
#include "dialogs/drive_picker.h"

#include "ui/modal_shell.h"
#include "ui/widgets.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

namespace wn {

std::optional<DriveFile> pickDriveFile(const QList<DriveFile>& files, QWidget* window) {
    auto* shell = new ModalShell(QStringLiteral("drivePicker"), window);
    shell->addTitle(QStringLiteral("Open a worksheet from Drive"));
    shell->addSubtitle(QStringLiteral("PDFs you saved with Wispel Notes, or opened with it before."));
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("driveFiles"));
    list->setAccessibleName(QStringLiteral("Your PDFs in Drive"));
    for (int i = 0; i < files.size(); ++i) {
        const QDateTime modified = QDateTime::fromString(files[i].modifiedTime, Qt::ISODateWithMs);
        // The stored time is turned into local time for display; one that cannot be parsed leaves
        // the row with the file's name alone.
        const QString when =
            modified.isValid() ? QLocale().toString(modified.toLocalTime(), QLocale::ShortFormat) : QString();
        auto* item = new QListWidgetItem(when.isEmpty() ? files[i].name : files[i].name + QLatin1Char('\n') + when);
        // The index, not the text, identifies the file, so two files with the same name and time
        // stay distinct.
        item->setData(Qt::UserRole, i);
        list->addItem(item);
    }
    list->setMinimumHeight(220);
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSpacing(2);
    if (files.isEmpty()) {
        shell->addRow(makeLabel({}, QStringLiteral("No PDFs here yet."), QStringLiteral("muted"), nullptr));
        // The list has no parent until it is added to the dialog, so it is deleted by hand; the
        // null pointer then keeps "Open" from being made.
        delete list;
        list = nullptr;
    } else {
        shell->addRow(list);
        // With a row current from the start, "Open" works without a click in the list first.
        list->setCurrentRow(0);
    }
    QHBoxLayout* buttons = shell->addButtonRow();
    QPushButton* cancel = shell->makeButton(QStringLiteral("driveCancel"), QStringLiteral("Cancel"));
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, shell, [shell] { shell->done(); });
    if (list) {
        QPushButton* open = shell->makeButton(QStringLiteral("driveOpen"), QStringLiteral("Open"), QStringLiteral("primary"));
        buttons->addWidget(open);
        const auto choose = [shell, list] {
            if (QListWidgetItem* item = list->currentItem()) shell->done(item->data(Qt::UserRole));
        };
        QObject::connect(open, &QPushButton::clicked, shell, choose);
        QObject::connect(list, &QListWidget::itemActivated, shell, choose);
    }
    const QVariant chosen = shell->exec();
    // Tests for a value rather than for true, because index 0, the first file, is a real choice.
    if (!chosen.isValid()) return std::nullopt;
    return files.value(chosen.toInt());
}

} // namespace wn
