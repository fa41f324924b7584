/*
 * Builds the pages that stand in for the card grid: an empty library, a failed load and a view
 * with nothing to show. They share the label, button and column helpers, so they look alike. The
 * pages hold no library state and act on nothing themselves: a click leaves as a signal, and the
 * receiver decides what happens. Widgets get a parent or join a layout when they are built, so Qt
 * deletes them with their page.
 */
#include "library/library_states.h"

#include "library/card_icons.h"
#include "model/catalogues.h"
#include "ui/appearance.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace wn {

static QLabel* label(const QString& text, qreal pixels, bool strong, bool muted, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    setPixelSizeF(f, pixels);
    if (strong) f.setWeight(QFont::DemiBold);
    l->setFont(f);
    // A dynamic property, which a style sheet can select on, so no colour is fixed here.
    if (muted) l->setProperty("role", QStringLiteral("muted"));
    l->setAlignment(Qt::AlignCenter);
    // Lines wrap only beyond a comfortable reading width, never into a narrow column.
    l->setWordWrap(true);
    // Measured after setFont(), so the width fits the final size and weight. A text 120 pixels
    // wide gets a minimum of 128, while one of 600 is held at 460 and may wrap.
    l->setMinimumWidth(std::min(460, l->fontMetrics().horizontalAdvance(text) + 8));
    return l;
}

static QPushButton* button(const QString& name, const QString& text, bool primary, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    if (primary) b->setProperty("role", QStringLiteral("primary"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A centred column with room above, so the block sits in the upper part of the grid's place.
static QVBoxLayout* column(QWidget* w) {
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(24, 72, 24, 24);
    col->setSpacing(8);
    col->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return col;
}

// The document icon in the theme's muted colour, drawn afresh when the theme changes.
class DocumentIconLabel : public QWidget {
  public:
    explicit DocumentIconLabel(QWidget* parent) : QWidget(parent) { setFixedSize(38, 47); }

  protected:
    void paintEvent(QPaintEvent*) override {
        // Colour and pixel ratio are both looked up at paint time, so a move to a screen with
        // another scale is followed as well.
        QPainter(this).drawPixmap(0, 0, documentIcon(QColor(paletteInForce().text2), devicePixelRatioF()));
    }
};

EmptyLibrary::EmptyLibrary(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("emptyLibrary"));
    auto* col = column(this);
    col->addWidget(new DocumentIconLabel(this), 0, Qt::AlignHCenter);
    col->addSpacing(6);
    col->addWidget(label(QStringLiteral("No documents yet."), 20, true, false, this));
    col->addWidget(label(QStringLiteral("Start a fresh page, or open a worksheet your teacher gave you."), 14,
                         false, true, this));
    col->addSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // This stretch and the one after the last button take up equal spare width, which keeps the
    // three buttons centred.
    row->addStretch();
    QPushButton* blank = button(QStringLiteral("emptyNew"), QStringLiteral("New document"), true, this);
    // The word sent is what LibraryHooks::onStart receives, so changing it here means changing the
    // shell's handler too. The same holds for the other two buttons.
    connect(blank, &QPushButton::clicked, this, [this] { emit startRequested(QStringLiteral("blank")); });
    row->addWidget(blank);
    QPushButton* import = button(QStringLiteral("emptyImport"), QStringLiteral("Import a PDF"), false, this);
    connect(import, &QPushButton::clicked, this, [this] { emit startRequested(QStringLiteral("import")); });
    row->addWidget(import);
    QPushButton* scan = button(QStringLiteral("emptyScan"), QStringLiteral("Scan a page"), false, this);
    connect(scan, &QPushButton::clicked, this, [this] { emit startRequested(QStringLiteral("scan")); });
    row->addWidget(scan);
    row->addStretch();
    col->addLayout(row);
    col->addSpacing(10);
    col->addWidget(label(QStringLiteral("You can also drag a PDF onto this window."), 12, false, true, this));
}

QString loadFailureDetail(const QString& storeMessage) {
    // The cause is recognised by a phrase inside the store's message, so rewording that message
    // would silently lead to the general text below. An empty message gets the general text too.
    if (storeMessage.contains(QStringLiteral("holding an older version open"), Qt::CaseInsensitive))
        return QStringLiteral("Wispel Notes is open in another tab or window. Close it, then try again.");
    return QStringLiteral("Nothing was deleted — this device could not open its storage this time.");
}

LoadFailure::LoadFailure(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadFailure"));
    auto* col = column(this);
    col->addWidget(label(QStringLiteral("Could not load your documents."), 20, true, false, this));
    // Starts with the general wording until setReason() is called. The minimum width is measured
    // from this first text and is not worked out again, so a longer one may wrap.
    detail_ = label(loadFailureDetail({}), 14, false, true, this);
    col->addWidget(detail_);
    col->addSpacing(12);
    QPushButton* retry = button(QStringLiteral("retryLoad"), QStringLiteral("Try again"), true, this);
    col->addWidget(retry, 0, Qt::AlignHCenter);
    // One signal is connected directly to the other; the page does not retry by itself, and the
    // library starts the new load.
    connect(retry, &QPushButton::clicked, this, &LoadFailure::retryRequested);
}

void LoadFailure::setReason(const QString& storeMessage) {
    // The raw message is not shown to the user, only the wording chosen for it.
    detail_->setText(loadFailureDetail(storeMessage));
}

QString LoadFailure::detail() const {
    return detail_->text();
}

QWidget* makeNothingHere(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("nothingHere"));
    // The layout belongs to the widget it is built on, so nothing needs to be kept here.
    column(w)->addWidget(label(QStringLiteral("Nothing here."), 15, false, true, w));
    return w;
}

} // namespace wn
