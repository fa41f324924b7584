#pragma once
#include <QString>

namespace wn {

// Opens the window on the data folder `dataDir` and runs until it is closed; returns the exit code.
int runWindow(int& argc, char** argv, const QString& dataDir);

} // namespace wn
