/*
 * Unpacks a package into a temporary folder, checks it there and renames it to the staged folder,
 * so a half-unpacked package never carries the staged name. Installing then works in two passes
 * over the staged files. The first copies them all beside their targets without touching an
 * installed file, and the second swaps them in one at a time while keeping the old ones. Each pass
 * has its own undo, and the second's ends by calling the first's. The suffixes and the VERSION
 * file are what the steps share.
 */
#include "update/staging.h"

#include "update/release.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <filesystem>

namespace wn {

static constexpr int UNPACK_LIMIT_MS = 120'000;
static const QString NEW_SUFFIX = QStringLiteral(".update-new");
static const QString OLD_SUFFIX = QStringLiteral(".update-old");
// Beside the staged program, never installed with it.
static const QString NOTES_FILE = QStringLiteral(".update-notes");

static QString updateDir(const QString& appDir) {
    return QDir(appDir).filePath(QStringLiteral("update"));
}

QString stagedDir(const QString& appDir) {
    return QDir(updateDir(appDir)).filePath(QStringLiteral("staged"));
}

QString versionIn(const QString& dir) {
    QFile f(QDir(dir).filePath(VERSION_FILE));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // At most 64 bytes are read, however large the file is.
    return QString::fromUtf8(f.read(64)).trimmed();
}

void discardStaged(const QString& appDir) {
    QDir(stagedDir(appDir)).removeRecursively();
}

QString stagePackage(const QString& appDir, const QByteArray& package, const QString& version, const QString& notes) {
    const QString updates = updateDir(appDir);
    if (!QDir().mkpath(updates)) return QStringLiteral("cannot write beside the program in %1").arg(appDir);
    // Names of its own: another window of this program may be unpacking beside it.
    QTemporaryDir incoming(QDir(updates).filePath(QStringLiteral("incoming-XXXXXX")));
    QTemporaryFile archive(QDir(updates).filePath(QStringLiteral("incoming-XXXXXX.tar.gz")));
    // The flush matters because tar opens the archive by name and would miss bytes still held in
    // the buffer.
    if (!incoming.isValid() || !archive.open() || archive.write(package) != package.size() || !archive.flush())
        return QStringLiteral("cannot write the package beside the program in %1").arg(appDir);

    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-xzf"), archive.fileName(), QStringLiteral("-C"), incoming.path(),
                                      QStringLiteral("--no-same-owner")});
    // False also when tar could not be started, not only when the two minutes ran out.
    if (!tar.waitForFinished(UNPACK_LIMIT_MS) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        // Ends a tar that is still running and waits for it before its error output is read; one
        // that has already ended is unaffected.
        tar.kill();
        tar.waitForFinished();
        return QStringLiteral("the package could not be unpacked: %1")
            .arg(QString::fromLocal8Bit(tar.readAllStandardError()).trimmed());
    }
    const QString packed = versionIn(incoming.path());
    // Compared as text, so a package saying "1.2" is refused for version "1.2.0".
    if (packed != version) return QStringLiteral("the package holds version \"%1\", not %2").arg(packed, version);
    if (!QFileInfo(QDir(incoming.path()).filePath(PROGRAM_FILE)).isExecutable())
        return QStringLiteral("the package holds no program");
    // Written before the rename, so the notes arrive in the staged folder in the same step as the
    // program.
    QFile notesFile(QDir(incoming.path()).filePath(NOTES_FILE));
    if (!notesFile.open(QIODevice::WriteOnly) || notesFile.write(notes.toUtf8()) < 0 || !notesFile.flush())
        return QStringLiteral("cannot write beside the program in %1").arg(appDir);
    notesFile.close();

    // The rename does not replace an existing folder, so the older staged version has to go first.
    discardStaged(appDir);
    if (!QDir().rename(incoming.path(), stagedDir(appDir))) return QStringLiteral("the update could not be put aside");
    // The folder has moved to its staged name, so the temporary one has nothing left to clean up.
    incoming.setAutoRemove(false);
    return {};
}

std::optional<QString> stagedVersion(const QString& appDir, const QString& running) {
    const QString version = versionIn(stagedDir(appDir));
    // Equal versions do not count: 1.4.0 waiting under a running 1.4.0 gives nothing.
    if (version.isEmpty() || compareVersions(version, running) <= 0) return std::nullopt;
    return version;
}

QString stagedNotes(const QString& appDir) {
    QFile f(QDir(stagedDir(appDir)).filePath(NOTES_FILE));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

namespace fs = std::filesystem;

static fs::path pathOf(const QString& path) {
    return fs::path(path.toStdString());
}

static QString messageOf(const std::error_code& error) {
    return QString::fromStdString(error.message());
}

// Keeps a second name for the installed file `target`: a link, so the target itself stays where it is until
// its replacement takes its name, or a copy where the file system has no links.
static std::error_code keepAside(const QString& target) {
    const fs::path aside = pathOf(target + OLD_SUFFIX);
    std::error_code error;
    // A leftover from an interrupted install would make the link fail, so it is removed first.
    fs::remove(aside, error);
    fs::create_hard_link(pathOf(target), aside, error);
    if (error) fs::copy_file(pathOf(target), aside, fs::copy_options::overwrite_existing, error);
    return error;
}

QString installStaged(const QString& appDir) {
    const QDir staged(stagedDir(appDir));
    const QDir app(appDir);
    QStringList relative;
    // Hidden and system entries are listed too, otherwise files whose names start with a dot would
    // be left out of the install.
    QDirIterator it(staged.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) relative.append(staged.relativeFilePath(it.next()));
    relative.removeAll(NOTES_FILE);
    relative.sort(); // the same order on every machine
    // VERSION takes its place last: until then the folder still says it holds the old version, and the
    // waiting one is offered again.
    if (relative.removeAll(VERSION_FILE)) relative.append(VERSION_FILE);
    if (relative.isEmpty()) return QStringLiteral("nothing is waiting to be installed");

    QStringList copied;
    QStringList madeFolders; // the outermost of the folders this install made
    // Undo for the first pass. It hands `why` back so that a failing step can clean up and return
    // in one statement.
    const auto removeCopies = [&](const QString& why) {
        for (const QString& r : copied) QFile::remove(app.filePath(r) + NEW_SUFFIX);
        for (const QString& folder : madeFolders) QDir(folder).removeRecursively();
        return why;
    };
    for (const QString& r : relative) {
        const QString target = app.filePath(r);
        QString missing;
        // Climbs until a folder exists, leaving the outermost missing one. For lib/a/b.txt with no
        // lib, `missing` goes from lib/a to lib. The next file under lib finds it there and
        // records nothing.
        for (QFileInfo f(QFileInfo(target).path()); !f.exists(); f = QFileInfo(f.path())) missing = f.filePath();
        if (!QDir().mkpath(QFileInfo(target).path()))
            return removeCopies(QStringLiteral("cannot make the folder of %1").arg(r));
        if (!missing.isEmpty()) madeFolders.append(missing);
        // QFile::copy() refuses to overwrite, so a copy left by an earlier attempt must go.
        QFile::remove(target + NEW_SUFFIX);
        if (!QFile::copy(staged.filePath(r), target + NEW_SUFFIX))
            return removeCopies(QStringLiteral("cannot write %1").arg(target));
        copied.append(r);
    }

    // Each target touched so far, and whether an installed file was kept aside for it.
    QList<std::pair<QString, bool>> touched;
    // Undo for the second pass, walking back from the last file touched. Errors are ignored so
    // that one failure does not stop the remaining files from being put back.
    const auto putBack = [&](const QString& why) {
        for (auto t = touched.crbegin(); t != touched.crend(); ++t) {
            std::error_code ignored;
            if (t->second) {
                fs::rename(pathOf(t->first + OLD_SUFFIX), pathOf(t->first), ignored);
                // Renaming a link onto the file it names does nothing: a target never replaced keeps its link.
                fs::remove(pathOf(t->first + OLD_SUFFIX), ignored);
            } else {
                fs::remove(pathOf(t->first), ignored); // the update added it
            }
        }
        return removeCopies(why);
    };
    for (const QString& r : relative) {
        const QString target = app.filePath(r);
        std::error_code error;
        // symlink_status() looks at the name itself, so a link pointing nowhere still counts as
        // installed and is not treated as an added file.
        const bool installed = fs::exists(fs::symlink_status(pathOf(target), error));
        if (installed) {
            error = keepAside(target);
            if (error) return putBack(QStringLiteral("cannot keep %1 aside: %2").arg(target, messageOf(error)));
        }
        // Recorded before the rename, so that if it fails, putBack() also deals with this target.
        touched.append({target, installed});
        // The copy lies in the target's own folder, so this is a plain change of name and no data
        // is copied at this point.
        fs::rename(pathOf(target + NEW_SUFFIX), pathOf(target), error);
        if (error) return putBack(QStringLiteral("cannot replace %1: %2").arg(target, messageOf(error)));
    }
    // The kept files are dropped only after every target has been replaced; until then any failure
    // may still need them.
    for (const auto& [target, keptAside] : touched)
        if (keptAside) QFile::remove(target + OLD_SUFFIX);
    // Takes the staged version along with it, so it is not offered again.
    QDir(updateDir(appDir)).removeRecursively();
    return {};
}

} // namespace wn
