#pragma once
// The field a typed answer is written and edited in. It sets its text exactly as the finished PDF will
// (the same face, the same line breaks, the same places: see AnswerLines) and draws it in that face's own
// glyphs, so what the student sees is what is handed in. It is one line high when empty, grows with its
// text, takes input-method text (Chinese, Malay and any other script) and pastes plain text. Misspelt
// words are underlined, with suggestions on the context menu.
#include "editor/answer_faces.h"
#include "editor/answer_lines.h"

#include <QBasicTimer>
#include <QColor>
#include <QWidget>
#include <functional>

namespace wn {

// How an answer is set: its family, size (points), emphasis, colour and width (points).
struct AnswerStyle {
    QString family = QStringLiteral("sans");
    double size = 11;
    bool bold = false, italic = false, underline = false, strike = false;
    QString colour = QStringLiteral("#000000");
    double width = FREE_BOX_WIDTH;
};
AnswerStyle answerStyle(const PageObject& answer);
// The answer's formatting as the text panel changes it (missing values read as their defaults).
TextOptions textOptionsOf(const PageObject& answer);

enum class TextToggle { Bold, Italic, Underline, Strike };

// The pixels the field keeps around the answer's box for its border and focus ring.
inline constexpr int FIELD_MARGIN = 3;

class AnswerField : public QWidget {
    Q_OBJECT
  public:
    // What the field's own keys ask of the editor.
    struct Keys {
        std::function<bool(bool back)> tab; // true when there was an answer to go to
        std::function<void()> escape, remove, undo, redo;
        std::function<void(TextToggle)> toggle;
    };

    AnswerField(AnswerFaces& faces, QWidget* parent);

    void setKeys(Keys keys) { keys_ = std::move(keys); }
    // The answer's text; never reported as an edit.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    // The answer's look at `scale` pixels per point; the field regrows.
    void setStyle(const AnswerStyle& style, double scale);
    const AnswerStyle& answerStyle() const { return style_; }
    void setSpellcheck(bool on);
    // Night mode shows the text in its night colour; the answer keeps its own.
    void setNight(bool on);
    bool spellcheck() const { return spellcheck_; }
    // Selected (the text panel acts on it) and warning (it runs over printed text) looks.
    void setSelectedLook(bool on);
    void setWarning(bool on);
    // The eraser is in hand: the whole box shows, in the danger colour on a near-opaque ground, since a touch
    // anywhere in it removes the answer.
    void setErasable(bool on);
    bool erasable() const { return erasable_; }
    // "right", "wrong" or empty: shown as a green or danger bar down the field's left edge.
    void setVerdict(const QString& verdict);
    bool warning() const { return warning_; }

    // Takes the keyboard with the caret after the last character, nothing selected.
    void focusAtEnd();
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    // Takes the keyboard with the caret and selection where they were (the field was built anew).
    void focusAt(int caret, int anchor);
    const AnswerLines& lines() const { return lines_; }
    // Where a point of the answer's box (points from its top-left) lies in the field.
    QPointF toField(QPointF points) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  signals:
    // The student changed the text.
    void textEdited(const QString& text);
    void focusTaken();
    // The keyboard went elsewhere; `borrowed` when only a popup (a menu, a list) took it for a moment.
    void focusLost(bool borrowed);
    // The student is dragging the field's corner: the width in points, and when it ends.
    void widthDragged(double points);
    void widthDragStarted();
    void heightChanged();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    // The text shown: the answer's, with the input method's unfinished text at the caret.
    QString shown() const;
    void relayout();
    void edited();
    // Replaces the selection (or inserts at the caret) with `text`.
    void insert(const QString& text);
    void removeSpan(int from, int to);
    bool hasSelection() const { return anchor_ != caret_; }
    std::pair<int, int> selection() const { return {std::min(anchor_, caret_), std::max(anchor_, caret_)}; }
    void moveCaret(int to, bool keepAnchor);
    int nextBoundary(int from, bool words, bool forward) const;
    int lineMove(int lines) const;
    int positionAt(QPointF widgetPoint) const;
    bool onResizeCorner(QPointF widgetPoint) const;
    void copySelection() const;
    void restartBlink();
    QRectF caretRect() const;
    void paintSelection(QPainter& p, QPointF origin) const;
    void paintLines(QPainter& p, QPointF origin) const;
    // The text's colour as shown: the answer's own, or its night colour.
    QColor textColour() const;
    void paintMisspelt(QPainter& p, QPointF origin) const;

    AnswerFaces& faces_;
    Keys keys_;
    QString text_;
    QString preedit_;
    int preeditCaret_ = 0;
    int caret_ = 0, anchor_ = 0;
    double goalX_ = -1; // the x kept while moving up and down
    AnswerStyle style_;
    double scale_ = 1;
    AnswerFace face_;
    AnswerLines lines_;
    bool spellcheck_ = true;
    QString verdict_;
    bool selectedLook_ = false, warning_ = false, hovered_ = false, night_ = false, erasable_ = false;
    bool caretShown_ = true;
    bool selecting_ = false;
    std::optional<double> resizeFrom_; // the width in points when a corner drag began
    QPointF resizePress_;
    QBasicTimer blink_;
};

} // namespace wn
