/*
 * Asks for a locked category's password until one yields a key or the user gives up. tryPassword()
 * disables the controls, runs the store's unlockCategory() on a worker thread and handles the
 * outcome back on the interface thread through a future watcher. A key is stored before the prompt
 * closes, so askForCategoryPassword() can ignore the result of exec() and simply read key().
 */
#include "dialogs/password_prompt.h"

#include "store/document_store.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtConcurrent>

namespace wn {

PasswordPrompt::PasswordPrompt(DocumentStore& store, const QString& categoryId, const QString& categoryName,
                               QWidget* window)
    : ModalShell(QStringLiteral("passwordPrompt"), window), store_(store), categoryId_(categoryId) {
    addTitle(QStringLiteral("\"%1\" is locked").arg(categoryName));
    addSubtitle(QStringLiteral("Enter the password to open it."));
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("passwordField"));
    field_->setEchoMode(QLineEdit::Password);
    field_->setPlaceholderText(QStringLiteral("Password"));
    // Asks input methods not to predict, capitalise or remember what is typed.
    field_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData |
                                Qt::ImhNoAutoUppercase);
    addField(QStringLiteral("Password"), field_);
    error_ = addErrorLine(QStringLiteral("passwordError"), WRONG_PASSWORD);
    auto* buttons = addButtonRow();
    buttons->addStretch();
    auto* cancel =
        makeButton(QStringLiteral("passwordCancel"), QStringLiteral("Cancel"), QStringLiteral("quiet"));
    unlock_ =
        makeButton(QStringLiteral("passwordUnlock"), QStringLiteral("Unlock"), QStringLiteral("primary"));
    buttons->addWidget(cancel);
    buttons->addWidget(unlock_);
    connect(cancel, &QPushButton::clicked, this, [this] { done(); });
    connect(unlock_, &QPushButton::clicked, this, &PasswordPrompt::tryPassword);
    connect(field_, &QLineEdit::returnPressed, this, &PasswordPrompt::tryPassword);
}

void PasswordPrompt::tryPassword() {
    // A disabled Unlock button marks a check in progress, so a second Return cannot start another.
    // An empty field is ignored without an error.
    if (field_->text().isEmpty() || !unlock_->isEnabled()) return;
    unlock_->setText(QStringLiteral("Checking…"));
    unlock_->setEnabled(false);
    field_->setEnabled(false);
    // Deriving the key takes a noticeable moment: off the interface thread.
    auto* watcher = new QFutureWatcher<std::optional<CategoryKey>>(this);
    // Connected before setFuture() below, so that a quick finish is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        std::optional<CategoryKey> key;
        QString failure;
        try {
            // result() rethrows on this thread what the worker threw.
            key = watcher->result();
        } catch (const std::exception& e) {
            // The store could not be read: that says nothing about the password, which stays as typed.
            qWarning("[Wispel Notes] Unlocking failed: %s", e.what());
            failure = QString::fromUtf8(e.what());
        }
        // Restored before the outcome is looked at, since a retry needs the controls and a
        // disabled field cannot take the focus given below.
        unlock_->setText(QStringLiteral("Unlock"));
        unlock_->setEnabled(true);
        field_->setEnabled(true);
        if (key) {
            key_ = key;
            done(true);
            return;
        }
        // No key and no failure text means the store answered and the password was wrong; only
        // then is the field cleared.
        error_->setText(failure.isEmpty() ? WRONG_PASSWORD : failure);
        error_->show();
        if (failure.isEmpty()) field_->clear();
        field_->setFocus(Qt::OtherFocusReason);
    });
    // The id and password are copied, so the worker touches no widget. The store is passed as a
    // pointer and must outlive the work.
    watcher->setFuture(QtConcurrent::run([store = &store_, id = categoryId_, password = field_->text()] {
        return store->unlockCategory(id, password);
    }));
}

std::optional<CategoryKey> askForCategoryPassword(DocumentStore& store, QWidget* window,
                                                  const QString& categoryId, const QString& categoryName) {
    auto* prompt = new PasswordPrompt(store, categoryId, categoryName, window);
    prompt->exec();
    return prompt->key();
}

} // namespace wn
