#pragma once
// The wrapping grid of document cards. It paints only the cards in view, each from its prepared CardData and
// its lazily decoded preview, so a library of a thousand documents scrolls and repaints without a widget per
// card. It reports what was pressed and leaves deciding to the library.
#include "library/card_data.h"
#include "library/card_geometry.h"

#include <QAbstractScrollArea>
#include <QSet>

namespace wn {

class ThumbCache;

class CardGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit CardGrid(QWidget* parent = nullptr);

    void setCards(QVector<CardData> cards);
    const QVector<CardData>& cards() const { return cards_; }
    void setSelection(bool selectMode, const QSet<QString>& selected);
    bool isSelectMode() const { return selectMode_; }
    bool isSelected(const QString& id) const { return selected_.contains(id); }
    ThumbCache* thumbs() const { return thumbs_; }

    GridLayout grid() const { return grid_; }
    int indexOf(const QString& id) const { return index_.value(id, -1); }
    // In the viewport's coordinates.
    QRect cardRect(int index) const;
    QRect partRect(int index, CardPart part) const;
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);

  signals:
    // A card's part was clicked (or, for the open part, activated from the keyboard).
    void activated(const QString& id, wn::CardPart part);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void relayout();
    void changed();
    void updateCard(int index);
    int cardAt(const QPoint& viewportPos) const;
    CardPart partAt(const QPoint& viewportPos, int* index) const;
    void setHover(int index, CardPart part);
    void ensureVisible(int index);
    QString tooltipFor(int index, CardPart part) const;
    const QStringList& titleLines(int index, int width);

    QVector<CardData> cards_;
    QHash<QString, int> index_;
    bool selectMode_ = false;
    QSet<QString> selected_;
    ThumbCache* thumbs_;
    GridLayout grid_;
    int hovered_ = -1;
    CardPart hoverPart_ = CardPart::None;
    int pressed_ = -1;
    CardPart pressedPart_ = CardPart::None;
    int current_ = -1;
    QHash<QString, QStringList> titleLines_; // title → its lines at titleWidth_
    int titleWidth_ = 0;
};

} // namespace wn
