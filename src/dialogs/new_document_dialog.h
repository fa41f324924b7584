#pragma once
// The new blank document dialog: a name, the paper (each with a preview drawn with the real paper), the page
// size and how many pages to start with.
#include "ui/modal_shell.h"

#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace wn {

struct NewDocumentChoice {
    QString title; // the trimmed name, or "Untitled"
    QString paper;
    QString sizeId;
    int pageCount = 1;
};

class NewDocumentDialog : public ModalShell {
    Q_OBJECT
  public:
    // Empty defaults mean "ruled" and "a4".
    NewDocumentDialog(const QString& paper, const QString& sizeId, QWidget* window);
    NewDocumentChoice choice() const;
    QLineEdit* nameField() const { return name_; }
    QButtonGroup* papers() const { return papers_; }
    QComboBox* sizes() const { return sizes_; }
    QComboBox* counts() const { return counts_; }

  private:
    QLineEdit* name_;
    QButtonGroup* papers_;
    QComboBox* sizes_;
    QComboBox* counts_;
};

std::optional<NewDocumentChoice> askForNewDocument(QWidget* window, const QString& paper,
                                                   const QString& sizeId);

} // namespace wn
