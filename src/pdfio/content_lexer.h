#pragma once
// The tokens of a decoded content stream, read from memory the way MuPDF's lexer (version 1.21) reads them:
// the same numbers, names, strings and keywords. A token MuPDF would read in some way this does not repeat
// (dictionaries, escaped or overlong names, malformed numbers, stray delimiters, the object-level keywords)
// comes back as Other, and the caller lets MuPDF read that content itself.
#include <cstddef>
#include <string_view>
#include <vector>

namespace wn::mupdf {

class ContentLexer {
  public:
    enum class Token { End, Number, Name, String, OpenArray, CloseArray, Keyword, Other };

    // `scratch` holds the bytes of each string read; it may be shared by lexers that do not interleave
    // strings.
    ContentLexer(const unsigned char* data, size_t size, std::vector<unsigned char>& scratch)
        : at(data), end(data + size), string(scratch) {}

    Token next();

    // The value of the token just read: a Number's value; a Name's or Keyword's text (a name without its
    // slash); a String's bytes.
    float number() const { return value; }
    std::string_view text() const { return word; }
    const std::vector<unsigned char>& bytes() const { return string; }

  private:
    Token readName();
    Token readKeyword();
    Token readNumber(unsigned char first);
    Token readString();
    Token readHexString();

    const unsigned char* at;
    const unsigned char* end;
    float value = 0;
    std::string_view word;
    std::vector<unsigned char>& string;
};

} // namespace wn::mupdf
