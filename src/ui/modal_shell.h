#pragma once
// The one modal layer of the program: a black backdrop over the whole window and a panel centred on it, at
// most 460 pixels wide (or the window's width less 20 pixels a side) and 88 % of its height, growing with its
// content and scrolling when taller. Dialogs close on Escape or a press on the backdrop, with no result, and
// have exactly one result, delivered once by `finished` when they close; a null QVariant is "nothing".
// The first-run cards wear the card look: the backdrop fades in and the panel rises into place, and only
// their own buttons close them.
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace wn {

struct ModalLook {
    double backdrop = 0.42; // opacity of the black backdrop
    int maxWidth = 460;     // the panel's width limits: pixels, and share of the window
    double widthShare = 1;
    double heightShare = 0.88; // its height limit, as a share of the window
    bool dismissible = true;   // Escape and a press on the backdrop close it with no result
    // The backdrop fades in over 280 ms and the panel, with a shadow, rises 28 pixels into place over 420 ms;
    // nothing takes the focus on opening (the card gives it when it has settled).
    bool entrance = false;
};

// A first-run card: a 50 % backdrop, the entrance, at most 430 pixels wide and 92 % of the window's height.
ModalLook cardLook();

class ModalShell : public QWidget {
    Q_OBJECT
  public:
    ModalShell(const QString& id, QWidget* window, const ModalLook& look = {});

    // The panel's size limits: at most `maxWidth` pixels or `widthShare` of the window, `heightShare` of it.
    void setPanelLimits(int maxWidth, double widthShare, double heightShare);

    // Rows of the panel, 14 pixels apart.
    QLabel* addTitle(const QString& text, int pixelSize = 19);
    // Close under the title.
    QLabel* addSubtitle(const QString& text);
    // A small upper-case label above its control, as a block to place where the dialog wants it.
    QWidget* makeField(const QString& label, QWidget* control);
    // The same block as the next row.
    void addField(const QString& label, QWidget* control);
    void addRow(QWidget* row);
    // A hidden line in the danger colour, shown when something needs saying in place.
    QLabel* addErrorLine(const QString& id, const QString& text = {});
    QHBoxLayout* addButtonRow();
    QPushButton* makeButton(const QString& id, const QString& text, const QString& role = {});
    QVBoxLayout* body() const { return body_; }
    QFrame* panel() const { return panel_; }

    // Shows the shell and, unless it wears the entrance, focuses its first text field, selection list or
    // button.
    void open();
    bool isOpen() const { return !isHidden(); }
    // Hides it without a result; it can be opened again.
    void close();
    // Closes with `result`; later calls do nothing until it is opened again.
    void done(const QVariant& result = {});
    // Opens and waits (a local event loop) until closed; the shell deletes itself afterwards.
    QVariant exec();

  signals:
    void finished(const QVariant& result);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    void enter();

    ModalLook look_;
    QFrame* panel_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* body_;
    QWidget* titleBlock_ = nullptr;
    double veil_;     // the backdrop's opacity now
    double rise_ = 0; // how far below its place the panel is now
    bool closed_ = false;
    QPointer<QVariantAnimation> veilAnim_, riseAnim_;
};

} // namespace wn
