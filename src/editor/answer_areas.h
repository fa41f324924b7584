#pragma once
// The answer areas found on the open document's pages: kept per page source (a worksheet page's areas in its
// unrotated space, found once while the document is open; a photographed page's from its record), turned
// into each page's current frame on request, and shown as boxes on the overlay beneath the objects. The
// boxes can all be hidden at once, and take the pointer only under the tools that place answers.
#include "model/answer_area.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSizeF>

namespace wn {

class AreaBox;
class Editor;
struct Page;

class AnswerAreas : public QObject {
    Q_OBJECT
  public:
    explicit AnswerAreas(Editor& editor);

    // Forgets every page's areas (the document closed).
    void clear();
    // Whether page `page`'s source still has to have its areas found.
    bool wanted(const Page& page) const;
    // The areas found for `page`'s source, in its unrotated space of size `space`.
    void found(const Page& page, const QVector<AnswerArea>& areas, QSizeF space);

    // The areas of page `page` (from 0) in its current frame, in points; none until found.
    QVector<AnswerArea> framed(int page) const;
    // Those the page shows: neither ignored nor answered already.
    QVector<AnswerArea> shown(int page) const;

    void setShown(bool shown);
    bool isShown() const { return shown_; }
    void setTakesPointer(bool takes);
    // Builds the boxes again, leaving the objects' views alone.
    void rebuild();

  signals:
    // Areas were found on a page source.
    void areasFound();

  private:
    static QString key(const Page& page);
    // Page `index`'s boxes (from 0), built again.
    void rebuildPage(int index);

    Editor& editor_;
    QHash<QString, QVector<AnswerArea>> areas_; // per page source, in its unrotated space
    QHash<QString, QSizeF> spaces_;             // that space's size
    bool shown_ = true;
    bool takesPointer_ = true;
    QHash<int, QVector<QPointer<AreaBox>>> boxes_; // per page shown
};

} // namespace wn
