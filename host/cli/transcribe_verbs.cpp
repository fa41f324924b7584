// The words of a voice recording, heard as the window hears a voice note.
#include "cli/cli.h"
#include "transcribe/transcriber.h"

#include <QJsonObject>
#include <QMimeDatabase>

namespace wn::cli {

// Prints the transcript as {"text": …}; a failure is passed on with the recording's path in front.
int transcribeRecording(Context& ctx) {
    const QString path = ctx.takeArgument(QStringLiteral("audio file"));
    const std::optional<QString> modelDir = ctx.takeOption(QStringLiteral("--model"));
    ctx.expectNoMore();
    const QByteArray audio = readFile(path);
    // The model folder must be set before transcribeAudio is called below. Without --model the
    // current folder setting is left alone.
    if (modelDir) setSpeechModelDir(*modelDir);
    // The type is judged from the file's name and its content together.
    const QString mime = QMimeDatabase().mimeTypeForFileNameAndData(path, audio).name();
    QString text;
    try {
        text = transcribeAudio(audio, mime).result();
    } catch (const std::exception& e) {
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    printJson(QJsonObject{{QStringLiteral("text"), text}});
    return Ok;
}

} // namespace wn::cli
