/*
 * Reads a document's page label table and writes out one label for each page. `TreeReader` walks
 * the number tree and collects its ranges, `pageLabels` sorts them, and `pageLabelsFromRanges`
 * counts through the pages using `formatPageNumber`. A malformed node throws `BrokenTable`, which
 * abandons the whole table, so the caller gets no labels rather than some of them.
 */
#include "pdfio/page_labels.h"

#include "pdfio/document_impl.h"

#include <set>

namespace wn {

using namespace mupdf;

namespace {

// Takes the largest numeral that still fits, over and over. The subtractive pairs sit in the
// table, so 1994 gives M, CM, XC, IV. A number below 1 gives an empty string.
QString roman(int number, bool lower) {
    static const std::pair<int, const char*> numerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString out;
    for (const auto& [value, text] : numerals)
        for (; number >= value; number -= value)
            out += QLatin1String(text);
    return lower ? out.toLower() : out;
}

// 1 → A … 26 → Z, 27 → AA … 52 → ZZ, 53 → AAA.
QString letters(int number, bool lower) {
    // The remainder picks the letter and the quotient its repeats: 28 has index 27, so B is
    // written twice. `number` must be at least 1.
    const int index = number - 1;
    const QChar letter = QChar((lower ? 'a' : 'A') + index % 26);
    return QString(index / 26 + 1, letter);
}

// Why the table cannot be used; caught below and read as "no labels".
struct BrokenTable {};

// A failed read of the tree is a broken table, not a PDF error.
template <class Body> void read(fz_context* ctx, Body&& body) {
    try {
        guarded(ctx, body);
    } catch (const PdfError&) {
        throw BrokenTable{};
    }
}

struct TreeReader {
    fz_context* ctx;
    std::set<int> visited; // object numbers of nodes already read, so a looping tree stops
    QVector<PageLabelRange> ranges;

    void node(pdf_obj* obj, int depth) {
        // Direct nodes have no object number to remember, so this limit is what bounds their
        // nesting.
        if (depth > 32) throw BrokenTable{};
        bool isDict = false;
        int num = 0;
        read(ctx, [&] {
            isDict = pdf_is_dict(ctx, obj);
            num = pdf_is_indirect(ctx, obj) ? pdf_to_num(ctx, obj) : 0;
        });
        if (!isDict) throw BrokenTable{};
        // A node reached twice breaks the table even where the tree does not loop, as its ranges
        // would be read twice.
        if (num && !visited.insert(num).second) throw BrokenTable{};

        pdf_obj* nums = nullptr;
        pdf_obj* kids = nullptr;
        read(ctx, [&] {
            nums = pdf_dict_get(ctx, obj, PDF_NAME(Nums));
            kids = pdf_dict_get(ctx, obj, PDF_NAME(Kids));
        });
        if (nums) entries(nums);
        if (kids) {
            int count = 0;
            read(ctx, [&] { count = pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : -1; });
            if (count < 0) throw BrokenTable{};
            for (int i = 0; i < count; ++i) {
                pdf_obj* kid = nullptr;
                read(ctx, [&] { kid = pdf_array_get(ctx, kids, i); });
                // The recursion stays outside `read`: a `BrokenTable` thrown inside a MuPDF try
                // block would skip MuPDF's own unwinding.
                node(kid, depth + 1);
            }
        }
    }

    void entries(pdf_obj* nums) {
        int count = 0;
        read(ctx, [&] { count = pdf_is_array(ctx, nums) ? pdf_array_len(ctx, nums) : -1; });
        // The array alternates page index and label dictionary, so an odd length cannot be paired
        // up.
        if (count < 0 || count % 2) throw BrokenTable{};
        for (int i = 0; i < count; i += 2) {
            pdf_obj* key = nullptr;
            pdf_obj* dict = nullptr;
            bool keyIsInt = false, isDict = false;
            read(ctx, [&] {
                key = pdf_array_get(ctx, nums, i);
                dict = pdf_array_get(ctx, nums, i + 1);
                keyIsInt = pdf_is_int(ctx, key);
                isDict = pdf_is_dict(ctx, dict);
            });
            if (!keyIsInt || !isDict) throw BrokenTable{};
            ranges.append(range(key, dict));
        }
    }

    // The body given to `read` only gathers raw pointers and flags. Judging them, throwing and
    // building strings wait until it has ended, because MuPDF may leave it by longjmp.
    PageLabelRange range(pdf_obj* key, pdf_obj* dict) {
        pdf_obj *s = nullptr, *p = nullptr, *st = nullptr;
        int start = 0, first = 1;
        const char* styleName = nullptr;
        const char* prefix = nullptr;
        bool badStyle = false, badPrefix = false, badFirst = false;
        read(ctx, [&] {
            start = pdf_to_int(ctx, key);
            s = pdf_dict_get(ctx, dict, PDF_NAME(S));
            p = pdf_dict_get(ctx, dict, PDF_NAME(P));
            st = pdf_dict_gets(ctx, dict, "St");
            badStyle = s && !pdf_is_name(ctx, s);
            styleName = s ? pdf_to_name(ctx, s) : "";
            badPrefix = p && !pdf_is_string(ctx, p);
            prefix = p ? pdf_to_text_string(ctx, p) : "";
            badFirst = st && !pdf_is_int(ctx, st);
            if (st) first = pdf_to_int(ctx, st);
        });
        const QString style = text(styleName);
        // `contains` looks for a substring, so a name such as "DR" would pass it; the length test
        // rejects that.
        if (badStyle || (!style.isEmpty() && !QStringLiteral("DRrAa").contains(style)) || style.size() > 1)
            throw BrokenTable{};
        // A start beyond any real book would only make absurdly long Roman or letter labels.
        if (badPrefix || badFirst || first < 1 || first > 100000 || start < 0) throw BrokenTable{};
        return {start, style.isEmpty() ? QChar() : style.at(0), text(prefix), first};
    }
};

} // namespace

QString formatPageNumber(QChar style, int number) {
    switch (style.unicode()) {
    case 'D':
        return QString::number(number);
    case 'R':
        return roman(number, false);
    case 'r':
        return roman(number, true);
    case 'A':
        return letters(number, false);
    case 'a':
        return letters(number, true);
    // A null style has no number, which leaves the label as its prefix alone.
    default:
        return {};
    }
}

QStringList pageLabelsFromRanges(const QVector<PageLabelRange>& ranges, int pageCount) {
    QStringList labels;
    labels.reserve(pageCount);
    const PageLabelRange none;
    // Stands in until the first range starts: no prefix and no style, hence empty labels.
    const PageLabelRange* current = &none;
    int number = 1;
    int next = 0;
    for (int page = 0; page < pageCount; ++page) {
        // A loop, not a single test, because several ranges may start on one page; the last of
        // them wins. With roman from page 0 and decimal from page 4, both counting from 1, index 3
        // reads "iv" and index 4 reads "1".
        while (next < ranges.size() && ranges[next].start <= page) {
            current = &ranges[next++];
            number = current->first + (page - current->start);
        }
        labels.append(current->prefix + formatPageNumber(current->style, number));
        ++number;
    }
    return labels;
}

std::optional<QStringList> PdfDocument::pageLabels() const {
    fz_context* ctx = d->ctx;
    try {
        pdf_obj* tree = nullptr;
        read(ctx, [&] { tree = pdf_dict_getp(ctx, pdf_trailer(ctx, d->doc), "Root/PageLabels"); });
        if (!tree) return std::nullopt;
        TreeReader reader{ctx, {}, {}};
        reader.node(tree, 0);
        QVector<PageLabelRange> ranges = reader.ranges;
        // The sort is stable so that ranges with equal starts keep the order they were read in,
        // which decides the one that wins.
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const PageLabelRange& a, const PageLabelRange& b) { return a.start < b.start; });
        return pageLabelsFromRanges(ranges, d->pages);
    } catch (const BrokenTable&) {
        // `BrokenTable` does not derive from `std::exception`, so it needs this handler of its
        // own.
        qCDebug(lcMupdf, "page label table unreadable; reading as none");
        return std::nullopt;
    } catch (const std::exception& e) {
        qCDebug(lcMupdf, "page labels failed: %s", e.what());
        return std::nullopt;
    }
}

} // namespace wn
