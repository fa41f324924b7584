#pragma once
// The workspace's keys while a document is open and the workspace shows: undo and redo, the save reminder,
// zoom, the tools' keys, Escape one level at a time, copying the selected printed words, turning pages, and a
// letter typed right after a Select click on bare page, which starts an answer there. They act only while
// the page or an answer on it has the keyboard: a panel's field or list keeps its own keys. An answer being
// typed in keeps its keys too (its formatting keys are its own).
#include <QObject>

class QKeyEvent;

namespace wn {

class Editor;

class EditorKeys : public QObject {
    Q_OBJECT
  public:
    // Watches the whole application's key presses for as long as `editor` lives.
    explicit EditorKeys(Editor& editor);
    ~EditorKeys() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // True when the key was used and nothing else should see it.
    bool handle(QKeyEvent* event);
    bool typeAfterClick(QKeyEvent* event);

    Editor& editor_;
};

} // namespace wn
