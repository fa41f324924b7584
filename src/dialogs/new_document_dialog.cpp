/*
 * Builds the modal form for a blank document and returns what was entered as one value. The
 * constructor lays out the fields, paints a small preview for each paper and preselects the paper
 * and size it was given. Nothing is copied while the user works: choice() reads the widgets when
 * asked. askForNewDocument() therefore runs exec() first, checks its result, and only then calls
 * choice() on the dialog, which must still exist at that point.
 */
#include "dialogs/new_document_dialog.h"

#include "dropdown/dropdown.h"
#include "model/catalogues.h"
#include "paper/draw_paper.h"
#include "ui/appearance.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace wn {

static constexpr int PREVIEW_WIDTH = 60;
static const QList<int> PAGE_COUNTS = {1, 2, 4, 8, 16};

// An A4 page of the paper, PREVIEW_WIDTH pixels wide, drawn at twice the resolution.
static QPixmap paperPreview(const QString& paperId) {
    // Device pixels per paper unit: 120 pixels span A4_WIDTH. The height uses the same factor, so
    // the sheet keeps its proportions.
    const double scale = PREVIEW_WIDTH * 2 / A4_WIDTH;
    QPixmap pixmap(PREVIEW_WIDTH * 2, qRound(A4_HEIGHT * scale));
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    drawPaper(p, paperId, A4_WIDTH, A4_HEIGHT, scale);
    p.setPen(QColor(0, 0, 0, 40));
    // A one-pixel outline is drawn one pixel past the right and bottom of its rectangle, so the
    // rectangle is shrunk by one to keep those edges inside the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    p.end();
    // Set only after painting, because the painter above works in raw pixels; set earlier, it
    // would make the painter's coordinates twice as coarse. The 120-pixel image then shows 60
    // wide.
    pixmap.setDevicePixelRatio(2);
    return pixmap;
}

namespace {

// One paper: its preview, its name and its hint, the hint wrapping rather than being cut short. The chosen
// one wears an accent border.
class PaperChoice : public QAbstractButton {
  public:
    PaperChoice(const PaperType& type, QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("paper-") + type.id);
        // choice() reads this property back from the checked button, so the name must stay the
        // same in both places.
        setProperty("paperId", type.id);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(type.name);
        setAccessibleDescription(type.hint);
        setToolTip(type.hint);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(4, 6, 4, 6);
        col->setSpacing(3);
        auto* preview = new QLabel(this);
        preview->setPixmap(paperPreview(type.id));
        preview->setAlignment(Qt::AlignCenter);
        col->addWidget(preview);
        for (const auto& [text, size, weight] :
             {std::tuple{type.name, 12, QFont::DemiBold}, std::tuple{type.hint, 11, QFont::Normal}}) {
            auto* label = new QLabel(text, this);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(true);
            QFont font = label->font();
            font.setPixelSize(size);
            font.setWeight(weight);
            label->setFont(font);
            col->addWidget(label);
        }
        // The labels cover most of the button. Letting the mouse through them sends presses on the
        // preview or the words to the button itself.
        for (QLabel* l : findChildren<QLabel*>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    // Both hints come from the layout, so a choice asks for the room its preview and wrapped words
    // need.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        // An idle choice has no border. The checked one gets the full accent, while one that is
        // merely hovered or focused gets it at 40 percent.
        if (!isChecked() && !underMouse() && !hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor edge(paletteInForce().accent);
        if (!isChecked()) edge.setAlphaF(0.4);
        p.setPen(QPen(edge, 2));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on the path, so an inset of 1 keeps the whole stroke inside
        // the widget instead of clipping its outer half.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    // paintEvent() depends on underMouse(), so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

} // namespace

NewDocumentDialog::NewDocumentDialog(const QString& paper, const QString& sizeId, QWidget* window)
    : ModalShell(QStringLiteral("newDocDialog"), window) {
    addTitle(QStringLiteral("New document"));
    addSubtitle(QStringLiteral("Everything stays on this device."));
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("newDocName"));
    name_->setPlaceholderText(QStringLiteral("Untitled"));
    name_->setAccessibleName(QStringLiteral("Document name"));
    addField(QStringLiteral("Name"), name_);

    // An id that the catalogue does not find falls back to "ruled". choice() uses the checked
    // button without testing it, so one paper has to start out checked.
    const QString wantPaper = paperType(paper) ? paper : QStringLiteral("ruled");
    auto* paperRow = new QWidget;
    auto* row = new QHBoxLayout(paperRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // A button group is exclusive by default: checking one paper unchecks the previous one, and
    // clicking the checked one leaves it checked.
    papers_ = new QButtonGroup(this);
    for (const PaperType& type : PAPER_TYPES()) {
        auto* b = new PaperChoice(type, paperRow);
        b->setChecked(type.id == wantPaper);
        papers_->addButton(b);
        row->addWidget(b);
    }
    addField(QStringLiteral("Paper"), paperRow);

    sizes_ = new QComboBox;
    sizes_->setObjectName(QStringLiteral("newDocSize"));
    for (const PageSize& s : PAGE_SIZES())
        sizes_->addItem(s.name, s.id);
    const int at = sizes_->findData(sizeId);
    // findData() gives -1 for an empty or unknown id, and then the entry for "a4" is selected
    // instead.
    sizes_->setCurrentIndex(at >= 0 ? at : sizes_->findData(QStringLiteral("a4")));
    addField(QStringLiteral("Page size"), sizes_);
    counts_ = new QComboBox;
    counts_->setObjectName(QStringLiteral("newDocPages"));
    // The number travels as the item's data, so choice() gets 8 directly and need not parse "8
    // pages".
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
    // A true result is what askForNewDocument() takes as consent. Return in the name field counts
    // as Create.
    connect(create, &QPushButton::clicked, this, [this] { done(true); });
    connect(name_, &QLineEdit::returnPressed, this, [this] { done(true); });
}

// Surrounding spaces are dropped: "  Maths " gives "Maths", while a name of spaces alone gives
// "Untitled", the same word the placeholder shows.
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
