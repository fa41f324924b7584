/*
 * Encodes text for the standard fonts and measures it from the same bytes, so text that cannot be
 * written gets no width: winAnsiEncode throws before a font is loaded.
 */
#include "pdfio/standard_font.h"

#include "pdfio/mupdf.h"

namespace wn {

using namespace mupdf;

QByteArray winAnsiEncode(const QString& text) {
    QByteArray out;
    for (char32_t c : text.toUcs4()) {
        // Control characters skip the lookup and get -1, so the single test below rejects both
        // them and unmapped characters.
        const int byte = c >= 0x20 ? fz_windows_1252_from_unicode(int(c)) : -1;
        if (byte < 0x20) {
            // Padded to four digits: a tab reads U+0009, and is shown by code alone.
            const QString code =
                QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper(), 4, QLatin1Char('0'));
            const QString shown =
                c >= 0x20 ? QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), code) : code;
            throw PdfError(QStringLiteral("The standard PDF font cannot write the character %1.")
                               .arg(shown)
                               .toStdString());
        }
        out += char(byte);
    }
    return out;
}

double standardTextWidth(const QString& standardFont, double size, const QString& text) {
    const QByteArray encoded = winAnsiEncode(text);
    const QByteArray name = standardFont.toLatin1();
    Context ctx;
    OwnedFont font(ctx);
    double em = 0;
    guarded(ctx, [&] {
        font.p = fz_new_base14_font(ctx, name.constData());
        for (char byte : encoded) {
            // Where char is signed, byte 0xE9 would otherwise index the table at -23.
            const int unicode = fz_unicode_from_windows_1252[static_cast<unsigned char>(byte)];
            // Advances are fractions of the em: two glyphs of 0.5 at size 12 make 12 points. No
            // kerning is added.
            em += fz_advance_glyph(ctx, font.p, fz_encode_character(ctx, font.p, unicode), 0);
        }
    });
    return em * size;
}

} // namespace wn
