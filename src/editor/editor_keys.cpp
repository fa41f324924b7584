#include "editor/editor_keys.h"

#include "editor/answer_field.h"
#include "editor/answers.h"
#include "editor/editor.h"
#include "editor/selection.h"
#include "editor/mark_panel.h"
#include "editor/mark_pick.h"
#include "editor/pictures.h"
#include "editor/shape_view.h"
#include "editor/stamps.h"
#include "editor/stroke_pick.h"
#include "editor/text_selection.h"
#include "editor/tools.h"
#include "export/answer_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollArea>

namespace wn {

EditorKeys::EditorKeys(Editor& editor) : QObject(&editor), editor_(editor) {
    qApp->installEventFilter(this);
    // Controls destroyed before the editor take the window-wide key handling with them.
    connect(editor.canvas(), &QObject::destroyed, this, [this] { qApp->removeEventFilter(this); });
}

EditorKeys::~EditorKeys() {
    qApp->removeEventFilter(this);
}

bool EditorKeys::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the application's events reach this filter, some from widgets being
    // destroyed.
    QScrollArea* canvas = editor_.canvas();
    if (event->type() != QEvent::KeyPress || !editor_.currentDoc() || !canvas->isVisible()) return false;
    // Once per key press: at the widget that has the focus (the event then travels up to its parents).
    QWidget* w = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    const bool receiver = w && (w == focus || (!focus && w->isWindow()));
    const bool onPage = !focus || focus == canvas || canvas->isAncestorOf(focus);
    return receiver && onPage && w->window() == canvas->window() && handle(static_cast<QKeyEvent*>(event));
}

// A letter typed right after a Select click on bare page: an answer there, holding it. A stray click alone
// creates nothing.
bool EditorKeys::typeAfterClick(QKeyEvent* event) {
    TextSelection& pageText = editor_.selection().pageText();
    const std::optional<QPointF> clicked = pageText.clickedAt();
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (editor_.tool() != SELECT_TOOL || !clicked || !typing) return false;
    const std::optional<int> page = editor_.sheetAt(*clicked);
    if (!page) return false;
    pageText.clear();
    const QPointF at = editor_.layout().boxes[*page].toPdfPoint(*clicked, editor_.layout().scale);
    Answers& answers = editor_.answers();
    if (AnswerField* field = answers.field(answers.addText(*page, at.x(), at.y(), FREE_BOX_WIDTH))) {
        field->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, event);
    }
    return true;
}

bool EditorKeys::handle(QKeyEvent* event) {
    Answers& answers = editor_.answers();
    if (answers.editing()) return false;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // One level at a time: what is selected, then the open panel, then the tool itself.
        if (answers.selected() || editor_.selection().hasPicked())
            editor_.selection().clearAll();
        else
            editor_.tools().escape();
        return false;
    }
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) &&
        (deletePickedStroke(editor_) || deletePickedMark(editor_) || deletePickedShape(editor_) ||
         deletePickedPicture(editor_) || deletePickedStamp(editor_)))
        return true;
    // With the Mark tool in hand, 1, 2 and 3 choose the kind of mark: thirty scripts are thousands of clicks.
    if (editor_.tool() == GRADE_TOOL && !ctrl && key >= Qt::Key_1 && key <= Qt::Key_3)
        if (auto* panel = qobject_cast<MarkPanel*>(editor_.tools().entry(GRADE_TOOL)->panel)) {
            panel->setKind(GRADE_KINDS[key - Qt::Key_1]);
            return true;
        }
    if (typeAfterClick(event)) return true;
    if (editor_.tools().handleShortcut(event)) return true;
    if (ctrl && key == Qt::Key_Z && !shift) {
        editor_.undo();
        return true;
    }
    if (ctrl && (key == Qt::Key_Y || (key == Qt::Key_Z && shift))) {
        editor_.redo();
        return true;
    }
    if (ctrl && key == Qt::Key_S) {
        emit editor_.toast(QStringLiteral("Your work saves automatically."), QStringLiteral("ok"));
        return true;
    }
    if (ctrl && (key == Qt::Key_Equal || key == Qt::Key_Plus)) {
        editor_.setZoom(steppedZoom(editor_.zoom(), 1));
        return true;
    }
    if (ctrl && key == Qt::Key_Minus) {
        editor_.setZoom(steppedZoom(editor_.zoom(), -1));
        return true;
    }
    // A picture on the clipboard (a screenshot) goes onto the page, picked; an answer being typed in pastes
    // it its own way, and never gets here.
    if (ctrl && key == Qt::Key_V) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (data && data->hasImage()) {
            editor_.pictures().insertPicture(qvariant_cast<QImage>(data->imageData()));
            return true;
        }
        if (data && data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile()) {
            editor_.pictures().insertImage(data->urls().first().toLocalFile());
            return true;
        }
    }
    const QString copied = editor_.selection().pageText().text();
    if (ctrl && key == Qt::Key_C && !copied.isEmpty()) {
        QApplication::clipboard()->setText(copied);
        return true;
    }
    const int page = editor_.currentPageNumber();
    const int total = int(editor_.currentDoc()->pages.size());
    if (key == Qt::Key_PageDown && page < total) {
        editor_.goToPage(page + 1);
        return false; // the platform keeps its own handling of these
    }
    if (key == Qt::Key_PageUp && page > 1) {
        editor_.goToPage(page - 1);
        return false;
    }
    if (editor_.noteView() == NoteView::Paged && !ctrl && !(event->modifiers() & Qt::MetaModifier)) {
        if (key == Qt::Key_Right && page < total) {
            editor_.goToPage(page + 1);
            return true;
        }
        if (key == Qt::Key_Left && page > 1) {
            editor_.goToPage(page - 1);
            return true;
        }
    }
    return false;
}

} // namespace wn
