#pragma once
// The page's corners brought from the reduced copy they were found on onto the photo's own paper edges. A
// corner found a few pixels of the copy off lies several photo pixels out on the desk, which straightening
// would keep as a dark strip along that side; here each side is moved onto where the paper really ends.
#include "scan/quad.h"

#include <QImage>

namespace wn {

// `rough` with each side moved onto the paper's edge found within `reach` photo pixels of it, just inside
// the paper, so that the straightened page starts on paper on every side. A side whose edge cannot be seen
// (too little contrast with the desk, the photo's border) stays where it was.
Quad snapToPaperEdges(const QImage& photo, const Quad& rough, double reach);

} // namespace wn
