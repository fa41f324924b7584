#pragma once
// The sorting confirmation after an import: says what the document looks like (or that it could not tell)
// and lets the user retitle and file it. It never files anything unless "Save" is pressed.
#include "categorise/categorise.h"
#include "importing/filing.h"
#include "ui/modal_shell.h"

class QLineEdit;

namespace wn {

class SubjectChooser;

class SortDialog : public ModalShell {
    Q_OBJECT
  public:
    SortDialog(DocumentStore& store, Document& doc, const SubjectGuess& guess, PasswordHook askPassword,
               QWidget* window);
    SubjectChooser* chooser() const { return chooser_; }
    QLineEdit* titleField() const { return title_; }
    // "Save": files the document and closes with true; stays open when a new subject has no name.
    void save();

  private:
    DocumentStore& store_;
    Document& doc_;
    PasswordHook askPassword_;
    QLineEdit* title_;
    QLabel* error_;
    SubjectChooser* chooser_;
};

// True when the document was filed.
bool askToSort(DocumentStore& store, QWidget* window, Document& doc, const SubjectGuess& guess,
               const PasswordHook& askPassword);

} // namespace wn
