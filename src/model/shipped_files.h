#pragma once
// Where the program's shipped resources are: under lib/ beside the installed program (or one folder up),
// else in the places a build run from its own tree or the system keeps them.
#include <QStringList>

namespace wn {

// The first of `<program>/lib/<relative>`, `<program>/../lib/<relative>` and then `elsewhere` that holds
// `marker`, cleaned; empty when none does.
QString findShippedDir(const QString& relative, const QString& marker, const QStringList& elsewhere = {});
// The source tree's lib/<relative>, for a program run from its build folder.
QString sourceTreeLib(const QString& relative);

} // namespace wn
