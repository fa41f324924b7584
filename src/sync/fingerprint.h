#pragma once
// A document's content signature: it changes when the title, the subject or anything on a page changes, and
// not when a document is only opened and closed. Both devices build it the same way, byte for byte.
#include "model/document.h"

namespace wn {

// Compact JSON of {"title", "category", "pages": [{"n", "objects"}…]} in that key order.
QString fingerprintText(const Document& doc);
// The text hashed (33 × h XOR each UTF-16 unit, from 5381, in 32 bits) in base 36, "-", and its length.
QString fingerprint(const Document& doc);

} // namespace wn
