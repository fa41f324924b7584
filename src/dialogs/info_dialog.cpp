/*
 * Builds the document info dialog and turns what the user does there into one result string. The
 * constructor stacks the editable title, due date and subject above a read-only table filled from
 * infoRows(), which gets its topic list from topicItems(). Saving gathers the edited fields into a
 * FilingResult and hands it to fileDocument(); deleting only asks and reports, leaving the store
 * alone. Both end in done(), whose value showInfo() returns as text. The store and the document
 * are held by reference, so they must outlive the dialog.
 */
#include "dialogs/info_dialog.h"

#include "dialogs/due_field.h"
#include "dialogs/subject_chooser.h"
#include "model/readers.h"
#include "store/document_store.h"
#include "topics/describe.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace wn {

static const QString NONE = QStringLiteral("—");
static constexpr int MAX_TOPICS = 6;

// Keywords only take the room the phrases leave. With four phrases and five keywords, one of them
// inside a phrase, the next two bring the list to six and the rest are dropped; six or more
// phrases leave no room for keywords at all.
QStringList topicItems(const Topics& topics) {
    QStringList items = topics.phrases.mid(0, MAX_TOPICS);
    for (const QString& keyword : topics.keywords) {
        if (items.size() >= MAX_TOPICS) break;
        const bool inPhrase =
            std::any_of(topics.phrases.begin(), topics.phrases.end(),
                        [&](const QString& p) { return p.contains(keyword, Qt::CaseInsensitive); });
        if (!inPhrase) items << keyword;
    }
    return items;
}

// The "About" row appears only when describeDocument() returns text, so a row's position is not
// fixed. Page, size and word figures that are not above zero show the dash, whereas answers and
// objects print a plain 0.
QVector<QPair<QString, QString>> infoRows(const Document& doc) {
    const QLocale locale;
    // Times are stored as milliseconds since the Unix epoch and shown in local time.
    auto when = [&](qint64 ms) {
        return locale.toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
    };
    QVector<QPair<QString, QString>> rows;
    const QString about = describeDocument(doc.detected.topics);
    if (!about.isEmpty()) rows.append({QStringLiteral("About"), about});
    rows.append({QStringLiteral("File name"), doc.name});
    const int pages = pageCount(doc);
    rows.append({QStringLiteral("Pages"), pages > 0 ? QString::number(pages) : NONE});
    // The first page stands for the whole document. The empty test must come first because first()
    // needs an element. Sides are rounded to whole points, so 595.3 by 841.9 reads 595 × 842.
    const bool sized = !doc.pages.isEmpty() && doc.pages.first().width > 0 && doc.pages.first().height > 0;
    rows.append({QStringLiteral("Page size"), sized ? QStringLiteral("%1 × %2 pt")
                                                          .arg(qRound(doc.pages.first().width))
                                                          .arg(qRound(doc.pages.first().height))
                                                    : NONE});
    rows.append(
        {QStringLiteral("File size"), doc.size > 0 ? QStringLiteral("%1 KB").arg(doc.size / 1024) : NONE});
    rows.append({QStringLiteral("Answers"), QString::number(answeredCount(doc))});
    rows.append({QStringLiteral("Objects"), QString::number(allObjects(doc).size())});
    rows.append({QStringLiteral("Words in document"),
                 doc.detected.wordCount > 0 ? locale.toString(doc.detected.wordCount) : NONE});
    rows.append({QStringLiteral("Detected text language"),
                 doc.detected.language.value_or(QStringLiteral("Unknown"))});
    const QStringList topics = topicItems(doc.detected.topics);
    rows.append({QStringLiteral("Topics"), topics.isEmpty() ? NONE : topics.join(QStringLiteral(", "))});
    rows.append({QStringLiteral("Created"), when(doc.createdAt)});
    rows.append({QStringLiteral("Modified"), when(doc.updatedAt)});
    return rows;
}

InfoDialog::InfoDialog(DocumentStore& store, Document& doc, PasswordHook askPassword, QWidget* window)
    : ModalShell(QStringLiteral("infoDialog"), window), store_(store), doc_(doc),
      askPassword_(std::move(askPassword)) {
    // The Delete handler looks this member up at the moment of the click, so a function assigned
    // after construction is the one that gets asked.
    confirm = [this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Delete"), question) == QMessageBox::Yes;
    };
    addTitle(QStringLiteral("Document info"));
    title_ = new QLineEdit(doc.title);
    title_->setObjectName(QStringLiteral("infoTitle"));
    addField(QStringLiteral("Title"), title_);

    due_ = new DueField(doc.dueOn);
    addField(QStringLiteral("Due"), due_);

    chooser_ = new SubjectChooser(this, store.listCategories(), doc.category);

    auto* facts = new QWidget;
    facts->setObjectName(QStringLiteral("infoFacts"));
    auto* grid = new QGridLayout(facts);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    int r = 0;
    for (const auto& [label, value] : infoRows(doc)) {
        auto* l = new QLabel(label, facts);
        l->setProperty("role", "muted");
        auto* v = new QLabel(value, facts);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(l, r, 0, Qt::AlignTop);
        grid->addWidget(v, r++, 1);
    }
    grid->setColumnStretch(1, 1);
    addRow(facts);

    error_ = addErrorLine(QStringLiteral("infoError"));
    auto* buttons = addButtonRow();
    auto* del = makeButton(QStringLiteral("infoDelete"), QStringLiteral("Delete"), QStringLiteral("danger"));
    auto* cancel =
        makeButton(QStringLiteral("infoCancel"), QStringLiteral("Cancel"), QStringLiteral("quiet"));
    auto* save = makeButton(QStringLiteral("infoSave"), QStringLiteral("Save"), QStringLiteral("primary"));
    buttons->addWidget(del);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    connect(cancel, &QPushButton::clicked, this, [this] { done(); });
    connect(save, &QPushButton::clicked, this, &InfoDialog::save);
    // The question names the title held in the document, not text still being typed in the field,
    // and uses the file name when that title is empty. Declining leaves the dialog open.
    connect(del, &QPushButton::clicked, this, [this] {
        const QString shown = doc_.title.isEmpty() ? doc_.name : doc_.title;
        const QString question =
            QStringLiteral(
                "Move \"%1\" to Recently Deleted? It stays there for 30 days, and you can bring it back "
                "from Settings any time before that. The original PDF on your computer is not touched.")
                .arg(shown);
        if (confirm(question)) done(QStringLiteral("deleted"));
    });
}

// Does nothing while the chooser needs a name or the due date fails its check; the chooser is
// asked first, so check() waits until it passes. FilingResult is filled by position, so these
// values must keep the order of its fields.
void InfoDialog::save() {
    if (chooser_->needsName() || !due_->check()) return;
    FilingResult result{title_->text().trimmed(), chooser_->subject(), chooser_->colour(), chooser_->isNew(),
                        due_->change()};
    // Qt does not support exceptions leaving a slot, so a failure is caught here and its message
    // shown in the dialog, which stays open for another try. A false return also keeps it open.
    try {
        if (fileDocument(store_, doc_, result, askPassword_)) done(QStringLiteral("saved"));
    } catch (const std::exception& e) {
        error_->setText(QString::fromUtf8(e.what()));
        error_->show();
    }
}

// The plain new has no matching delete because exec() schedules the deletion. Cancel and Escape
// give a null QVariant, which toString() turns into the empty string.
QString showInfo(DocumentStore& store, QWidget* window, Document& doc, const PasswordHook& askPassword) {
    return (new InfoDialog(store, doc, askPassword, window))->exec().toString();
}

} // namespace wn
