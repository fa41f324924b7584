#include "editor/page_rail.h"

#include "ui/appearance.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace wn {

namespace {

// One page's button: the preview (or its placeholder) over the page's name.
class RailButton : public QToolButton {
  public:
    RailButton(int n, const RailPage& page, QWidget* parent) : QToolButton(parent), name_(page.name) {
        setObjectName(QStringLiteral("railPage"));
        setAccessibleName(QStringLiteral("Go to page %1").arg(n));
        setCursor(Qt::PointingHandCursor);
        previewHeight_ = int(std::lround(RAIL_PREVIEW_WIDTH / page.aspect));
        setFixedSize(RAIL_PREVIEW_WIDTH + 16, previewHeight_ + 34);
    }
    void setPreview(const QImage& image) {
        preview_ = image;
        update();
    }
    void setCurrent(bool current) {
        current_ = current;
        setAccessibleDescription(current ? QStringLiteral("current page") : QString());
        update();
    }
    bool isCurrent() const { return current_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        const ThemePalette& t = paletteInForce();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(8, 6, RAIL_PREVIEW_WIDTH, previewHeight_);
        if (preview_.isNull())
            p.fillRect(box, QColor(t.surface2));
        else
            p.drawImage(box, preview_);
        const bool marked = current_ || hasFocus() || underMouse();
        p.setPen(QPen(QColor(current_ ? t.accent : t.border), current_ ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(-1, -1, 1, 1));
        QFont f = font();
        f.setPixelSize(11);
        f.setWeight(marked ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        p.setPen(QColor(current_ ? t.accent : t.text2));
        p.drawText(QRectF(0, box.bottom() + 4, width(), 20), Qt::AlignHCenter | Qt::AlignTop, name_);
    }

  private:
    QString name_;
    QImage preview_;
    int previewHeight_ = 0;
    bool current_ = false;
};

} // namespace

PageRail::PageRail(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pageRail"));
    setAccessibleName(QStringLiteral("Pages"));
    setFixedWidth(RAIL_PREVIEW_WIDTH + 40);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(8, 10, 8, 10);
    column_->setSpacing(6);
    column_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    hide();
}

void PageRail::setPages(const QVector<RailPage>& pages, int current) {
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < pages.size(); ++i) {
        auto* b = new RailButton(i + 1, pages[i], column_->parentWidget());
        connect(b, &QToolButton::clicked, this, [this, page = i + 1] { emit pageChosen(page); });
        column_->addWidget(b);
        buttons_.append(b);
    }
    setCurrent(current);
}

void PageRail::setCurrent(int page) {
    for (int i = 0; i < buttons_.size(); ++i)
        static_cast<RailButton*>(buttons_[i])->setCurrent(i + 1 == page);
}

void PageRail::setPreview(int page, const QImage& picture) {
    if (page < 1 || page > buttons_.size() || picture.isNull()) return;
    const int height = int(std::lround(RAIL_PREVIEW_WIDTH * double(picture.height()) / picture.width()));
    static_cast<RailButton*>(buttons_[page - 1])
        ->setPreview(
            picture.scaled(RAIL_PREVIEW_WIDTH, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QAbstractButton* PageRail::button(int page) const {
    return page >= 1 && page <= buttons_.size() ? buttons_[page - 1] : nullptr;
}

} // namespace wn
