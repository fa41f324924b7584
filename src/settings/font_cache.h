#pragma once
// The user's fonts on this device: a fetched font's files go into the data folder's font cache and its record
// into the settings, together or not at all; files of fonts no longer listed are swept away.
#include "model/settings.h"

namespace wn {

class DocumentStore;
struct FetchedFont;

// Writes the files, then stores the record and stamps the settings' `updatedAt` in one transaction. On any
// failure nothing stays behind and StoreError carries the message.
Settings keepFetchedFont(DocumentStore& store, const FetchedFont& fetched, qint64 updatedAt);
// Takes a font off the list (stamping `updatedAt`) and deletes its cached files.
Settings forgetFont(DocumentStore& store, const QString& fontId, qint64 updatedAt);
// Deletes cached files that belong to no listed font.
void sweepFontCache(const QString& fontDir, const QVector<CustomFont>& fonts);

// The family name to draw the font's regular file with on screen (registered once per run), or empty when
// its file cannot be read.
QString displayFamily(const QString& fontDir, const CustomFont& font);

} // namespace wn
