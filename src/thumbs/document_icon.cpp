#include "thumbs/document_icon.h"

namespace wn {

QString documentIconSVG() {
    return QStringLiteral(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 60" width="48" height="60" class="doc-icon" )"
        R"(aria-hidden="true" focusable="false" fill="none" stroke="currentColor">)"
        // The sheet, its top-right corner cut off.
        R"(<path d="M6.5 2H30L44 16V55.5A2.5 2.5 0 0 1 41.5 58H6.5A2.5 2.5 0 0 1 4 55.5V4.5A2.5 2.5 0 0 1 6.5 2Z" )"
        R"(fill="currentColor" fill-opacity="0.08" stroke-width="2.2" stroke-linejoin="round"/>)"
        // The folded corner.
        R"(<path d="M30 2V13.5A2.5 2.5 0 0 0 32.5 16H44" stroke-width="2.2" stroke-linejoin="round"/>)"
        // Three lines of text.
        R"(<path d="M13 30H35M13 38H35M13 46H26" stroke-width="2.2" stroke-linecap="round" opacity="0.55"/>)"
        R"(</svg>)");
}

} // namespace wn
