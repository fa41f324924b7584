#pragma once
// Typing's "Fonts": the field and "Add" that fetch a font by name, the status line, and the fonts added so
// far, each written in itself with its delete button.
#include "model/settings.h"

namespace wn {

class SectionPage;
struct SectionContext;

void addFontSection(SectionPage* page, SectionContext& ctx, const QVector<CustomFont>& fonts);

} // namespace wn
