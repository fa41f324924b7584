#pragma once
// The title line printed on a worksheet's first page, and a human title made from it or the file name.
#include <QString>
#include <QVector>

namespace wn {

// What findTitle needs of one text item of a page, as the PDF reader gives it: the item's text, and the
// fourth of the six numbers of its transform (the vertical scale d, which is the font size for upright
// text). A caller maps a reader's item as {item.str, item.transform[3]}, or 0 when the item has no
// transform.
struct TitleTextItem {
    QString str;
    double verticalScale = 0;
};

// The text (trimmed) of the item with the largest absolute vertical scale among those of at least three
// characters; the first one wins a tie. Empty when there is none. Size beats reading order, which breaks on
// worksheets with a logo or a header table above the title.
QString findTitle(const QVector<TitleTextItem>& items);

// The title line, tidied, when it is a usable title; otherwise the file name cleaned up, with school
// abbreviations spelled out ("F3 T2Wk29.pdf" becomes "Form 3 Term 2 Week 29").
QString suggestTitle(const QString& fileName, const QString& titleLine);

} // namespace wn
