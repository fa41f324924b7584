/*
 * Locates the model folder, the runtime binary and the engine library. A folder set with
 * setSpeechModelDir goes before the search among the shipped folders. When the model is not found,
 * the result is still a path, the one where it belongs, while a missing runtime gives an empty
 * string.
 */
#include "transcribe/speech_files.h"

#include "model/shipped_files.h"
#include "transcribe/transcriber.h"

#include <QDir>
#include <QFile>
#include <QMutex>

namespace wn {

namespace {

const QString MODEL_FOLDER = QStringLiteral("models/whisper-tiny.en");
const QString RUNTIME_FOLDER = QStringLiteral("onnxruntime");
const QString RUNTIME_FILE = QStringLiteral("libonnxruntime.so");

// Guards chosenDir, which may be set on one thread and read on another.
QMutex chosenLock;
QString chosenDir;

QString runtimeDir() {
    return findShippedDir(RUNTIME_FOLDER, RUNTIME_FILE, {sourceTreeLib(RUNTIME_FOLDER)});
}

} // namespace

const QStringList& speechModelFiles() {
    static const QStringList files{QStringLiteral("config.json"),
                                   QStringLiteral("generation_config.json"),
                                   QStringLiteral("preprocessor_config.json"),
                                   QStringLiteral("tokenizer_config.json"),
                                   QStringLiteral("tokenizer.json"),
                                   ENCODER_FILE,
                                   DECODER_FILE};
    return files;
}

QString speechModelDir() {
    {
        // Held only while the string is copied, so the disk search below runs without the lock.
        const QMutexLocker locker(&chosenLock);
        if (!chosenDir.isEmpty()) return chosenDir;
    }
    if (const QString found = findShippedDir(MODEL_FOLDER, ENCODER_FILE, {sourceTreeLib(MODEL_FOLDER)});
        !found.isEmpty())
        return found;
    // Not there yet: where it belongs, in the lib/ folder that holds the runtime.
    const QString runtime = runtimeDir();
    // With the runtime in /opt/app/lib/onnxruntime this gives /opt/app/lib/models/whisper-tiny.en.
    // The ".." is resolved in the text alone, so the folder need not exist.
    return QDir::cleanPath((runtime.isEmpty() ? sourceTreeLib(RUNTIME_FOLDER) : runtime) +
                           QStringLiteral("/../") + MODEL_FOLDER);
}

void setSpeechModelDir(const QString& dir) {
    const QMutexLocker locker(&chosenLock);
    // An empty string brings the search back.
    chosenDir = dir;
}

QString speechRuntimeLibrary() {
    const QString dir = runtimeDir();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + RUNTIME_FILE;
}

QString speechEngineLibrary() {
    return findShippedModule(QStringLiteral(WN_TRANSCRIBE_ENGINE));
}

// Tests existence only; the contents are first examined when the engine loads them.
bool speechModelPresent(const QString& dir) {
    return std::all_of(speechModelFiles().cbegin(), speechModelFiles().cend(),
                       [&](const QString& file) { return QFile::exists(dir + QLatin1Char('/') + file); });
}

} // namespace wn
