#pragma once
// The thumbnail rail (`pageRail`, "Pages"): one button per sheet with a preview in the page's own shape and
// its display name; a click goes to that page. Previews are never rendered for the rail: each is a copy of
// the sheet's own picture once that sheet has painted, and an empty placeholder until then.
#include <QFrame>
#include <QVector>

class QAbstractButton;
class QVBoxLayout;

namespace wn {

inline constexpr int RAIL_PREVIEW_WIDTH = 96;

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
    // Sheet `page`'s picture has just painted: its button shows a copy.
    void setPreview(int page, const QImage& picture);
    QAbstractButton* button(int page) const;

  signals:
    void pageChosen(int page);

  private:
    QVBoxLayout* column_;
    QVector<QAbstractButton*> buttons_;
};

} // namespace wn
