/*
 * Names the model folders to try and leaves the testing to findShippedDir, which takes them in the
 * order given.
 */
#include "ocr/model_dir.h"

#include "model/shipped_files.h"

namespace wn {

QString ocrModelDir() {
    return findShippedDir(QStringLiteral("ocr/lang"), QStringLiteral("eng.traineddata"),
                          {sourceTreeLib(QStringLiteral("ocr/lang")), QStringLiteral("/usr/share/tesseract-ocr/5/tessdata")});
}

} // namespace wn
