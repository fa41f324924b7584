#pragma once
// The wrapping grid of document cards. It paints only the cards in view, each from its CardData, made when
// the card is first needed, and its lazily decoded preview, so a library of ten thousand documents scrolls and
// repaints without a widget, or even the texts, of every card. It reports what was pressed and leaves
// deciding to the library.
#include "library/card_data.h"
#include "library/card_geometry.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <functional>
#include <unordered_map>

namespace wn {

class ThumbCache;

// What the grid shows: the cards' ids in order, and how to make a card's data (asked once per card while
// these cards are shown).
struct CardFeed {
    QStringList ids;
    std::function<CardData(int index)> make;
};

class CardGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit CardGrid(QWidget* parent = nullptr);

    void setCards(CardFeed feed);
    int count() const { return int(feed_.ids.size()); }
    const QStringList& ids() const { return feed_.ids; }
    // The card at `index` (which must be in range).
    const CardData& card(int index) const;
    // Whether the cards offer the sync switch (only where Drive can be used).
    void setSyncShown(bool shown);
    bool syncShown() const { return syncShown_; }
    void setSelection(bool selectMode, const QSet<QString>& selected);
    bool isSelectMode() const { return selectMode_; }
    bool isSelected(const QString& id) const { return selected_.contains(id); }
    ThumbCache* thumbs() const { return thumbs_; }

    GridLayout grid() const { return grid_; }
    // -1 when no card shows the document.
    int indexOf(const QString& id) const;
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

    CardFeed feed_;
    // index → the card's data, for the cards asked for so far; a node map, so handed-out references stay put
    mutable std::unordered_map<int, CardData> made_;
    mutable QHash<QString, int> index_;   // id → index, made on first need
    bool selectMode_ = false;
    bool syncShown_ = true;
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
