#pragma once
// The image work of a scan that OpenCV does. It lives in a library of its own, loaded the first time a scan
// starts and kept for the rest of the run, so a program that never scans never loads OpenCV.
#include "scan/quad.h"

#include <QImage>
#include <stdexcept>

namespace wn {

// A scan that cannot go on; what() is a sentence a user can read.
struct ScanError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PageKernels {
    // The corners of the largest edge contour of `image` reduced to `small`, in `small`'s pixels, or nothing.
    std::optional<Quad> (*findCorners)(const QImage& image, QSize small);
    // `quad` of `photo` mapped onto an `out`-sized image (bilinear, black beyond the photo's edges).
    QImage (*warp)(const QImage& photo, const Quad& quad, QSize out);
    // The flat-field clean-up: the slowly varying background divided out, then a little contrast.
    QImage (*flatten)(const QImage& page);
};

// Loads the library on the first call; later calls reuse it. Throws ScanError naming the file that failed.
const PageKernels& pageKernels();
// Whether the library has been loaded in this run.
bool pageKernelsLoaded();

} // namespace wn
