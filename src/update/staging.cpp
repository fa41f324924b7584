#include "update/staging.h"

#include "update/release.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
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
    const QDir updates(updateDir(appDir));
    const QString archive = updates.filePath(QStringLiteral("incoming.tar.gz"));
    const QString incoming = updates.filePath(QStringLiteral("incoming"));
    QDir(incoming).removeRecursively();
    const auto refuse = [&](const QString& why) {
        QDir(incoming).removeRecursively();
        QFile::remove(archive);
        return why;
    };
    if (!QDir().mkpath(incoming)) return refuse(QStringLiteral("cannot write beside the program in %1").arg(appDir));
    QSaveFile file(archive);
    if (!file.open(QIODevice::WriteOnly) || file.write(package) != package.size() || !file.commit())
        return refuse(QStringLiteral("cannot write the package: %1").arg(file.errorString()));

    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-xzf"), archive, QStringLiteral("-C"), incoming,
                                      QStringLiteral("--no-same-owner")});
    if (!tar.waitForFinished(UNPACK_LIMIT_MS) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0) {
        tar.kill();
        return refuse(QStringLiteral("the package could not be unpacked: %1")
                          .arg(QString::fromLocal8Bit(tar.readAllStandardError()).trimmed()));
    }
    const QString packed = versionIn(incoming);
    if (packed != version)
        return refuse(QStringLiteral("the package holds version \"%1\", not %2").arg(packed, version));
    if (!QFileInfo(QDir(incoming).filePath(PROGRAM_FILE)).isExecutable())
        return refuse(QStringLiteral("the package holds no program"));

    discardStaged(appDir);
    if (!QDir().rename(incoming, stagedDir(appDir))) return refuse(QStringLiteral("the update could not be put aside"));
    QFile::remove(archive);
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
