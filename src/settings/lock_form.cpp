/*
 * Builds the form that locks a subject and runs the locking. Whether the button or the whole form
 * is shown depends on ctx.run.lockFormsOpen, so opening it means recording the subject's id and
 * repainting. The locking runs on a worker thread, with its future kept in ctx.run.running, and a
 * watcher brings the outcome back to the interface thread. The worker returns an empty string for
 * success and the error text otherwise.
 */
#include "settings/lock_form.h"

#include "store/document_store.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace wn {

// The placeholder is also the accessible name, as the field has no label beside it.
static QLineEdit* passwordField(const QString& id, const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(id);
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    return field;
}

// Locking encrypts every document of the subject, so it runs off the interface thread.
static void lock(const SectionContext& ctx, const Category& subject, const QString& password,
                 QPushButton* button) {
    button->setText(QStringLiteral("Locking…"));
    button->setEnabled(false);
    // Read by `check` in makeLockForm: typing in a field during the work must not enable the
    // button again.
    button->setProperty("busy", true);
    // Owned by the window and not by the form, since a repaint may delete the form before the work
    // ends. The copied ctx still refers to the store, hooks and run state, so these must outlive
    // the watcher.
    auto* watcher = new QFutureWatcher<QString>(ctx.window);
    QObject::connect(watcher, &QFutureWatcher<QString>::finished, watcher, [ctx, watcher, id = subject.id] {
        watcher->deleteLater();
        const QString failure = watcher->result();
        if (!failure.isEmpty()) ctx.fail(failure);
        // Done after a failure too, so the rebuilt section starts from the reveal button with
        // empty fields.
        ctx.run.lockFormsOpen.remove(id);
        ctx.libraryChanged();
        ctx.repaint();
    });
    // The worker gets the store's address and copies of the id and password, and touches no
    // widget.
    DocumentStore* store = &ctx.store;
    const QFuture<QString> work = QtConcurrent::run([store, id = subject.id, password] {
        try {
            store->lockCategory(id, password);
            return QString();
        } catch (const std::exception& e) {
            // Caught here because an exception left in the future would be thrown again by
            // watcher->result() on the interface thread.
            return QString::fromUtf8(e.what());
        }
    });
    // Finished work is dropped whenever a new lock starts, which keeps the list from growing
    // through the run.
    ctx.run.running.removeIf([](const QFuture<void>& f) { return f.isFinished(); });
    ctx.run.running.append(QFuture<void>(work));
    // Set after `finished` is connected, so a quick result is not missed.
    watcher->setFuture(work);
}

QWidget* makeLockForm(const SectionContext& ctx, const Category& subject) {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    if (!ctx.run.lockFormsOpen.contains(subject.id)) {
        QPushButton* reveal = makeButton(QStringLiteral("revealLock"), QStringLiteral("Lock this subject…"), {}, box);
        QObject::connect(reveal, &QPushButton::clicked, box, [ctx, id = subject.id] {
            ctx.run.lockFormsOpen.insert(id);
            ctx.repaint();
        });
        col->addWidget(reveal, 0, Qt::AlignLeft);
        return box;
    }
    // Laid in a row beside a stretch, so the warning wraps at the form's own width.
    auto* form = new QWidget(box);
    form->setFixedWidth(320);
    auto* beside = new QHBoxLayout;
    beside->setContentsMargins(0, 0, 0, 0);
    beside->addWidget(form);
    beside->addStretch(1);
    col->addLayout(beside);
    // From here `col` and `box` mean the inner form, 320 wide; `outer` keeps the whole widget for
    // the return.
    col = new QVBoxLayout(form);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    QWidget* outer = box;
    box = form;
    auto* warning = new QLabel(box);
    warning->setObjectName(QStringLiteral("lockWarning"));
    warning->setWordWrap(true);
    warning->setTextFormat(Qt::RichText);
    warning->setText(QStringLiteral(
        "<b>There is no password reset.</b> This uses real encryption — the password is never stored anywhere, "
        "not even by Wispel. If it's forgotten, the documents in this subject cannot be recovered by anyone. "
        "Write it down somewhere safe before continuing."));
    col->addWidget(warning);
    QLineEdit* first = passwordField(QStringLiteral("newPassword"), QStringLiteral("New password"), box);
    QLineEdit* second = passwordField(QStringLiteral("confirmPassword"), QStringLiteral("Confirm password"), box);
    col->addWidget(first);
    col->addWidget(second);
    auto* understood = new QCheckBox(QStringLiteral("I understand this cannot be undone if I\nforget the password."), box);
    understood->setAccessibleName(QStringLiteral("I understand this cannot be undone if I forget the password."));
    understood->setObjectName(QStringLiteral("lockUnderstood"));
    col->addWidget(understood);
    QPushButton* go = makeButton(QStringLiteral("lockSubject"), QStringLiteral("Lock this subject"),
                                 QStringLiteral("danger"), box);
    go->setEnabled(false);
    col->addWidget(go, 0, Qt::AlignLeft);
    // Runs on a change to either field or the tick. "abcd" twice with the tick enables the button;
    // "abc" twice does not.
    const auto check = [first, second, understood, go] {
        go->setEnabled(!go->property("busy").toBool() && understood->isChecked() && first->text().size() >= MIN_PASSWORD_LENGTH &&
                       first->text() == second->text());
    };
    QObject::connect(first, &QLineEdit::textChanged, box, check);
    QObject::connect(second, &QLineEdit::textChanged, box, check);
    QObject::connect(understood, &QCheckBox::toggled, box, check);
    // The password is read at the click, when `check` has already compared the two fields.
    QObject::connect(go, &QPushButton::clicked, box,
                     [ctx, subject, first, go] { lock(ctx, subject, first->text(), go); });
    return outer;
}

} // namespace wn
