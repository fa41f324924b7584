#pragma once
// The one place a locked subject's password is asked for. A wrong password says so in place and lets the
// user try again; only Cancel, Escape or the backdrop close the prompt without a key.
#include "crypto/secret_key.h"
#include "ui/modal_shell.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace wn {

class DocumentStore;

inline const QString WRONG_PASSWORD = QStringLiteral("Wrong password. Try again.");

class PasswordPrompt : public ModalShell {
    Q_OBJECT
  public:
    PasswordPrompt(DocumentStore& store, const QString& categoryId, const QString& categoryName,
                   QWidget* window);
    // The key once the right password was given (the subject is then open for this run).
    std::optional<CategoryKey> key() const { return key_; }

  private:
    void tryPassword();

    DocumentStore& store_;
    QString categoryId_;
    QLineEdit* field_;
    QLabel* error_;
    QPushButton* unlock_;
    std::optional<CategoryKey> key_;
};

// The derived key, or nothing when cancelled.
std::optional<CategoryKey> askForCategoryPassword(DocumentStore& store, QWidget* window,
                                                  const QString& categoryId, const QString& categoryName);

} // namespace wn
