#include "dialogs/new_document_dialog.h"

#include "dropdown/appearance.h"
#include "dropdown/dropdown.h"
#include "model/catalogues.h"
#include "paper/draw_paper.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace wn {

static constexpr int PREVIEW_WIDTH = 60;
static const QList<int> PAGE_COUNTS = {1, 2, 4, 8, 16};

// An A4 page of the paper, PREVIEW_WIDTH pixels wide, drawn at twice the resolution.
static QPixmap paperPreview(const QString& paperId) {
    const double scale = PREVIEW_WIDTH * 2 / A4_WIDTH;
    QPixmap pixmap(PREVIEW_WIDTH * 2, qRound(A4_HEIGHT * scale));
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    drawPaper(p, paperId, A4_WIDTH, A4_HEIGHT, scale);
    p.setPen(QColor(0, 0, 0, 40));
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    p.end();
    pixmap.setDevicePixelRatio(2);
    return pixmap;
}

NewDocumentDialog::NewDocumentDialog(const QString& paper, const QString& sizeId, QWidget* window)
    : ModalShell(QStringLiteral("newDocDialog"), window) {
    addTitle(QStringLiteral("New document"));
    addSubtitle(QStringLiteral("Everything stays on this device."));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("newDocName"));
    name_->setPlaceholderText(QStringLiteral("Untitled"));
    name_->setAccessibleName(QStringLiteral("Document name"));
    addField(QStringLiteral("Name"), name_);

    const QString wantPaper = paperType(paper) ? paper : QStringLiteral("ruled");
    auto* paperRow = new QWidget;
    auto* row = new QHBoxLayout(paperRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    papers_ = new QButtonGroup(this);
    for (const PaperType& type : PAPER_TYPES()) {
        auto* b = new QToolButton(paperRow);
        b->setObjectName(QStringLiteral("paper-") + type.id);
        b->setProperty("paperId", type.id);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIcon(paperPreview(type.id));
        b->setIconSize(QSize(PREVIEW_WIDTH, qRound(PREVIEW_WIDTH * A4_HEIGHT / A4_WIDTH)));
        b->setText(type.name + QLatin1Char('\n') + type.hint);
        b->setToolTip(type.hint);
        b->setAccessibleName(type.name);
        b->setChecked(type.id == wantPaper);
        b->setStyleSheet(
            QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 8px; "
                           "padding: 2px; font-size: 11px; } QToolButton:checked { border-color: %1; }")
                .arg(paletteInForce().accent));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        papers_->addButton(b);
        row->addWidget(b);
    }
    addField(QStringLiteral("Paper"), paperRow);

    sizes_ = new QComboBox;
    sizes_->setObjectName(QStringLiteral("newDocSize"));
    for (const PageSize& s : PAGE_SIZES())
        sizes_->addItem(s.name, s.id);
    const int at = sizes_->findData(sizeId);
    sizes_->setCurrentIndex(at >= 0 ? at : sizes_->findData(QStringLiteral("a4")));
    addField(QStringLiteral("Page size"), sizes_);
    counts_ = new QComboBox;
    counts_->setObjectName(QStringLiteral("newDocPages"));
    for (int n : PAGE_COUNTS)
        counts_->addItem(n == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(n), n);
    addField(QStringLiteral("Start with"), counts_);
    enhanceSelect(sizes_);
    enhanceSelect(counts_);

    auto* buttons = addButtonRow();
    buttons->addStretch();
    auto* cancel =
        makeButton(QStringLiteral("newDocCancel"), QStringLiteral("Cancel"), QStringLiteral("quiet"));
    auto* create =
        makeButton(QStringLiteral("newDocCreate"), QStringLiteral("Create"), QStringLiteral("primary"));
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    connect(cancel, &QPushButton::clicked, this, [this] { done(); });
    connect(create, &QPushButton::clicked, this, [this] { done(true); });
    connect(name_, &QLineEdit::returnPressed, this, [this] { done(true); });
}

NewDocumentChoice NewDocumentDialog::choice() const {
    const QString name = name_->text().trimmed();
    return {name.isEmpty() ? QStringLiteral("Untitled") : name,
            papers_->checkedButton()->property("paperId").toString(), sizes_->currentData().toString(),
            counts_->currentData().toInt()};
}

std::optional<NewDocumentChoice> askForNewDocument(QWidget* window, const QString& paper,
                                                   const QString& sizeId) {
    auto* dialog = new NewDocumentDialog(paper, sizeId, window);
    if (!dialog->exec().toBool()) return std::nullopt;
    return dialog->choice();
}

} // namespace wn
