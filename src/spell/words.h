#pragma once
// Splitting an answer into the words worth spell-checking.
#include <QString>
#include <QVector>

namespace wn {

// A word inside a checked text, in QChar units.
struct WordSpan {
    int start = 0, length = 0;
};

// The words of `text` a dictionary should judge. A word is a run of letters of any script (with their
// combining marks), joined across an apostrophe (’ or ') that has a letter on both sides; hyphens and other
// punctuation split words. Left out: runs containing a digit ("3rd", "2b"), single letters, acronyms (words
// whose part before any apostrophe is two or more letters, all capitals: "NASA", "NASA's"), anything inside a
// web or e-mail address, and CJK characters, which never belong to a word.
QVector<WordSpan> checkableWords(const QString& text);

} // namespace wn
