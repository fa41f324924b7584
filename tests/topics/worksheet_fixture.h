#pragma once
// Reads a worksheet text fixture (tests/data/worksheets) the way the import reads a PDF's first two pages.
#include "categorise/title.h"

struct WorksheetFixture {
    QVector<wn::TitleTextItem> page1;
    QString body; // page 1's items joined with spaces, then a space and page 2's
};

WorksheetFixture loadWorksheet(const QString& name);
