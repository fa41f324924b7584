#pragma once
// A face that text is written in: one of the 14 standard faces (referenced by name, never embedded, WinAnsi)
// or a TrueType/OpenType font file embedded whole (glyph ids, any character the file has).
// Copies share one loaded face; a face is used by one thread at a time.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

namespace wn {

// A line of text set in one face without kerning, as the finished PDF draws it: each glyph with the character
// (index into the text, in UTF-16 units) it comes from and its pen position from the line's start.
struct GlyphRun {
    QVector<quint32> glyphs;
    QVector<int> from;
    QVector<double> x;
    double width = 0;
};

class PdfFont {
  public:
    // "Helvetica-Bold" and the like.
    static PdfFont standard(const QString& name);
    // Throws PdfError when the engine cannot read the file as a font. A `subset` file holds only some of the
    // typeface's glyphs; its name in the PDF carries the six-letter tag that says so.
    static PdfFont fromFile(const QByteArray& file, bool subset = false);

    bool isStandard() const;
    // The standard face's name, or the font file's own name.
    QString name() const;
    // Whether the face has a glyph for every character of `text`.
    bool canWrite(const QString& text) const;
    // The advance width of `text` at `size` points.
    double width(const QString& text, double size) const;
    // `text` as glyphs of this face at `size` points (a character the face lacks gives glyph 0).
    GlyphRun glyphRun(const QString& text, double size) const;
    // The font program the face draws with: the file it was read from, or the built-in face's own data, so
    // the screen can draw exactly the glyphs the finished PDF holds.
    QByteArray program() const;
    // The text as a show-text operand: WinAnsi bytes for a standard face, two-byte glyph ids otherwise.
    // Throws PdfError for a character a standard face cannot hold.
    QByteArray encode(const QString& text) const;

    // True for two copies of one loaded face, or two loads of the same standard face.
    bool sameFace(const PdfFont& other) const;

    struct Impl;
    const Impl& impl() const { return *d; }

  private:
    explicit PdfFont(std::shared_ptr<Impl> impl) : d(std::move(impl)) {}
    std::shared_ptr<Impl> d;
};

} // namespace wn
