#pragma once
// What the page area's scroll view holds: the sheets, stacked as laid out, then the overlay on which every
// placed object lives and, above it, the live-preview surface for strokes being drawn. The overlay and the
// preview surface are exactly the stage's size, so a position on either is the same position on the stage.
#include "editor/sheet_layout.h"

#include <QHash>
#include <QWidget>
#include <functional>

namespace wn {

class InkPreview;
class Sheet;

// What a press, drag and release on the overlay do; the tool in hand supplies it.
class PageHandler {
  public:
    virtual ~PageHandler() = default;
    virtual void press(QPointF stage) = 0;
    virtual void drag(QPointF stage) = 0;
    virtual void release(QPointF stage) = 0;
};

class Overlay : public QWidget {
    Q_OBJECT
  public:
    explicit Overlay(QWidget* stage);

    void setHandler(PageHandler* handler) { handler_ = handler; }
    // What the eraser end of a stylus does, whatever tool is in hand.
    void setEraserEnd(PageHandler* handler) { eraserEnd_ = handler; }
    // Told of every press on the overlay before the handler is, so an answer being typed is finished first.
    std::function<void()> onPress;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A stylus draws through its own events (no mouse event is made from them), its eraser end erasing.
    void tabletEvent(QTabletEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A touch while a stylus is near the screen is the hand resting on it: it does nothing on the page.
    bool restingHand(const QMouseEvent* event) const;

    PageHandler* handler_ = nullptr;
    PageHandler* eraserEnd_ = nullptr;
    PageHandler* stylus_ = nullptr; // the handler of the stylus stroke under way
    bool stylusNear_ = false;
    bool touchIgnored_ = false;
};

class Stage : public QWidget {
    Q_OBJECT
  public:
    explicit Stage(QWidget* parent = nullptr);

    // Puts the sheets where `layout` says, each unpainted. A sheet shows only once it is first brought near
    // the view (showing a widget costs too much to show a long document's every page at once); until then
    // the stage draws blank paper in its place.
    void build(const SheetLayout& layout);
    void bringIn(int index);
    void clear();
    Sheet* sheet(int index) const { return sheets_.value(index); }
    const QVector<Sheet*>& sheets() const { return sheets_; }
    Overlay* overlay() const { return overlay_; }
    // The surface over the overlay on which a stroke shows while it is drawn.
    InkPreview* preview() const { return preview_; }
    // Whether printed words of a shown sheet lie in `r` (the stage's pixels, which are the overlay's).
    bool hasPrintIn(const QRectF& r) const;
    // The first of `places` that covers no printed words, else the first: where a caption or a bar goes
    // so as not to hide the worksheet.
    QRect clearOfPrint(const QVector<QRect>& places) const;

  protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QVector<Sheet*> sheets_;
    QVector<bool> shown_; // by the layout (the paged view shows one)
    Overlay* overlay_;
    InkPreview* preview_;
};

} // namespace wn
