#pragma once
// What the shell does when a setting changes; each may be empty.
#include <QString>
#include <functional>

namespace wn {

struct SettingsHooks {
    std::function<void()> onBack;
    // The library re-reads what it shows (subjects, colours, Recently deleted).
    std::function<void()> onLibraryChanged;
    // The new theme choice ("system" or a palette id): the shell applies it at once.
    std::function<void(const QString& choice)> onThemeChanged;
    std::function<void(bool on)> onSpellcheckChanged;
    // What new answers start as (colour, size) or the user's fonts changed.
    std::function<void()> onTypingChanged;
    std::function<void(const QString& viewId)> onNoteViewChanged;
    std::function<void()> onCommentBankChanged;
    std::function<void()> onReplayWelcome;
    std::function<void()> onReplayTutorial;
    std::function<void(bool on)> onAutoTranscribeChanged;
    // After "Reset preferences": the shell builds its interface afresh.
    std::function<void()> onRestart;
    // The shell's notifications: kind "ok", "bad", "warn" or "info".
    std::function<void(const QString& text, const QString& kind)> onToast;
    // A yes-or-no question before something that cannot be undone; empty asks with a message box.
    std::function<bool(const QString& question)> confirm;
};

} // namespace wn
