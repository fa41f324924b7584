#pragma once
// A row of widgets that wraps onto further lines when it is narrower than they are together: left to right,
// each at its preferred size and centred in its line's height. A widget wider than a whole line is given the
// line's width and the height it asks for at that width, so a flow row inside a flow row wraps in its turn.
#include <QLayout>
#include <QList>

namespace wn {

class FlowRow : public QLayout {
  public:
    // `across`: the gap between widgets on a line; `down`: the gap between lines.
    explicit FlowRow(QWidget* parent = nullptr, int across = 0, int down = 0);
    ~FlowRow() override;

    void insertWidget(int index, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Lays the items out in `rect`, moving them only when `place`; returns the height it takes.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int across_, down_;
};

} // namespace wn
