#include "library/card_painter.h"

#include "library/card_icons.h"
#include "ui/appearance.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace wn {

static QColor alpha(const QString& hex, double a) {
    QColor c(hex);
    c.setAlphaF(float(a));
    return c;
}

static QFont sized(const QFont& base, qreal px, int weight = QFont::Normal) {
    QFont f = base;
    setPixelSizeF(f, px);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont cardTitleFont(const QFont& base) {
    return sized(base, 14, QFont::DemiBold);
}

QStringList twoLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return {};
    }
    first.setLineWidth(width);
    layout.endLayout();
    const QString head = text.left(first.textLength()).trimmed();
    const QString rest = text.mid(first.textLength()).trimmed();
    if (rest.isEmpty()) return {head};
    return {head, QFontMetrics(font).elidedText(rest, Qt::ElideRight, width)};
}

static constexpr int FRAME_MARGIN = 8; // room for the shadow around a card

static void drawFrame(QPainter& p, const CardGeometry& g, const CardLook& look) {
    const ThemePalette& t = *look.theme;
    const QRectF card = QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool dark = QColor(t.background).lightness() < 128;
    p.setPen(Qt::NoPen);
    const int depth = look.hovered ? 6 : 3;
    for (int i = depth; i > 0; --i) {
        p.setBrush(QColor(0, 0, 0, (dark ? 22 : 9) * (depth + 1 - i) / depth));
        p.drawRoundedRect(card.adjusted(-i + 1, -i + 2, i - 1, i), 14 + i, 14 + i);
    }
    p.setBrush(QColor(t.surface));
    p.setPen(QPen(look.hovered ? alpha(t.text, dark ? 0.28 : 0.22) : QColor(t.border), 1));
    p.drawRoundedRect(card, 14, 14);
    if (look.selectMode && look.selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(t.accent), 2));
        p.drawRoundedRect(QRectF(g.card).adjusted(1, 1, -1, -1), 13.5, 13.5);
    } else if (look.focused) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(alpha(t.accent, 0.7), 2, Qt::DashLine));
        p.drawRoundedRect(QRectF(g.card).adjusted(1, 1, -1, -1), 13.5, 13.5);
    }
    p.setBrush(QColor(t.surface2));
    p.setPen(QPen(alpha(t.text, 0.06), 1));
    p.drawRoundedRect(QRectF(g.thumb).adjusted(0.5, 0.5, -0.5, -0.5), THUMB_RADIUS, THUMB_RADIUS);
}

// The frame (shadow, card, outline and the thumbnail's tray) is the same for every card of one size, theme
// and state: drawn once and reused, so a screenful of cards costs little more than its pictures and words.
static void paintFrame(QPainter& p, const CardGeometry& g, const CardLook& look) {
    static QCache<QString, QPixmap> frames(48);
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QString key = QStringLiteral("%1x%2@%3 %4 %5%6%7%8")
                            .arg(g.card.width())
                            .arg(g.card.height())
                            .arg(ratio)
                            .arg(look.theme->background + look.theme->accent)
                            .arg(look.hovered)
                            .arg(look.selectMode && look.selected)
                            .arg(look.focused)
                            .arg(look.theme->border);
    QPixmap* frame = frames.object(key);
    if (!frame) {
        const QSize size = g.card.size() + QSize(2 * FRAME_MARGIN, 2 * FRAME_MARGIN);
        frame = new QPixmap(size * ratio);
        frame->setDevicePixelRatio(ratio);
        frame->fill(Qt::transparent);
        QPainter fp(frame);
        fp.setRenderHint(QPainter::Antialiasing);
        fp.translate(FRAME_MARGIN - g.card.left(), FRAME_MARGIN - g.card.top());
        drawFrame(fp, g, look);
        fp.end();
        frames.insert(key, frame);
    }
    p.drawPixmap(g.card.topLeft() - QPoint(FRAME_MARGIN, FRAME_MARGIN), *frame);
}

static void paintThumb(QPainter& p, const CardGeometry& g, const CardData& card, const CardLook& look) {
    const ThemePalette& t = *look.theme;
    if (look.thumbState == ThumbCache::Ready) {
        // Already cut to the tray's rounded corners when it was decoded; placed on whole pixels.
        const QSizeF size = look.thumb.deviceIndependentSize();
        const QPointF at(g.thumb.left() + std::round((g.thumb.width() - size.width()) / 2), g.thumb.top());
        p.drawImage(at, look.thumb);
    } else if (look.thumbState != ThumbCache::Pending) {
        paintDocumentIcon(p, g.thumb, card.kind, t);
    }
    if (card.locked) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawRoundedRect(QRectF(g.thumb), THUMB_RADIUS, THUMB_RADIUS);
        paintPadlock(p, QRectF(g.thumb).center(), 22);
    }
}

static void paintCheckbox(QPainter& p, const CardGeometry& g, const CardLook& look) {
    const ThemePalette& t = *look.theme;
    const QRectF box = QRectF(g.checkbox).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(box.translated(0, 1), 6, 6);
    if (look.selected) {
        p.setBrush(QColor(t.accent));
        p.setPen(QPen(QColor(t.accent), 1));
        p.drawRoundedRect(box, 6, 6);
        paintTick(p, box, Qt::white);
    } else {
        p.setBrush(QColor(t.surface));
        p.setPen(QPen(look.hoverPart == CardPart::Checkbox ? QColor(t.accent) : QColor(t.text2), 1.5));
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}

static QFont metaFont(const QFont& base) {
    return sized(base, 12);
}

QStringList metaRows(const CardGeometry& g, const CardData& card, const QFont& base) {
    const QFontMetrics fm(metaFont(base));
    const int width = g.title.width();
    const QString dot = QStringLiteral(" · ");
    if (fm.horizontalAdvance(card.meta) <= width) return {card.meta};
    // Broken where a dot parts two facts: the first row takes as many as fit and leave the rest room.
    const QStringList facts = card.meta.split(dot);
    const auto fits = [&](const QStringList& row) { return fm.horizontalAdvance(row.join(dot)) <= width; };
    int taken = 1;
    while (taken + 1 < facts.size() && fits(facts.mid(0, taken + 1)))
        ++taken;
    while (taken > 1 && !fits(facts.mid(taken)))
        --taken;
    return {fm.elidedText(facts.mid(0, taken).join(dot), Qt::ElideRight, width),
            fm.elidedText(facts.mid(taken).join(dot), Qt::ElideRight, width)};
}

static void paintTexts(QPainter& p, const CardGeometry& g, const CardData& card, const CardLook& look) {
    const ThemePalette& t = *look.theme;
    const QFont base = p.font();
    p.setFont(cardTitleFont(base));
    p.setPen(QColor(t.text));
    int y = g.title.top();
    for (const QString& line : look.titleLines) {
        p.drawText(QRect(g.title.left(), y, g.title.width(), TITLE_LINE), Qt::AlignLeft | Qt::AlignVCenter,
                   line);
        y += TITLE_LINE;
    }
    y += 4;
    p.setFont(metaFont(base));
    p.setPen(QColor(t.text2));
    for (const QString& row : metaRows(g, card, base)) {
        p.drawText(QRect(g.title.left(), y, g.title.width(), SMALL_LINE), Qt::AlignLeft | Qt::AlignVCenter,
                   row);
        y += SMALL_LINE;
    }
    y += 2;
    if (card.due) {
        const bool strong = card.due->tone != DueLine::Muted;
        const QFont dueFont = sized(base, 12, strong ? QFont::DemiBold : QFont::Normal);
        p.setFont(dueFont);
        p.setPen(QColor(card.due->tone == DueLine::Danger   ? t.danger
                        : card.due->tone == DueLine::Accent ? t.accent
                                                            : t.text2));
        p.drawText(QRect(g.title.left(), y, g.title.width(), SMALL_LINE), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(dueFont).elidedText(card.due->text, Qt::ElideRight, g.title.width()));
    }
    p.setFont(base);
}

static constexpr int CHIP_DOT = 8, CHIP_DOT_GAP = 5;

static int chipPadding(const CardData& card) {
    return card.lowConfidence ? 6 : 0;
}

QFont chipFont(const QFont& base) {
    return sized(base, 11, QFont::Medium);
}

// Room for the name beside the dot, inside the dashed outline of a guess.
static int chipTextRoom(const CardGeometry& g, const CardData& card) {
    return g.chip.width() - 2 * chipPadding(card) - CHIP_DOT - CHIP_DOT_GAP;
}

QString chipLabel(const CardGeometry& g, const CardData& card, const QFont& base) {
    return QFontMetrics(chipFont(base))
        .elidedText(card.category, Qt::ElideRight, std::max(0, chipTextRoom(g, card)));
}

static void paintChip(QPainter& p, const CardGeometry& g, const CardData& card, const CardLook& look) {
    const ThemePalette& t = *look.theme;
    const QFont font = chipFont(p.font());
    const QFontMetrics fm(font);
    const int dot = CHIP_DOT, padding = chipPadding(card);
    const int textRoom = chipTextRoom(g, card);
    const QString name = chipLabel(g, card, p.font());
    const int width = std::min(g.chip.width(), 2 * padding + dot + CHIP_DOT_GAP + fm.horizontalAdvance(name));
    const QRectF pill(g.chip.left(), g.chip.top() + 2, width, g.chip.height() - 4);
    p.save();
    if (card.lowConfidence) {
        p.setOpacity(0.72);
        p.setPen(QPen(QColor(t.text2), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), pill.height() / 2, pill.height() / 2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(card.colour));
    p.drawEllipse(QRectF(pill.left() + padding, pill.center().y() - dot / 2.0, dot, dot));
    p.setFont(font);
    p.setPen(QColor(t.text2));
    p.drawText(QRectF(pill.left() + padding + dot + CHIP_DOT_GAP, pill.top(), textRoom, pill.height()),
               Qt::AlignLeft | Qt::AlignVCenter, name);
    p.restore();
}

static void paintButtons(QPainter& p, const CardGeometry& g, const CardData& card, const CardLook& look) {
    const ThemePalette& t = *look.theme;
    struct Button {
        CardPart part;
        QRect rect;
    };
    for (const Button& b : {Button{CardPart::Favourite, g.favourite}, Button{CardPart::Sync, g.sync},
                            Button{CardPart::Info, g.info}, Button{CardPart::Delete, g.remove}}) {
        if (b.rect.isEmpty()) continue; // a switch this card does not offer
        const bool hover = look.hoverPart == b.part;
        if (hover) {
            p.setPen(Qt::NoPen);
            p.setBrush(b.part == CardPart::Delete ? alpha(t.danger, 0.12) : alpha(t.text, 0.08));
            p.drawRoundedRect(QRectF(b.rect), 6, 6);
        }
        QColor ink(hover ? t.text : t.text2);
        switch (b.part) {
        case CardPart::Favourite:
            paintGlyph(p, b.rect, card.favourite ? QStringLiteral("★") : QStringLiteral("☆"),
                       card.favourite ? QColor(t.accent) : ink, 15);
            break;
        case CardPart::Sync:
            paintGlyph(p, b.rect, card.sync ? QStringLiteral("☁") : QStringLiteral("○"),
                       card.sync ? QColor(t.accent) : ink, card.sync ? 15 : 13);
            break;
        case CardPart::Info:
            paintInfoIcon(p, b.rect, ink);
            break;
        default:
            paintTrash(p, b.rect, hover ? QColor(t.danger) : ink);
            break;
        }
    }
}

void paintCard(QPainter& p, const CardGeometry& g, const CardData& card, const CardLook& look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintFrame(p, g, look);
    paintThumb(p, g, card, look);
    if (look.selectMode) paintCheckbox(p, g, look);
    paintTexts(p, g, card, look);
    paintChip(p, g, card, look);
    paintButtons(p, g, card, look);
    p.restore();
}

} // namespace wn
