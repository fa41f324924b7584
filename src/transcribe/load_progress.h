#pragma once
// The figure shown while the speech model loads: the bytes read of every file over the bytes of all of them.
#include <QHash>
#include <QString>
#include <optional>

namespace wn {

class LoadProgress {
  public:
    explicit LoadProgress(qint64 totalBytes) : total_(totalBytes) {}

    // Records the latest count of bytes read of `file` and returns the percentage to show (rounded, at most
    // 99) when it is higher than the last one shown, so the figure only ever moves forward.
    std::optional<int> update(const QString& file, qint64 bytesRead);

  private:
    qint64 total_;
    QHash<QString, qint64> read_;
    int shown_ = -1;
};

} // namespace wn
