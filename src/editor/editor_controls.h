#pragma once
// The workspace's controls the editor works through, handed over by the workspace that builds them.
class QAbstractButton;
class QLabel;
class QScrollArea;
class QWidget;

namespace wn {

class PageRail;
class PageScrubber;
class ToolRail;

struct EditorControls {
    QScrollArea* canvas = nullptr; // the page area's scroll view (`canvasArea`)
    QLabel* docName = nullptr;
    QLabel* saveState = nullptr;
    QAbstractButton* undo = nullptr;
    QAbstractButton* redo = nullptr;
    QAbstractButton* previous = nullptr;
    QAbstractButton* next = nullptr;
    QLabel* pageLabel = nullptr;
    QAbstractButton* zoomOut = nullptr;
    QLabel* zoomLabel = nullptr;
    QAbstractButton* zoomIn = nullptr;
    // The "View" menu's items.
    QAbstractButton* night = nullptr;
    QAbstractButton* toggleAreas = nullptr;
    QAbstractButton* togglePageRail = nullptr;
    // The "Page" menu's items.
    QAbstractButton* addPage = nullptr;
    QAbstractButton* addScan = nullptr;
    QAbstractButton* movePageUp = nullptr;
    QAbstractButton* movePageDown = nullptr;
    QAbstractButton* rotatePage = nullptr;
    QAbstractButton* deletePage = nullptr;
    // The blanks counter and the study controls: "Study", "Study {n} wrong", and the study bar with its tag,
    // its score, "Show my answers" and "Done".
    QAbstractButton* blanksLeft = nullptr;
    QAbstractButton* studyStart = nullptr;
    QAbstractButton* studyWrong = nullptr;
    QWidget* studyBar = nullptr;
    QLabel* studyTag = nullptr;
    QLabel* studyScore = nullptr;
    QAbstractButton* studyReveal = nullptr;
    QAbstractButton* studyExit = nullptr;
    // The recording indicator: shown while a voice note is recorded, with the time and "Stop".
    QWidget* recIndicator = nullptr;
    QLabel* recTimer = nullptr;
    QAbstractButton* recStop = nullptr;
    // The toolbar's centre zone, where the tool panel docks by default, and the tool rail.
    QWidget* toolbarDock = nullptr;
    ToolRail* toolRail = nullptr;
    PageRail* rail = nullptr;
    PageScrubber* scrubber = nullptr;
};

} // namespace wn
