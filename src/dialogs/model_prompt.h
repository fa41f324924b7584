#pragma once
// Asked before a first transcription: the speech model is a one-off download.
class QWidget;

namespace wn {

class ModalShell;

ModalShell* makeModelPrompt(int sizeMb, QWidget* window);
// True when the user chose to download.
bool askToDownloadModel(int sizeMb, QWidget* window);

} // namespace wn
