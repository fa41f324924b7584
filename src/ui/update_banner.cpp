/*
 * Builds a card that stays hidden until offer() fills it, then floats it near the window's top
 * right corner and lowers the notifications beneath it. "Later" and "Update" both go through
 * dismiss(), which hides the card and moves the notifications back up. The notes dialog ends in
 * those same two paths, so an accepted offer is announced through updateChosen wherever it was
 * accepted. The stored offer does not change while the card is visible, so the dialog describes
 * the version the card names.
 */
#include "ui/update_banner.h"

#include "ui/overlay.h"
#include "ui/toast_stack.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace wn {

namespace {
constexpr int RIGHT = 16, TOP = 114, MAX_WIDTH = 320;
// Without the banner the toasts start at the banner's own top, 114, so they must drop by 110 while
// it shows.
constexpr int TOASTS_TOP = 114, TOASTS_BELOW_BANNER = 224;

// The full offer: both versions, the release notes when there are any, and what "Update" does.
QString offerMessage(const UpdateOffer& offer) {
    QString message = QStringLiteral("Wispel Notes %1 is available. You have %2.").arg(offer.version, offer.running);
    const QString notes = offer.notes.trimmed();
    if (!notes.isEmpty()) message += QStringLiteral("\n\n") + notes;
    return message + QStringLiteral("\n\nUpdate now? The app will restart.");
}
} // namespace

UpdateBanner::UpdateBanner(QWidget* window, ToastStack* toasts) : QFrame(window), toasts_(toasts) {
    setObjectName(QStringLiteral("updateBanner"));
    setProperty("role", QStringLiteral("updateBanner"));
    setAccessibleName(QStringLiteral("Update"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);
    QLabel* text = makeLabel(QStringLiteral("updateText"), QStringLiteral("A new version of Wispel Notes is ready."), {}, this);
    text->setWordWrap(true);
    column->addWidget(text);
    notes_ = makeButton(QStringLiteral("updateNotes"), {}, QStringLiteral("link"), this);
    notes_->setCursor(Qt::PointingHandCursor);
    column->addWidget(notes_, 0, Qt::AlignLeft);
    column->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    later_ = makeButton(QStringLiteral("updateLater"), QStringLiteral("Later"), {}, this);
    update_ = makeButton(QStringLiteral("updateNow"), QStringLiteral("Update"), QStringLiteral("primary"), this);
    buttons->addWidget(later_);
    buttons->addWidget(update_);
    column->addLayout(buttons);
    connect(notes_, &QPushButton::clicked, this, &UpdateBanner::showNotes);
    connect(later_, &QPushButton::clicked, this, &UpdateBanner::dismiss);
    connect(update_, &QPushButton::clicked, this, &UpdateBanner::chooseUpdate);
    // The banner is in no layout of the window, so watching the window's resize events is what
    // keeps it in its corner.
    window->installEventFilter(this);
    // Hidden explicitly, or the banner would appear together with its window before there is an
    // offer.
    hide();
}

void UpdateBanner::offer(const UpdateOffer& offer) {
    if (isVisible()) return;
    offer_ = offer;
    notes_->setText(QStringLiteral("What's new in %1").arg(offer.version));
    place();
    show();
    raiseOverlay(this);
    toasts_->setTopOffset(TOASTS_BELOW_BANNER);
}

// The offer in full, in the dialog the program asks about updates with: "Update" there is the banner's
// "Update", "Not now" its "Later".
void UpdateBanner::showNotes() {
    // The pointer clears itself when the closed box is deleted, so a later request builds a new
    // one.
    if (notesBox_) {
        notesBox_->activateWindow();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Update available"), offerMessage(offer_),
                                QMessageBox::NoButton, parentWidget());
    box->setObjectName(QStringLiteral("updateNotesBox"));
    box->setTextFormat(Qt::PlainText); // release notes are text, never markup
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* update = box->addButton(QStringLiteral("Update"), QMessageBox::AcceptRole);
    box->addButton(QStringLiteral("Not now"), QMessageBox::RejectRole);
    box->setDefaultButton(update);
    // Closing the dialog with Escape takes the else branch, the same as "Not now".
    connect(box, &QMessageBox::finished, this, [this, box, update] {
        if (box->clickedButton() == update)
            chooseUpdate();
        else
            dismiss();
    });
    notesBox_ = box;
    box->open();
}

void UpdateBanner::chooseUpdate() {
    dismiss();
    emit updateChosen();
}

void UpdateBanner::dismiss() {
    hide();
    toasts_->setTopOffset(TOASTS_TOP);
}

void UpdateBanner::place() {
    const QWidget* window = parentWidget();
    // A window 1000 wide gives a width of 320 at x = 664; one 300 wide gives 264 at x = 20.
    const int width = std::min(MAX_WIDTH, int(window->width() * 0.88));
    // The text wraps, so the height depends on the width; a layout without that dependence answers
    // -1 and the size hint is used.
    const int height = layout()->heightForWidth(width);
    setGeometry(window->width() - RIGHT - width, TOP, width, height > 0 ? height : sizeHint().height());
}

bool UpdateBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
}

} // namespace wn
