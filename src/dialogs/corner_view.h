#pragma once
// The corner step of scanning a photo: the photo with the page's corners to confirm or drag, "Cancel",
// "Whole photo" and "Straighten". Straightening runs off the interface thread and finishes the dialog with
// the corrected page.
#include "scan/page_scan.h"

#include <optional>

class QWidget;

namespace wn {

class ModalShell;

// The dialog; its result, once closed, is read with scannedPage().
ModalShell* makeCornerView(QWidget* window, const QImage& photo, const PhotoCorners& corners);
std::optional<CapturedPage> scannedPage(const ModalShell* view);
// Shows the dialog and returns the page, or nothing when cancelled.
std::optional<CapturedPage> adjustCorners(QWidget* window, const QImage& photo, const PhotoCorners& corners);

} // namespace wn
