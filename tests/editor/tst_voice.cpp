// Voice notes as a student makes them: recorded from a microphone (a fake one here, fed as the real one feeds
// the recorder), placed down the margin, played one at a time through fake speakers, and transcribed on
// request or automatically by a recogniser the test answers for.
#include "editor/selection.h"
#include "editor/voice_notes.h"
#include "editor/voice_recorder.h"
#include "store/document_store.h"
#include "export/export_document.h"
#include "pdfio/pdf_document.h"
#include "transcribe/transcriber.h"
#include "transcribe/wav.h"
#include "workspace_fixture.h"

#include <QPlainTextEdit>

#include <QPromise>
#include <QSignalSpy>

using namespace wn;
using namespace wn::testing;

namespace {

// What the recorder reads: sound fed to it by the test.
class FeedDevice : public QIODevice {
  public:
    FeedDevice() { open(QIODevice::ReadOnly); }
    void feed(const QByteArray& bytes) {
        buffer_ += bytes;
        emit readyRead();
    }

  protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::min<qint64>(max, buffer_.size());
        std::memcpy(data, buffer_.constData(), size_t(n));
        buffer_.remove(0, n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    qint64 bytesAvailable() const override { return buffer_.size() + QIODevice::bytesAvailable(); }

  private:
    QByteArray buffer_;
};

class FakeMicrophone : public AudioInput {
  public:
    explicit FakeMicrophone(QString refusal = {}) : refusal_(std::move(refusal)) {}
    QIODevice* start(QString* error) override {
        if (!refusal_.isEmpty()) {
            *error = refusal_;
            return nullptr;
        }
        return &device;
    }
    void stop() override { QMetaObject::invokeMethod(this, &AudioInput::stopped, Qt::QueuedConnection); }
    int sampleRate() const override { return 16000; }
    int channels() const override { return 1; }
    FeedDevice device;

  private:
    QString refusal_;
};

struct FakeSpeakers : AudioOutput {
    bool start(QIODevice* pcm, int, int, QString*) override {
        played = pcm->readAll();
        return true;
    }
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    void stop() override {}
    QByteArray played;
    bool paused = false;
};

// `ms` of a quiet tone at 16 kHz, one channel, 16-bit.
QByteArray sound(int ms) {
    QByteArray pcm(16 * ms * 2, '\0');
    auto* s = reinterpret_cast<qint16*>(pcm.data());
    for (int i = 0; i < 16 * ms; ++i)
        s[i] = qint16(3000 * std::sin(i * 0.1));
    return pcm;
}

QVector<PageObject> notesOn(const Workspace& w) {
    QVector<PageObject> out;
    for (const PageObject& o : w.editor->currentDoc()->pages[0].objects)
        if (o.is(ObjectType::Audio)) out.append(o);
    return out;
}

// Starts a recording with the Voice tool from a fake microphone, which it returns to be fed.
FakeMicrophone* startRecording(Workspace& w) {
    FakeMicrophone* mic = nullptr;
    w.editor->recorder().openInput = [&mic] {
        auto made = std::make_unique<FakeMicrophone>();
        mic = made.get();
        return made;
    };
    w.editor->recorder().toggle();
    return mic;
}

// Records `ms` of sound through the Voice tool.
void record(Workspace& w, int ms) {
    FakeMicrophone* mic = startRecording(w);
    QVERIFY(mic);
    mic->device.feed(sound(ms));
    w.editor->recorder().toggle();
    QTRY_VERIFY(!w.editor->recorder().recording());
}

} // namespace

class VoiceTest : public QObject {
    Q_OBJECT
  private slots:
    void whereNotesLand_data() {
        QTest::addColumn<int>("existing");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("top");
        QTest::newRow("the first") << 0 << 20.0 << 841.89 - 150;
        QTest::newRow("the tenth, last of the column") << 9 << 20.0 << 841.89 - 150 - 9 * 64;
        QTest::newRow("the eleventh starts a second column") << 10 << 72.0 << 841.89 - 150;
    }
    void whereNotesLand() {
        QFETCH(int, existing);
        QFETCH(double, x);
        QFETCH(double, top);
        const PointF at = placeAudio(841.89, existing);
        QCOMPARE(at.x, x);
        QCOMPARE(at.y, top);
    }

    // A recording becomes a note once the microphone reports it stopped: stored as a WAV of the document,
    // placed down the margin, one undo step. The indicator shows only while recording. A 0.3-second tap
    // keeps nothing; a refused microphone says why.
    void recording() {
        Workspace w;
        QVERIFY(openBlank(w));
        record(w, 300);
        QVERIFY(notesOn(w).isEmpty());

        FakeMicrophone* mic = startRecording(w);
        QVERIFY(mic);
        QVERIFY(!w.c.recIndicator->isHidden());
        mic->device.feed(sound(700));
        mic->device.feed(sound(800));
        w.c.recStop->click();
        QTRY_VERIFY(!w.editor->recorder().recording());
        QVERIFY(w.c.recIndicator->isHidden());
        const QVector<PageObject> notes = notesOn(w);
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes[0].durationMs, 1500.0);
        QCOMPARE(notes[0].x, 20.0);
        const std::optional<Asset> asset = w.store.getAsset(notes[0].assetId);
        QVERIFY(asset);
        QCOMPARE(asset->mime, QStringLiteral("audio/wav"));
        QCOMPARE(decodeWav(asset->blob).samples.size(), 16 * 1500);
        w.editor->undo();
        QVERIFY(notesOn(w).isEmpty());

        QStringList toasts;
        connect(w.editor.get(), &Editor::toast, this, [&](const QString& text, const QString&) { toasts << text; });
        w.editor->recorder().openInput = [] { return std::make_unique<FakeMicrophone>("permission was refused"); };
        w.editor->recorder().toggle();
        QCOMPARE(toasts, QStringList{"Could not use the microphone: permission was refused"});
        QVERIFY(!w.editor->recorder().recording());
    }

    // One note plays at a time: playing a second stops the first; pressing a playing one pauses it.
    void playing() {
        Workspace w;
        QVERIFY(openBlank(w));
        record(w, 500);
        record(w, 600);
        const QVector<PageObject> notes = notesOn(w);
        QCOMPARE(notes.size(), 2);
        QVector<FakeSpeakers*> outputs;
        w.editor->voiceNotes().openOutput = [&outputs] {
            auto made = std::make_unique<FakeSpeakers>();
            outputs.append(made.get());
            return made;
        };
        auto* play = w.editor->stage()->overlay()->findChild<QPushButton*>(QStringLiteral("voicePlay"));
        QVERIFY(play);
        play->click();
        QTRY_COMPARE(w.editor->voiceNotes().playing(), notes[0].id);
        QCOMPARE(outputs.size(), 1);
        QCOMPARE(outputs[0]->played.size(), 16 * 500 * 2);
        w.editor->voiceNotes().togglePlay(notes[0].id);
        QVERIFY(outputs[0]->paused);
        w.editor->voiceNotes().togglePlay(notes[1].id);
        QCOMPARE(w.editor->voiceNotes().playing(), notes[1].id);
        QCOMPARE(outputs.size(), 2);
        emit outputs[1]->finished();
        QTRY_VERIFY(w.editor->voiceNotes().playing().isEmpty());
    }

    // On request: asked first when the model is not on the device (declining does nothing); the transcript
    // shows and is one undo step; an empty one says no speech was heard; a failure says why.
    void transcribingOnRequest() {
        Workspace w;
        QVERIFY(openBlank(w));
        record(w, 500);
        const QString id = notesOn(w)[0].id;
        VoiceNotes& notes = w.editor->voiceNotes();
        bool ready = false, accept = false;
        int asked = 0;
        notes.modelReady = [&] { return ready; };
        notes.askDownload = [&] {
            ++asked;
            return accept;
        };
        QString answer = QStringLiteral("the water cycle");
        notes.recognise = [&](const QByteArray& audio, const QString& mime, std::function<void(const QString&)>) {
            if (decodeWav(audio).samples.isEmpty() || mime != QLatin1String("audio/wav"))
                return QtFuture::makeExceptionalFuture<QString>(std::make_exception_ptr(std::runtime_error("bad")));
            if (answer == QLatin1String("fail"))
                return QtFuture::makeExceptionalFuture<QString>(
                    std::make_exception_ptr(std::runtime_error("Transcription needs the speech model, which is not installed.")));
            return QtFuture::makeReadyFuture(answer);
        };
        QStringList toasts;
        connect(w.editor.get(), &Editor::toast, this, [&](const QString& text, const QString&) { toasts << text; });

        notes.transcribe(id);
        QCOMPARE(asked, 1);
        QVERIFY(notesOn(w)[0].transcript.isEmpty());

        ready = true;
        QSignalSpy done(&notes, &VoiceNotes::transcribed);
        notes.transcribe(id);
        QVERIFY(done.wait());
        QCOMPARE(asked, 1);
        QCOMPARE(notesOn(w)[0].transcript, answer);
        QVERIFY(toasts.contains(TRANSCRIBED));
        auto* field = w.editor->stage()->overlay()->findChild<QPlainTextEdit*>(QStringLiteral("voiceTranscript"));
        QVERIFY(field && !field->isHidden());
        QCOMPARE(field->toPlainText(), answer);
        auto* button = w.editor->stage()->overlay()->findChild<QPushButton*>(QStringLiteral("voiceTranscribe"));
        QCOMPARE(button->text(), QStringLiteral("Re-transcribe"));
        w.editor->undo();
        QVERIFY(notesOn(w)[0].transcript.isEmpty());

        answer.clear();
        notes.transcribe(id);
        QVERIFY(done.wait());
        QVERIFY(toasts.contains(NO_SPEECH));
        answer = QStringLiteral("fail");
        notes.transcribe(id);
        QVERIFY(done.wait());
        QCOMPARE(toasts.last(), QStringLiteral("Could not transcribe: ") + "Transcription needs the speech model, which is not installed.");
    }

    // Automatically, when the setting is on: the download question comes at most once a run, and a note
    // recorded after declining is left as it is.
    void transcribingAutomatically() {
        Workspace w;
        QVERIFY(openBlank(w));
        w.store.putSettings(QJsonObject{{"audio", QJsonObject{{"autoTranscribe", true}}}});
        VoiceNotes& notes = w.editor->voiceNotes();
        bool ready = false;
        int asked = 0;
        notes.modelReady = [&] { return ready; };
        notes.askDownload = [&] {
            ++asked;
            return false;
        };
        notes.recognise = [](const QByteArray&, const QString&, std::function<void(const QString&)>) {
            return QtFuture::makeReadyFuture(QStringLiteral("photosynthesis"));
        };
        record(w, 500);
        record(w, 500);
        QCOMPARE(asked, 1);
        QVERIFY(notesOn(w)[1].transcript.isEmpty());

        ready = true;
        QSignalSpy done(&notes, &VoiceNotes::transcribed);
        record(w, 500);
        QVERIFY(done.wait());
        QCOMPARE(notesOn(w)[2].transcript, QStringLiteral("photosynthesis"));
    }

    // Through the real recogniser with the stand-in speech model (it says "The café opens at nine." for any
    // sound): recorded, transcribed on request, and drawn into the finished PDF in place of the recording.
    void transcribedWithTheSpeechModel() {
        Workspace w;
        QVERIFY(openBlank(w));
        setSpeechModelDir(QStringLiteral(WN_SPEECH_FIXTURE "/model"));
        record(w, 1200);
        VoiceNotes& notes = w.editor->voiceNotes();
        notes.askDownload = [] { return false; }; // the model is on the device: nothing is asked
        QSignalSpy done(&notes, &VoiceNotes::transcribed);
        notes.transcribe(notesOn(w)[0].id);
        QVERIFY(done.wait(60000));
        QCOMPARE(notesOn(w)[0].transcript, QStringLiteral("The café opens at nine."));

        ExportOptions options;
        options.watermark = false;
        const ExportResult result = exportDocument(*w.editor->currentDoc(), std::nullopt, options);
        QCOMPARE(result.audioTranscribed, 1);
        QString text;
        for (const TextItem& item : PdfDocument::open(result.bytes)->textItems(0))
            text += item.str;
        QVERIFY2(text.contains(QStringLiteral("Voice note: The café opens at nine.")), qPrintable(text));
    }
};

QTEST_MAIN(VoiceTest)
#include "tst_voice.moc"
