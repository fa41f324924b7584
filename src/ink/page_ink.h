#pragma once
// A page's one ink object: made with its first stroke, above everything on the page, and gone with its last.
#include "model/page.h"

namespace wn {

// Adds `stroke` to the page's ink object, making the object for the page's first stroke.
void appendStroke(Page& page, const Stroke& stroke);
// Takes away the page's ink object once it holds no strokes: a page never keeps an empty one.
void dropEmptyInk(Page& page);

} // namespace wn
