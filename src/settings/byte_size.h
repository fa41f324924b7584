#pragma once
// A size written for people: "512 B", "12 KB", "3.4 MB", "1.25 GB".
#include <QString>

namespace wn {

QString formatBytes(qint64 bytes);

} // namespace wn
