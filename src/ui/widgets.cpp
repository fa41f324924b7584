#include "ui/widgets.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QMessageBox>
#include <QPushButton>

namespace wn {

QPushButton* makeButton(const QString& id, const QString& text, const QString& role, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    if (!id.isEmpty()) b->setObjectName(id);
    if (!role.isEmpty()) b->setProperty("role", role);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* makeLabel(const QString& id, const QString& text, const QString& role, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    if (!id.isEmpty()) l->setObjectName(id);
    if (!role.isEmpty()) l->setProperty("role", role);
    return l;
}

QIcon glyphIcon(const QString& glyph, const QColor& colour) {
    constexpr int SIZE = 16;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(SIZE, SIZE) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, SIZE, SIZE), Qt::AlignCenter, glyph);
    p.end();
    return QIcon(pixmap);
}

bool askYesNo(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Wispel Notes"), question,
                    QMessageBox::Yes | QMessageBox::No, parent ? parent->window() : nullptr);
    box.setTextFormat(Qt::PlainText); // a question may name a document or subject
    return box.exec() == QMessageBox::Yes;
}

} // namespace wn
