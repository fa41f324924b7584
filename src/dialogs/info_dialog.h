#pragma once
// Document info: the second route to renaming and re-filing, with the due date, a delete button and what is
// known about the document.
#include "importing/filing.h"
#include "ui/modal_shell.h"

class QLineEdit;

namespace wn {

class DueField;
class SubjectChooser;

// The read-only rows, label then value, in the order shown.
QVector<QPair<QString, QString>> infoRows(const Document& doc);
// Up to six topics: the phrases first, then the keywords no phrase already contains (ignoring case).
QStringList topicItems(const Topics& topics);

class InfoDialog : public ModalShell {
    Q_OBJECT
  public:
    // The result is "deleted" once the user confirmed deleting (the caller soft-deletes), "saved" after
    // filing.
    InfoDialog(DocumentStore& store, Document& doc, PasswordHook askPassword, QWidget* window);
    SubjectChooser* chooser() const { return chooser_; }
    QLineEdit* titleField() const { return title_; }
    void save();
    // The confirmation of "Delete", overridable by tests; true to delete.
    std::function<bool(const QString& question)> confirm;

  private:
    DocumentStore& store_;
    Document& doc_;
    PasswordHook askPassword_;
    QLineEdit* title_;
    DueField* due_;
    SubjectChooser* chooser_;
    QLabel* error_;
};

// "deleted", "saved" or empty (closed without a choice).
QString showInfo(DocumentStore& store, QWidget* window, Document& doc, const PasswordHook& askPassword);

} // namespace wn
