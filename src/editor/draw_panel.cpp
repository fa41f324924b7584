/*
 * Builds the pen's controls and keeps them in step with DrawTool, which holds the actual colour
 * and width. A swatch or slider change goes to the tool, the tool emits penChanged, and showPen
 * reads the pen back into the swatches, slider, dot and label, so a pen reset by choosing the tool
 * shows the same way. The clear button asks first and leaves the removal to the tool. The tool is
 * held by reference and must outlive the panel.
 */
#include "editor/draw_panel.h"

#include "editor/colour_palette.h"
#include "editor/draw_tool.h"
#include "store/device_prefs.h"
#include "ui/flow_row.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace wn {

namespace {

constexpr int CONTROL_HEIGHT = 32;
constexpr double WIDTH_STEP = 0.5, MIN_WIDTH = 0.5, MAX_WIDTH = 24; // points

// The pen's colour and thickness as a dot, its diameter the thickness in pixels within 2 to 22.
class PenDot : public QWidget {
  public:
    PenDot(const DrawTool& tool, QWidget* parent) : QWidget(parent), tool_(tool) { setFixedSize(24, 24); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // drawEllipse takes radii, hence d / 2 below; the cap of 22 leaves one pixel free on each
        // side of the 24 pixel widget.
        const double d = std::clamp(tool_.pen().width, 2.0, 22.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(tool_.pen().colour));
        p.drawEllipse(QRectF(rect()).center(), d / 2, d / 2);
    }

  private:
    const DrawTool& tool_;
};

} // namespace

DrawPanel::DrawPanel(DrawTool& tool, DevicePrefs& prefs, QWidget* parent) : QFrame(parent), tool_(tool) {
    setObjectName(QStringLiteral("drawControls"));
    auto* flow = new FlowRow(this, 8, 4);

    colours_ = new ColourPalette({{QStringLiteral("Black"), PEN_BLACK},
                                  {QStringLiteral("Red"), QStringLiteral("#d1352a")},
                                  {QStringLiteral("Blue"), QStringLiteral("#2563a8")},
                                  {QStringLiteral("Green"), QStringLiteral("#2f7d4f")},
                                  {QStringLiteral("Highlighter"), QStringLiteral("#ffe066")}},
                                 prefs, prefs::CUSTOM_PEN, this);
    colours_->setObjectName(QStringLiteral("penSwatches"));
    colours_->setToolTip(QStringLiteral("Pen colour"));
    colours_->setAccessibleName(QStringLiteral("Pen colour"));
    colours_->setTarget(
        [this]() -> ColourApply { return [this](const QString& code) { tool_.setPenColour(code); }; });
    flow->addWidget(colours_);

    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    thickness_ = new QSlider(Qt::Horizontal, holder);
    thickness_->setObjectName(QStringLiteral("penWidth"));
    thickness_->setToolTip(QStringLiteral("Pen thickness"));
    thickness_->setAccessibleName(QStringLiteral("Pen thickness"));
    // The slider holds only integers, so it counts half-point steps: 1 to 48 stand for 0.5 to 24
    // points, and position 7 sets a width of 3.5.
    thickness_->setRange(int(MIN_WIDTH / WIDTH_STEP), int(MAX_WIDTH / WIDTH_STEP));
    thickness_->setFixedWidth(120);
    thickness_->setFocusPolicy(Qt::NoFocus);
    connect(thickness_, &QSlider::valueChanged, this,
            [this](int steps) { tool_.setPenWidth(steps * WIDTH_STEP); });
    row->addWidget(thickness_);
    dot_ = new PenDot(tool_, holder);
    row->addWidget(dot_);
    value_ = new QLabel(holder);
    value_->setObjectName(QStringLiteral("penWidthValue"));
    value_->setMinimumWidth(30);
    row->addWidget(value_);
    flow->addWidget(holder);

    auto* clear = new QPushButton(QStringLiteral("Clear page"), this);
    clear->setObjectName(QStringLiteral("clearDrawing"));
    clear->setProperty("role", QStringLiteral("panelButton"));
    clear->setToolTip(QStringLiteral("Erase all drawing on this page"));
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setFixedHeight(CONTROL_HEIGHT);
    confirm = [this](const QString& question) { return askYesNo(this, question); };
    connect(clear, &QPushButton::clicked, this, [this] {
        // The question comes only when there is ink to lose, and `confirm` is read at click time,
        // so a replacement set after construction is used.
        if (tool_.hasStrokesOnPage() && confirm(CLEAR_PAGE_QUESTION)) tool_.clearPage();
    });
    flow->addWidget(clear);

    connect(&tool_, &DrawTool::penChanged, this, &DrawPanel::showPen);
    // Connecting emits nothing, so the first fill is done here, once the widgets that showPen
    // touches exist.
    showPen();
}

void DrawPanel::showPen() {
    const PenSettings& pen = tool_.pen();
    // Without the blocker setValue could emit valueChanged and write the rounded position back to
    // the pen: a width of 2.7 gives position 5, which would return as 2.5.
    const QSignalBlocker quiet(thickness_);
    thickness_->setValue(int(std::lround(pen.width / WIDTH_STEP)));
    colours_->setCurrent(pen.colour);
    value_->setText(QString::number(pen.width, 'f', 1));
    dot_->update();
}

} // namespace wn
