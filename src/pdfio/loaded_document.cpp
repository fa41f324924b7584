#include "pdfio/loaded_document.h"

namespace wn {

LoadedDocument loadDocument(const QByteArray& bytes) {
    LoadedDocument loaded;
    loaded.doc = PdfDocument::open(bytes);
    // A deep copy: sharing the caller's implicitly shared buffer would tie the two together.
    loaded.pristine = QByteArray(bytes.constData(), bytes.size());
    return loaded;
}

} // namespace wn
