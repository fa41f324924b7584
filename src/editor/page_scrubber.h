#pragma once
// The page scrubber: a narrow strip in a gutter of its own beside the page area's scroll bar, which says
// which page sits at each height. Its marker (`scrubNow`) shows the current page; a bubble (`scrubBubble`)
// names the page under the pointer; a click goes there. A pointer aid only: it takes no keyboard focus.
#include "editor/sheet_layout.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace wn {

inline constexpr int SCRUB_INSET = 12; // the track's inset at both ends

// The page (from 1) at a fraction of the strip, 0 at the top of the document and 1 at the bottom.
int pageAtFraction(const SheetLayout& layout, NoteView view, int pages, double fraction);
// Where page `page`'s marker sits, as a fraction of the strip.
double fractionOfPage(const SheetLayout& layout, NoteView view, int pages, int page);
// A pointer's height in the strip as a fraction of its track.
double pointerFraction(double y, int stripHeight);

class PageScrubber : public QWidget {
    Q_OBJECT
  public:
    explicit PageScrubber(QWidget* parent = nullptr);

    // The document's pages by display name, how they are laid out, and the current page.
    // Shown for more than one page (one destination is not navigation); whether that changed.
    bool showFor(int pages);
    void refresh(const QStringList& names, const SheetLayout& layout, NoteView view, int current);

  signals:
    void pageChosen(int page);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

  private:
    int pageAt(double y) const;

    QStringList names_;
    SheetLayout layout_;
    NoteView view_ = NoteView::Seamless;
    int current_ = 1;
    QWidget* marker_;
    QLabel* bubble_;
};

} // namespace wn
