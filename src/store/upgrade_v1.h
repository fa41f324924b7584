#pragma once
#include <QJsonObject>
#include <SQLiteCpp/Database.h>
#include <functional>

#include "model/document.h"

namespace wn::store {

// A document of the first layout, converted; its preview (if any) comes back beside it.
struct ConvertedRecord {
    Document doc;
    QString thumbDataUrl;
};

ConvertedRecord convertFirstLayoutRecord(const QJsonObject& old);

// Reads every first-layout record, drops the old docs store, calls `createStores`, and writes the converted
// documents and their previews. Runs inside the caller's transaction.
void upgradeFirstLayout(SQLite::Database& db, const std::function<void()>& createStores);

} // namespace wn::store
