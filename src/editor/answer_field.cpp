/*
 * An editable text widget that breaks, measures and draws its own lines with the export font's
 * metrics. Changes of text or style go through relayout(), which picks the face, breaks the lines
 * and resizes the widget; painting, hit testing and the caret then read those lines. Line
 * positions are in points and are multiplied by the scale only on their way to the screen. Edits
 * by the user end in edited(), which emits textEdited, while setText() does not, so a caller can
 * put text in without hearing it back. The caret and the anchor bound the selection and must stay
 * within the text.
 */
#include "editor/answer_field.h"

#include "editor/night.h"

#include "spell/spellchecker.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

namespace wn {

namespace {

const QColor HINT_COLOUR(0xd2, 0xab, 0x78);
const QString HINT = QStringLiteral("type answer");
// Least size in pixels, before the margins are added.
constexpr int MIN_WIDTH = 70, MIN_HEIGHT = 22;
constexpr int CORNER = 9; // the resize corner's side, in pixels

} // namespace

// Fills in what an answer leaves unset: sans, size 11 and black. A size of zero or below counts as
// unset.
AnswerStyle answerStyle(const PageObject& answer) {
    AnswerStyle s;
    s.family = answer.fontFamily.isEmpty() ? QStringLiteral("sans") : answer.fontFamily;
    s.size = answer.size > 0 ? answer.size : 11;
    s.bold = answer.bold;
    s.italic = answer.italic;
    s.underline = answer.underline;
    s.strike = answer.strike;
    s.colour = answer.colour.isEmpty() ? QStringLiteral("#000000") : answer.colour;
    s.width = answerWidth(answer.w);
    return s;
}

TextOptions textOptionsOf(const PageObject& answer) {
    // Goes through answerStyle(), so the same defaults apply as on screen.
    const AnswerStyle s = answerStyle(answer);
    return {s.size, answer.text, s.colour, s.bold, s.italic, s.underline, s.strike, s.family};
}

AnswerField::AnswerField(AnswerFaces& faces, QWidget* parent) : QWidget(parent), faces_(faces) {
    setObjectName(QStringLiteral("answerField"));
    setAccessibleName(QStringLiteral("Answer"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::IBeamCursor);
    setMouseTracking(true);
    // Gives the field lines and a size before anything paints or asks for a position.
    relayout();
    // Painted while the dictionaries were still being read, the answer marked nothing: it is checked again.
    connect(&SpellChecker::shared(), &SpellChecker::dictionariesLoaded, this, qOverload<>(&QWidget::update));
}

void AnswerField::setText(const QString& text) {
    // The same text again returns early and so keeps the selection.
    if (text == text_) return;
    text_ = text;
    // The caret stays where it was if the new text is long enough, and any selection is dropped: a
    // caret at 8 moves to 5 in a text of five characters.
    caret_ = anchor_ = std::min<int>(caret_, int(text_.size()));
    relayout();
}

void AnswerField::setStyle(const AnswerStyle& style, double scale) {
    style_ = style;
    scale_ = scale;
    relayout();
}

void AnswerField::setSpellcheck(bool on) {
    spellcheck_ = on;
    update();
}

void AnswerField::setErasable(bool on) {
    if (erasable_ == on) return;
    erasable_ = on;
    update();
}

void AnswerField::setNight(bool on) {
    if (night_ == on) return;
    night_ = on;
    update();
}

QColor AnswerField::textColour() const {
    const QColor colour(style_.colour);
    return night_ ? nightColour(colour) : colour;
}

void AnswerField::setSelectedLook(bool on) {
    selectedLook_ = on;
    update();
}

void AnswerField::setWarning(bool on) {
    if (warning_ == on) return;
    warning_ = on;
    // The red dashed edge says nothing by itself.
    setToolTip(on ? QStringLiteral("This answer runs out of its space and over the print below.\n"
                                   "The finished PDF will show it that way: shorten it, or drag its corner "
                                   "to widen it.")
                  : QString());
    update();
}

// The text as laid out, with the input method's unfinished part at the caret: "ab" with the caret
// at 1 and "x" pending gives "axb". Positions in lines_ count that part; positions in text_ do
// not.
QString AnswerField::shown() const {
    if (preedit_.isEmpty()) return text_;
    return text_.left(caret_) + preedit_ + text_.mid(caret_);
}

// Lays the text out again and takes the size it needs: its lines' height plus 2 pixels, the answer's width.
void AnswerField::relayout() {
    const QString text = shown();
    // The face is chosen from the text as well as the family, so typing the first CJK character
    // can change it.
    face_ = faces_.face(style_.family, style_.bold, style_.italic, text, style_.size * scale_);
    // Broken at the unscaled size and width, so zooming does not move the line breaks.
    lines_ = AnswerLines(text, *face_.font, style_.size, style_.width);
    const int w = int(std::ceil((style_.width + ANSWER_INSET) * scale_));
    const int h = int(std::ceil(lines_.height() * scale_)) + 2;
    const QSize size(std::max(w, MIN_WIDTH) + 2 * FIELD_MARGIN, std::max(h, MIN_HEIGHT) + 2 * FIELD_MARGIN);
    // Compared before the resize, which would make the two equal. It is true for any change of
    // height, shrinking included, and the signal follows the resize so that listeners read the new
    // size.
    const bool taller = size.height() != height();
    if (size != this->size()) resize(size);
    if (taller) emit heightChanged();
    // Tells the input method that the caret may have moved, so its window can follow.
    updateMicroFocus();
    update();
}

QPointF AnswerField::toField(QPointF points) const {
    return QPointF(FIELD_MARGIN, FIELD_MARGIN) + points * scale_;
}

int AnswerField::positionAt(QPointF widgetPoint) const {
    const QPointF points = (widgetPoint - QPointF(FIELD_MARGIN, FIELD_MARGIN)) / scale_;
    // The lines may include unfinished input and so run past the end of text_; the clamp keeps the
    // result usable as an index into it.
    return std::clamp(lines_.positionAt(points), 0, int(text_.size()));
}

void AnswerField::focusAtEnd() {
    // The focus comes first, because restartBlink() starts the timer only while the field has it.
    setFocus(Qt::OtherFocusReason);
    caret_ = anchor_ = int(text_.size());
    restartBlink();
    update();
}

void AnswerField::focusAt(int caret, int anchor) {
    setFocus(Qt::OtherFocusReason);
    caret_ = std::clamp(caret, 0, int(text_.size()));
    anchor_ = std::clamp(anchor, 0, int(text_.size()));
    restartBlink();
    update();
}

// The common end of every edit here: callers set the text and caret first, and the signal goes out
// last, once the layout matches the new text.
void AnswerField::edited() {
    goalX_ = -1;
    relayout();
    restartBlink();
    emit textEdited(text_);
}

void AnswerField::insert(const QString& text) {
    const auto [from, to] = selection();
    // Replaces the selection, if there is one: in "hello" with 1 to 3 selected, inserting "a"
    // gives "halo" with the caret at 2.
    text_.replace(from, to - from, text);
    caret_ = anchor_ = from + int(text.size());
    edited();
}

void AnswerField::removeSpan(int from, int to) {
    // The ends may come in either order. An empty span emits nothing, as when deleting backwards
    // at the start of the text.
    if (from == to) return;
    text_.remove(std::min(from, to), std::abs(to - from));
    caret_ = anchor_ = std::min(from, to);
    edited();
}

void AnswerField::moveCaret(int to, bool keepAnchor) {
    // Clamped here, so a caller may ask for one step past either end. Keeping the anchor stretches
    // the selection; otherwise it collapses onto the caret.
    caret_ = std::clamp(to, 0, int(text_.size()));
    if (!keepAnchor) anchor_ = caret_;
    restartBlink();
    updateMicroFocus();
    update();
}

void AnswerField::restartBlink() {
    // Shown at once after each move, so the caret does not vanish while it travels.
    caretShown_ = true;
    // The flash time is a whole on and off cycle, so each half gets half of it: 1000 ms toggles
    // every 500. Zero or less means no blinking, and the caret stays lit.
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void AnswerField::timerEvent(QTimerEvent* event) {
    // Timers other than the blink go to the base class.
    if (event->timerId() != blink_.timerId()) return QWidget::timerEvent(event);
    caretShown_ = !caretShown_;
    // Repaints just the caret, with a pixel around it for rounding.
    update(caretRect().toAlignedRect().adjusted(-1, -1, 1, 1));
}

QRectF AnswerField::caretRect() const {
    // While input is pending the caret sits inside it: a caret at 3 with the pending caret at 2 is
    // drawn at position 5 of the laid-out text.
    const int at = caret_ + (preedit_.isEmpty() ? 0 : preeditCaret_);
    const qsizetype line = lines_.lineOf(at);
    const QPointF top = toField({lines_.caretX(at), lines_.lineTop(line)});
    return QRectF(top.x(), top.y(), 1, ANSWER_LINE_PITCH * style_.size * scale_);
}

bool AnswerField::onResizeCorner(QPointF p) const {
    return p.x() >= width() - FIELD_MARGIN - CORNER && p.y() >= height() - FIELD_MARGIN - CORNER;
}

void AnswerField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    restartBlink();
    emit focusTaken();
    update();
}

void AnswerField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    blink_.stop();
    // A popup (the context menu, a list of the text panel) borrows the keyboard; the text stays selected.
    const bool borrowed = event->reason() == Qt::PopupFocusReason;
    // The selection collapses onto the caret, so a field left for good shows none.
    if (!borrowed) anchor_ = caret_;
    emit focusLost(borrowed);
    update();
}

void AnswerField::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void AnswerField::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void AnswerField::mousePressEvent(QMouseEvent* event) {
    event->accept(); // never reaches the page beneath
    if (event->button() != Qt::LeftButton) return;
    // Tested before anything moves the caret, so starting a width drag leaves the selection alone.
    if (onResizeCorner(event->position())) {
        resizeFrom_ = style_.width;
        // Kept in screen coordinates, because the widget changes size under the pointer during the
        // drag.
        resizePress_ = event->globalPosition();
        emit widthDragStarted();
        return;
    }
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    moveCaret(positionAt(event->position()), event->modifiers() & Qt::ShiftModifier);
    goalX_ = -1;
    selecting_ = true;
}

void AnswerField::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (resizeFrom_) {
        // Pixels dragged are divided by the scale: 30 pixels at 1.5 add 20 points, so 200 becomes
        // 220. The width is measured from the start of the drag, not from the last move, so
        // rounding does not build up. The field only reports it; style_ is left to setStyle().
        const double points = *resizeFrom_ + (event->globalPosition().x() - resizePress_.x()) / scale_;
        emit widthDragged(std::max(24.0, points));
        return;
    }
    setCursor(onResizeCorner(event->position()) ? Qt::SizeFDiagCursor : Qt::IBeamCursor);
    if (selecting_ && (event->buttons() & Qt::LeftButton)) moveCaret(positionAt(event->position()), true);
}

void AnswerField::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    selecting_ = false;
    resizeFrom_.reset();
}

void AnswerField::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    const int at = positionAt(event->position());
    // Searching back from one past the click keeps a double click just before a word's first
    // letter from finding the previous word. The caret goes to the boundary ahead, so the word
    // ends up selected.
    anchor_ = nextBoundary(std::min<int>(at + 1, int(text_.size())), true, false);
    caret_ = nextBoundary(at, true, true);
    update();
}

void AnswerField::setVerdict(const QString& verdict) {
    verdict_ = verdict;
    update();
}

// Painted from back to front: ring, ground and edge, verdict bar, selection, text, spelling marks,
// caret and resize corner.
void AnswerField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemePalette& palette = paletteInForce();
    const QColor accent(palette.accent);
    const QRectF box = QRectF(rect()).adjusted(FIELD_MARGIN - 1, FIELD_MARGIN - 1, 1 - FIELD_MARGIN,
                                               1 - FIELD_MARGIN);
    const QColor ground(255, 255, 255, 240);
    // Tested before the focus, so an answer marked for erasing shows no focus ring.
    if (erasable_) {
        p.setBrush(night_ ? nightColour(ground) : ground);
    } else if (hasFocus()) {
        // A soft ring, and a near-opaque ground of the paper's colour so print under the answer does not show
        // through (dark at night, where the answer's text is light).
        QColor ring = accent;
        ring.setAlphaF(0.22f);
        p.setPen(QPen(ring, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), 4, 4);
        p.setBrush(night_ ? nightColour(ground) : ground);
    } else {
        p.setBrush(Qt::NoBrush);
    }
    // An idle answer with text has no edge. Of the edges below, erasable outranks the warning and
    // the warning outranks the accent; the rectangle is filled with the brush chosen above in the
    // same call.
    const bool outlined = text_.isEmpty() || hovered_ || hasFocus() || selectedLook_;
    if (erasable_)
        p.setPen(QPen(QColor(palette.danger), 2));
    else if (warning_)
        p.setPen(QPen(QColor(palette.danger), 2, Qt::DashLine)); // it runs over the printed text below
    else if (outlined)
        p.setPen(QPen(accent, 2));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, 3, 3);
    if (!verdict_.isEmpty()) {
        // What the teacher said, as the student recorded it: a bar down the left edge.
        const QColor right = night_ ? QColor(0x79, 0xc9, 0x8d) : QColor(0x2f, 0x8f, 0x4f);
        // Any verdict other than "right" is drawn in the danger colour.
        p.fillRect(QRectF(box.left(), box.top(), 3, box.height()),
                   verdict_ == QLatin1String("right") ? right : QColor(palette.danger));
    }

    const QPointF origin(FIELD_MARGIN, FIELD_MARGIN);
    if (shown().isEmpty()) {
        // The hint, in the answer's own face.
        const AnswerFace hint = faces_.face(style_.family, style_.bold, style_.italic, HINT, style_.size * scale_);
        // Glyph positions come at the unscaled size and are multiplied by the scale, while the raw
        // font already has its scaled pixel size.
        const GlyphRun run = hint.font->glyphRun(HINT, style_.size);
        QGlyphRun glyphs;
        glyphs.setRawFont(hint.raw);
        glyphs.setGlyphIndexes(run.glyphs);
        QVector<QPointF> at;
        for (double x : run.x)
            at.append(QPointF(x * scale_, 0));
        glyphs.setPositions(at);
        p.setPen(HINT_COLOUR);
        p.drawGlyphRun(origin + QPointF(ANSWER_INSET, answerBaseline(style_.size, 0)) * scale_, glyphs);
    } else {
        paintSelection(p, origin);
        paintLines(p, origin);
        paintMisspelt(p, origin);
    }
    // No caret is drawn while something is selected; the highlight shows the place instead.
    if (hasFocus() && caretShown_ && !hasSelection()) p.fillRect(caretRect(), textColour());
    if (hasFocus() || hovered_) {
        // The resize corner: three short diagonal strokes.
        p.setPen(QPen(QColor(palette.text2), 1));
        const QPointF c(width() - FIELD_MARGIN - 2, height() - FIELD_MARGIN - 2);
        for (int i = 1; i <= 3; ++i)
            p.drawLine(c - QPointF(i * 2.5, 0), c - QPointF(0, i * 2.5));
    }
}

void AnswerField::paintSelection(QPainter& p, QPointF origin) const {
    if (!hasSelection()) return;
    QColor fill(paletteInForce().accent);
    fill.setAlphaF(0.28f);
    const auto [from, to] = selection();
    const double lineHeight = ANSWER_LINE_PITCH * style_.size;
    for (qsizetype i = 0; i < lines_.lines().size(); ++i) {
        const AnswerLine& line = lines_.lines()[i];
        const int a = std::max(from, line.start);
        // A line reaches to the start of the next, so a line break or space between them belongs
        // to the line before.
        const int end = i + 1 < lines_.lines().size() ? lines_.lines()[i + 1].start : int(text_.size());
        const int b = std::min(to, end);
        // Skips lines outside the selection: for 2 to 4 and a line starting at 6, a is 6 and b is
        // 4.
        if (a > b || (a == b && from != a)) continue;
        const double x1 = lines_.caretX(a);
        // When the selection goes past the line's last character, the fill runs on by 0.3 of the
        // font size to show the break as selected. For a line of length 5 from 0, the next from 6
        // and a selection of 2 to 8, b is 6 and the fill gets this extension. An empty line inside
        // a selection is visible only because of it.
        const double x2 = b > line.start + line.length ? lines_.caretX(line.start + line.length) + 0.3 * style_.size
                                                        : lines_.caretX(b);
        p.fillRect(QRectF(origin + QPointF(x1, lines_.lineTop(i)) * scale_,
                          QSizeF(x2 - x1, lineHeight) * scale_),
                   fill);
    }
}

void AnswerField::paintLines(QPainter& p, QPointF origin) const {
    const QColor colour = textColour();
    for (qsizetype i = 0; i < lines_.lines().size(); ++i) {
        const GlyphRun& run = lines_.run(i);
        // A blank line has no glyphs; its height is already counted in the baselines of the lines
        // after it.
        if (run.glyphs.isEmpty()) continue;
        QGlyphRun glyphs;
        glyphs.setRawFont(face_.raw);
        glyphs.setGlyphIndexes(run.glyphs);
        QVector<QPointF> at;
        at.reserve(run.x.size());
        for (double x : run.x)
            at.append(QPointF(x * scale_, 0));
        glyphs.setPositions(at);
        const QPointF baseline = origin + QPointF(ANSWER_INSET, answerBaseline(style_.size, i)) * scale_;
        p.setPen(colour);
        p.drawGlyphRun(baseline, glyphs);
        // Each rise is measured upwards from the baseline, hence the minus sign on a screen where
        // y grows downwards. The rules span this line's own run, so they end with its text.
        for (const double rise : textRules(style_.underline, style_.strike, style_.size)) {
            p.setPen(QPen(colour, textRuleWidth(style_.size) * scale_));
            p.drawLine(baseline - QPointF(0, rise * scale_), baseline + QPointF(run.width * scale_, -rise * scale_));
        }
    }
    if (!preedit_.isEmpty()) {
        // The input method's unfinished text, underlined until it is committed.
        p.setPen(QPen(colour, 1));
        // Draws one stroke per line that the unfinished text covers. At a position between two
        // lines, where lineEnd does not lie beyond i, stepping by at least one keeps the loop
        // moving.
        for (int i = caret_; i < caret_ + preedit_.size();) {
            const qsizetype line = lines_.lineOf(i);
            const int lineEnd = std::min<int>(caret_ + int(preedit_.size()),
                                              lines_.lines()[line].start + lines_.lines()[line].length);
            const double y = answerBaseline(style_.size, line) + 0.18 * style_.size;
            p.drawLine(origin + QPointF(lines_.caretX(i), y) * scale_, origin + QPointF(lines_.caretX(lineEnd), y) * scale_);
            i = std::max(lineEnd, i + 1);
        }
    }
}

// A red wave under each misspelt word; the word being typed is left alone until the caret leaves it.
void AnswerField::paintMisspelt(QPainter& p, QPointF origin) const {
    // Spelling is checked on text_, but lines_ also holds the unfinished input, so the words'
    // positions would not match until it is committed.
    if (!spellcheck_ || !preedit_.isEmpty()) return;
    p.setPen(QPen(QColor(0xd0, 0x2b, 0x2b), 1));
    p.setBrush(Qt::NoBrush);
    for (const WordSpan& word : SpellChecker::shared().misspelt(text_)) {
        // Both ends count, so a caret right after the last letter still spares the word.
        if (hasFocus() && caret_ >= word.start && caret_ <= word.start + word.length) continue;
        const qsizetype line = lines_.lineOf(word.start);
        const double y = answerBaseline(style_.size, line) + 0.16 * style_.size;
        const double x1 = lines_.caretX(word.start) * scale_, x2 = lines_.caretX(word.start + word.length) * scale_;
        QPainterPath wave;
        const double base = origin.y() + y * scale_;
        wave.moveTo(origin.x() + x1, base);
        // A zigzag in steps of 2 pixels, 1.2 below and above its base in turn, whatever the zoom.
        for (double x = x1 + 2, up = 1; x <= x2; x += 2, up = -up)
            wave.lineTo(origin.x() + x, base + up * 1.2);
        p.drawPath(wave);
    }
}

} // namespace wn
