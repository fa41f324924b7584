#pragma once
// "Scan a page": a photo or this device's camera.
#include <QString>

class QWidget;

namespace wn {

class ModalShell;

ModalShell* makeScanSourceDialog(QWidget* window);
// "photo", "camera" or empty when cancelled.
QString askScanSource(QWidget* window);

} // namespace wn
