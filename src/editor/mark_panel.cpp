/*
 * Lays out the grading controls and keeps the total current. The chosen kind is held here, for
 * other code to read through kind(). The total is counted afresh from the document on a change of
 * marks, on a page change and on showing the panel. "Clear marks" counts, asks through confirm and
 * then leaves the removal to GradeMarks, whose changed() signal brings the total up to date.
 */
#include "editor/mark_panel.h"

#include "editor/editor.h"
#include "editor/grade_marks.h"
#include "editor/mode_buttons.h"
#include "model/catalogues.h"
#include "model/readers.h"
#include "ui/flow_row.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace wn {

namespace {

QIcon gradeIcon(const QString& kind) {
    // On a screen with a ratio of 2 the pixmap has 32 by 32 pixels, yet the painting below still
    // works in 16 by 16 units, so the icon stays sharp.
    QPixmap pixmap(QSize(16, 16) * qApp->devicePixelRatio());
    pixmap.setDevicePixelRatio(qApp->devicePixelRatio());
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintGradeGlyph(p, kind, QRectF(0, 0, 16, 16), QColor(gradeMark(kind).colour));
    return QIcon(pixmap);
}

} // namespace

MarkPanel::MarkPanel(Editor& editor, GradeMarks& marks, QWidget* parent)
    : QFrame(parent), editor_(editor), marks_(marks) {
    setObjectName(QStringLiteral("gradeControls"));
    auto* flow = new FlowRow(this, 8, 4);
    kinds_ = new ModeButtons(QStringLiteral("gradeKinds"), QStringLiteral("Mark to place"), this);
    const QStringList tips{QStringLiteral("Correct (1 mark)"), QStringLiteral("Half mark"),
                           QStringLiteral("Wrong (0 marks)")};
    // The tips are matched to GRADE_KINDS by index, so a kind added there needs a tip here. Index
    // 0 is labelled key 1.
    for (int i = 0; i < GRADE_KINDS.size(); ++i)
        kinds_->add(GRADE_KINDS[i], gradeMark(GRADE_KINDS[i]).name, tips[i] + QStringLiteral(" — key %1").arg(i + 1),
                    gradeIcon(GRADE_KINDS[i]));
    connect(kinds_, &ModeButtons::chosen, this, &MarkPanel::setKind);
    flow->addWidget(kinds_);
    total_ = makeLabel(QStringLiteral("gradeTotal"), {}, QStringLiteral("toolbarText"), this);
    total_->setMinimumWidth(80);
    flow->addWidget(total_);
    auto* clear = makeButton(QStringLiteral("clearGrades"), QStringLiteral("Clear marks"),
                             QStringLiteral("panelButton"), this);
    clear->setToolTip(QStringLiteral("Remove every mark you placed — the student's own work is untouched"));
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setFixedHeight(32);
    // The click handler looks this member up when it runs, so a replacement set after construction
    // takes effect.
    confirm = [this](const QString& question) { return askYesNo(this, question); };
    connect(clear, &QPushButton::clicked, this, [this] {
        const Document* doc = editor_.currentDoc();
        const int count = doc ? gradeTally(*doc).marks : 0;
        // With no marks there is no question to ask.
        if (count > 0 && confirm(GradeMarks::clearQuestion(count))) marks_.clearAll();
    });
    flow->addWidget(clear);
    connect(&marks_, &GradeMarks::changed, this, &MarkPanel::refreshTotal);
    connect(&editor_, &Editor::pageChanged, this, &MarkPanel::refreshTotal);
    kinds_->light(kind_);
    refreshTotal();
}

void MarkPanel::setKind(const QString& kind) {
    kind_ = kind;
    // Lit here as well, so the buttons follow when the kind is set by a call rather than by a
    // click on them.
    kinds_->light(kind);
}

void MarkPanel::refreshTotal() {
    const QString text = gradeTotalText(editor_);
    // Stops here when the text is the same, so turning pages doesn't make a screen reader repeat
    // the total.
    if (text == total_->text()) return;
    total_->setText(text);
    // Announced politely when it changes.
    QAccessibleEvent event(total_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void MarkPanel::showEvent(QShowEvent* event) {
    // Counted again on showing, so the total doesn't depend on a signal having arrived while the
    // panel was hidden.
    refreshTotal();
    QFrame::showEvent(event);
}

} // namespace wn
