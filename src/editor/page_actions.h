#pragma once
// The "Page" menu: adding a blank page of the document's paper, a scanned page (the camera and the reading of
// its text belong to the window; the page itself is put in here), moving the page earlier or later, turning it
// a quarter turn and deleting it. Each is one undo step, saved by the autosave, and the page the user acted on
// stays in view. Items that cannot act on the current page are disabled rather than clickable-then-apologetic.
#include "model/page.h"

#include <QObject>
#include <functional>

namespace wn {

class Editor;
struct EditorControls;

inline const QString PAGE_ROTATED =
    QStringLiteral("Page rotated. Typed answers and images stay upright — drag them if they need moving.");
inline const QString PAGE_DELETED = QStringLiteral("Page deleted. Ctrl+Z brings it back.");

class PageActions : public QObject {
    Q_OBJECT
  public:
    PageActions(Editor& editor, const EditorControls& controls);

    void addBlankPage();
    void movePage(int delta);
    void rotatePage();
    void deletePage();
    // Puts a scanned page (its photo stored as asset `assetId`, `width` by `height` points) after the current
    // page and goes to it; returns the new page's id.
    QString insertScanPage(const QString& assetId, double width, double height);

    // Asks before a page holding objects is deleted; replaceable by tests. True to delete.
    std::function<bool(const QString& question)> confirm;

  signals:
    // "Scan a page with the camera" was chosen.
    void scanRequested();

  private:
    void refresh();

    Editor& editor_;
    const EditorControls& c_;
};

} // namespace wn
