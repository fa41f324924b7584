/*
 * Builds the floating colour panel as a child widget of the window and runs it from opening to
 * closing. The colour lives in hsv_ alone: the shade square, the hue slider and the code box each
 * write to it and then call redraw, which brings the other controls into line. While open, the
 * picker filters the events of the whole application, to catch Enter, Escape and presses outside
 * itself. Both commit and cancel end in close, which hides the panel at once and leaves its
 * deletion to the event loop. pickColour is the way in, since it also closes an earlier picker,
 * registers the new one and places it.
 */
#include "colourpick/colour_picker.h"

#include "colourpick/hue_slider.h"
#include "colourpick/picker_placement.h"
#include "colourpick/recent_colours.h"
#include "colourpick/shade_square.h"
#include "dropdown/appear_effect.h"
#include "dropdown/floating_panel.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace wn {

// A QPointer, so it turns null by itself if the window is destroyed and takes the picker with it.
static QPointer<ColourPicker> openPicker;
static constexpr int PADDING = 12, SPACING = 10, CHIP = 28, SWATCH = 22;

// The panel is a dialog to assistive technology.
static QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    // The name is the one moc records, namespace included, so renaming or moving the class needs
    // this text changed as well; the compiler would not notice. Returning nullptr for other
    // classes leaves them to Qt's other factories.
    if (className == QLatin1String("wn::ColourPicker") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

// A plain patch of the current colour.
class ColourChip : public QWidget {
  public:
    using QWidget::QWidget;
    QColor colour;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(paletteInForce().border), 1));
        p.setBrush(colour);
        // Half a pixel of inset keeps the one-pixel border, which is drawn centred on its path,
        // wholly inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }
};

// A round swatch of a recent colour; pressing it commits that colour at once.
class RecentSwatch : public QAbstractButton {
  public:
    RecentSwatch(const QString& code, QWidget* parent) : QAbstractButton(parent), code_(code) {
        setAccessibleName(QStringLiteral("Use %1").arg(code));
        setToolTip(code);
        setFixedSize(SWATCH, SWATCH);
        setCursor(Qt::PointingHandCursor);
    }
    QString code() const { return code_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        // The ring covers the outer 2 pixels and the disc's border begins 3 pixels in, which
        // leaves a one-pixel gap, so the ring stays visible even around a swatch of the accent
        // colour.
        if (underMouse() || hasFocus()) {
            p.setPen(QPen(QColor(paletteInForce().accent), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        p.setPen(QPen(QColor(paletteInForce().border), 1));
        p.setBrush(QColor(code_));
        p.drawEllipse(r.adjusted(2, 2, -2, -2));
    }

  private:
    QString code_;
};

ColourPicker::ColourPicker(const QString& start, ColourPicked onPick, QWidget* anchor, QWidget* window)
    : QFrame(window), hsv_(hsvFromHex(normaliseHex(start).value_or(QStringLiteral("#000000")))),
      onPick_(std::move(onPick)), anchor_(anchor) {
    // The static makes the factory install once per run, however many pickers are opened.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("colourPicker"));
    setAccessibleName(QStringLiteral("Choose a colour"));
    setAttribute(Qt::WA_DeleteOnClose);
    setPopupOwner(this, anchor);
    // PICKER_WIDTH is the visible panel; the widget is larger by the shadow on each side. With the
    // padding of 12 on both sides, 236 leaves 212 for the controls.
    setFixedWidth(PICKER_WIDTH + 2 * PANEL_SHADOW);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(PANEL_SHADOW + PADDING, PANEL_SHADOW + PADDING, PANEL_SHADOW + PADDING,
                            PANEL_SHADOW + PADDING);
    col->setSpacing(SPACING);

    shade_ = new ShadeSquare(this);
    col->addWidget(shade_);
    hue_ = new HueSlider(this);
    col->addWidget(hue_);

    auto* codeRow = new QHBoxLayout;
    codeRow->setSpacing(8);
    auto* chip = new ColourChip(this);
    chip->setFixedSize(CHIP, CHIP);
    chip_ = chip;
    codeRow->addWidget(chip_);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("colourCode"));
    code_->setAccessibleName(QStringLiteral("Colour code"));
    // Room for "#" and six digits.
    code_->setMaxLength(7);
    code_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhPreferLowercase);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setPixelSizeF(mono, 12.5);
    code_->setFont(mono);
    codeRow->addWidget(code_, 1);
    col->addLayout(codeRow);

    if (QWidget* recent = buildRecentRow()) col->addWidget(recent);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("pickerCancel"));
    cancelButton->setProperty("role", QStringLiteral("quiet"));
    auto* useButton = new QPushButton(QStringLiteral("Use"), this);
    useButton->setObjectName(QStringLiteral("pickerUse"));
    useButton->setProperty("role", QStringLiteral("primary"));
    for (QPushButton* b : {cancelButton, useButton}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    col->addLayout(buttons);

    // Only s and v change here. The hue is kept in hsv_ and not worked out again from the code,
    // because a grey code has no hue: dragging through grey and back would otherwise end in red.
    connect(shade_, &ShadeSquare::shadeMoved, this, [this](double s, double v) {
        hsv_.s = s;
        hsv_.v = v;
        redraw();
    });
    connect(hue_, &QSlider::valueChanged, this, [this](int h) {
        if (int(hsv_.h) == h) return;
        hsv_.h = h;
        redraw();
    });
    // textEdited fires for the user's typing only, so the setText calls in redraw, typed and
    // eventFilter do not come back here.
    connect(code_, &QLineEdit::textEdited, this, &ColourPicker::typed);
    connect(cancelButton, &QPushButton::clicked, this, &ColourPicker::cancel);
    connect(useButton, &QPushButton::clicked, this, [this] { commit(currentCode()); });

    // Fills every control from the starting colour. adjustSize must follow, because place reads
    // size() before the picker is first shown.
    redraw();
    adjustSize();
    qApp->installEventFilter(this);
}

ColourPicker::~ColourPicker() {
    // For a picker destroyed along with its window, where close never ran. After a normal close
    // both steps have been done already and change nothing.
    if (openPicker == this) openPicker = nullptr;
    qApp->removeEventFilter(this);
}

// Returns nullptr when there are no recent colours, so the layout gets no empty row with spacing
// around it.
QWidget* ColourPicker::buildRecentRow() {
    const QStringList recent = readRecentColours();
    if (recent.isEmpty()) return nullptr;
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("recentColours"));
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    // All the columns get an equal share even when there are fewer colours, so three swatches stay
    // in the first three places instead of spreading over the whole row.
    for (int column = 0; column < RECENT_CAP; ++column)
        grid->setColumnStretch(column, 1);
    for (int i = 0; i < recent.size(); ++i) {
        auto* swatch = new RecentSwatch(recent[i], row);
        // A colour used before is a decision already made: pressing it commits at once.
        connect(swatch, &QAbstractButton::pressed, this, [this, code = recent[i]] { commit(code); });
        grid->addWidget(swatch, 0, i, Qt::AlignCenter);
        swatches_.append(swatch);
    }
    return row;
}

void ColourPicker::redraw(bool typing) {
    const QString code = currentCode();
    shade_->setColour(hsv_.h, hsv_.s, hsv_.v, code);
    {
        // setValue would otherwise emit valueChanged, and its handler would write the slider's
        // whole degrees back into hsv_, replacing a typed hue of 329.88 with 330.
        const QSignalBlocker block(hue_);
        // The remainder brings a hue of 359.7, which rounds to 360, back to 0.
        hue_->setValue(int(std::lround(hsv_.h)) % 360);
    }
    // The header knows chip_ only as a QWidget, as ColourChip is private to this file. The cast
    // holds because the constructor puts nothing else there.
    static_cast<ColourChip*>(chip_)->colour = QColor(code);
    chip_->update();
    // While the box has focus its text is left as typed; the FocusOut case in eventFilter writes
    // the full code later.
    if (!typing && !code_->hasFocus()) code_->setText(code);
}

void ColourPicker::typed(const QString& text) {
    // Shown in lower case, whatever case it was typed in.
    if (text != text.toLower()) {
        // setText moves the cursor to the end, which would disturb typing in the middle of the
        // code. Lower-casing hex digits keeps the length, so the old position still fits.
        const int cursor = code_->cursorPosition();
        code_->setText(text.toLower());
        code_->setCursorPosition(cursor);
    }
    // Half-typed text is marked and otherwise ignored, so hsv_ keeps the last valid colour. Typing
    // "#abcdef" sets #aabbcc at "#abc", is marked invalid at "#abcd" and "#abcde", and becomes
    // valid again at the sixth digit.
    const std::optional<QString> code = normaliseHex(text);
    markCode(!code);
    if (!code) return;
    hsv_ = hsvFromHex(*code);
    redraw(true);
}

void ColourPicker::markCode(bool invalid) {
    // The selector relies on the object name given in the constructor. An empty style sheet brings
    // back the normal look.
    code_->setStyleSheet(
        invalid
            ? QStringLiteral("QLineEdit#colourCode { border: 1px solid %1; }").arg(paletteInForce().danger)
            : QString());
    code_->setProperty("invalid", invalid);
}

void ColourPicker::commit(const QString& code) {
    const std::optional<QString> colour = normaliseHex(code);
    // A picker that is already closed may still get a signal before it is deleted; this check
    // keeps the action from being called twice.
    if (!colour || closed_) return;
    recordRecentColour(*colour);
    // Copied so that the call below does not depend on the picker's own member. Closing comes
    // first, so an action that opens another picker finds none open and the focus already
    // returned.
    ColourPicked onPick = onPick_;
    close();
    if (onPick) onPick(*colour);
}

void ColourPicker::cancel() {
    close();
}

// Hides QWidget::close, so calls within this class come here. closed_ is set before anything else
// because hiding and moving the focus send events that could lead back in. Deletion has to wait,
// since the call may come from a child's signal or from this object's own event filter.
void ColourPicker::close() {
    if (closed_) return;
    closed_ = true;
    qApp->removeEventFilter(this);
    if (openPicker == this) openPicker = nullptr;
    hide();
    if (anchor_) anchor_->setFocus(Qt::OtherFocusReason);
    deleteLater();
}

void ColourPicker::place() {
    QWidget* window = parentWidget();
    std::optional<QRect> anchor;
    // An anchor that is hidden, deleted or in another window has no usable position here, so the
    // picker is placed without one.
    if (anchor_ && anchor_->window() == window && anchor_->isVisible())
        anchor = QRect(anchor_->mapTo(window, QPoint(0, 0)), anchor_->size());
    // Placement works on the visible panel, without its shadow; the move then shifts the widget up
    // and left so that the panel itself lands on the chosen spot.
    const QSize panel = size() - QSize(2 * PANEL_SHADOW, 2 * PANEL_SHADOW);
    move(placePicker(window->size(), anchor, panel) - QPoint(PANEL_SHADOW, PANEL_SHADOW));
}

void ColourPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFloatingPanel(p, QRectF(rect()).adjusted(PANEL_SHADOW, PANEL_SHADOW, -PANEL_SHADOW, -PANEL_SHADOW),
                       14, paletteInForce());
}

// Presses and clicks inside the panel stay with it, so the panel that owns the anchor stays open.
void ColourPicker::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
void ColourPicker::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

static bool isCommitOrCancelKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Sees the events of every object in the application's main thread, so Enter and Escape work
// wherever the focus is. Returning true swallows an event; returning false lets it go on to its
// target, as happens with a press outside, which cancels the picker and still does its own work.
// The closed_ check covers the time between closing and deletion.
bool ColourPicker::eventFilter(QObject* watched, QEvent* event) {
    if (closed_) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim Escape and Enter before any shortcut of the window can.
        if (isCommitOrCancelKey(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isCommitOrCancelKey(key)) break;
        if (key->key() == Qt::Key_Escape)
            cancel();
        else
            commit(currentCode());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // The filter also sees presses delivered to objects that are not widgets, such as the
        // native window, and those do not tell whether the panel was hit.
        if (watched->isWidgetType()) {
            auto* target = static_cast<QWidget*>(watched);
            if (target != this && !isAncestorOf(target)) cancel();
        }
        break;
    case QEvent::FocusOut:
        // On leaving the box, unfinished text gives way to the colour in force, and a short form
        // such as "abc" is written out as "#aabbcc".
        if (watched == code_) {
            markCode(false);
            code_->setText(currentCode());
        }
        break;
    case QEvent::Resize:
        // Placed once the window has laid itself out at the new size, so the anchor is where it now is.
        if (watched == parentWidget())
            QMetaObject::invokeMethod(this, &ColourPicker::place, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

ColourPicker* pickColour(const QString& start, ColourPicked onPick, QWidget* anchor) {
    // Runs before the search for a window, so an open picker is cancelled even when nullptr is
    // returned.
    closeColourPicker();
    QWidget* window = anchor ? anchor->window() : QApplication::activeWindow();
    if (!window) {
        const QList<QWidget*> tops = QApplication::topLevelWidgets();
        for (QWidget* w : tops)
            if (w->isVisible()) window = w;
    }
    if (!window) return nullptr;
    auto* picker = new ColourPicker(start, std::move(onPick), anchor, window);
    openPicker = picker;
    // Placed before it is shown, so it does not appear first in the window's corner.
    picker->place();
    picker->raise();
    picker->show();
    playAppear(picker, 160, 6, 0.96);
    picker->shade()->setFocus(Qt::PopupFocusReason);
    return picker;
}

void closeColourPicker() {
    if (openPicker) openPicker->cancel();
}

ColourPicker* openColourPicker() {
    return openPicker;
}

} // namespace wn
