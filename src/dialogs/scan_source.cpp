/*
 * Asks where a scanned page should come from and returns the answer as a short string.
 * makeScanSourceDialog() builds a shell with one tall button per source and a Cancel button, and
 * each source button closes the shell with its own result. askScanSource() runs that shell and
 * converts the result to text.
 */
#include "dialogs/scan_source.h"

#include "ui/modal_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wn {

ModalShell* makeScanSourceDialog(QWidget* window) {
    auto* shell = new ModalShell(QStringLiteral("scanSource"), window);
    shell->addTitle(QStringLiteral("Scan a page"));
    shell->addSubtitle(
        QStringLiteral("Wispel Notes straightens the page, crops it and cleans up the lighting — "
                       "then you can write on it like any other worksheet."));
    // The id becomes the button's object name, while the result is the string askScanSource()
    // returns: clicking "scanPhoto" gives "photo".
    struct Option {
        const char* id;
        QString title, text, result;
    };
    const Option options[] = {
        {"scanPhoto", QStringLiteral("Use a photo"),
         QStringLiteral("Best quality — take it with your phone, then choose it here."),
         QStringLiteral("photo")},
        {"scanCamera", QStringLiteral("Use this device’s camera"),
         QStringLiteral("Quicker, but a laptop webcam struggles with paper."), QStringLiteral("camera")},
    };
    for (const Option& o : options) {
        // The words are labels inside the button, so the explanation wraps instead of running off its edge.
        auto* b = shell->makeButton(QString::fromLatin1(o.id), QString());
        // The button's own text is empty, so without this a screen reader would have no name to
        // read.
        b->setAccessibleName(o.title);
        b->setAccessibleDescription(o.text);
        b->setMinimumHeight(64);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum); // as tall as its wrapped words
        auto* words = new QVBoxLayout(b);
        words->setContentsMargins(14, 12, 14, 12);
        words->setSpacing(2);
        auto* title = new QLabel(o.title, b);
        title->setProperty("role", "fieldLabel");
        auto* text = new QLabel(o.text, b);
        text->setProperty("role", "muted");
        for (QLabel* label : {title, text}) {
            label->setWordWrap(true);
            // The labels lie on top of the button, so they let clicks through to it.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            words->addWidget(label);
        }
        shell->addRow(b);
        // The options array is gone once this function returns, before any click, so the handler
        // keeps its own copy of the string.
        const QString result = o.result;
        QObject::connect(b, &QPushButton::clicked, shell, [shell, result] { shell->done(result); });
    }
    auto* buttons = shell->addButtonRow();
    buttons->addStretch();
    auto* cancel =
        shell->makeButton(QStringLiteral("scanCancel"), QStringLiteral("Cancel"), QStringLiteral("quiet"));
    buttons->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, shell, [shell] { shell->done(); });
    return shell;
}

QString askScanSource(QWidget* window) {
    return makeScanSourceDialog(window)->exec().toString();
}

} // namespace wn
