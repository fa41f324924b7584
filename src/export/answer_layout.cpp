#include "export/answer_layout.h"

#include "export/characters.h"

namespace wn {

namespace {

// A piece of a paragraph that a line may break around: a word, or in a paragraph holding CJK text any one
// character (spaces included, as typed).
struct Piece {
    int start, length;
};

QVector<Piece> pieces(const QString& text, int from, int to) {
    QVector<Piece> out;
    if (hasCJK(text.mid(from, to - from))) {
        for (int i = from; i < to;) {
            const int n = i + 1 < to && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() ? 2 : 1;
            out.append({i, n});
            i += n;
        }
        return out;
    }
    for (int i = from; i < to;) {
        while (i < to && text[i].isSpace())
            ++i;
        const int start = i;
        while (i < to && !text[i].isSpace())
            ++i;
        if (i > start) out.append({start, i - start});
    }
    return out;
}

// Sets the pieces of one paragraph into lines, a new line where the next piece would overflow.
void fill(QVector<AnswerLine>& lines, const QString& text, const QVector<Piece>& parts, bool cjk,
          const PdfFont& face, double size, double maxWidth) {
    const QString separator = cjk ? QString() : QStringLiteral(" ");
    AnswerLine line;
    for (const Piece& p : parts) {
        const QString piece = text.mid(p.start, p.length);
        if (line.text.isEmpty()) {
            line = {p.start, p.length, piece};
            continue;
        }
        const QString longer = line.text + separator + piece;
        if (face.width(longer, size) <= maxWidth) {
            line.text = longer;
            line.length = p.start + p.length - line.start;
        } else {
            lines.append(line);
            line = {p.start, p.length, piece};
        }
    }
    lines.append(line);
}

} // namespace

QVector<AnswerLine> wrapAnswer(const QString& text, const PdfFont& face, double size, double maxWidth) {
    QVector<AnswerLine> lines;
    int from = 0;
    while (from <= text.size()) {
        // A paragraph runs to the next \n, \r or \r\n.
        int to = from;
        while (to < text.size() && text[to] != QLatin1Char('\n') && text[to] != QLatin1Char('\r'))
            ++to;
        const QVector<Piece> parts = pieces(text, from, to);
        if (parts.isEmpty())
            lines.append({from, 0, QString()});
        else
            fill(lines, text, parts, hasCJK(text.mid(from, to - from)), face, size, maxWidth);
        if (to >= text.size()) break;
        from = to + (text[to] == QLatin1Char('\r') && to + 1 < text.size() && text[to + 1] == QLatin1Char('\n')
                         ? 2
                         : 1);
    }
    return lines;
}

QVector<double> textRules(bool underline, bool strike, double size) {
    QVector<double> rises;
    if (underline) rises.append(-0.13 * size);
    if (strike) rises.append(0.30 * size);
    return rises;
}

} // namespace wn
