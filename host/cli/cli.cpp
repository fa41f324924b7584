/*
 * Runs one verb of the command line and turns its outcome into an exit code. The global data
 * folder option is split off first, the next word is looked up in the verb table, and the rest
 * goes to the verb in a Context. The verb takes what it knows out of that list, so whatever
 * remains at the end is an error. Options with values must be taken before positional arguments,
 * or a value would be mistaken for one. Failures travel as exceptions up to run, which prints them
 * on stderr and leaves stdout for JSON.
 */
#include "cli/cli.h"

#include "store/data_dir.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace wn::cli {

// Takes the first occurrence only, so a repeated option stays in the list for expectNoMore to
// reject. The word after the name is its value whatever it looks like.
std::optional<QString> Context::takeOption(const QString& name) {
    const int i = args.indexOf(name);
    if (i < 0) return std::nullopt;
    if (i + 1 >= args.size()) throw UsageError(QStringLiteral("%1 needs a value").arg(name).toStdString());
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

// Removes every occurrence, so repeating a flag does no harm.
bool Context::takeFlag(const QString& name) { return args.removeAll(name) > 0; }

// Only a double dash marks an option; "-5" or "-" counts as positional.
static bool isPositional(const QString& arg) {
    return !arg.startsWith(QLatin1String("--"));
}

QString Context::takeArgument(const QString& what) {
    const auto at = std::find_if(args.cbegin(), args.cend(), isPositional);
    if (at == args.cend()) throw UsageError(QStringLiteral("missing %1").arg(what).toStdString());
    return args.takeAt(at - args.cbegin());
}

// Each call removes one word, so the loop ends. Words starting with "--" stay behind for
// expectNoMore.
QStringList Context::takeArguments(const QString& what) {
    QStringList taken{takeArgument(what)};
    while (std::any_of(args.cbegin(), args.cend(), isPositional))
        taken.append(takeArgument(what));
    return taken;
}

void Context::expectNoMore() const {
    if (!args.isEmpty()) throw UsageError(QStringLiteral("unexpected %1").arg(args.first()).toStdString());
}

// QJsonDocument holds only an object or an array, so a plain value is wrapped in an array and the
// brackets are cut off again: 5 becomes "[5]", then "5" and a newline.
void printJson(const QJsonValue& value) {
    QByteArray text;
    if (value.isObject()) text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented);
    else if (value.isArray()) text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented);
    else text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + "\n";
    fwrite(text.constData(), 1, size_t(text.size()), stdout);
    fflush(stdout);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Could not read %1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

// A short write counts as a failure and stops before commit, so a file already at the path keeps
// its old contents.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
}

QByteArray encodeImage(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString suffix = QFileInfo(path).suffix().toLower();
    const char* format = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "jpeg" : "png";
    if (!image.save(&buffer, format)) throw std::runtime_error("Could not encode the picture.");
    return bytes;
}

void printError(const QString& message) {
    QTextStream err(stderr);
    err << message << Qt::endl;
}

static void printUsage() {
    QTextStream err(stderr);
    err << "usage: wispel-notes [--data-dir DIR] VERB …\n";
    for (const Verb& v : verbs()) err << "  wispel-notes " << v.usage << "\n";
}

// The pointer leads into the table that verbs() returns by reference, so it must not outlive that
// table.
static const Verb* findVerb(const QString& name) {
    for (const Verb& v : verbs())
        if (name == QLatin1String(v.name)) return &v;
    return nullptr;
}

// With the value missing, the option is left in place, and run then reports "--data-dir" as an
// unknown verb.
QString takeDataDir(QStringList& args) {
    const int i = args.indexOf(QStringLiteral("--data-dir"));
    if (i < 0 || i + 1 >= args.size()) return {};
    const QString dir = args.at(i + 1);
    args.remove(i, 2);
    return dir;
}

std::optional<QString> fileToOpen(const QStringList& args) {
    QStringList rest = args;
    takeDataDir(rest);
    // A verb's name wins over a file of the same name in the current folder.
    if (rest.size() != 1 || findVerb(rest.first())) return {};
    const QString& name = rest.first();
    // A name ending in .pdf counts even when no such file exists, so a mistyped PDF goes to the
    // window and not to the unknown verb message.
    const bool looksLikeFile = name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) || QFileInfo(name).isFile();
    if (!looksLikeFile) return {};
    return name;
}

bool wantsVerb(const QStringList& args) {
    QStringList rest = args;
    takeDataDir(rest);
    return !rest.isEmpty() && !fileToOpen(args);
}

int run(const QStringList& arguments) {
    QStringList args = arguments;
    Context ctx;
    ctx.dataDir = resolveDataDir(takeDataDir(args));
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        printUsage();
        // Asking for help succeeds, but giving no verb at all is bad usage, though both print the
        // same text.
        return args.isEmpty() ? BadUsage : Ok;
    }
    const QString name = args.takeFirst();
    const Verb* verb = findVerb(name);
    if (!verb) {
        printError(QStringLiteral("unknown verb %1").arg(name));
        printUsage();
        return BadUsage;
    }
    ctx.args = args;
    // UsageError must be caught first: it is a std::exception too, and the general handler would
    // return 1 without the usage line.
    try {
        return verb->run(ctx);
    } catch (const UsageError& e) {
        printError(QString::fromUtf8(e.what()));
        printError(QStringLiteral("usage: wispel-notes %1").arg(QString::fromUtf8(verb->usage)));
        return BadUsage;
    } catch (const std::exception& e) {
        printError(QString::fromUtf8(e.what()));
        return UserError;
    }
}

} // namespace wn::cli
