/*
 * Translates between pages and heights on a narrow vertical strip, and uses both directions in a
 * widget. The free functions keep no state: pointerFraction and pageAtFraction lead from the
 * pointer to a page, and fractionOfPage leads from a page back to a height for the marker. Both
 * directions ask evenBands which geometry applies, so they must be given the same layout, view and
 * page count. refresh stores those values, and the mouse handlers work from them until the next
 * refresh.
 */
#include "editor/page_scrubber.h"

#include "ui/appearance.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace wn {

static constexpr int BUBBLE_MARGIN = 16; // the bubble keeps this far from the strip's ends

// The real geometry only when every page has a sheet and the view is seamless; else even bands.
static bool evenBands(const SheetLayout& layout, NoteView view, int pages) {
    return view == NoteView::Paged || layout.boxes.size() < pages;
}

static double documentHeight(const SheetLayout& layout) {
    if (layout.boxes.isEmpty()) return 0;
    // Relies on the boxes running from top to bottom, so that the last one ends the document.
    const SheetBox& last = layout.boxes.last();
    return last.top + last.height;
}

int pageAtFraction(const SheetLayout& layout, NoteView view, int pages, double fraction) {
    if (pages <= 1) return 1;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Rounding centres a band on each page's mark, so the first and last pages get half a band.
    // With 5 pages, 0.3 * 4 = 1.2 rounds to 1, which is page 2.
    if (evenBands(layout, view, pages))
        return std::clamp(int(std::lround(fraction * (pages - 1))) + 1, 1, pages);
    return pageAtLine(layout, fraction * documentHeight(layout));
}

double fractionOfPage(const SheetLayout& layout, NoteView view, int pages, int page) {
    if (pages <= 1) return 0;
    // The first page sits at 0 and the last at 1, so page 2 of 5 is at 0.25. More than one page is
    // certain here, which keeps the divisor above zero.
    if (evenBands(layout, view, pages)) return double(page - 1) / (pages - 1);
    const double height = documentHeight(layout);
    if (page < 1 || page > layout.boxes.size() || height <= 0) return 0;
    const SheetBox& box = layout.boxes[page - 1];
    // The marker aims at the middle of the sheet: one at 1000 and 800 high in a document of 4000
    // gives 1400 / 4000 = 0.35.
    return std::clamp((box.top + box.height / 2.0) / height, 0.0, 1.0);
}

double pointerFraction(double y, int stripHeight) {
    // A strip of 224 has 200 usable pixels, so y = 62 gives 0.25. Beyond the track the result
    // falls outside 0 to 1, and pageAtFraction clamps it.
    const double usable = stripHeight - 2 * SCRUB_INSET;
    return usable > 0 ? (y - SCRUB_INSET) / usable : 0;
}

PageScrubber::PageScrubber(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("scrub"));
    setFixedWidth(14);
    setFocusPolicy(Qt::NoFocus);
    // Moves must arrive with no button held, or the bubble would not follow a hovering pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    marker_ = new QWidget(this);
    marker_->setObjectName(QStringLiteral("scrubNow"));
    // The marker lies on the strip, so without this it would take the pointer there.
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The bubble floats over the page area, to the left of the strip.
    bubble_ = new QLabel(parent ? parent : this);
    bubble_->setObjectName(QStringLiteral("scrubBubble"));
    bubble_->setAttribute(Qt::WA_TransparentForMouseEvents);
    bubble_->hide();
    hide();
}

bool PageScrubber::showFor(int pages) {
    // isHidden reads the widget's own flag, not whether a parent is showing, so the answer also
    // holds before the window opens.
    if (isHidden() != (pages > 1)) return false;
    setVisible(pages > 1);
    return true;
}

void PageScrubber::refresh(const QStringList& names, const SheetLayout& layout, NoteView view, int current) {
    names_ = names;
    layout_ = layout;
    view_ = view;
    current_ = current;
    showFor(int(names_.size()));
    const ThemePalette& t = paletteInForce();
    marker_->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(t.accent));
    const double f = fractionOfPage(layout_, view_, int(names_.size()), current_);
    // The inverse of pointerFraction, less 3 to centre the 6-pixel marker: 0.25 on a strip of 224
    // puts it at 12 + 50 - 3 = 59.
    marker_->setGeometry(2, int(SCRUB_INSET + f * (height() - 2 * SCRUB_INSET)) - 3, width() - 4, 6);
    update();
}

int PageScrubber::pageAt(double y) const {
    return pageAtFraction(layout_, view_, int(names_.size()), pointerFraction(y, height()));
}

void PageScrubber::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor track(paletteInForce().border);
    p.fillRect(QRect(width() / 2 - 1, SCRUB_INSET, 2, height() - 2 * SCRUB_INSET), track);
}

void PageScrubber::mouseMoveEvent(QMouseEvent* event) {
    const int page = pageAt(event->position().y());
    // With no names pageAt still answers 1, and this check stops that from reading an empty list.
    if (page < 1 || page > names_.size()) return;
    const ThemePalette& t = paletteInForce();
    bubble_->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                       " padding: 3px 8px; font-weight: 600;")
            .arg(t.surface, t.text, t.border));
    bubble_->setText(names_[page - 1]);
    bubble_->adjustSize();
    const double y =
        std::clamp(event->position().y(), double(BUBBLE_MARGIN), double(height() - BUBBLE_MARGIN));
    // The bubble is placed in its parent's coordinates, so the strip's point is translated first.
    const QPoint at = mapTo(bubble_->parentWidget(), QPoint(0, int(y)));
    bubble_->move(at.x() - bubble_->width() - 6, at.y() - bubble_->height() / 2);
    bubble_->raise();
    bubble_->show();
}

void PageScrubber::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pageChosen(pageAt(event->position().y()));
}

void PageScrubber::leaveEvent(QEvent*) {
    bubble_->hide();
}

} // namespace wn
