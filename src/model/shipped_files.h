#pragma once
// Where the program's shipped resources are: under lib/ beside the installed program (or one folder up),
// else in the places a build run from its own tree or the system keeps them.
#include <QStringList>
#include <QtGlobal>

namespace wn {

// The first of `<program>/lib/<relative>`, `<program>/../lib/<relative>` and then `elsewhere` that holds
// `marker`, cleaned; empty when none does.
QString findShippedDir(const QString& relative, const QString& marker, const QStringList& elsewhere = {});
// The source tree's lib/<relative>, for a program run from its build folder.
QString sourceTreeLib(const QString& relative);
// Where a library of the program's own is: beside an installed program (lib/wispel-notes), else where the
// build put it (`built`, its full path). Empty when neither holds it.
QString findShippedModule(const QString& built);
// A library of the program's own (kept apart so its heavy dependencies load only when needed), loaded from
// where findShippedModule finds it and kept for the rest of the run. Returns the function it exports as
// `entry`, or null with `error` naming the file and what went wrong.
QFunctionPointer loadShippedModule(const QString& built, const char* entry, QString* error);

} // namespace wn
