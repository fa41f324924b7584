/*
 * Lets the user confirm a document's title and subject, then files it. The constructor turns the
 * guess into a heading and a preselected subject; save() gathers the fields into a FilingResult
 * and hands it to fileDocument(). The dialog keeps references to the store and the document, so
 * both must outlive it.
 */
#include "dialogs/sort_dialog.h"

#include "dialogs/subject_chooser.h"
#include "model/catalogues.h"
#include "store/document_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wn {

SortDialog::SortDialog(DocumentStore& store, Document& doc, const SubjectGuess& guess,
                       PasswordHook askPassword, QWidget* window)
    : ModalShell(QStringLiteral("sortDialog"), window), store_(store), doc_(doc),
      askPassword_(std::move(askPassword)) {
    // Anything below high confidence counts as no guess: the heading asks a question and UNSORTED
    // is preselected.
    const bool confident = guess.confidence == Confidence::High;
    if (confident) {
        addTitle(QStringLiteral("This looks like %1").arg(guess.subject));
        addSubtitle(doc.name);
    } else {
        addTitle(QStringLiteral("Where should this go?"));
        addSubtitle(QStringLiteral("We couldn't tell what %1 is about.").arg(doc.name));
    }
    // A title the document already has is kept; the file name is used only when there is none.
    title_ = new QLineEdit(doc.title.isEmpty() ? stripExtension(doc.name) : doc.title);
    title_->setObjectName(QStringLiteral("sortTitle"));
    addField(QStringLiteral("Title"), title_);
    chooser_ = new SubjectChooser(this, store.listCategories(), confident ? guess.subject : UNSORTED);

    error_ = addErrorLine(QStringLiteral("sortError"));
    auto* buttons = addButtonRow();
    buttons->addStretch();
    auto* later = makeButton(QStringLiteral("sortLater"), QStringLiteral("Not now"), QStringLiteral("quiet"));
    auto* save = makeButton(QStringLiteral("sortSave"), QStringLiteral("Save"), QStringLiteral("primary"));
    buttons->addWidget(later);
    buttons->addWidget(save);
    connect(later, &QPushButton::clicked, this, [this] { done(false); });
    connect(save, &QPushButton::clicked, this, &SortDialog::save);
}

void SortDialog::save() {
    // needsName() has already moved the focus to the empty name field.
    if (chooser_->needsName()) return;
    FilingResult result;
    result.title = title_->text().trimmed();
    result.category = chooser_->subject();
    result.colour = chooser_->colour();
    result.isNew = chooser_->isNew();
    try {
        // A false return leaves the dialog open with the entries intact, so Save can be pressed
        // again. An exception does too, with its text shown.
        if (fileDocument(store_, doc_, result, askPassword_)) done(true);
    } catch (const std::exception& e) {
        error_->setText(QString::fromUtf8(e.what()));
        error_->show();
    }
}

bool askToSort(DocumentStore& store, QWidget* window, Document& doc, const SubjectGuess& guess,
               const PasswordHook& askPassword) {
    return (new SortDialog(store, doc, guess, askPassword, window))->exec().toBool();
}

} // namespace wn
