#pragma once
// One sentence about a document, filled into fixed shapes from its own topic words.
#include "model/document.h"

namespace wn {

// Shapes for a document with a topic phrase ({topic}) and for one with keywords only ({list}).
extern const QStringList PHRASE_OPENERS;
extern const QStringList KEYWORD_ONLY_OPENERS;

// Empty when there are no keywords and no phrases: a plain fill-in-the-blank worksheet has nothing to say.
QString describeDocument(const Topics& topics);

} // namespace wn
