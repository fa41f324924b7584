#pragma once
// Counts terms in order of first appearance and ranks the ones that repeat.
#include <QHash>
#include <QString>
#include <QVector>

namespace wn {

struct TermCount {
    QString term; // as first seen
    int count = 0;
};

class TermTally {
  public:
    // Counts one occurrence under key; the first occurrence's display form is kept.
    void add(const QString& key, const QString& display);
    // Terms counted at least minCount times: most frequent first, then the longer term, then the first seen.
    QVector<TermCount> ranked(int minCount, int limit) const;

  private:
    QVector<TermCount> terms_;
    QHash<QString, qsizetype> index_;
};

} // namespace wn
