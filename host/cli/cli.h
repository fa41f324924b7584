#pragma once
// The headless command line: `wispel-notes [--data-dir DIR] VERB ARGS…`.
// JSON on stdout, errors on stderr; exit 0 on success, 1 on a user error, 2 on bad usage.
#include <QImage>
#include <QJsonValue>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace wn::cli {

enum Exit { Ok = 0, UserError = 1, BadUsage = 2 };

// Thrown by a verb for wrong arguments; shown with the verb's usage line and exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Context {
    QString dataDir;   // resolved data folder
    QStringList args;  // the verb's own arguments

    // Options: "--name VALUE" and flags "--name". Taking one removes it from `args`.
    std::optional<QString> takeOption(const QString& name);
    bool takeFlag(const QString& name);
    // The next positional argument, or a UsageError naming `what`.
    QString takeArgument(const QString& what);
    // Every positional argument, at least one, or a UsageError naming `what`.
    QStringList takeArguments(const QString& what);
    // Fails with a UsageError when anything is left over.
    void expectNoMore() const;
};

void printJson(const QJsonValue& value);
// A whole file, or an error naming it.
QByteArray readFile(const QString& path);
// Writes the file whole (through a temporary file), or an error naming it.
void writeFile(const QString& path, const QByteArray& bytes);
// The picture as PNG, or as JPEG when `path` ends in .jpg or .jpeg.
QByteArray encodeImage(const QImage& image, const QString& path);
void printError(const QString& message);

using VerbFn = int (*)(Context&);
struct Verb {
    const char* name;
    const char* usage;
    VerbFn run;
};

// Every verb; defined in verbs.cpp.
const QVector<Verb>& verbs();
// Splits off the global --data-dir option and returns its value (empty when absent).
QString takeDataDir(QStringList& args);
// Whether `args` (without the program name) asks for a verb rather than the window.
bool wantsVerb(const QStringList& args);
// The one file named without a verb (`wispel-notes FILE.pdf`, as a file manager's "Open with" runs it): the
// window opens and brings it in.
std::optional<QString> fileToOpen(const QStringList& args);
// Runs the verb that `args` names and returns the exit code.
int run(const QStringList& args);

} // namespace wn::cli
