/*
 * Turns a text file of `number|text` lines, with `==` between pages, into page one's items and the
 * joined text of all pages, throwing if the file cannot be opened.
 */
#include "worksheet_fixture.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

WorksheetFixture loadWorksheet(const QString& name) {
    QFile file(QStringLiteral(WN_TEST_DATA "/worksheets/") + name);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing fixture " + name.toStdString());
    WorksheetFixture w;
    // Starts with one empty page, so last() is valid before any separator.
    QList<QStringList> pages{{}};
    for (const QString& line :
         QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line == QStringLiteral("==")) {
            pages.append(QStringList());
            continue;
        }
        // Splits at the first bar, so the text may hold more.
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        const QString text = line.mid(bar + 1);
        if (pages.size() == 1) w.page1.append({text, line.left(bar).toDouble()});
        pages.last().append(text);
    }
    QStringList joined;
    for (const QStringList& page : pages)
        joined.append(page.join(QLatin1Char(' ')));
    w.body = joined.join(QLatin1Char(' '));
    return w;
}
