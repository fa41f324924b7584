#pragma once
// Where a verified update waits beside the installed program, and putting it in the program's place. A
// package is a gzip'd tar of the program's folder: the program file, its lib/ resources, and a VERSION file.
#include <QByteArray>
#include <QString>
#include <optional>

namespace wn {

inline const QString PROGRAM_FILE = QStringLiteral("wispel-notes");
inline const QString VERSION_FILE = QStringLiteral("VERSION");

// The version a program folder says it holds (its VERSION file); empty when it says none.
QString versionIn(const QString& dir);

// The folder a waiting update is unpacked into, inside the program's folder `appDir`.
QString stagedDir(const QString& appDir);

// Unpacks a package whose signature was checked into the staging folder, in place of an older one, when it
// holds the program and says it is `version`; its release `notes` wait with it. Empty on success, else why; a
// refused package leaves nothing.
QString stagePackage(const QString& appDir, const QByteArray& package, const QString& version,
                     const QString& notes = {});

// The version waiting in the staging folder, when it is newer than `running`.
std::optional<QString> stagedVersion(const QString& appDir, const QString& running);
// The release notes of the version waiting; empty when it came with none.
QString stagedNotes(const QString& appDir);
// Removes whatever waits in the staging folder.
void discardStaged(const QString& appDir);

// Puts every staged file in place of the installed one, all or nothing. Each is first copied beside its
// target; then, file by file, the installed file is kept aside and the copy takes its name. A failure at any
// point puts every file back as it was, removes the files the update added and leaves the update waiting.
// Slow for a large program: call it away from the interface. Empty on success, else why.
QString installStaged(const QString& appDir);

} // namespace wn
