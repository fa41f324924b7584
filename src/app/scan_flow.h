#pragma once
// A new document from a photographed page: where the photo comes from (a photo file or the camera), the
// corner step, storing the straightened page as a scan document, opening it, then reading it in the
// background for its answer areas and to title and file it.
#include "model/document.h"
#include "scan/page_scan.h"

#include <QObject>
#include <functional>
#include <optional>

namespace wn {

class DocumentStore;
class MainWindow;
class ProgressToast;

class ScanFlow : public QObject {
    Q_OBJECT
  public:
    ScanFlow(DocumentStore& store, MainWindow& window);
    ~ScanFlow() override;

    // Asks "photo" or "camera", then scans; every failure is reported, a cancel anywhere stops quietly.
    void createFromScan();
    // Stores the page as a new scan document and opens it, then reads and files it.
    void storeScan(const CapturedPage& page);
    // "Scan a page with the camera" in the open document: the page goes in after the current one at once, and
    // its text and blanks are read in the background, the blanks offered as its answer areas and a document
    // still unsorted filed by the text when the guess is sure.
    void scanIntoOpenDocument();
    // Reads page `pageIndex` of the scan document `docId`: its text and the blanks on it are kept on the page,
    // and the document is titled and filed by what it says, settling `progress` with the outcome.
    void categoriseFromOcr(const QString& docId, int pageIndex, ProgressToast progress);

    // The dialogs and the camera, replaceable by tests.
    std::function<QString()> askSource;   // "photo", "camera" or empty
    std::function<QString()> pickPhoto;   // a path, or empty when cancelled
    std::function<std::optional<CapturedPage>(const QImage& photo, const PhotoCorners& corners)> adjust;
    std::function<std::optional<CapturedPage>()> capture; // throws ScanError when the camera cannot be used

  signals:
    // The scan document was read (or its reading failed) and saved: `docId`.
    void read(const QString& docId);
    // A page scanned into document `docId` was read (or its reading failed).
    void pageRead(const QString& docId);

  private:
    void fromPhoto();
    void fromCamera();
    void readAddedPage(const QString& docId, const QString& pageId, const QByteArray& image);
    void applyToDocument(const QString& docId, const std::function<void(Document&)>& change);

    DocumentStore& store_;
    MainWindow& window_;
};

} // namespace wn
