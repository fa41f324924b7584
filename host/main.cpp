#include "cli/cli.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    QCoreApplication::setApplicationName(QStringLiteral("Wispel Notes"));
    QCoreApplication::setOrganizationName(QStringLiteral("Wispel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(WN_VERSION));
    // The window arrives with the application shell; until then every start is a command.
    QCoreApplication app(argc, argv);
    return wn::cli::run(args);
}
