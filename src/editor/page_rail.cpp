/*
 * Builds a fixed-width, scrolling column of self-painted page buttons and reports clicks on them
 * by page number. setPages throws the old buttons away and makes new ones as placeholders;
 * pictures then arrive one page at a time through setPreview. Page numbers count from 1 while the
 * button list counts from 0, so each lookup checks the range and takes one off. The rail only
 * signals that previews are wanted, and whoever listens has to supply them.
 */
#include "editor/page_rail.h"

#include "ui/appearance.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace wn {

namespace {

// One page's button: the preview (or its placeholder) over its text, the page's display name.
class RailButton : public QToolButton {
  public:
    RailButton(int n, const RailPage& page, QWidget* parent) : QToolButton(parent) {
        setObjectName(QStringLiteral("railPage"));
        setText(page.name);
        setAccessibleName(QStringLiteral("Go to page %1").arg(n));
        setCursor(Qt::PointingHandCursor);
        // The aspect is width over height and is the divisor here, so it must be above zero: 0.75
        // gives a preview 96 / 0.75 = 128 pixels high.
        previewHeight_ = int(std::lround(RAIL_PREVIEW_WIDTH / page.aspect));
        // The extra 16 leaves 8 pixels on either side of the preview. The extra 34 is 6 above it,
        // a gap of 4, the 20-pixel text line and 4 below, matching the offsets in paintEvent.
        setFixedSize(RAIL_PREVIEW_WIDTH + 16, previewHeight_ + 34);
    }
    void setPreview(const QImage& image) {
        preview_ = image;
        update();
    }
    bool hasPreview() const { return !preview_.isNull(); }
    void setCurrent(bool current) {
        current_ = current;
        setAccessibleDescription(current ? QStringLiteral("current page") : QString());
        update();
    }
    bool isCurrent() const { return current_; }

  protected:
    // Replaces the tool button's own drawing altogether, so hover, focus and the current page must
    // be shown here.
    void paintEvent(QPaintEvent*) override {
        const ThemePalette& t = paletteInForce();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(8, 6, RAIL_PREVIEW_WIDTH, previewHeight_);
        if (preview_.isNull())
            p.fillRect(box, QColor(t.surface2));
        else
            p.drawImage(box, preview_);
        const bool marked = current_ || hasFocus() || underMouse();
        p.setPen(QPen(QColor(current_ ? t.accent : t.border), current_ ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        // One pixel outwards, so that even the 2-pixel frame runs round the picture without
        // covering its edge.
        p.drawRect(box.adjusted(-1, -1, 1, 1));
        QFont f = font();
        f.setPixelSize(11);
        f.setWeight(marked ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        p.setPen(QColor(current_ ? t.accent : t.text2));
        p.drawText(QRectF(0, box.bottom() + 4, width(), 20), Qt::AlignHCenter | Qt::AlignTop, text());
    }

  private:
    QImage preview_;
    int previewHeight_ = 0;
    bool current_ = false;
};

} // namespace

PageRail::PageRail(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pageRail"));
    setAccessibleName(QStringLiteral("Pages"));
    setFixedWidth(RAIL_PREVIEW_WIDTH + 40);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(8, 10, 8, 10);
    column_->setSpacing(6);
    column_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    scroll_->setWidget(content);
    outer->addWidget(scroll_);
    hide();
}

void PageRail::setPages(const QVector<RailPage>& pages, int current) {
    // Deleting a widget also takes it out of its layout, so the column is empty before the new
    // buttons go in.
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < pages.size(); ++i) {
        auto* b = new RailButton(i + 1, pages[i], column_->parentWidget());
        // The page number is captured by value, since the loop counter is gone by the time of a
        // click.
        connect(b, &QToolButton::clicked, this, [this, page = i + 1] { emit pageChosen(page); });
        column_->addWidget(b);
        buttons_.append(b);
    }
    // Sent before setCurrent, so listeners know the old previews are gone when its previewsWanted
    // reaches them.
    emit pagesSet();
    setCurrent(current);
}

void PageRail::setCurrent(int page) {
    current_ = page;
    // A page outside the range leaves every button unmarked.
    for (int i = 0; i < buttons_.size(); ++i)
        static_cast<RailButton*>(buttons_[i])->setCurrent(i + 1 == page);
    // Once the buttons have their places.
    QMetaObject::invokeMethod(
        this, [this] { revealCurrent(false); }, Qt::QueuedConnection);
    emit previewsWanted();
}

void PageRail::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The reveal that setCurrent queues does nothing while the rail is hidden, so opening it has
    // to catch up here.
    revealCurrent(true);
    emit previewsWanted();
}

void PageRail::revealCurrent(bool middle) {
    QAbstractButton* current = button(current_);
    if (!current || !isVisible()) return;
    // Buttons just added have no final position until the layout runs; without this the scroll
    // would aim at stale geometry.
    scroll_->widget()->layout()->activate();
    // Half the free height as margin on both sides forces the button to the middle: a viewport of
    // 600 and a button of 162 give 219. A button taller than the viewport gives 0.
    const int margin = middle ? std::max(0, (scroll_->viewport()->height() - current->height()) / 2) : 10;
    scroll_->ensureWidgetVisible(current, 0, margin);
}

QImage railPreview(const QImage& picture) {
    if (picture.isNull() || picture.width() == RAIL_PREVIEW_WIDTH) return picture;
    // The null check above also keeps this divisor from being zero. A picture of 800 by 1000
    // becomes 96 by 120.
    const int height = int(std::lround(RAIL_PREVIEW_WIDTH * double(picture.height()) / picture.width()));
    return picture.scaled(RAIL_PREVIEW_WIDTH, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PageRail::setPreview(int page, const QImage& picture) {
    // A picture for a page that no longer exists is dropped, and a null one cannot turn a filled
    // button back into a placeholder.
    if (page < 1 || page > buttons_.size() || picture.isNull()) return;
    const QImage preview = railPreview(picture);
    static_cast<RailButton*>(buttons_[page - 1])->setPreview(preview);
    emit previewShown(page, preview);
}

bool PageRail::hasPreview(int page) const {
    // The cast holds because setPages puts nothing but RailButton objects in the list.
    return page >= 1 && page <= buttons_.size() && static_cast<RailButton*>(buttons_[page - 1])->hasPreview();
}

QAbstractButton* PageRail::button(int page) const {
    return page >= 1 && page <= buttons_.size() ? buttons_[page - 1] : nullptr;
}

} // namespace wn
