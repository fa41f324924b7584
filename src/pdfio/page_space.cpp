/*
 * Works out where a page lies by reading the box and transform MuPDF gives for its page object.
 * pageSpace turns these into one matrix from MuPDF's coordinates and one from raw user space, both
 * ending in the same page space. mapFitz and mapUser only apply the finished matrices, and toFz
 * lets a Qt matrix be concatenated with them.
 */
#include "pdfio/page_space.h"

#include <cmath>

namespace wn::mupdf {

PageSpace pageSpace(fz_context* ctx, pdf_obj* pageObj) {
    fz_rect box{};
    fz_matrix userToFitz{};
    guarded(ctx, [&] { pdf_page_obj_transform(ctx, pageObj, &box, &userToFitz); });

    // userToFitz = scale(unit, −unit), turned by −rotation, then moved to the origin; its determinant gives
    // back the user unit, its first column the quarter turn.
    const double unit = std::sqrt(std::abs(userToFitz.a * userToFitz.d - userToFitz.b * userToFitz.c));
    PageSpace space;
    if (std::abs(userToFitz.a) > std::abs(userToFitz.b))
        space.rotation = userToFitz.a > 0 ? 0 : 180;
    else
        space.rotation = userToFitz.b > 0 ? 90 : 270;
    space.size = QSizeF((box.x1 - box.x0) * unit, (box.y1 - box.y0) * unit);
    // With a box starting at (10, 20) and a unit of 2, the user point (15, 30) lands on (10, 20).
    space.fromUser = fz_concat(fz_translate(-box.x0, -box.y0), fz_scale(float(unit), float(unit)));
    // Undoing userToFitz leads back to raw user space, and fromUser goes on from there.
    space.fromFitz = fz_concat(fz_invert_matrix(userToFitz), space.fromUser);
    return space;
}

QPointF PageSpace::mapFitz(fz_point p) const {
    const fz_point q = fz_transform_point(p, fromFitz);
    return {q.x, q.y};
}

QPointF PageSpace::mapUser(double x, double y) const {
    const fz_point q = fz_transform_point(fz_make_point(float(x), float(y)), fromUser);
    return {q.x, q.y};
}

fz_matrix toFz(const QTransform& t) {
    return fz_make_matrix(float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()), float(t.dx()),
                          float(t.dy()));
}

} // namespace wn::mupdf
