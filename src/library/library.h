#pragma once
// The library view's behaviour, mounted once on the shell's controls: which documents are visible (view,
// search, sort), the cards, the navigation list, the empty and failure states and the multi-select state.
// The documents' summaries are read from the store once per refresh, off the UI thread; repaints for sort,
// view and selection reuse what was read, and a search asks the store's index which documents match.
#include "library/card_grid.h"
#include "library/library_loader.h"
#include "library/nav_items.h"
#include "store/visible_docs.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace wn {

class DocumentStore;
class EmptyLibrary;
class LoadFailure;

// The shell's controls the library works through (named `nav`, `grid`, `search`, `sortBy`, `heading`,
// `count`, and the select bar's `selectMode`, `selectBar`, `selectCount`, `selectAll`, `selectDelete`,
// `selectCancel`). Any may be missing except `grid`, which the cards are put into.
struct LibraryControls {
    QListWidget* nav = nullptr;
    QWidget* grid = nullptr;
    QLineEdit* search = nullptr;
    QComboBox* sortBy = nullptr;
    QLabel* heading = nullptr;
    QLabel* count = nullptr;
    QAbstractButton* selectMode = nullptr;
    QWidget* selectBar = nullptr;
    QLabel* selectCount = nullptr;
    QAbstractButton* selectAll = nullptr;
    QAbstractButton* selectDelete = nullptr;
    QAbstractButton* selectCancel = nullptr;
};

// What the shell does for the library; each may be empty.
struct LibraryHooks {
    std::function<void(const Document&)> onOpen;
    std::function<void(const Document&)> onInfo;
    std::function<void(const QString& text, const QString& kind)> onToast;
    std::function<void(int count)> onSelectionChanged;
    std::function<void(const Document&)> onSyncToggled;
    // A button of the empty library: "blank", "import" or "scan".
    std::function<void(const QString& action)> onStart;
};

class Library : public QObject {
    Q_OBJECT
  public:
    Library(DocumentStore& store, const LibraryControls& controls, LibraryHooks hooks,
            QObject* parent = nullptr);
    ~Library() override;

    // Reloads the documents' summaries and the categories, then repaints; emits refreshed() when done.
    void refreshLibrary();
    // Soft-deletes the document (it goes to Recently Deleted), then refreshes. Throws StoreError on failure.
    void removeDocument(const QString& id);

    void setSelectMode(bool on);
    bool isSelectMode() const { return selectMode_; }
    void selectAllVisible();
    void clearSelection();
    // In the order the cards show.
    QStringList getSelectedIds() const;
    int selectedCount() const { return int(selected_.size()); }

    QString effectiveTheme() const;

    const LibraryQuery& query() const { return query_; }
    void setView(const QString& view, const QString& category = {});
    const QVector<DocSummary>& documents() const { return shelf_.docs(); }
    CardGrid* cards() const { return cards_; }
    // Paints the sidebar, heading, count and grid from what was last read.
    void repaint();

  signals:
    void refreshed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Load;
    void startLoad();
    void applyLoad(const Load& load);
    void paintFailure();
    void activate(const QString& id, CardPart part);
    void toggle(const QString& id);
    void flip(const QString& id, bool Document::*flag);
    // The stored record behind a card; nothing (and a refresh) when it has gone, or a toast when unreadable.
    std::optional<Document> storedDoc(const QString& id);
    const QVector<NavItem>& nav(const QString& theme);
    CardFeed cardFeed(const QString& theme) const;
    void deleteOne(const QString& id);
    void deleteSelected();
    void selectionChanged();
    void wireControls();
    void toast(const QString& text, const QString& kind);

    DocumentStore& store_;
    LibraryControls controls_;
    LibraryHooks hooks_;
    QStackedWidget* stack_;
    CardGrid* cards_;
    EmptyLibrary* empty_;
    QWidget* nothing_;
    LoadFailure* failure_;

    Shelf shelf_;
    QVector<Category> cats_;
    QVector<int> visible_; // positions on the shelf, in the order shown
    QVector<NavItem> nav_;
    QString navTheme_;     // the theme nav_ was worked out for; empty when it must be worked out again
    LibraryQuery query_;
    QSet<qint64> found_;   // what the store's index found for foundFor_
    std::optional<QString> foundFor_;
    bool selectMode_ = false;
    QSet<QString> selected_;
    bool loaded_ = false;
    std::optional<QString> loadError_;
    bool loading_ = false;
    bool reloadQueued_ = false;
    QFuture<void> pendingLoad_; // the store read under way; waited for on destruction, as it reads the store
    bool repaintQueued_ = false;
};

// Mounts the library on the shell's controls; the library lives as long as `parent` (default: the grid).
Library* mountLibrary(DocumentStore& store, const LibraryControls& controls, LibraryHooks hooks,
                      QObject* parent = nullptr);

} // namespace wn
