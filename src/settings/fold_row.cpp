/*
 * A button that paints its own background and chevron, with its texts and picture as child labels
 * in a horizontal layout. The constructor builds the line and sets the starting state; addDetail
 * and setLead fill it further. paintEvent then reads the checked, hover and focus state afresh at
 * each repaint.
 */
#include "settings/fold_row.h"

#include "ui/appearance.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace wn {

FoldRow::FoldRow(const QString& id, const QString& title, bool open, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(id);
    setText(title);
    setAccessibleName(title);
    setCheckable(true);
    setChecked(open);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line_ = new QHBoxLayout(this);
    // The 30 on the right keeps the labels off the chevron, which is centred 16 pixels from the
    // edge and reaches at most 4 to either side.
    line_->setContentsMargins(10, 8, 30, 8);
    line_->setSpacing(10);
    lead_ = new QLabel(this);
    // A hidden widget takes no space in the layout, so a row without a picture starts with its
    // title.
    lead_->hide();
    line_->addWidget(lead_);
    QLabel* name = makeLabel(QStringLiteral("foldTitle"), title, QStringLiteral("rowTitle"), this);
    name->setTextFormat(Qt::PlainText); // a subject's name is the user's text, never markup
    name->setWordWrap(true);
    line_->addWidget(name, 1);
    // Clicks pass through the labels to the button beneath. This reaches only labels that exist by
    // now, so addDetail sets the same attribute on its own.
    for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QLabel* FoldRow::addDetail(const QString& text, const QString& id) {
    QLabel* detail = makeLabel(id, text, QStringLiteral("muted"), this);
    detail->setAttribute(Qt::WA_TransparentForMouseEvents);
    line_->addWidget(detail);
    ++details_;
    return detail;
}

void FoldRow::setLead(const QPixmap& pixmap) {
    lead_->setPixmap(pixmap);
    lead_->show();
}

QSize FoldRow::sizeHint() const {
    return line_->sizeHint();
}

void FoldRow::paintEvent(QPaintEvent*) {
    const ThemePalette& t = paletteInForce();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1-pixel focus outline on pixel centres and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = Qt::transparent;
    // The open state wins over hover, so an open row looks the same under the mouse.
    if (isChecked()) fill = QColor(t.surface2);
    else if (underMouse()) fill = QColor(t.text), fill.setAlphaF(0.06f);
    p.setPen(hasFocus() ? QPen(QColor(t.accent), 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 8, 8);
    // The chevron: pointing right when shut, down when open.
    const QPointF c(width() - 16, height() / 2.0);
    p.setPen(QPen(QColor(t.text2), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (isChecked())
        p.drawPolyline(QPolygonF({c + QPointF(-4, -2), c + QPointF(0, 2), c + QPointF(4, -2)}));
    else
        p.drawPolyline(QPolygonF({c + QPointF(-2, -4), c + QPointF(2, 0), c + QPointF(-2, 4)}));
}

} // namespace wn
