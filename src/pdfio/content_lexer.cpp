/*
 * Splits a PDF content stream into tokens, one for each call of next(), which picks a reader by
 * the token's first byte. Names and keywords leave their text in word, numbers in value and
 * strings in string, so a caller has to use a result before a later token replaces it. The word is
 * a view into the input, which must outlive it. Input that these readers do not handle comes back
 * as Token::Other, possibly with the position still inside the token, so a caller cannot count on
 * reading on from there.
 */
#include "pdfio/content_lexer.h"

#include "pdfio/mupdf.h"

namespace wn::mupdf {

namespace {

using Token = ContentLexer::Token;

// MuPDF cuts names and keywords of 127 bytes or more short, numbers of 255.
constexpr size_t MAX_NAME = 126;
constexpr size_t MAX_NUMBER = 254;
// Longer integer parts are read with Acrobat's overflow rules; this leaves those to MuPDF.
constexpr size_t MAX_DIGITS = 9;

// The switch in next() skips this same set, and the two have to agree: a byte that was white only
// here would reach readKeyword and give it an empty word.
bool isWhite(int c) {
    return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}

bool isDelimiter(int c) {
    switch (c) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
        return true;
    default:
        return false;
    }
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

int hexValue(int c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// Words that are tokens of their own in MuPDF's lexer, not operators.
bool isObjectWord(std::string_view w) {
    using namespace std::literals;
    // The word must not be empty. That holds because next() calls readKeyword only on a byte that
    // is neither white nor a delimiter.
    switch (w[0]) {
    case 'R':
        return w == "R"sv;
    case 't':
        return w == "true"sv || w == "trailer"sv;
    case 'f':
        return w == "false"sv;
    case 'n':
        return w == "null"sv || w == "newobj"sv;
    case 'o':
        return w == "obj"sv;
    case 'e':
        return w == "endobj"sv || w == "endstream"sv;
    case 's':
        return w == "stream"sv || w == "startxref"sv;
    case 'x':
        return w == "xref"sv;
    default:
        return false;
    }
}

// An integer as MuPDF reads one: minus signs, then plus signs, then digits up to anything else.
int integerValue(const char* s) {
    // Minus signs set the flag and do not toggle it, so two of them still mean negative. The
    // caller's limit of nine digits keeps v within an int.
    bool negative = false;
    while (*s == '-') {
        negative = true;
        ++s;
    }
    while (*s == '+')
        ++s;
    int v = 0;
    while (isDigit(*s))
        v = v * 10 + (*s++ - '0');
    return negative ? -v : v;
}

} // namespace

Token ContentLexer::next() {
    while (at < end) {
        const unsigned char c = *at++;
        switch (c) {
        case 0:
        case 9:
        case 10:
        case 12:
        case 13:
        case 32:
            continue;
        case '%': // a comment, to the end of the line
            while (at < end && *at != '\n' && *at != '\r')
                ++at;
            // Takes one byte of the line end; the line feed of a CR LF pair is then skipped as
            // white space.
            if (at < end) ++at;
            continue;
        case '/':
            return readName();
        case '(':
            return readString();
        case '<':
            if (at < end && *at == '<') return Token::Other; // a dictionary
            return readHexString();
        case '[':
            return Token::OpenArray;
        case ']':
            return Token::CloseArray;
        case ')':
        case '>':
        case '{':
        case '}':
            return Token::Other;
        case '+':
        case '-':
        case '.':
            return readNumber(c);
        default:
            if (isDigit(c)) return readNumber(c);
            // A keyword has no leading mark, so its first byte is put back for readName to
            // include.
            --at;
            return readKeyword();
        }
    }
    return Token::End;
}

Token ContentLexer::readName() {
    // Here the position is just past the slash, or on the first byte of a keyword. A slash with
    // nothing after it gives an empty name. The byte that ends the name is left for next().
    const unsigned char* start = at;
    while (at < end && !isWhite(*at) && !isDelimiter(*at)) {
        // The view can only show raw bytes, so it could not hold a decoded escape.
        if (*at == '#') return Token::Other; // an escaped byte
        ++at;
    }
    if (size_t(at - start) > MAX_NAME) return Token::Other;
    word = std::string_view(reinterpret_cast<const char*>(start), size_t(at - start));
    return Token::Name;
}

Token ContentLexer::readKeyword() {
    if (readName() != Token::Name) return Token::Other;
    for (char c : word)
        if (c < ' ' || c > '~') return Token::Other;
    return isObjectWord(word) ? Token::Other : Token::Keyword;
}

Token ContentLexer::readNumber(unsigned char first) {
    // The length test below lets n reach 255 at most, which leaves the last place for the closing
    // 0.
    char text[MAX_NUMBER + 2];
    size_t n = 0;
    text[n++] = char(first);
    bool real = first == '.', bad = false;
    size_t pointAt = 0;
    // Repeated leading minus signs collapse into one, so --5 is read as -5.
    if (first == '-')
        while (at < end && *at == '-')
            ++at;
    while (at < end && !isWhite(*at) && !isDelimiter(*at)) {
        if (n > MAX_NUMBER) return Token::Other;
        const char c = char(*at++);
        if (c == '.') {
            // A second point spoils the number: 1.2.3 gives Other, but only once all of it has
            // been consumed.
            bad = bad || real;
            real = true;
            pointAt = n;
            text[n++] = c;
        } else if (c == '-') {
            text[n++] = 0; // the number ends here, but its remaining digits are read with it
        } else {
            bad = bad || !isDigit(c);
            text[n++] = c;
        }
    }
    text[n] = 0;
    if (bad) return Token::Other;
    if (real) {
        // Counts the characters before the point, sign included: 123456789.5 has nine and is read,
        // 1234567890.5 has ten and is not.
        if (pointAt >= 10) return Token::Other;
        value = fz_atof(text);
    } else {
        // Counting stops at the first 0 byte, as integerValue does: 12-34 has two digits and gives
        // 12. A lone sign has none and gives 0.
        size_t digits = 0;
        for (const char* s = text; *s; ++s)
            digits += isDigit(*s);
        if (digits > MAX_DIGITS) return Token::Other;
        value = float(integerValue(text));
    }
    return Token::Number;
}

Token ContentLexer::readString() {
    string.clear();
    // Starts at 1 for the bracket next() has already taken. Balanced inner brackets stay in the
    // text, so (a(b)c) yields a(b)c.
    int depth = 1;
    while (at < end) {
        unsigned char c = *at++;
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) return Token::String;
        } else if (c == '\\') {
            if (at == end) return Token::Other;
            c = *at++;
            switch (c) {
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case '\n': // a line continued
                // Goes on with the outer loop, past the push_back, so an escaped line break adds
                // nothing to the string.
                continue;
            case '\r':
                if (at < end && *at == '\n') ++at;
                continue;
            default:
                // Takes one to three octal digits: 53 gives 43, a plus sign, and the cast cuts
                // 777, which is 511, to 255. Any other character stands for itself without its
                // backslash, so an escaped bracket leaves depth alone.
                if (c >= '0' && c <= '7') {
                    int octal = c - '0';
                    for (int i = 0; i < 2 && at < end && *at >= '0' && *at <= '7'; ++i)
                        octal = octal * 8 + (*at++ - '0');
                    c = static_cast<unsigned char>(octal);
                }
                break;
            }
        }
        string.push_back(c);
    }
    // The input ended before the closing bracket, so the partial text is not reported as a string.
    return Token::Other;
}

Token ContentLexer::readHexString() {
    string.clear();
    // Holds the first digit of a pair, or -1 while none is waiting. For example, <48656> gives the
    // bytes 48, 65 and 60 in hexadecimal.
    int high = -1;
    while (at < end) {
        const unsigned char c = *at++;
        if (isWhite(c)) continue;
        if (c == '>') {
            if (high >= 0)
                string.push_back(static_cast<unsigned char>(high * 16)); // an odd digit: a trailing 0
            return Token::String;
        }
        // Characters that are no hexadecimal digit count as 0.
        if (high < 0) {
            high = hexValue(c);
        } else {
            string.push_back(static_cast<unsigned char>(high * 16 + hexValue(c)));
            high = -1;
        }
    }
    return Token::Other;
}

} // namespace wn::mupdf
