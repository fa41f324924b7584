/*
 * Turns a paper type and a page size into lines and dots, each line naming the ink that a drawer
 * then looks up with paperInk. The catalogue supplies the pitch and the id picks the layout; an id
 * without a layout here gives empty geometry. Dots and grid count multiples of the pitch from the
 * bottom left corner, while ruled and Cornell paper fill downwards from the top.
 */
#include "paper/paper_geometry.h"

#include "model/catalogues.h"

namespace wn {

const QVector<PaperInk>& PAPER_INK() {
    static const QVector<PaperInk> inks = {
        {QStringLiteral("line"), 0.62, 0.72, 0.85, 0.5},
        {QStringLiteral("margin"), 0.87, 0.48, 0.52, 0.7},
        {QStringLiteral("divider"), 0.42, 0.48, 0.58, 1.1}, // Cornell's structural rules
        {QStringLiteral("dot"), 0.60, 0.66, 0.76, 0.7},
    };
    return inks;
}

const PaperInk& paperInk(const QString& id) {
    for (const PaperInk& ink : PAPER_INK())
        if (ink.id == id) return ink;
    // This fallback depends on the order of the table: the line ink has to stay first.
    return PAPER_INK().first();
}

namespace {

const QString LINE = QStringLiteral("line");

// Writing rules from TOP_GAP below the top edge down to just above `bottom`, from `left` to the right margin.
void writingRules(PaperGeometry& g, double pitch, double left, double bottom, double width, double height) {
    for (int i = 0;; ++i) {
        const double y = height - TOP_GAP - i * pitch;
        // On a page 842 high with pitch 20 the rules lie at 786, 766 and so on; one landing
        // exactly on bottom is left out.
        if (y <= bottom) break;
        g.lines.append({left, y, width - MARGIN, y, LINE});
    }
}

} // namespace

PaperGeometry paperGeometry(const QString& paperId, double width, double height) {
    PaperGeometry g;
    const PaperType* type = paperType(paperId);
    // A pitch of zero has to stop here, because the loops below would then never reach their
    // limits.
    if (!type || type->pitch <= 0) return g;
    const double pitch = type->pitch;

    // Multiples of the pitch, computed afresh each time so that no rounding creeps down the page.
    const auto steps = [pitch](double limit) {
        QVector<double> at;
        // Both page edges are left out: pitch 25 and limit 100 give 25, 50 and 75.
        for (int i = 1; i * pitch < limit; ++i)
            at.append(i * pitch);
        return at;
    };
    if (paperId == QLatin1String("dots")) {
        const QVector<double> ys = steps(height);
        for (double x : steps(width))
            for (double y : ys)
                g.dots.append({x, y});
    } else if (paperId == QLatin1String("grid")) {
        for (double y : steps(height))
            g.lines.append({0, y, width, y, LINE});
        for (double x : steps(width))
            g.lines.append({x, 0, x, height, LINE});
    } else if (paperId == QLatin1String("ruled")) {
        writingRules(g, pitch, MARGIN, MARGIN, width, height);
        g.lines.append({MARGIN + 34, MARGIN, MARGIN + 34, height - MARGIN, QStringLiteral("margin")});
    } else if (paperId == QLatin1String("cornell")) {
        // The cue column ends at x = 138 and the summary at y = 160, so the writing rules fill
        // only the area to the right of one and above the other.
        const double cueEdge = MARGIN + 96, summaryTop = MARGIN + 118;
        writingRules(g, pitch, cueEdge, summaryTop, width, height);
        g.lines.append({cueEdge, summaryTop, cueEdge, height - MARGIN, QStringLiteral("divider")});
        g.lines.append({MARGIN, summaryTop, width - MARGIN, summaryTop, QStringLiteral("divider")});
    }
    return g;
}

} // namespace wn
