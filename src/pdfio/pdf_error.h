#pragma once
// The PDF layer's failure; what() is a sentence a user can read.
#include <stdexcept>

namespace wn {

struct PdfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace wn
