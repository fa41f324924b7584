#pragma once
// The thumbnail rail (`pageRail`, "Pages"): one button per sheet with a preview in the page's own shape and
// its display name; a click goes to that page. A preview is a copy of the sheet's own picture once that sheet
// has painted, or a small picture made for the rail (RailPreviews), and an empty placeholder until then. The
// rail opens scrolled to the current page and keeps it in view as the page changes.
#include <QFrame>
#include <QImage>
#include <QVector>

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace wn {

inline constexpr int RAIL_PREVIEW_WIDTH = 96;

// `picture` at the rail's width, in its own shape (safe on any thread; one already that wide as it is).
QImage railPreview(const QImage& picture);

struct RailPage {
    QString name;      // the page's display name
    double aspect = 1; // width over height
};

class PageRail : public QFrame {
    Q_OBJECT
  public:
    explicit PageRail(QWidget* parent = nullptr);

    void setPages(const QVector<RailPage>& pages, int current);
    void setCurrent(int page);
    int current() const { return current_; }
    int pageCount() const { return int(buttons_.size()); }
    // Page `page`'s picture (a sheet's, or one made for the rail): its button shows a copy.
    void setPreview(int page, const QImage& picture);
    bool hasPreview(int page) const;
    QAbstractButton* button(int page) const;

  signals:
    void pageChosen(int page);
    // The buttons were made again, all placeholders.
    void pagesSet();
    // The rail showed, or the current page changed: the missing previews nearest it are wanted first.
    void previewsWanted();
    // Button `page` shows `preview` now (already at the rail's size).
    void previewShown(int page, const QImage& preview);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Scrolls the current page's button into view: to the middle when the rail opens, else only as far as
    // it takes.
    void revealCurrent(bool middle);

    QScrollArea* scroll_;
    QVBoxLayout* column_;
    QVector<QAbstractButton*> buttons_;
    int current_ = 1;
};

} // namespace wn
