/*
 * Starts the program in one of two ways. Arguments that name a verb run it under a plain
 * QCoreApplication and return its exit code; otherwise the window opens, with the data folder and
 * any file taken from the same arguments.
 */
#include "app/launch.h"
#include "cli/cli.h"
#include "store/data_dir.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QCoreApplication::setApplicationName(QStringLiteral("Wispel Notes"));
    QCoreApplication::setOrganizationName(QStringLiteral("Wispel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(WN_VERSION));
    // A verb runs headless, so the command line needs no display.
    if (wn::cli::wantsVerb(args)) {
        QCoreApplication app(argc, argv);
        return wn::cli::run(args);
    }
    const QString file = wn::cli::fileToOpen(args).value_or(QString());
    return wn::runWindow(argc, argv, wn::resolveDataDir(wn::cli::takeDataDir(args)), file);
}
