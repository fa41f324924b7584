/*
 * Builds a wrapping strip of text controls and turns each user action into a small edit on a
 * TextOptions, which change() hands to the callback given to setApply(). Until that callback is
 * set, edits are dropped. The panel keeps no formatting of its own: showFormatting() writes a
 * source's values into the controls, so it has to be called again after an edit for the buttons
 * and lists to show the result. While it fills them, showing_ makes change() ignore anything the
 * controls send.
 */
#include "editor/text_panel.h"

#include "dropdown/dropdown.h"
#include "editor/colour_palette.h"
#include "store/device_prefs.h"
#include "ui/flow_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace wn {

namespace {

// `name` has to be a word textStyleOf() can return, since showFormatting() picks the row in the
// style list by that text.
struct TextStyle {
    const char* name;
    double size;
    bool bold;
};
// The row order is the order in the style list: the index the list reports on a choice is used
// directly as an index here.
const TextStyle TEXT_STYLES[] = {{"Title", 22, true}, {"Subtitle", 16, true}, {"Body", 11, false}};
constexpr int CONTROL_HEIGHT = 32;

// A panel button acts when pressed, so the answer being typed in keeps the keyboard.
class PressButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    // The base class only marks the button as down on a press. clicked() is sent by hand, without
    // the base class's check-state step, so a checkable button does not flip itself; its checked
    // look comes from showFormatting().
    void mousePressEvent(QMouseEvent* event) override {
        QPushButton::mousePressEvent(event);
        emit clicked();
        // Drops the pressed look here, because the release that would normally end it is ignored
        // below.
        setDown(false);
    }
    // Left empty so that one press gives one clicked(): the base class would send a second on
    // release and flip a checkable button.
    void mouseReleaseEvent(QMouseEvent*) override {}
};

} // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. Fonts of
// one group stand next to each other because setFonts() adds a heading whenever the group changes.
const QVector<FontChoice>& ANSWER_FONTS() {
    static const QVector<FontChoice> fonts = {
        {"sans", "Sans", "Standard"},          {"serif", "Serif", "Standard"},
        {"mono", "Mono", "Standard"},          {"patrickhand", "Handwriting", "More fonts"},
        {"comicneue", "Comic", "More fonts"},  {"poppins", "Rounded", "More fonts"},
        {"lora", "Storybook", "More fonts"},   {"playfair", "Headline", "More fonts"},
        {"lexend", "Easy Read", "More fonts"},
    };
    return fonts;
}

// The thresholds lie between the preset sizes, so a stepped size keeps a sensible name: bold 16 is
// a Subtitle, still one at 19, and a Title from 20. Bold 13 is Body, and so is 22 without bold.
// The larger size must be tested first, or a Title would be taken for a Subtitle.
QString textStyleOf(double size, bool bold) {
    if (bold && size >= 20) return QStringLiteral("Title");
    if (bold && size >= 14) return QStringLiteral("Subtitle");
    return QStringLiteral("Body");
}

// A few controls that belong together and wrap onto another line only as a whole.
static QHBoxLayout* group(FlowRow* flow, QWidget* panel) {
    // The holder is what the flow moves, so its contents stay on one line. Callers get only the
    // row and reach the holder through parentWidget(), to make it the parent of their controls.
    auto* holder = new QWidget(panel);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    flow->addWidget(holder);
    return row;
}

TextPanel::TextPanel(const QVector<FontChoice>& fonts, DevicePrefs& prefs, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("textControls"));
    auto* flow = new FlowRow(this, 8, 4);

    QHBoxLayout* lists = group(flow, this);
    style_ = new QComboBox(lists->parentWidget());
    style_->setObjectName(QStringLiteral("textStyleSel"));
    style_->setToolTip(QStringLiteral("Text style"));
    style_->setAccessibleName(QStringLiteral("Text style"));
    for (const TextStyle& s : TEXT_STYLES)
        style_->addItem(QString::fromLatin1(s.name));
    lists->addWidget(style_);
    connect(style_, &QComboBox::activated, this, [this](int index) {
        const TextStyle& s = TEXT_STYLES[index];
        // Size and weight change together; choosing Body therefore also turns bold off. Italic,
        // underline, strike-through, font and colour are left as they are.
        change([&](TextOptions& t) {
            t.size = s.size;
            t.bold = s.bold;
        });
    });

    family_ = new QComboBox(lists->parentWidget());
    family_->setObjectName(QStringLiteral("textFamilySel"));
    family_->setToolTip(QStringLiteral("Font"));
    family_->setAccessibleName(QStringLiteral("Font"));
    setFonts(fonts);
    lists->addWidget(family_);
    connect(family_, &QComboBox::activated, this, [this](int index) {
        const QString key = family_->itemData(index).toString();
        // An item without a key is not a font, so choosing it changes nothing. The edit refers to
        // the local `key`, so the callback has to run it before returning rather than keep it for
        // later.
        if (!key.isEmpty()) change([&](TextOptions& t) { t.fontFamily = key; });
    });

    QHBoxLayout* sizes = group(flow, this);
    // `by` is captured by value in the connection, since the button outlives this constructor. The
    // edit adds to whatever size the target has: 11 becomes 12 with A+ and 10 with A−.
    const auto stepButton = [&](const QString& id, const QString& text, const QString& tip, double by) {
        auto* b = new PressButton(text, sizes->parentWidget());
        b->setObjectName(id);
        b->setProperty("role", QStringLiteral("panelButton"));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedHeight(CONTROL_HEIGHT);
        connect(b, &QPushButton::clicked, this,
                [this, by] { change([by](TextOptions& t) { t.size += by; }); });
        sizes->addWidget(b);
    };
    stepButton(QStringLiteral("textSmaller"), QStringLiteral("A−"), QStringLiteral("Smaller text"), -1);
    stepButton(QStringLiteral("textBigger"), QStringLiteral("A+"), QStringLiteral("Larger text"), 1);

    QHBoxLayout* emphasis = group(flow, this);
    QWidget* holder = emphasis->parentWidget();
    bold_ = toggleButton(holder, QStringLiteral("textBold"), QStringLiteral("B"),
                         QStringLiteral("Bold (Ctrl+B)"), [](TextOptions& t) { t.bold = !t.bold; });
    italic_ = toggleButton(holder, QStringLiteral("textItalic"), QStringLiteral("I"),
                           QStringLiteral("Italic (Ctrl+I)"), [](TextOptions& t) { t.italic = !t.italic; });
    underline_ = toggleButton(holder, QStringLiteral("textUnderline"), QStringLiteral("U"),
                              QStringLiteral("Underline (Ctrl+U)"),
                              [](TextOptions& t) { t.underline = !t.underline; });
    strike_ = toggleButton(holder, QStringLiteral("textStrike"), QStringLiteral("S"),
                           QStringLiteral("Strikethrough (Ctrl+Shift+X)"),
                           [](TextOptions& t) { t.strike = !t.strike; });
    QFont f = bold_->font();
    f.setBold(true);
    bold_->setFont(f);
    // Each button's own font is read afresh before its one attribute is set; carrying `f` over
    // would make the italic button bold as well.
    f = italic_->font();
    f.setItalic(true);
    italic_->setFont(f);
    f = underline_->font();
    f.setUnderline(true);
    underline_->setFont(f);
    f = strike_->font();
    f.setStrikeOut(true);
    strike_->setFont(f);
    for (QAbstractButton* b : {bold_, italic_, underline_, strike_})
        emphasis->addWidget(b);

    // `prefs` on its own is the constructor's parameter, while in `prefs::CUSTOM_TEXT` the name
    // before `::` is looked up without regard to variables, so the two do not clash.
    colours_ = new ColourPalette({{QStringLiteral("Black"), QStringLiteral("#000000")},
                                  {QStringLiteral("Blue"), QStringLiteral("#1d4ed8")},
                                  {QStringLiteral("Red"), QStringLiteral("#c02626")},
                                  {QStringLiteral("Green"), QStringLiteral("#15803d")}},
                                 prefs, prefs::CUSTOM_TEXT, this);
    colours_->setObjectName(QStringLiteral("textColours"));
    colours_->setToolTip(QStringLiteral("Text colour"));
    colours_->setAccessibleName(QStringLiteral("Text colour"));
    // The target is noted at the press: a colour added through the picker still reaches that answer.
    colours_->setTarget([this]() -> ColourApply {
        // Without an applyingToDefaults callback the colour counts as meant for an answer, and no
        // defaultColourChanged() is sent. The answer is stored in the returned function, so a
        // later change of selection does not alter it.
        const bool toDefaults = applyingToDefaults && applyingToDefaults();
        return [this, toDefaults](const QString& code) {
            change([&](TextOptions& t) { t.colour = code; });
            if (toDefaults) emit defaultColourChanged(code);
        };
    });
    flow->addWidget(colours_);

    style_->setFixedHeight(CONTROL_HEIGHT);
    family_->setFixedHeight(CONTROL_HEIGHT);
    enhanceSelect(style_);
    enhanceSelect(family_);
}

QAbstractButton* TextPanel::toggleButton(QWidget* parent, const QString& id, const QString& text,
                                         const QString& tip,
                                         const std::function<void(TextOptions&)>& toggle) {
    auto* b = new PressButton(text, parent);
    b->setObjectName(id);
    b->setProperty("role", QStringLiteral("panelButton"));
    b->setCheckable(true);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(CONTROL_HEIGHT, CONTROL_HEIGHT);
    // `toggle` is copied into the connection because the reference passed in ends with this call.
    // The toggle flips the target's value, not the button's state.
    connect(b, &QPushButton::clicked, this, [this, toggle] { change(toggle); });
    return b;
}

// The single way out for every control's edit; a new control should go through here to get both
// guards.
void TextPanel::change(const std::function<void(TextOptions&)>& f) {
    if (showing_ || !apply_) return;
    apply_(f);
}

void TextPanel::setFonts(const QVector<FontChoice>& fonts) {
    // Read before clear(), which would lose it.
    const QString shown = family_->currentData().toString();
    // Clearing and refilling moves the current index, which would otherwise announce font changes
    // nobody made.
    const QSignalBlocker quiet(family_);
    family_->clear();
    QString group;
    for (const FontChoice& f : fonts) {
        // `group` starts empty and is updated in the same call, so a heading is added at the first
        // font of each run. Fonts of one group that are not adjacent would get their heading
        // twice.
        if (f.group != group) addSelectGroup(family_, group = f.group);
        family_->addItem(f.label, f.key);
    }
    // Never a group's heading: the face shown before, else Sans.
    const int kept = family_->findData(shown);
    family_->setCurrentIndex(kept >= 0 ? kept : family_->findData(QStringLiteral("sans")));
}

void TextPanel::showFormatting(const TextOptions& t) {
    showing_ = true;
    style_->setCurrentText(textStyleOf(t.size, t.bold));
    const int family = family_->findData(t.fontFamily);
    // A font missing from the list is shown as Sans in the panel only; the formatting passed in
    // keeps its own key.
    family_->setCurrentIndex(family >= 0 ? family : family_->findData(QStringLiteral("sans")));
    bold_->setChecked(t.bold);
    italic_->setChecked(t.italic);
    underline_->setChecked(t.underline);
    strike_->setChecked(t.strike);
    colours_->setCurrent(t.colour);
    showing_ = false;
}

} // namespace wn
