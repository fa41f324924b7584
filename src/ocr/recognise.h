#pragma once
// Reading the text of a photographed or scanned page. Every request goes to one engine on a worker thread of
// its own, started by the first request (which loads the English model) and reused after; requests are read
// one after the other. A failure comes back as an exception in the future whose message begins "OCR failed";
// a failure to start the engine is remembered and every later request fails the same way.
#include "ocr/recognised_page.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace wn {

// The page's text. `image` is the image as stored (JPEG, PNG, …).
QFuture<QString> recognisePage(const QByteArray& image);

// The page's text with its word and line boxes, all from one recognition pass.
QFuture<RecognisedPage> recognisePageLayout(const QByteArray& image);

// Whether a request has started the engine in this run.
bool recognitionEngineStarted();

} // namespace wn
