#pragma once
// Where the open document's sheets stand on the stage, and the conversions between a page's own space
// (points, origin bottom-left, y up) and the stage's pixels. Every position on screen goes through these.
#include "model/page.h"

#include <QPointF>
#include <QSize>
#include <QVector>
#include <optional>

namespace wn {

inline constexpr int PAGE_GAP = 16; // pixels between sheets
inline constexpr double MIN_FIT = 0.4, MAX_FIT = 1.8;
inline constexpr double MIN_ZOOM = 0.5, MAX_ZOOM = 3, ZOOM_STEP = 0.15;

enum class NoteView { Seamless, Paged };

// One laid-out sheet: the page it shows and where its top-left corner sits on the stage, in pixels.
struct SheetBox {
    int index = 0;                        // of the page in the document, from 0
    double pageWidth = 0, pageHeight = 0; // points, missing sizes read as A4
    int left = 0, top = 0, width = 0, height = 0;
    bool shown = true; // false for the hidden sheets of the paged view

    double toScreenX(double x, double scale) const { return left + x * scale; }
    double toScreenY(double y, double scale) const { return top + (pageHeight - y) * scale; }
    QPointF toPdfPoint(QPointF stage, double scale) const {
        return {(stage.x() - left) / scale, pageHeight - (stage.y() - top) / scale};
    }
};

struct SheetLayout {
    double fitted = 1; // the fit-to-width factor
    double scale = 1;  // fitted × zoom: pixels per point
    QVector<SheetBox> boxes;
    QSize stage;
};

// The factor that fits the widest page into `innerWidth` pixels less 40, within MIN_FIT to MAX_FIT.
double fitScale(double widest, int innerWidth);
// Lays out every page: centred sheets of their true size, one under another 16 pixels apart (seamless), or
// only page `pageNo` (from 1) shown at the top (paged).
SheetLayout layoutSheets(const QVector<Page>& pages, int innerWidth, double zoom, NoteView view, int pageNo);

// The shown sheet under a stage point; none in the gutter beside a sheet or between sheets.
std::optional<int> boxAt(const SheetLayout& layout, QPointF stage);
// The page (from 1) whose sheet is the last to start at or above `line` (stage pixels), seamless view.
int pageAtLine(const SheetLayout& layout, double line);
// A zoom step from `zoom`, kept within MIN_ZOOM and MAX_ZOOM.
double steppedZoom(double zoom, int steps);

} // namespace wn
