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

static QString updateDir(const QString& appDir) {
    return QDir(appDir).filePath(QStringLiteral("update"));
}

QString stagedDir(const QString& appDir) {
    return QDir(updateDir(appDir)).filePath(QStringLiteral("staged"));
}

QString versionIn(const QString& dir) {
    QFile f(QDir(dir).filePath(VERSION_FILE));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(64)).trimmed();
}

void discardStaged(const QString& appDir) {
    QDir(stagedDir(appDir)).removeRecursively();
}

QString stagePackage(const QString& appDir, const QByteArray& package, const QString& version) {
    const QString updates = updateDir(appDir);
    if (!QDir().mkpath(updates)) return QStringLiteral("cannot write beside the program in %1").arg(appDir);
    // Names of its own: another window of this program may be unpacking beside it.
    QTemporaryDir incoming(QDir(updates).filePath(QStringLiteral("incoming-XXXXXX")));
    QTemporaryFile archive(QDir(updates).filePath(QStringLiteral("incoming-XXXXXX.tar.gz")));
    if (!incoming.isValid() || !archive.open() || archive.write(package) != package.size() || !archive.flush())
        return QStringLiteral("cannot write the package beside the program in %1").arg(appDir);

    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-xzf"), archive.fileName(), QStringLiteral("-C"), incoming.path(),
                                      QStringLiteral("--no-same-owner")});
    if (!tar.waitForFinished(UNPACK_LIMIT_MS) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        tar.kill();
        tar.waitForFinished();
        return QStringLiteral("the package could not be unpacked: %1")
            .arg(QString::fromLocal8Bit(tar.readAllStandardError()).trimmed());
    }
    const QString packed = versionIn(incoming.path());
    if (packed != version) return QStringLiteral("the package holds version \"%1\", not %2").arg(packed, version);
    if (!QFileInfo(QDir(incoming.path()).filePath(PROGRAM_FILE)).isExecutable())
        return QStringLiteral("the package holds no program");

    discardStaged(appDir);
    if (!QDir().rename(incoming.path(), stagedDir(appDir))) return QStringLiteral("the update could not be put aside");
    incoming.setAutoRemove(false);
    return {};
}

std::optional<QString> stagedVersion(const QString& appDir, const QString& running) {
    const QString version = versionIn(stagedDir(appDir));
    if (version.isEmpty() || compareVersions(version, running) <= 0) return std::nullopt;
    return version;
}

QString installStaged(const QString& appDir) {
    const QDir staged(stagedDir(appDir));
    const QDir app(appDir);
    QStringList relative;
    QDirIterator it(staged.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) relative.append(staged.relativeFilePath(it.next()));
    // VERSION takes its place last: until then the folder still says it holds the old version, and the
    // waiting one is offered again.
    if (relative.removeAll(VERSION_FILE)) relative.append(VERSION_FILE);
    if (relative.isEmpty()) return QStringLiteral("nothing is waiting to be installed");

    QStringList copied;
    const auto undo = [&](const QString& why) {
        for (const QString& r : copied) QFile::remove(app.filePath(r) + NEW_SUFFIX);
        return why;
    };
    for (const QString& r : relative) {
        const QString target = app.filePath(r);
        if (!QDir().mkpath(QFileInfo(target).path())) return undo(QStringLiteral("cannot make the folder of %1").arg(r));
        QFile::remove(target + NEW_SUFFIX);
        if (!QFile::copy(staged.filePath(r), target + NEW_SUFFIX)) return undo(QStringLiteral("cannot write %1").arg(target));
        copied.append(r);
    }
    for (const QString& r : relative) {
        std::error_code error;
        const QString target = app.filePath(r);
        std::filesystem::rename((target + NEW_SUFFIX).toStdString(), target.toStdString(), error);
        if (error) return undo(QStringLiteral("cannot replace %1: %2").arg(target, QString::fromStdString(error.message())));
    }
    QDir(updateDir(appDir)).removeRecursively();
    return {};
}

} // namespace wn
