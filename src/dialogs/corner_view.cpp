/*
 * Builds the corner dialog and carries its outcome back to the caller. "Straighten" hands copies
 * of the photo and quad to a worker thread; when that finishes, the page is stored as a property
 * on the dialog and the dialog closes, or it closes with an error text instead. adjustCorners()
 * tells the outcomes apart: a string result is thrown, a stored page is returned, and no page
 * means nothing was chosen.
 */
#include "dialogs/corner_view.h"

#include "dialogs/corner_canvas.h"
#include "ui/modal_shell.h"
#include "ui/widgets.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtConcurrent>

namespace wn {

static const char* PAGE_PROPERTY = "wnScannedPage";

// The photo's room on screen: at most 720 pixels wide (and at least 280), the window's height less room for
// the title, hint and buttons.
static QSize photoLimit(const QWidget* window) {
    // A window 1000 by 800 gives 720 by 540; one 600 wide gives 504. The lower bounds keep the
    // photo usable in a very small window, even if it then takes more than its share.
    return QSize(std::min(720, std::max(280, window->width() - 96)), std::max(220, window->height() - 260));
}

ModalShell* makeCornerView(QWidget* window, const QImage& photo, const PhotoCorners& corners) {
    auto* shell = new ModalShell(QStringLiteral("cornerView"), window);
    shell->setPanelLimits(780, 0.96, 0.96);
    shell->addTitle(QStringLiteral("Scan a page"));
    shell->addSubtitle(corners.found ? QStringLiteral("Drag the corners if the edges are not quite right.")
                                     : QStringLiteral("Could not find the page edges — drag the corners onto them."));
    auto* canvas = new CornerCanvas(photo, corners.quad, photoLimit(window));
    auto* centred = new QWidget;
    auto* line = new QHBoxLayout(centred);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    line->addWidget(canvas);
    line->addStretch(1);
    shell->addRow(centred);

    auto* buttons = shell->addButtonRow();
    QPushButton* cancel = shell->makeButton(QStringLiteral("cornerCancel"), QStringLiteral("Cancel"), QStringLiteral("quiet"));
    QPushButton* whole = shell->makeButton(QStringLiteral("wholePhoto"), QStringLiteral("Whole photo"));
    QPushButton* straighten =
        shell->makeButton(QStringLiteral("straighten"), QStringLiteral("Straighten"), QStringLiteral("primary"));
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(whole);
    buttons->addWidget(straighten);
    QObject::connect(cancel, &QPushButton::clicked, shell, [shell] { shell->done(); });
    QObject::connect(whole, &QPushButton::clicked, canvas,
                     [canvas, size = photo.size()] { canvas->setQuad(wholeFrame(size)); });
    QObject::connect(straighten, &QPushButton::clicked, shell, [shell, canvas, straighten, whole, photo] {
        // Both buttons go off so a second job cannot start and the quad is not reset under a
        // running one.
        straighten->setEnabled(false);
        whole->setEnabled(false);
        straighten->setText(QStringLiteral("Straightening…"));
        auto* watcher = new QFutureWatcher<CapturedPage>(shell);
        QObject::connect(watcher, &QFutureWatcher<CapturedPage>::finished, shell, [shell, watcher] {
            watcher->deleteLater();
            // result() rethrows what the worker threw, so it has to be read inside the try. The
            // watcher is still alive here, as deleteLater() waits for the event loop.
            try {
                shell->setProperty(PAGE_PROPERTY, QVariant::fromValue(watcher->result()));
                shell->done(true);
            } catch (const std::exception& e) {
                shell->done(QString::fromUtf8(e.what()));
            }
        });
        // Set after finished is connected, so a quick job's signal is not missed. The quad is
        // copied on the interface thread at this moment; dragging a corner afterwards does not
        // reach the job.
        watcher->setFuture(QtConcurrent::run([photo, quad = canvas->quad()] { return finishScan(photo, quad); }));
    });
    return shell;
}

std::optional<CapturedPage> scannedPage(const ModalShell* view) {
    const QVariant page = view->property(PAGE_PROPERTY);
    if (!page.isValid()) return std::nullopt;
    return page.value<CapturedPage>();
}

std::optional<CapturedPage> adjustCorners(QWidget* window, const QImage& photo, const PhotoCorners& corners) {
    ModalShell* view = makeCornerView(window, photo, corners);
    const QVariant result = view->exec();
    // Only a failed straightening closes the dialog with a string, so the type alone marks an
    // error.
    if (result.typeId() == QMetaType::QString) throw ScanError(result.toString().toStdString());
    // Reads a property of the dialog, so the dialog must still exist once exec() has returned.
    return scannedPage(view);
}

} // namespace wn
