#pragma once
#include <QString>

namespace wn {

// The data folder: `override` when given, else $WISPEL_DATA_DIR, else the user's application-data folder.
QString resolveDataDir(const QString& override = {});

} // namespace wn
