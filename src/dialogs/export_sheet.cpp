/*
 * Builds the export dialog and turns its controls into one ExportChoice. The lists hold a value
 * behind each label, and those values are what the rest of the code compares and returns.
 * showFormat() and showPages() keep the subtitle, note and button in step with the controls; a
 * page choice that matches nothing disables the button, and confirm() respects that for the Enter
 * key too. askForExport() runs the dialog and reads the choice only after it was accepted.
 */
#include "dialogs/export_sheet.h"

#include "dropdown/dropdown.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace wn {

static const QString PDF = QStringLiteral("pdf");

// "1 page", "2 pages".
static QString counted(int n, const QString& word) {
    // Zero takes the plural too: "0 items".
    return QStringLiteral("%1 %2%3").arg(n).arg(word, n == 1 ? QString() : QStringLiteral("s"));
}

// What the note counts on the chosen pages: every object but a text object with nothing written in it.
static int itemsOn(const Document& doc, const QVector<int>& pages) {
    int items = 0;
    for (const Page& page : doc.pages) {
        // Matches on the page's own number, not its place in the document. Walking the document's
        // pages also means a number listed twice is counted once.
        if (!pages.contains(page.n)) continue;
        for (const PageObject& o : page.objects)
            if (!o.is(ObjectType::Text) || !o.text.trimmed().isEmpty()) ++items;
    }
    return items;
}

// The typed size: a whole number held to 6 … 16, with an empty, unreadable or zero one giving 9.
static int typedSize(const QString& text) {
    bool ok = false;
    const int size = text.toInt(&ok);
    // "40" gives 16, "3" and "-5" give 6, and "abc" gives 9.
    return ok && size != 0 ? std::clamp(size, 6, 16) : 9;
}

// The typed first number: a whole number of at least 0, with an empty or unreadable one giving 1.
static int typedStart(const QString& text) {
    bool ok = false;
    const int start = text.toInt(&ok);
    // "0" stays 0, "-3" gives 0 and an empty text gives 1. There is no upper limit here; the
    // field's own range sets it.
    return ok ? std::max(start, 0) : 1;
}

// Each option is a value and its label. The value is stored as the item's data and read back with
// currentData(), so a label can be reworded without touching the logic. The first option is the
// one selected at the start.
static QComboBox* choiceList(const QString& id, const QString& accessible,
                             const QVector<QPair<QString, QString>>& options) {
    auto* list = new QComboBox;
    list->setObjectName(id);
    list->setAccessibleName(accessible);
    for (const auto& [value, label] : options)
        list->addItem(label, value);
    return list;
}

static QSpinBox* numberField(const QString& id, const QString& accessible, int min, int max, int value) {
    auto* field = new QSpinBox;
    field->setObjectName(id);
    field->setAccessibleName(accessible);
    // The range goes before the value, because a spin box holds a value to the range it has at
    // that time, 0 to 99 by default.
    field->setRange(min, max);
    field->setValue(value);
    return field;
}

// A tick box with its hint beneath, the hint lined up with the box's words.
static QCheckBox* tickWithHint(ModalShell& shell, const QString& id, const QString& text, const QString& hint,
                               bool checked) {
    auto* row = new QWidget;
    auto* col = new QVBoxLayout(row);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(3);
    auto* tick = new QCheckBox(text, row);
    tick->setObjectName(id);
    tick->setChecked(checked);
    // The hint is a separate label, so it is also given to the box itself for screen readers.
    tick->setAccessibleDescription(hint);
    col->addWidget(tick);
    QLabel* words = makeLabel({}, hint, QStringLiteral("hint"), row);
    words->setWordWrap(true);
    words->setContentsMargins(28, 0, 0, 0);
    col->addWidget(words);
    shell.addRow(row);
    return tick;
}

// Creates the rows from top to bottom, then connects the signals, then calls showFormat() and
// showPages() once. That order matters: showPages() uses the range box, the note and the export
// button, so it must not run before they exist. The subtitle, note and export button are created
// blank and get their first text from those two calls.
ExportSheet::ExportSheet(const Document& doc, int currentPage, const Settings& settings, QWidget* window)
    : ModalShell(QStringLiteral("exportSheet"), window), doc_(doc), currentPage_(currentPage) {
    addTitle(QStringLiteral("Export"));
    subtitle_ = addSubtitle({});

    name_ = new QLineEdit(defaultFileName(doc, settings.documents.studentName));
    name_->setObjectName(QStringLiteral("exportName"));
    name_->setAccessibleName(QStringLiteral("File name"));
    addField(QStringLiteral("Save as"), name_);

    format_ = choiceList(QStringLiteral("exportFormat"), QStringLiteral("Format"),
                         {{PDF, QStringLiteral("PDF document")},
                          {QStringLiteral("png"), QStringLiteral("PNG images (one per page)")},
                          {QStringLiteral("jpg"), QStringLiteral("JPG images (one per page)")}});
    addField(QStringLiteral("Format"), format_);

    auto* pagesBox = new QWidget;
    auto* pagesCol = new QVBoxLayout(pagesBox);
    pagesCol->setContentsMargins(0, 0, 0, 0);
    pagesCol->setSpacing(8);
    const int count = int(doc.pages.size());
    pages_ = choiceList(
        QStringLiteral("exportPages"), QStringLiteral("Pages"),
        {{QStringLiteral("all"), QStringLiteral("All %1").arg(counted(count, QStringLiteral("page")))},
         {QStringLiteral("current"), QStringLiteral("This page only (page %1)").arg(currentPage)},
         {QStringLiteral("range"), QStringLiteral("Choose pages…")}});
    pagesCol->addWidget(pages_);
    // Created for every export but shown only while "Choose pages…" is selected; showPages()
    // switches it.
    range_ = new QLineEdit(pagesBox);
    range_->setObjectName(QStringLiteral("exportRange"));
    range_->setPlaceholderText(QStringLiteral("e.g. 1-3, 5"));
    range_->setAccessibleName(QStringLiteral("Page numbers"));
    pagesCol->addWidget(range_);
    addField(QStringLiteral("Pages"), pagesBox);

    // The ruled lines are a question only where there is paper: a page with no source or a paper template.
    if (std::any_of(doc.pages.begin(), doc.pages.end(), isTemplatePage))
        paper_ = tickWithHint(*this, QStringLiteral("exportPaper"), QStringLiteral("Print the ruled lines"),
                              QStringLiteral("Off gives clean white paper with just your writing."), true);

    number_ = tickWithHint(*this, QStringLiteral("exportNumber"), QStringLiteral("Number the pages"),
                           QStringLiteral("Counts the pages you are exporting, starting at 1."), false);
    // One widget holds the numbering controls, so the tick box can show or hide them together. The
    // 28 pixel indent set below is the same as that of the hints under the tick boxes.
    numbering_ = new QWidget;
    numbering_->setObjectName(QStringLiteral("exportNumbering"));
    auto* numberingCol = new QVBoxLayout(numbering_);
    numberingCol->setContentsMargins(28, 0, 0, 0);
    numberingCol->setSpacing(12);
    position_ = choiceList(QStringLiteral("exportPosition"), QStringLiteral("Position"),
                           {{QStringLiteral("bottom-centre"), QStringLiteral("Bottom centre")},
                            {QStringLiteral("bottom-left"), QStringLiteral("Bottom left")},
                            {QStringLiteral("bottom-right"), QStringLiteral("Bottom right")},
                            {QStringLiteral("top-centre"), QStringLiteral("Top centre")},
                            {QStringLiteral("top-left"), QStringLiteral("Top left")},
                            {QStringLiteral("top-right"), QStringLiteral("Top right")}});
    looks_ = choiceList(QStringLiteral("exportLooks"), QStringLiteral("Looks like"),
                        {{QStringLiteral("plain"), QStringLiteral("1")},
                         {QStringLiteral("page-n"), QStringLiteral("Page 1")},
                         {QStringLiteral("n-of-m"), QStringLiteral("1 of 12")}});
    font_ = choiceList(QStringLiteral("exportFont"), QStringLiteral("Font"),
                       {{QStringLiteral("sans"), QStringLiteral("Sans")},
                        {QStringLiteral("serif"), QStringLiteral("Serif")},
                        {QStringLiteral("mono"), QStringLiteral("Mono")}});
    // The limits 6 and 16 and the start value 9 are repeated in typedSize(), so a change here has
    // to be made there too.
    size_ = numberField(QStringLiteral("exportSize"), QStringLiteral("Size"), 6, 16, 9);
    // The start value 1 and the lower limit 0 are likewise repeated in typedStart().
    start_ = numberField(QStringLiteral("exportStart"), QStringLiteral("Start at"), 0, 99999, 1);
    // Two rows of equal shares, whatever the controls would like: the lists, then the font and the numbers.
    using Fields = QVector<QPair<QString, QWidget*>>;
    for (const Fields& fields :
         {Fields{{QStringLiteral("Position"), position_}, {QStringLiteral("Looks like"), looks_}},
          Fields{{QStringLiteral("Font"), font_},
                 {QStringLiteral("Size"), size_},
                 {QStringLiteral("Start at"), start_}}}) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        for (const auto& [label, control] : fields) {
            QWidget* field = makeField(label, control);
            // Ignoring the width hint lets the equal stretch decide alone: two fields get half the
            // row each, three get a third. Otherwise a list with long labels would take more than
            // its share.
            field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(field, 1, Qt::AlignTop);
        }
        numberingCol->addLayout(row);
    }
    // Matches the numbering box, which starts unticked. Its toggled signal comes only on a change,
    // so the starting state has to be set by hand; were the box to start ticked, this line would
    // have to go.
    numbering_->hide();
    addRow(numbering_);

    // Starts from the saved setting. Ticking it affects the choice returned for this export; the
    // settings are only read here.
    credit_ = tickWithHint(*this, QStringLiteral("exportCredit"),
                           QStringLiteral("Small \"Wispel Notes\" credit on the page"),
                           QStringLiteral("Recommended — helps other students find the app when they see "
                                          "your worksheet. Off any time."),
                           settings.exporting.watermark);

    note_ = makeLabel(QStringLiteral("exportNote"), {}, QStringLiteral("muted"), nullptr);
    note_->setWordWrap(true);
    addRow(note_);

    for (QComboBox* list : {format_, pages_, position_, looks_, font_})
        enhanceSelect(list);

    auto* buttons = addButtonRow();
    buttons->addStretch();
    auto* cancel =
        makeButton(QStringLiteral("exportCancel"), QStringLiteral("Cancel"), QStringLiteral("quiet"));
    export_ = makeButton(QStringLiteral("exportConfirm"), {}, QStringLiteral("primary"));
    buttons->addWidget(cancel);
    buttons->addWidget(export_);

    connect(cancel, &QPushButton::clicked, this, [this] { done(); });
    connect(export_, &QPushButton::clicked, this, &ExportSheet::confirm);
    connect(name_, &QLineEdit::returnPressed, this, &ExportSheet::confirm);
    // Enter in either text box goes to confirm() rather than straight to done(), so it cannot
    // accept a page range that matches nothing.
    connect(range_, &QLineEdit::returnPressed, this, &ExportSheet::confirm);
    connect(format_, &QComboBox::currentIndexChanged, this, &ExportSheet::showFormat);
    connect(pages_, &QComboBox::currentIndexChanged, this, [this] {
        // Runs first because it makes the range box visible, which the next line tests. Focus then
        // moves there so the numbers can be typed at once.
        showPages();
        if (range_->isVisible()) range_->setFocus(Qt::OtherFocusReason);
    });
    connect(range_, &QLineEdit::textChanged, this, &ExportSheet::showPages);
    connect(number_, &QCheckBox::toggled, numbering_, &QWidget::setVisible);
    showFormat();
    showPages();
}

// Returns page numbers in the sense of Page::n in the "current" and "all" cases, which is also how
// itemsOn() matches them. A list value other than "current" or "range" falls through to the whole
// document. An empty result is allowed and means that nothing can be exported.
QVector<int> ExportSheet::chosenPages() const {
    const QString which = pages_->currentData().toString();
    // The one page open when the dialog was made, not looked up again later.
    if (which == QLatin1String("current")) return {currentPage_};
    if (which == QLatin1String("range")) return parseRange(range_->text(), int(doc_.pages.size()));
    QVector<int> all;
    for (const Page& page : doc_.pages)
        all.append(page.n);
    return all;
}

void ExportSheet::showFormat() {
    const QString format = format_->currentData().toString();
    subtitle_->setText(format == PDF ? QStringLiteral("Writes a new PDF. Your original is never changed.")
                                     : QStringLiteral("Writes one image per page. Your original is never "
                                                      "changed."));
    // The stored value doubles as the button's wording: "png" gives "Export PNG".
    export_->setText(QStringLiteral("Export ") + format.toUpper());
}

// Runs on each change of the page list or the range text, so the note follows the typing. Three
// pages with five objects on them read "3 pages, 5 items on them."
void ExportSheet::showPages() {
    range_->setVisible(pages_->currentData().toString() == QLatin1String("range"));
    const QVector<int> pages = chosenPages();
    note_->setText(pages.isEmpty() ? QStringLiteral("No pages match that.")
                                   : QStringLiteral("%1, %2 on them.")
                                         .arg(counted(int(pages.size()), QStringLiteral("page")),
                                              counted(itemsOn(doc_, pages), QStringLiteral("item"))));
    // This is the only guard against exporting nothing: confirm() looks at the button's state, not
    // at the pages.
    export_->setEnabled(!pages.isEmpty());
}

void ExportSheet::confirm() {
    if (export_->isEnabled()) done(true);
}

// Takes a snapshot of the controls as they stand. It can be called at any time, but only an
// accepted dialog is sure to have pages in it.
ExportChoice ExportSheet::choice() const {
    ExportChoice c;
    c.format = format_->currentData().toString();
    const QString name = name_->text().trimmed();
    // A name of spaces alone becomes "Document". "Essay" becomes "Essay.pdf" for a PDF and stays
    // "Essay" for images, so whoever writes the images has to add the ending.
    c.fileName = (name.isEmpty() ? QStringLiteral("Document") : name) +
                 (c.format == PDF ? QStringLiteral(".pdf") : QString());
    c.pageNumbers = chosenPages();
    // With no template page in the document there is no box to read, and the paper counts as
    // included. The null test must stay first.
    c.includePaper = !paper_ || paper_->isChecked();
    c.numberPages = number_->isChecked();
    // The numbering fields are filled in even when numbering is off, so a reader of the choice
    // must look at numberPages first.
    c.numbering.position = position_->currentData().toString();
    c.numbering.format = looks_->currentData().toString();
    c.numbering.family = font_->currentData().toString();
    // Reads the text on screen, not value(), because a half-typed number may not have become the
    // value yet. With "1" in the box the size is 6, and with the box emptied it is 9.
    c.numbering.size = typedSize(size_->cleanText());
    c.numbering.start = typedStart(start_->cleanText());
    c.watermark = credit_->isChecked();
    return c;
}

std::optional<ExportChoice> askForExport(const Document& doc, int currentPage, const Settings& settings,
                                         QWidget* window) {
    auto* sheet = new ExportSheet(doc, currentPage, settings, window);
    // Cancelling closes the dialog without a value, which reads as false; only confirm() gives
    // true. The sheet must outlive exec(), since the choice is read from its controls afterwards.
    if (!sheet->exec().toBool()) return std::nullopt;
    return sheet->choice();
}

} // namespace wn
