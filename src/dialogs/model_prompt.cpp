/*
 * Asks whether to download the speech model and reduces the answer to a bool. makeModelPrompt()
 * assembles the shell and wires its two buttons to done() without showing it, so it can be opened
 * separately; askToDownloadModel() runs it and waits.
 */
#include "dialogs/model_prompt.h"

#include "ui/modal_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace wn {

// The size goes into both the text and the button, so 75 reads "75MB" in each. "Not now" is
// created first and there are no fields, so open() gives it the focus.
ModalShell* makeModelPrompt(int sizeMb, QWidget* window) {
    auto* shell = new ModalShell(QStringLiteral("modelPrompt"), window);
    shell->addTitle(QStringLiteral("Get the speech model?"));
    for (const QString& text :
         {QStringLiteral(
              "Turning a voice note into text needs a one-off %1MB download. After that it runs entirely "
              "on this device — your recording is never uploaded anywhere.")
              .arg(sizeMb),
          QStringLiteral(
              "On a shared or school computer that resets when it shuts down, it may need fetching "
              "again next time you use it.")}) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        shell->addRow(label);
    }
    auto* buttons = shell->addButtonRow();
    buttons->addStretch();
    auto* later =
        shell->makeButton(QStringLiteral("modelLater"), QStringLiteral("Not now"), QStringLiteral("quiet"));
    auto* get = shell->makeButton(QStringLiteral("modelDownload"),
                                  QStringLiteral("Download (%1MB)").arg(sizeMb), QStringLiteral("primary"));
    buttons->addWidget(later);
    buttons->addWidget(get);
    QObject::connect(later, &QPushButton::clicked, shell, [shell] { shell->done(false); });
    QObject::connect(get, &QPushButton::clicked, shell, [shell] { shell->done(true); });
    return shell;
}

// Escape or a backdrop press yields a null QVariant, which toBool() reads as false, the same as
// "Not now".
bool askToDownloadModel(int sizeMb, QWidget* window) {
    return makeModelPrompt(sizeMb, window)->exec().toBool();
}

} // namespace wn
