#pragma once
// The vector icon the library draws where a document has no preview.
#include <QString>

namespace wn {

// A sheet with a folded corner and three lines of text in a 48 × 60 box, drawn in "currentColor" (the
// surrounding text colour), hidden from screen readers, with the style class "doc-icon".
QString documentIconSVG();

} // namespace wn
