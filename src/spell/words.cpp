#include "spell/words.h"

#include <QRegularExpression>

namespace wn {

namespace {

bool isCjk(QChar c) {
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

// Letters, their combining marks and digits make up a run; digits only to rule the run out whole.
bool inRun(QChar c) {
    return (c.isLetter() || c.isMark() || c.isNumber()) && !isCjk(c);
}

bool isApostrophe(QChar c) {
    return c == u'\'' || c == u'\u2019';
}

// Web addresses (with a scheme or www.), e-mail addresses and bare domains under a few common endings.
const QRegularExpression& addressPattern() {
    static const QRegularExpression re(QStringLiteral(
        R"((?:\b[A-Za-z][A-Za-z0-9+.-]*://|\b(?i:www)\.)\S+)"
        R"(|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"
        R"(|\b[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.(?:com|org|net|edu|gov|info|io|my|sg|uk)\b(?:/\S*)?)"));
    return re;
}

// Whether the run text[start, start + length) may be judged (see checkableWords).
bool worthChecking(const QString& text, int start, int length) {
    int letters = 0, stemLetters = 0;
    bool stemAllCapitals = true, inStem = true;
    for (int i = start; i < start + length; ++i) {
        const QChar c = text[i];
        if (c.isNumber()) return false;
        if (isApostrophe(c)) inStem = false;
        if (!c.isLetter()) continue;
        // Both dictionaries are of Latin-script languages: a Tamil or Jawi word is not theirs to judge.
        if (c.script() != QChar::Script_Latin) return false;
        ++letters;
        if (inStem) {
            ++stemLetters;
            // Letters of scripts without case are no capitals.
            if (!c.isUpper()) stemAllCapitals = false;
        }
    }
    const bool acronym = stemLetters >= 2 && stemAllCapitals;
    return letters >= 2 && !acronym;
}

} // namespace

QVector<WordSpan> checkableWords(const QString& text) {
    QVector<WordSpan> words;
    // Address ranges in order of position; `next` is the first that does not end before the current run.
    QVector<WordSpan> addresses;
    for (auto it = addressPattern().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        addresses.append({int(m.capturedStart()), int(m.capturedLength())});
    }
    int next = 0;

    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        if (!inRun(text[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && (inRun(text[i]) || (isApostrophe(text[i]) && i + 1 < n && inRun(text[i + 1]))))
            ++i;
        const int length = i - start;
        while (next < addresses.size() && addresses[next].start + addresses[next].length <= start)
            ++next;
        const bool inAddress = next < addresses.size() && addresses[next].start < start + length;
        if (!inAddress && worthChecking(text, start, length)) words.append({start, length});
    }
    return words;
}

} // namespace wn
