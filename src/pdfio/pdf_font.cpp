/*
 * Loads faces and works out which glyphs a text uses, how wide it is and which bytes show it in a
 * content stream. Standard faces and faces from a file are told apart by whether standardName is
 * set, and many methods branch on that. Glyph runs and the two-byte encoding of file faces take
 * their ids from the same helper, so measured and written glyphs agree. Each load creates an Impl
 * with its own context, which copies of the PdfFont share.
 */
#include "pdfio/pdf_font.h"

#include "pdfio/pdf_font_impl.h"
#include "pdfio/standard_font.h"

#include <QHash>

namespace wn {

using namespace mupdf;

PdfFont PdfFont::standard(const QString& name) {
    auto impl = std::make_shared<Impl>();
    const QByteArray latin = name.toLatin1();
    guarded(impl->ctx, [&] { impl->font = fz_new_base14_font(impl->ctx, latin.constData()); });
    // A non-empty name is what makes isStandard true, so it selects the WinAnsi path everywhere
    // else.
    impl->standardName = name;
    return PdfFont(std::move(impl));
}

PdfFont PdfFont::fromFile(const QByteArray& file, bool subset) {
    auto impl = std::make_shared<Impl>();
    OwnedBuffer buffer(impl->ctx);
    try {
        // The face keeps its own copy of the bytes, which the embedded file is written from.
        guarded(impl->ctx, [&] {
            buffer.p = fz_new_buffer_from_copied_data(
                impl->ctx, reinterpret_cast<const unsigned char*>(file.constData()), size_t(file.size()));
            impl->font = fz_new_font_from_buffer(impl->ctx, nullptr, buffer.p, 0, 0);
        });
    } catch (const PdfError& e) {
        // The engine's own message goes to the log only; the caller gets a sentence fit for a
        // user.
        qCDebug(lcMupdf, "font load failed: %s", e.what());
        throw PdfError("The font file could not be read.");
    }
    impl->file = file;
    if (subset) {
        // Six capital letters drawn from the file's content, so different subsets get different tags.
        size_t h = qHash(file);
        // Takes base-26 digits, lowest first: a hash of 27 would give B, B and then four As, so
        // BBAAAA.
        for (int i = 0; i < 6; ++i, h /= 26)
            impl->subsetTag += char('A' + h % 26);
    }
    return PdfFont(std::move(impl));
}

bool PdfFont::isStandard() const {
    return !d->standardName.isEmpty();
}

QString PdfFont::name() const {
    return isStandard() ? d->standardName : text(fz_font_name(d->ctx, d->font));
}

namespace {

// The glyph of each character, in order; a character the face lacks gives glyph 0.
QVector<int> glyphs(const PdfFont::Impl& f, const QString& text) {
    QVector<int> out;
    guarded(f.ctx, [&] {
        // Walks whole code points, so a surrogate pair yields one glyph, not two.
        for (char32_t c : text.toUcs4()) {
            int unicode = int(c);
            if (!f.standardName.isEmpty()) {
                // A standard face draws what WinAnsi holds, nothing more.
                const int byte = c >= 0x20 ? fz_windows_1252_from_unicode(unicode) : -1;
                // The character goes to its WinAnsi byte and back: U+20AC becomes byte 0x80 and
                // then U+20AC again. Testing for less than 0x20 also catches -1, which must not
                // index the table.
                unicode = byte < 0x20 ? -1 : fz_unicode_from_windows_1252[byte];
            }
            out.append(unicode < 0 ? 0 : fz_encode_character(f.ctx, f.font, unicode));
        }
    });
    return out;
}

} // namespace

// Empty text counts as writable for either kind of face.
bool PdfFont::canWrite(const QString& text) const {
    const QVector<int> ids = glyphs(*d, text);
    if (isStandard()) {
        // Glyph 0 is a real glyph in the built-in faces; what counts is whether WinAnsi holds the character.
        for (char32_t c : text.toUcs4()) {
            const int byte = c >= 0x20 ? fz_windows_1252_from_unicode(int(c)) : -1;
            if (byte < 0x20) return false;
        }
        return true;
    }
    // In a font file, glyph 0 stands for a missing character, so a single one means the text
    // cannot be written in full.
    return !ids.contains(0);
}

double PdfFont::width(const QString& text, double size) const {
    return glyphRun(text, size).width;
}

GlyphRun PdfFont::glyphRun(const QString& text, double size) const {
    GlyphRun run;
    const QVector<int> ids = glyphs(*d, text);
    run.glyphs.reserve(ids.size());
    int at = 0;
    double em = 0;
    guarded(d->ctx, [&] {
        for (int id : ids) {
            run.glyphs.append(quint32(id));
            run.from.append(at);
            // The position is stored before the glyph's own advance is added. Advances of 0.5 and
            // 0.6 at size 10 give positions 0 and 5 and a width of 11.
            run.x.append(em * size);
            em += fz_advance_glyph(d->ctx, d->font, id, 0);
            // Keeps the index in UTF-16 units while ids go by code point: a letter, an emoji
            // outside the basic plane and another letter start at 0, 1 and 3. A lone surrogate
            // counts as one unit.
            at += at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
        }
    });
    run.width = em * size;
    return run;
}

QByteArray PdfFont::program() const {
    if (!isStandard()) return d->file;
    int length = 0;
    const unsigned char* data = nullptr;
    const QByteArray latin = d->standardName.toLatin1();
    guarded(d->ctx, [&] { data = fz_lookup_base14_font(d->ctx, latin.constData(), &length); });
    // fromRawData copies nothing; the bytes belong to the font data built into MuPDF. Without such
    // data the result is empty.
    return data ? QByteArray::fromRawData(reinterpret_cast<const char*>(data), length) : QByteArray();
}

QByteArray PdfFont::encode(const QString& text) const {
    if (isStandard()) return winAnsiEncode(text);
    QByteArray out;
    for (int id : glyphs(*d, text)) {
        // The high byte goes first: glyph 300 is written as the bytes 01 2C.
        out += char((id >> 8) & 0xff);
        out += char(id & 0xff);
    }
    return out;
}

bool PdfFont::sameFace(const PdfFont& other) const {
    if (d == other.d) return true;
    // Two loads of one font file count as different faces, since only standard faces are compared
    // by name. A file face has an empty name and so never equals a standard one.
    return isStandard() && d->standardName == other.d->standardName;
}

} // namespace wn
