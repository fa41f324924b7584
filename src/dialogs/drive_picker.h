#pragma once
// Choosing a PDF from Google Drive: the files this program may open (those it saved and those the user
// opened with it before), newest first. Closing it chooses nothing.
#include "drive/drive_files.h"

#include <optional>

class QWidget;

namespace wn {

std::optional<DriveFile> pickDriveFile(const QList<DriveFile>& files, QWidget* window);

} // namespace wn
