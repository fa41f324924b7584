#pragma once
#include <QString>

namespace wn {

// Opens the window on the data folder `dataDir` and runs until it is closed; returns the exit code. A file
// named by `openFile` is brought in once the window has started, and shown.
int runWindow(int& argc, char** argv, const QString& dataDir, const QString& openFile = {});

} // namespace wn
