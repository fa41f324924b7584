/*
 * Asks a new user for a name and whether exports may carry the credit, below an animated picture.
 * The constructor builds the card and wires the checkbox to the picture; present() opens it,
 * starts the drawing and a moment later focuses the name field. Both buttons and Enter lead to
 * finish(), which closes the card and emits the answers with a flag saying whether to save them.
 * Nothing is stored here; that is left to the receiver of finished().
 */
#include "firstrun/welcome_card.h"

#include "firstrun/welcome_art.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace wn {

static constexpr int NAME_FOCUS_MS = 420;

// The account's full name, offered as the field's completion the way a form filler would.
static QString accountFullName() {
#ifdef Q_OS_UNIX
    // Either the account entry or its field may be missing, which gives an empty name. The field
    // can hold more, split by commas: "Full Name,Room 12" gives "Full Name".
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_gecos)
        return QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
#endif
    return {};
}

static QLabel* wrapped(const QString& text, const QString& role, QWidget* parent) {
    auto* l = makeLabel({}, text, role, parent);
    l->setWordWrap(true);
    return l;
}

WelcomeCard::WelcomeCard(QWidget* window) : ModalShell(QStringLiteral("welcome"), window, cardLook()) {
    body()->setContentsMargins(28, 28, 28, 24);
    body()->setSpacing(0);
    QWidget* c = body()->parentWidget();
    art_ = new WelcomeArt(c);
    body()->addWidget(art_);
    body()->addSpacing(20);

    body()->addWidget(wrapped(QStringLiteral("Welcome to Wispel Notes"), QStringLiteral("cardTitle"), c));
    body()->addSpacing(6);
    body()->addWidget(
        wrapped(QStringLiteral("Fill in worksheets without fighting the software. Free, and everything "
                               "stays on your device."),
                QStringLiteral("muted"), c));
    body()->addSpacing(20);

    auto* label = makeLabel({}, QStringLiteral("What should we call you?"), QStringLiteral("fieldLabel"), c);
    body()->addWidget(label);
    body()->addSpacing(6);
    name_ = new QLineEdit(c);
    name_->setObjectName(QStringLiteral("welcomeName"));
    name_->setPlaceholderText(QStringLiteral("e.g. Nur Aisyah binti Ahmad"));
    name_->setMaxLength(60);
    name_->setAccessibleName(label->text());
    label->setBuddy(name_);
    // The name is offered while typing, not filled in, and matched whatever the case. With no name
    // known, the field gets no completer.
    if (const QString own = accountFullName(); !own.isEmpty()) {
        auto* completer = new QCompleter(QStringList{own}, name_);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        name_->setCompleter(completer);
    }
    connect(name_, &QLineEdit::returnPressed, this, [this] { finish(true); });
    body()->addWidget(name_);
    body()->addSpacing(6);
    body()->addWidget(
        wrapped(QStringLiteral("Put at the front of files you export, so a teacher can tell whose work it "
                               "is. You can change or clear this later."),
                QStringLiteral("hint"), c));
    body()->addSpacing(18);

    credit_ = new QCheckBox(QStringLiteral("Add a small “Wispel Notes” credit to pages I export"), c);
    credit_->setObjectName(QStringLiteral("welcomeMark"));
    credit_->setChecked(true);
    // Connected after setChecked(), so the initial tick starts no fade. The picture begins with
    // the credit shown, and the two defaults have to agree.
    connect(credit_, &QCheckBox::toggled, art_, &WelcomeArt::setCredit);
    body()->addWidget(credit_);
    body()->addSpacing(6);
    auto* creditHint =
        wrapped(QStringLiteral("Helps other students find it. You can switch this off for any single "
                               "export, or here."),
                QStringLiteral("hint"), c);
    creditHint->setContentsMargins(28, 0, 0, 0);
    body()->addWidget(creditHint);
    body()->addSpacing(24);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch();
    auto* skip =
        wn::makeButton(QStringLiteral("welcomeSkip"), QStringLiteral("Skip"), QStringLiteral("quiet"), c);
    auto* start =
        wn::makeButton(QStringLiteral("welcomeStart"), QStringLiteral("Start"), QStringLiteral("primary"), c);
    start->setMinimumWidth(96);
    connect(skip, &QPushButton::clicked, this, [this] { finish(false); });
    connect(start, &QPushButton::clicked, this, [this] { finish(true); });
    buttons->addWidget(skip);
    buttons->addWidget(start);
    body()->addLayout(buttons);
}

void WelcomeCard::present() {
    open();
    art_->play();
    // The field is the timer's context, so the call is dropped if it is destroyed first; isOpen()
    // skips a card already finished.
    QTimer::singleShot(NAME_FOCUS_MS, name_, [this] {
        if (isOpen()) name_->setFocus(Qt::OtherFocusReason);
    });
}

void WelcomeCard::finish(bool save) {
    if (!isOpen()) return;
    close();
    // The name and the tick go out even on Skip, with `save` false, so the receiver has to look at
    // that first. The name is sent as typed, not trimmed, and both are read after close(), so the
    // fields must outlive it.
    emit finished(save, name_->text(), credit_->isChecked());
}

} // namespace wn
