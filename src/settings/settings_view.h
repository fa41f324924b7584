#pragma once
// The settings view: a navigation pane (224 pixels) with "‹ Back to library" and the sections under their
// group headings, and the chosen section on the right, built afresh from the stored data each time it shows.
// Changes are saved as they are made.
#include "settings/section_context.h"
#include "settings/section_page.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QScrollArea;

namespace wn {

class SectionPage;

class SettingsView : public QWidget {
    Q_OBJECT
  public:
    SettingsView(DocumentStore& store, DevicePrefs& prefs, SettingsHooks hooks, SettingsSources sources = {},
                 QWidget* parent = nullptr);
    ~SettingsView() override;

    // Shows `sectionId`, or with none the section shown last during this run, or "appearance".
    void openSettings(const QString& sectionId = {});
    QString currentSection() const { return current_; }
    SectionPage* page() const { return page_; }
    SettingsHooks& hooks() { return hooks_; }
    // Builds the shown section again from the stored data, keeping the scroll position.
    void rebuild();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void showSection(const QString& sectionId, bool toTop);
    void paintNav();

    DocumentStore& store_;
    DevicePrefs& prefs_;
    SettingsHooks hooks_;
    SettingsRunState run_;
    QNetworkAccessManager* network_;
    SettingsSources sources_;
    QListWidget* nav_;
    QScrollArea* scroll_;
    QPointer<SectionPage> page_;
    QString current_ = QStringLiteral("appearance");
    bool repaintQueued_ = false;
};

// The stamp phrases: the user's own list when it is not empty, else the built-in ones (also when the
// settings cannot be read).
QStringList getCommentBank(DocumentStore& store);

} // namespace wn
