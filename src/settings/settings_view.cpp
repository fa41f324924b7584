/*
 * Shows the section list beside a scroll area and swaps in a newly built page for the chosen
 * section. A choice in the list, openSettings and rebuild all end in showSection, which settles
 * the current id, repaints the list and replaces the page. Each page is built with a context made
 * from the view's store, preferences, hooks and run state, plus a callback that asks for a
 * rebuild. Rebuilds wait for the event loop, so several requests in a row give one new page.
 */
#include "settings/settings_view.h"

#include "dropdown/dropdown.h"
#include "model/catalogues.h"
#include "settings/section_icons.h"
#include "settings/section_page.h"
#include "settings/sections.h"
#include "store/document_store.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace wn {

// Group headings hold no value under this role, which is how the selection handler tells them from
// sections.
static constexpr int SECTION_ROLE = Qt::UserRole + 1;

SettingsView::SettingsView(DocumentStore& store, DevicePrefs& prefs, SettingsHooks hooks, SettingsSources sources,
                           QWidget* parent)
    : QWidget(parent), store_(store), prefs_(prefs), hooks_(std::move(hooks)),
      network_(new QNetworkAccessManager(this)), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("settings"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* pane = new QFrame(this);
    pane->setObjectName(QStringLiteral("settingsPane"));
    pane->setFixedWidth(224);
    auto* col = new QVBoxLayout(pane);
    col->setContentsMargins(12, 16, 12, 14);
    col->setSpacing(12);
    auto* back = makeButton(QStringLiteral("settingsBack"), QStringLiteral("‹ Back to library"),
                            QStringLiteral("sideItem"), pane);
    connect(back, &QPushButton::clicked, this, [this] {
        if (hooks_.onBack) hooks_.onBack();
    });
    col->addWidget(back);
    nav_ = new QListWidget(pane);
    nav_->setObjectName(QStringLiteral("settingsNav"));
    nav_->setAccessibleName(QStringLiteral("Settings sections"));
    nav_->setFrameShape(QFrame::NoFrame);
    nav_->setIconSize(QSize(15, 15));
    nav_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    col->addWidget(nav_, 1);
    row->addWidget(pane);
    // Only the navigation is filled during construction. The page stays null until openSettings or
    // a rebuild leads to showSection.
    paintNav();
    connect(nav_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        const QString id = item ? item->data(SECTION_ROLE).toString() : QString();
        // An empty id means a heading or no item at all. The second test keeps the shown page,
        // with its scroll position, when its own entry becomes current again.
        if (!id.isEmpty() && id != current_) showSection(id, true);
    });

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("settingsScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* main = new QWidget;
    main->setObjectName(QStringLiteral("settingsMain"));
    auto* host = new QVBoxLayout(main);
    host->setContentsMargins(0, 0, 0, 0);
    host->addStretch(1); // the section sits at the top, however short
    scroll_->setWidget(main);
    row->addWidget(scroll_, 1);
}

SettingsView::~SettingsView() {
    // Blocks until the work the sections started has ended. The members are destroyed after this
    // body, so they still exist while that work finishes.
    for (QFuture<void>& work : run_.running) work.waitForFinished();
}

void SettingsView::paintNav() {
    // Clearing and refilling the list changes its current item. The signals are held back so that
    // a repaint is not taken for a choice by the user.
    const QSignalBlocker quiet(nav_);
    nav_->clear();
    const QColor ink = palette().color(QPalette::Text);
    QString group;
    for (const SettingsSection& s : settingsSections()) {
        if (s.group != group) {
            group = s.group;
            auto* heading = new QListWidgetItem(group.toUpper(), nav_);
            // Without flags a heading can be neither selected nor made current by the arrow keys,
            // which pass over it.
            heading->setFlags(Qt::NoItemFlags);
            heading->setData(Qt::AccessibleDescriptionRole, QStringLiteral("heading"));
            QFont f = nav_->font();
            f.setPixelSize(11);
            f.setWeight(QFont::DemiBold);
            heading->setFont(f);
            heading->setForeground(palette().color(QPalette::PlaceholderText));
        }
        auto* item = new QListWidgetItem(sectionIcon(s.id, ink), s.label, nav_);
        item->setData(SECTION_ROLE, s.id);
        if (s.id == current_) nav_->setCurrentItem(item);
    }
}

void SettingsView::changeEvent(QEvent* event) {
    // The icons and heading colours are fixed when the items are made, so a new palette needs new
    // items.
    if (event->type() == QEvent::PaletteChange) paintNav();
    QWidget::changeEvent(event);
}

void SettingsView::openSettings(const QString& sectionId) {
    // With no id given this reopens the section shown last; current_ starts as "appearance", so
    // the first opening has one too.
    showSection(sectionId.isEmpty() ? current_ : sectionId, true);
    nav_->setFocus(Qt::OtherFocusReason);
}

void SettingsView::rebuild() {
    if (repaintQueued_) return;
    repaintQueued_ = true;
    // Never inside the handler of a control the rebuild deletes.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the page is built, so a request made during the build is queued for
        // another turn and not lost.
        repaintQueued_ = false;
        showSection(current_, false);
    });
}

void SettingsView::showSection(const QString& sectionId, bool toTop) {
    const auto known = std::find_if(settingsSections().begin(), settingsSections().end(),
                                    [&](const SettingsSection& s) { return s.id == sectionId; });
    // Settled before paintNav, which marks the entry whose id equals current_. An unknown id
    // becomes the first section here, so the list and the page agree.
    current_ = known == settingsSections().end() ? FIRST_SECTION : sectionId;
    paintNav();
    const int scrolled = scroll_->verticalScrollBar()->value();
    // The keyboard stays on the same control of the rebuilt section.
    QWidget* focused = QApplication::focusWidget();
    // Read before the old page is hidden, since hiding takes the focus away. The object name is
    // what links the old control to its successor, so a control without a name is not followed.
    const QString focusId = page_ && focused && page_->isAncestorOf(focused) ? focused->objectName() : QString();
    auto* host = static_cast<QVBoxLayout*>(scroll_->widget()->layout());
    if (page_) {
        // Hidden first: a field that had the keyboard saves what it holds before the new page reads it.
        host->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    // Ties the context to the section it was made for. A page that saves a field while being
    // hidden, or work that ends late, may ask for a repaint after the user has moved on: a context
    // made for "storage" does nothing once current_ is "audio".
    const QString shown = current_;
    SectionContext ctx{store_, prefs_, hooks_, run_, *network_, sources_, window(), [this, shown] {
                           if (current_ == shown) rebuild();
                       }};
    SectionPage* fresh = buildSection(current_, ctx);
    page_ = fresh;
    host->insertWidget(0, fresh);
    enhanceSelectsIn(fresh);
    // Lays out the new page now. The scroll bar limits setValue to its range, which depends on the
    // height of the content.
    host->activate();
    scroll_->verticalScrollBar()->setValue(toTop ? 0 : scrolled);
    if (!focusId.isEmpty()) {
        // A control that is gone from the new page, such as a button whose action removed it,
        // leaves the keyboard with the scroll area.
        auto* again = fresh->findChild<QWidget*>(focusId);
        (again ? again : static_cast<QWidget*>(scroll_))->setFocus(Qt::OtherFocusReason);
    }
}

// A read that fails with a std::exception is logged and answered with the built-in phrases, so the
// caller has a list to show either way.
QStringList getCommentBank(DocumentStore& store) {
    try {
        return stampPhrases(store.getSettings());
    } catch (const std::exception& e) {
        qWarning("[Wispel Notes] the comment bank could not be read: %s", e.what());
        return STAMP_PRESETS();
    }
}

} // namespace wn
