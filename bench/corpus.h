#pragma once
// A teacher's library for the benchmarks: documents with titles, subjects, favourites, due days, answers
// (some marked wrong) and previews, written through the store in large transactions; and the floor they are
// measured against: the same rows' columns read with SQLite's own C interface.
#include "model/catalogues.h"
#include "model/page_object.h"
#include "store/doc_summaries.h"
#include "store/document_store.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace corpus {

inline const QStringList SUBJECTS = {"Mathematics", "Biology", "Chemistry", "Physics", "English", "History"};
inline const QStringList WORDS = {"Algebra", "Cells",   "Forces",   "Poetry",  "Rivers", "Fractions",
                                  "Acids",   "Empires", "Circuits", "Grammar", "Graphs", "Plants",
                                  "Motion",  "Essays",  "Maps",     "Loops"};

// A worksheet-like preview of page 1, 320 pixels wide, as the store keeps it.
inline QString preview(int i) {
    QImage image(320, 453, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 320, 50, QColor::fromHsv(i * 37 % 360, 160, 170));
    for (int y = 80; y < 440; y += 24)
        p.fillRect(24, y, 120 + (i * 13 + y) % 160, 5, QColor(150, 150, 150));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 72);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Document i of a library whose documents hold `objects` answers each, on up to ten pages.
inline wn::Document document(int i, int objects) {
    const int pages = std::clamp(objects / 20, 1, 10);
    QVector<wn::Page> list;
    for (int n = 1; n <= pages; ++n)
        list.append(wn::makeTemplatePage(n, wn::A4_WIDTH, wn::A4_HEIGHT));
    for (int k = 0; k < objects; ++k) {
        wn::PageObject o = wn::makeTextObject(40, 800 - 30 * (k % 20), 200, {11, QStringLiteral("Answer %1").arg(k)});
        if (k % 7 == i % 7) o.verdict = QStringLiteral("wrong");
        list[k % pages].objects.append(o);
    }
    const QString title = QStringLiteral("%1 worksheet %2").arg(WORDS[i % WORDS.size()]).arg(i);
    wn::Document d = wn::makeDocument(
        {QStringLiteral("doc%1").arg(i, 5, 10, QLatin1Char('0')), title + ".pdf", title, 1000, {}, {}, list});
    d.category = SUBJECTS[i % SUBJECTS.size()];
    d.favourite = i % 9 == 0;
    if (i % 5 == 0) d.dueOn = QStringLiteral("2026-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    return d;
}

// Writes `count` documents with `objects` answers each, every one with a preview.
inline void seed(wn::DocumentStore& store, int count, int objects) {
    QStringList previews;
    for (int i = 0; i < 24; ++i)
        previews.append(preview(i));
    for (int from = 0; from < count; from += 500)
        store.transaction([&] {
            for (int i = from; i < std::min(count, from + 500); ++i) {
                wn::Document d = document(i, objects);
                store.putDoc(d);
                store.putThumb(d.id, previews[i % previews.size()]);
            }
        });
}

// A read-only connection of SQLite's own, for the floor.
class RawDb {
  public:
    explicit RawDb(const QString& file) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the store");
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Steps through `sql` (with `bound` as its one parameter, when given), reading every column of every
    // row as the store's reader does; the number of rows.
    int readAll(const char* sql, const QByteArray& bound = {}) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &q, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        if (!bound.isNull()) sqlite3_bind_text(q, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
        int rows = 0;
        volatile qint64 sink = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            ++rows;
            for (int c = 0, n = sqlite3_column_count(q); c < n; ++c) {
                if (sqlite3_column_type(q, c) == SQLITE_TEXT)
                    sink = sink + sqlite3_column_bytes(q, c) + *sqlite3_column_text(q, c);
                else
                    sink = sink + sqlite3_column_int64(q, c);
            }
        }
        sqlite3_finalize(q);
        return rows;
    }

  private:
    sqlite3* db_ = nullptr;
};

// The peak resident memory of this process so far, in MB.
inline double peakMemoryMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace corpus
