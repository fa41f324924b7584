/*
 * Runs a practice session in which the reader's answers are emptied, tried again, compared and
 * finally put back. The session lives in the document itself: saved maps each hidden answer's id
 * to its real text, and knownIds lists the text answers that existed at the start. start parks the
 * answers, toggleReveal switches between comparing and another attempt, and done restores the real
 * text. refresh derives the buttons, score and comparison labels from that state, so it can run at
 * any time, and does so after each overlay rebuild or typed answer.
 */
#include "editor/study_mode.h"

#include "editor/answer_field.h"
#include "editor/answers.h"
#include "editor/editor.h"
#include "editor/editor_controls.h"
#include "editor/selection.h"
#include "editor/stage.h"
#include "store/document_store.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QRegularExpression>

namespace wn {

namespace {

// The pointers lead into the pages' own lists, so use them up before anything adds or removes
// objects.
QVector<PageObject*> textAnswers(Document& doc) {
    QVector<PageObject*> out;
    for (Page& page : doc.pages)
        for (PageObject& o : page.objects)
            if (o.is(ObjectType::Text)) out.append(&o);
    return out;
}

int wrongCount(const Document& doc) {
    int n = 0;
    for (const Page& page : doc.pages)
        for (const PageObject& o : page.objects)
            if (o.is(ObjectType::Text) && o.verdict == QLatin1String("wrong")) ++n;
    return n;
}

} // namespace

// The form in which two answers are compared: "  New   York " and "new york" are alike, but "New
// York." differs, as punctuation still counts.
QString studyForm(const QString& text) {
    static const QRegularExpression runs(QStringLiteral("\\s+"));
    return text.trimmed().toLower().replace(runs, QStringLiteral(" "));
}

StudyMode::StudyMode(Editor& editor, const EditorControls& controls)
    : QObject(&editor), editor_(editor), c_(controls) {
    connect(c_.studyStart, &QAbstractButton::clicked, this, [this] { start(false); });
    connect(c_.studyWrong, &QAbstractButton::clicked, this, [this] { start(true); });
    connect(c_.studyReveal, &QAbstractButton::clicked, this, &StudyMode::toggleReveal);
    connect(c_.studyExit, &QAbstractButton::clicked, this, &StudyMode::done);
    connect(&editor, &Editor::overlayRebuilt, this, &StudyMode::refresh);
    connect(&editor, &Editor::answerTyped, this, &StudyMode::refresh);
    refresh();
}

void StudyMode::start(bool wrongOnly) {
    Document* doc = editor_.document();
    // A second start would save the emptied or half-tried answers over the real ones.
    if (!doc || doc->study) return;
    StudySession study;
    study.wrongOnly = wrongOnly;
    study.startedAt = QDateTime::currentMSecsSinceEpoch();
    for (PageObject* o : textAnswers(*doc)) {
        // Every text answer is known, but only those with text, and in a wrong-only session marked
        // wrong, are saved. With three answers of which one is blank, a full session knows three
        // and hides two.
        study.knownIds.append(o->id);
        if (!o->text.trimmed().isEmpty() && (!wrongOnly || o->verdict == QLatin1String("wrong")))
            study.saved.insert(o->id, o->text);
    }
    if (study.saved.isEmpty()) {
        emit editor_.toast(wrongOnly ? QStringLiteral("Nothing is marked wrong on this sheet yet. Use the ✗ on an "
                                                      "answer when the marked copy comes back.")
                                     : QStringLiteral("Fill some answers in first — study mode hides them so you "
                                                      "can try again."),
                           QStringLiteral("warn"));
        return;
    }
    // The real answers reach the store before anything on screen is emptied.
    editor_.flush();
    // The session is attached before saving, so the document handed to the store carries the saved
    // texts as well. Only when that succeeds are the answers emptied; if it throws, the session is
    // dropped and the page has not been touched.
    doc->study = study;
    try {
        editor_.store().saveDocRespectingLock(*doc);
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] study mode not started: %s", e.what());
        doc->study.reset();
        emit editor_.toast(QStringLiteral("Could not start study mode — your answers were left exactly as they are."),
                           QStringLiteral("bad"));
        return;
    }
    editor_.selection().clearAll();
    hideParked();
    const qsizetype n = study.saved.size();
    emit editor_.toast(n == 1 ? QStringLiteral("Your answer is hidden. Try it again, then press Show my answers.")
                              : QStringLiteral("Your %1 answers are hidden. Try them again, then press Show my "
                                               "answers.")
                                    .arg(n),
                       QStringLiteral("ok"));
}

void StudyMode::toggleReveal() {
    Document* doc = editor_.document();
    if (!doc || !doc->study) return;
    StudySession& study = *doc->study;
    // The new attempt is thrown away here, but saved is never rewritten, so later rounds still
    // compare with the original answers.
    if (study.revealed) { // "Try again": empty them once more
        study.revealed = false;
        return hideParked();
    }
    study.revealed = true;
    int same = 0, total = 0;
    // Only hidden answers count towards the total. With three saved and two matching, the message
    // says 2 of 3. The attempt's text stays in the objects; the old text appears only in the
    // labels refresh makes.
    for (PageObject* o : textAnswers(*doc))
        if (study.saved.contains(o->id)) {
            ++total;
            if (studyForm(o->text) == studyForm(study.saved.value(o->id))) ++same;
        }
    editor_.rebuildOverlay();
    editor_.queueSave();
    emit editor_.toast(QStringLiteral("%1 of %2 the same as before.").arg(same).arg(total), QStringLiteral("ok"));
}

void StudyMode::done() {
    Document* doc = editor_.document();
    if (!doc || !doc->study) return;
    // A copy, because the next line destroys the session while the edit below still needs its
    // texts and ids. With the session gone first, a refresh during the edit already shows the
    // normal buttons.
    const StudySession study = *doc->study;
    doc->study.reset();
    editor_.selection().clearAll();
    editor_.editObjects(
        [&](QVector<Page>& pages) {
            // Hidden answers get their saved text back, overwriting the attempt; other known
            // answers keep the text they have now. The removal is skipped when knownIds is empty,
            // since every text answer would then look new and be deleted.
            for (Page& page : pages) {
                for (PageObject& o : page.objects)
                    if (study.saved.contains(o.id)) o.text = study.saved.value(o.id);
                // Answers made during the attempt were practice, not part of the real worksheet.
                if (!study.knownIds.isEmpty())
                    page.objects.removeIf([&](const PageObject& o) {
                        return o.is(ObjectType::Text) && !study.knownIds.contains(o.id);
                    });
            }
        },
        false);
    emit editor_.toast(QStringLiteral("Your answers are back."), QStringLiteral("ok"));
}

// Needs an open document with a session, which both callers make sure of. Only the text is
// emptied: the objects stay with their ids, which done uses to find them again.
void StudyMode::hideParked() {
    const StudySession& study = *editor_.currentDoc()->study;
    editor_.editObjects(
        [&](QVector<Page>& pages) {
            for (Page& page : pages)
                for (PageObject& o : page.objects)
                    if (study.saved.contains(o.id)) o.text.clear();
        },
        false);
}

// A hidden answer must stay on the page during a session, because done can put text back only into
// an object that still exists. Returns true, with a warning shown, when the caller must not remove
// it.
bool StudyMode::refusesRemoval(const QString& id) {
    const Document* doc = editor_.currentDoc();
    if (!doc || !doc->study || !doc->study->saved.contains(id)) return false;
    emit editor_.toast(PARKED_WARNING, QStringLiteral("warn"));
    return true;
}

void StudyMode::refresh() {
    // Old labels go before the early return below, so none is left when a session ends. A label
    // already destroyed reads as null here.
    for (const QPointer<QLabel>& label : std::as_const(labels_))
        delete label;
    labels_.clear();
    const Document* doc = editor_.currentDoc();
    const bool on = doc && doc->study;
    bool anyText = false;
    if (doc)
        for (const Page& page : doc->pages)
            for (const PageObject& o : page.objects)
                if (o.is(ObjectType::Text) && !o.text.trimmed().isEmpty()) anyText = true;
    const int wrong = doc ? wrongCount(*doc) : 0;
    c_.studyStart->setVisible(doc && !on && anyText);
    c_.studyWrong->setVisible(doc && !on && wrong > 0);
    c_.studyWrong->setText(QStringLiteral("Study %1 wrong").arg(wrong));
    c_.studyBar->setVisible(on);
    if (!on) return;
    const StudySession& study = *doc->study;
    c_.studyTag->setText(study.wrongOnly ? QStringLiteral("Wrong ones") : QStringLiteral("Studying"));
    c_.studyReveal->setText(study.revealed ? QStringLiteral("Try again") : QStringLiteral("Show my answers"));
    c_.studyReveal->setToolTip(study.revealed ? QStringLiteral("Hide them again and have another go")
                                              : QStringLiteral("Show what you wrote last time, beside what you just "
                                                               "wrote"));
    int same = 0, total = 0;
    for (const Page& page : doc->pages)
        for (const PageObject& o : page.objects) {
            if (!o.is(ObjectType::Text) || !study.saved.contains(o.id)) continue;
            ++total;
            // The same comparison as in toggleReveal; keep the two alike, or the message and the
            // score in the bar will disagree.
            const bool alike = studyForm(o.text) == studyForm(study.saved.value(o.id));
            if (alike) ++same;
            // Labels appear only while revealed and beside answers that have a field on the
            // overlay. An answer without one still counts in the score.
            AnswerField* field = study.revealed ? editor_.answers().field(o.id) : nullptr;
            if (!field) continue;
            auto* label = new QLabel(alike ? QStringLiteral("✓ same as before")
                                           : QStringLiteral("before: ") + study.saved.value(o.id),
                                     editor_.stage()->overlay());
            label->setObjectName(QStringLiteral("studyBefore"));
            QFont font = label->font();
            // Slightly smaller than the answer and kept between 9 and 13 pixels: size 12 at scale
            // 1.5 gives 11.16, so 11, while at scale 2.5 it gives 18.6, held to 13.
            font.setPixelSize(std::clamp(int(std::lround((o.size > 0 ? o.size : 12) * editor_.layout().scale * 0.62)),
                                         9, 13));
            label->setFont(font);
            label->setStyleSheet(QStringLiteral("color: %1;").arg(alike ? paletteInForce().success
                                                                         : paletteInForce().text2));
            // Clicks pass through to whatever lies beneath, so a label does not block the page.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->adjustSize();
            label->move(field->x() + FIELD_MARGIN + 2, field->geometry().bottom() - FIELD_MARGIN + 3);
            label->show();
            labels_.append(label);
        }
    c_.studyScore->setVisible(study.revealed);
    c_.studyScore->setText(QStringLiteral("%1 / %2 the same").arg(same).arg(total));
}

} // namespace wn
