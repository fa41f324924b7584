// The answer field's keys, input method, clipboard and context menu.
#include "editor/answer_field.h"

#include "spell/spellchecker.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBoundaryFinder>

namespace wn {

// Searches the committed text only; text still being composed is not in text_. A grapheme move
// takes the first boundary found, while a word move keeps walking until it meets the right kind.
// In "one two", going forward from 0 stops at 3; from 3 it passes 4, which only starts a word, and
// stops at 7. Going back from 7 stops at 4.
int AnswerField::nextBoundary(int from, bool words, bool forward) const {
    QTextBoundaryFinder finder(words ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme, text_);
    finder.setPosition(from);
    for (;;) {
        const qsizetype at = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
        // The finder gives -1 when it runs out of boundaries, which becomes the end of the text in
        // that direction. Delete at the very end therefore gets an empty span.
        if (at < 0) return forward ? int(text_.size()) : 0;
        // A word move stops at the start of words going back and at their ends going forward.
        if (!words) return int(at);
        const auto reasons = finder.boundaryReasons();
        if (forward ? reasons.testFlag(QTextBoundaryFinder::EndOfItem)
                    : reasons.testFlag(QTextBoundaryFinder::StartOfItem))
            return int(at);
    }
}

// The position one line up (negative) or down, nearest the x the caret keeps while moving up and down.
int AnswerField::lineMove(int lines) const {
    const qsizetype line = lines_.lineOf(caret_) + lines;
    // Up from the first line goes to the start of the text and Down from the last line to its end,
    // so the index passed on below is in range.
    if (line < 0) return 0;
    if (line >= lines_.lines().size()) return int(text_.size());
    // goalX_ must already hold an x; keyPressEvent fills it in before calling here.
    return lines_.positionAt(line, goalX_);
}

// Tab has to be caught here: QWidget::event uses it to move the focus before keyPressEvent would
// see it.
bool AnswerField::event(QEvent* event) {
    // Tab moves between answers when there is another; otherwise it leaves the field as usual.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !mods && keys_.tab) {
            // Shift+Tab can arrive as Backtab or as Tab with Shift held, so both count as going
            // back.
            const bool back = key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier;
            if (keys_.tab(back)) return true;
        }
    }
    return QWidget::event(event);
}

// The order of the tests matters: the editor's keys come first, then the clipboard, caret moves
// and deletions, and typed characters last. Each return leaves the event accepted; only a key that
// nothing here wants is ignored and passed on to the parent.
void AnswerField::keyPressEvent(QKeyEvent* event) {
    // Ctrl with Alt is AltGr on some systems: it types characters (@, €, ą), it is no shortcut.
    const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) &&
                      !(event->modifiers() & Qt::AltModifier);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    const auto call = [](const std::function<void()>& f) {
        if (f) f();
    };
    if (key == Qt::Key_Escape) return call(keys_.escape);
    // Tested ahead of the switch, whose Backspace and Delete cases don't look at Ctrl and would
    // delete a single character.
    if (ctrl && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) return call(keys_.remove);
    if (ctrl && keys_.toggle) {
        if (key == Qt::Key_B && !shift) return keys_.toggle(TextToggle::Bold);
        if (key == Qt::Key_I && !shift) return keys_.toggle(TextToggle::Italic);
        if (key == Qt::Key_U && !shift) return keys_.toggle(TextToggle::Underline);
        if (key == Qt::Key_X && shift) return keys_.toggle(TextToggle::Strike);
    }
    if (event->matches(QKeySequence::Undo)) return call(keys_.undo);
    if (event->matches(QKeySequence::Redo) || (ctrl && key == Qt::Key_Y)) return call(keys_.redo);
    if (event->matches(QKeySequence::SelectAll)) {
        // With the anchor at 0 and kept there, moving the caret to the end selects everything.
        anchor_ = 0;
        return moveCaret(int(text_.size()), true);
    }
    if (event->matches(QKeySequence::Copy)) return copySelection();
    if (event->matches(QKeySequence::Cut)) {
        copySelection();
        const auto [from, to] = selection();
        return removeSpan(from, to);
    }
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QApplication::clipboard()->text();
        // Inserting replaces the selection, so an empty clipboard must not get that far or it
        // would delete the selected text.
        if (!pasted.isEmpty()) insert(pasted);
        return;
    }
    const bool keepGoal = key == Qt::Key_Up || key == Qt::Key_Down;
    // -1 means no x is kept. A run of Up and Down shares the x it began with, so a caret starting
    // at x 80 and passing a short line that ends at 30 returns to about 80 on the next long one.
    if (!keepGoal) goalX_ = -1;
    switch (key) {
    case Qt::Key_Left:
        // Without Shift, an arrow key drops the selection and lands on its edge instead of
        // stepping on from the caret.
        if (hasSelection() && !shift) return moveCaret(selection().first, false);
        return moveCaret(nextBoundary(caret_, ctrl, false), shift);
    case Qt::Key_Right:
        if (hasSelection() && !shift) return moveCaret(selection().second, false);
        return moveCaret(nextBoundary(caret_, ctrl, true), shift);
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (goalX_ < 0) goalX_ = lines_.caretX(caret_);
        return moveCaret(lineMove(key == Qt::Key_Up ? -1 : 1), shift);
    case Qt::Key_Home: {
        const AnswerLine& line = lines_.lines()[lines_.lineOf(caret_)];
        return moveCaret(ctrl ? 0 : line.start, shift);
    }
    case Qt::Key_End: {
        const AnswerLine& line = lines_.lines()[lines_.lineOf(caret_)];
        return moveCaret(ctrl ? int(text_.size()) : line.start + line.length, shift);
    }
    case Qt::Key_Backspace:
        // The anchor may lie after the caret, so removeSpan has to take its ends in either order.
        if (hasSelection()) return removeSpan(anchor_, caret_);
        // Removes a whole grapheme, so a letter and its combining accent go together.
        return removeSpan(nextBoundary(caret_, false, false), caret_);
    case Qt::Key_Delete:
        if (hasSelection()) return removeSpan(anchor_, caret_);
        return removeSpan(caret_, nextBoundary(caret_, false, true));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return insert(QStringLiteral("\n"));
    default:
        break;
    }
    const QString typed = event->text();
    // isPrint refuses format characters such as the zero-width joiner, which some scripts need, so
    // they are let in by category. Control characters stay out.
    const auto typeable = [](QChar c) { return c.isPrint() || c.category() == QChar::Other_Format; };
    if (!typed.isEmpty() && !ctrl && std::all_of(typed.begin(), typed.end(), typeable)) return insert(typed);
    event->ignore();
}

void AnswerField::copySelection() const {
    if (!hasSelection()) return;
    const auto [from, to] = selection();
    QApplication::clipboard()->setText(text_.mid(from, to - from));
}

// Finished text is put in first, then the unfinished text is replaced by the event's new one,
// since a single event may carry both.
void AnswerField::inputMethodEvent(QInputMethodEvent* event) {
    const bool changes = !event->commitString().isEmpty() || event->replacementLength() > 0;
    if (changes) {
        if (event->replacementLength() > 0) {
            // The replacement start counts from the caret: with the caret at 5, a start of -2 and
            // a length of 2 select 3 to 5, which insert then replaces. Clamping keeps both ends
            // inside the text.
            const int from = std::clamp(caret_ + event->replacementStart(), 0, int(text_.size()));
            const int to = std::clamp(from + event->replacementLength(), 0, int(text_.size()));
            anchor_ = from;
            caret_ = to;
        }
        preedit_.clear();
        insert(event->commitString());
    }
    preedit_ = event->preeditString();
    // The caret stands after the unfinished text unless the input method places it elsewhere.
    preeditCaret_ = int(preedit_.size());
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor) preeditCaret_ = std::clamp(a.start, 0, int(preedit_.size()));
    if (!preedit_.isEmpty() && hasSelection()) {
        // Composing replaces the selection, as typing does.
        const auto [from, to] = selection();
        text_.remove(from, to - from);
        // Both ends must move to the cut, or they would point at removed text and the next
        // composing event would delete again.
        caret_ = anchor_ = from;
        emit textEdited(text_);
    }
    // Needed even when the unfinished text is now empty, so that a cancelled composition
    // disappears.
    relayout();
    event->accept();
}

// Positions and surrounding text all refer to text_, without the unfinished text, so they agree
// with each other and with the offsets inputMethodEvent applies.
QVariant AnswerField::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return caretRect();
    case Qt::ImCursorPosition:
        return caret_;
    case Qt::ImAnchorPosition:
        return anchor_;
    case Qt::ImSurroundingText:
        return text_;
    case Qt::ImCurrentSelection: {
        const auto [from, to] = selection();
        return text_.mid(from, to - from);
    }
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void AnswerField::contextMenuEvent(QContextMenuEvent* event) {
    // Not the field's child: the field may be rebuilt while its menu is open.
    QMenu menu;
    const int at = positionAt(event->pos());
    if (spellcheck_) {
        // The misspelt word under the pointer, and what it may have meant.
        for (const WordSpan& word : SpellChecker::shared().misspelt(text_)) {
            // Both ends count as a hit: a word at 4 of length 3 is found from 4 to 7.
            if (at < word.start || at > word.start + word.length) continue;
            const QStringList guesses = SpellChecker::shared().suggestions(text_.mid(word.start, word.length));
            for (const QString& guess : guesses) {
                // The word and guess are captured by value, as the loop's variables are gone by
                // the time an action runs. Selecting the word first makes insert replace it.
                menu.addAction(guess, this, [this, word, guess] {
                    anchor_ = word.start;
                    caret_ = word.start + word.length;
                    insert(guess);
                });
            }
            if (guesses.isEmpty()) menu.addAction(QStringLiteral("No suggestions"))->setEnabled(false);
            menu.addSeparator();
            break;
        }
    }
    menu.addAction(QStringLiteral("Cut"), this, [this] {
        copySelection();
        const auto [from, to] = selection();
        removeSpan(from, to);
    })->setEnabled(hasSelection());
    menu.addAction(QStringLiteral("Copy"), this, [this] { copySelection(); })->setEnabled(hasSelection());
    const QString pasted = QApplication::clipboard()->text();
    // Pastes the text read when the menu opened, the same text that decided whether the entry is
    // enabled.
    menu.addAction(QStringLiteral("Paste"), this, [this, pasted] { insert(pasted); })->setEnabled(!pasted.isEmpty());
    menu.addAction(QStringLiteral("Select all"), this, [this] {
        anchor_ = 0;
        moveCaret(int(text_.size()), true);
    })->setEnabled(!text_.isEmpty());
    // exec waits until the menu closes, and the field may be destroyed meanwhile, so nothing after
    // it may touch a member.
    menu.exec(event->globalPos()); // the actions are tied to the field: gone with it
}

} // namespace wn
