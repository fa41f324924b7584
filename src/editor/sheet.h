#pragma once
// One page of the open document on the stage: its picture (worksheet page, photo or paper) at exactly its
// laid-out size, the paper colour while it has none, and the page's printed words as an invisible text layer
// placed over the glyphs, so a drag selects them and Ctrl+C copies them as in any PDF reader. In night mode
// the night picture shows (made by the painter, inverted with its hues turned back, so print is light on dark
// paper in its own colours); the day picture stands in until it arrives.
#include "pdfio/text_item.h"

#include <QHash>
#include <QImage>
#include <QWidget>

class QPainter;

namespace wn {

class Sheet : public QWidget {
    Q_OBJECT
  public:
    Sheet(int pageNumber, QWidget* parent);

    // The page as painted for the current layout, by day and (when night mode asked for it) by night, and
    // the text layer in the sheet's pixels (already scaled and placed; each character's quad as it lies over
    // the picture). They show until setPicture draws something over them.
    void setBackground(const QImage& day, const QImage& night, const QVector<TextLine>& text);
    void setNightBackground(const QImage& night);
    // What shows: the background with what is drawn into the page over it.
    void setPicture(const QImage& day, const QImage& night);
    // A piece of a large page at full sharpness, shown over the picture (which then stands in at a lower
    // resolution): its place in the sheet's device pixels, its background as painted by day and by night,
    // and what shows (the background with what is drawn into the page over it).
    struct Tile {
        QRect place;
        QImage background, nightBackground;
        QImage day, night;
    };
    void setTile(const Tile& tile);
    void dropTile(QRect place);
    const QHash<quint64, Tile>& tiles() const { return tiles_; }
    static quint64 tileKey(QRect place) { return (quint64(quint32(place.x())) << 32) | quint32(place.y()); }
    // Forgets the pictures, the tiles and the text layer (the sheet left the paint band).
    void release();
    bool painted() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_; }
    const QImage& nightPicture() const { return nightPicture_; }
    // The page as painted, before anything is drawn over it.
    const QImage& background() const { return background_; }
    const QImage& nightBackground() const { return nightBackground_; }

    void setNight(bool night);
    bool night() const { return night_; }
    // Blank paper in `place`, as an unpainted sheet shows.
    static void paintBlank(QPainter& p, const QRect& place, bool night);

    // Text selection between two points in the sheet's pixels; the selected words, in reading order. With
    // `wholeWords` the selection grows to the start and end of the words at its ends.
    void selectText(QPointF from, QPointF to, bool wholeWords = false);
    void clearSelection();
    QString selectedText() const;
    // The selection's pieces, one per line (the sheet's pixels), spaces at their ends left out.
    QVector<QRectF> selectionFragments() const;
    // Whether any printed character lies in `r` (the sheet's pixels); false while unpainted.
    bool hasPrintIn(const QRectF& r) const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void paintPicture(QPainter& p);
    static void paintEdge(QPainter& p, const QRect& place);
    void paintSelection(QPainter& p);
    // Character positions (line, index) in reading order, -1 when none.
    std::pair<int, int> charAt(QPointF at) const;

    QImage picture_, background_, nightPicture_, nightBackground_;
    QHash<quint64, Tile> tiles_;
    QVector<TextLine> text_;
    bool night_ = false;
    std::pair<int, int> selFrom_{-1, -1}, selTo_{-1, -1};
};

} // namespace wn
