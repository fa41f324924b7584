// Everything the import computes from a worksheet's words (subject, title, language, word count, topics) on a
// 6,000-character body of mixed English and Malay, as the import runs it on every new PDF.
#include "categorise/categorise.h"
#include "categorise/language.h"
#include "topics/document_detection.h"
#include "topics/topics.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace wn;

namespace {

// Adjacent literals join into one string, so only the commas after full sentences separate the
// four entries. The loop below picks entries with i % 4, so adding or removing one means changing
// that 4 too.
const char* const PARAGRAPHS[] = {
    "1. Sebuah kereta bergerak dengan halaju 20 m/s. A car moves with a velocity of 20 m/s. (a) Hitung "
    "pecutan "
    "kereta itu jika ia berhenti dalam 5 s. Calculate the acceleration of the car if it stops in 5 s.",
    "2. Rajah 2 menunjukkan dua troli yang berlanggar. Diagram 2 shows two trolleys that collide. (a) "
    "Nyatakan "
    "prinsip keabadian momentum. State the principle of conservation of momentum.",
    "3. Daya geseran bertindak ke atas blok kayu itu. Friction acts on the wooden block. Lukis gambar rajah "
    "daya "
    "yang bertindak. Draw a diagram of the forces acting on the block at Sekolah Menengah Kebangsaan Seri "
    "Permai.",
    "4. Every afternoon my grandmother sat on the wooden steps outside her kitchen and watched the sky. She "
    "said "
    "nothing when the neighbours complained about the heat of the Kuala Lumpur summer.",
};

QString sixThousandCharacters() {
    QString body;
    // The length of the body ends the loop, not i, which only picks the paragraph: i = 5 takes
    // entry 1 again.
    for (int i = 0; body.size() < 6000; ++i)
        body += QString::fromUtf8(PARAGRAPHS[i % 4]) + QLatin1Char(' ');
    // The last paragraph added can run past 6000, so the cut makes the length exact and may fall
    // inside a word.
    return body.left(6000);
}

// Median time of one call in microseconds over `runs` calls, after one untimed call.
double medianMicros(int runs, const std::function<void()>& call) {
    // Keeps one-time set-up done by a first call out of the samples.
    call();
    QVector<double> times;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        call();
        // Nanoseconds to microseconds with the fraction kept: 2500 ns is stored as 2.5.
        times.append(t.nsecsElapsed() / 1e3);
    }
    std::sort(times.begin(), times.end());
    // For an even count this is the upper of the two middle values: 2000 runs give index 1000, the
    // 1001st smallest. runs must be at least 1, or there is no element to read.
    return times.at(runs / 2);
}

} // namespace

int main() {
    const QString body = sixThousandCharacters();
    // The order matters: the categorise row below takes item 1, the chapter heading, as its title.
    const QVector<TitleTextItem> page1 = {{"SMK Seri Permai", 9},
                                          {"Bab 2: Daya dan Gerakan / Force and Motion", 14},
                                          {"Nama / Name: ______________", 9}};
    const QMap<QString, QStringList> learned = {{"Sains", {"sains", "bab", "tingkatan"}},
                                                {"Tuisyen", {"aminah"}}};
    const QString fileName = QStringLiteral("Physics F4 Chapter 2.pdf");
    const int runs = 2000;

    QElapsedTimer first;
    first.start();
    // Must stay ahead of every other detection call in the process, or set-up work would already
    // be done and the first-call figure would come out too low.
    const DocumentDetection d = detectDocument(fileName, body, page1, learned);
    const double firstMicros = first.nsecsElapsed() / 1e3;

    std::printf("body: %lld characters, %d words; result: %s (%s), %s\n", static_cast<long long>(body.size()),
                d.detected.wordCount, qPrintable(d.guess.subject), qPrintable(d.guess.confidence),
                qPrintable(d.detected.language.value_or(QString())));
    std::printf("first call (builds the vocabulary index and patterns): %.0f us\n", firstMicros);
    std::printf("median of %d calls, microseconds:\n", runs);
    // Each row times its call separately, so the rows below need not add up to this one.
    std::printf("  detectDocument (everything the import stores) %8.1f\n",
                medianMicros(runs, [&] { detectDocument(fileName, body, page1, learned); }));
    std::printf("  categorise                                    %8.1f\n",
                medianMicros(runs, [&] { categorise(fileName, page1[1].str, body, learned); }));
    std::printf("  detectLanguage                                %8.1f\n",
                medianMicros(runs, [&] { detectLanguage(body); }));
    std::printf("  countWords                                    %8.1f\n",
                medianMicros(runs, [&] { countWords(body); }));
    std::printf("  analyseTopics                                 %8.1f\n",
                medianMicros(runs, [&] { analyseTopics(body); }));
    return 0;
}
