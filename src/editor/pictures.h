#pragma once
// Pictures on pages. Inserting one (from a file, pasted or dropped) prepares it off the interface thread
// (shrunk and re-encoded so the export can embed it), stores it once as an asset of the document, places it
// centred on the current page as one undo step and leaves it picked. On screen a picture fills its view
// exactly, in its object shell (grip and "Delete"); a click picks it, and the picked one wears an accent ring
// and a round handle at its bottom-right corner that resizes it with its proportions kept, never below 24
// points wide. Decoded pictures are kept per asset while their document is open.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>

namespace wn {

class Editor;
class ObjectShell;
struct PageObject;
struct PreparedImage;

inline const QString IMAGE_NOT_ADDED = QStringLiteral("Could not add that image.");
inline constexpr double MIN_PICTURE_WIDTH = 24; // points

// Removes the picked picture, if a picture is picked; true when it did.
bool deletePickedPicture(Editor& editor);

class Pictures : public QObject {
    Q_OBJECT
  public:
    explicit Pictures(Editor& editor);

    // A picture file onto the current page.
    void insertImage(const QString& path);
    // A picture already decoded (pasted), kept as PNG.
    void insertPicture(const QImage& picture);
    // The decoded picture of asset `assetId`, or a null image when it cannot be found.
    QImage picture(const QString& assetId);

  signals:
    // A picture was inserted (its object id), or its insertion failed (empty).
    void inserted(const QString& id);

  private:
    void insertPrepared(const std::function<PreparedImage()>& prepare, const QString& name);
    void place(const PreparedImage& prepared, const QString& name);
    void showPicked();

    Editor& editor_;
    QString cachedDoc_;
    QHash<QString, QImage> decoded_, dimmed_; // by asset id
    QHash<QString, QPointer<ObjectShell>> views_;
};

} // namespace wn
