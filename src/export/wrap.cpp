#include "export/wrap.h"

#include "export/characters.h"

#include <QRegularExpression>

namespace wn {

namespace {

// Joins `pieces` with `separator`, starting a new line where the next piece would overflow.
void fill(QStringList& lines, const QStringList& pieces, const QString& separator, const PdfFont& face,
          double size, double maxWidth) {
    QString line;
    for (const QString& piece : pieces) {
        if (line.isEmpty()) {
            line = piece;
            continue;
        }
        const QString longer = line + separator + piece;
        if (face.width(longer, size) <= maxWidth) {
            line = longer;
        } else {
            lines.append(line);
            line = piece;
        }
    }
    lines.append(line);
}

} // namespace

QStringList wrapToWidth(const QString& text, const PdfFont& face, double size, double maxWidth) {
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList lines;
    for (const QString& paragraph : text.split(lineBreak)) {
        if (paragraph.trimmed().isEmpty()) {
            lines.append(QString());
        } else if (hasCJK(paragraph)) {
            QStringList characters;
            for (char32_t c : paragraph.toUcs4())
                characters.append(QString::fromUcs4(&c, 1));
            fill(lines, characters, QString(), face, size, maxWidth);
        } else {
            fill(lines, paragraph.split(space, Qt::SkipEmptyParts), QStringLiteral(" "), face, size,
                 maxWidth);
        }
    }
    return lines;
}

} // namespace wn
