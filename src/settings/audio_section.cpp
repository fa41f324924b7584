// Audio: whether voice notes are transcribed as soon as they are recorded.
#include "settings/section_context.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "settings/switch_button.h"

namespace wn {

// Builds a page with a single switch. Its starting position is read from the settings once, while
// the page is built; later changes go out through the handler given to makeSwitch, which has its
// own copy of `ctx` because it runs after this function has returned.
SectionPage* buildAudio(SectionContext& ctx) {
    auto* page = new SectionPage(QStringLiteral("Audio"), QStringLiteral("Voice notes recorded onto a page."));
    page->addSection(QStringLiteral("Transcription"),
                     QStringLiteral("Turns a voice note into text you can search and read. The speech model is about "
                                    "53MB and loads the first time you use it, then works offline. Off by default "
                                    "because of that first download — either way, your recording never leaves "
                                    "your device."),
                     QStringLiteral("transcription"))
        ->addWidget(makeSettingRow(
            QStringLiteral("Transcribe automatically"),
            QStringLiteral("Otherwise, tap Transcribe on a voice note whenever you want it."),
            makeSwitch(QStringLiteral("autoTranscribe"), QStringLiteral("Transcribe automatically"),
                       ctx.settings().audio.autoTranscribe, [ctx](bool on) mutable {
                           // The change names just the one field. The hook is told only after the
                           // change was accepted, so the rest of the program does not act on a
                           // choice that was turned down.
                           if (!ctx.changeSettings({{"audio", QJsonObject{{"autoTranscribe", on}}}})) return;
                           if (ctx.hooks.onAutoTranscribeChanged) ctx.hooks.onAutoTranscribeChanged(on);
                       })));
    return page;
}

} // namespace wn
