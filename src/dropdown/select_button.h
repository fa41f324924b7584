#pragma once
// The button that stands in for a dressed choice control: the selected option's text (cut with an ellipsis
// when too long) and a caret that turns while the list is open. The choice control stays the one source of
// truth; the button only shows it and opens the list.
#include <QPointer>
#include <QPushButton>

#include <QComboBox>
class QStyleOptionButton;
class QVariantAnimation;

namespace wn {

class SelectButton : public QPushButton {
    Q_OBJECT
  public:
    explicit SelectButton(QComboBox* select);

    QComboBox* select() const { return select_; }
    bool isExpanded() const { return expanded_; }
    // Marks the list open or closed: the caret turns and assistive technology hears of it.
    void setExpanded(bool expanded);
    // Shows the control's selected option.
    void syncText();
    // What the button shows of the control's selected option: all of it, unless the button was made narrower
    // than its size hint, when it is cut with an ellipsis.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Where the option's text goes: the button's contents less the caret and its gap.
    QRect textRect(const QStyleOptionButton& opt) const;

    QPointer<QComboBox> select_;
    bool expanded_ = false;
    qreal turn_ = 0;
    QVariantAnimation* turnAnimation_;
};

} // namespace wn
