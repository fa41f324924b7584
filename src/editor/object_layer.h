#pragma once
// The objects placed on pages, on the one overlay over every sheet. Each kind of object that has a view of
// its own registers a mounter; rebuilding mounts all of a shown page's objects in one pass, lowest `z` first
// so the higher ones lie on top, whatever their kinds. Moving and removing are the same for every kind.
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QWidget;

namespace wn {

class Editor;
struct PageObject;

class ObjectLayer : public QObject {
    Q_OBJECT
  public:
    // An object's view: deleting `view` takes it down; `parts` are its widgets on the overlay.
    // With `ownPointer` the parts take the pointer whatever tool is in hand.
    struct Mounted {
        QObject* view = nullptr;
        QVector<QWidget*> parts;
        bool ownPointer = false;
    };
    // Builds the view of object `object` of page `page` (from 0) on `overlay`, placed at the current scale.
    using Mounter = std::function<Mounted(QWidget* overlay, int page, const PageObject& object)>;

    explicit ObjectLayer(Editor& editor);

    void addMounter(const QString& type, Mounter mounter);
    // Takes down every view and mounts the objects of every shown sheet again.
    void rebuild(QWidget* overlay);
    // Takes down every view.
    void clear();
    // Whether the objects' views take the pointer (the tool in hand says).
    void setTakesPointer(bool takes);

    // Moves object `id` by a distance in the overlay's pixels, kept on its page; one undo step.
    void move(const QString& id, QPointF byPixels);
    // Removes object `id`; without `capture` no undo step is taken.
    void remove(const QString& id, bool capture);
    // The object of one of `types` shown topmost at `at` (the overlay's pixels), or empty.
    QString topmostAt(QPointF at, const QStringList& types) const;

  private:
    Editor& editor_;
    QHash<QString, Mounter> mounters_;
    QVector<QPointer<QObject>> views_;
    QVector<QPointer<QWidget>> parts_;
    // Each object shown, lowest first, with its widgets.
    struct Shown {
        QString id, type;
        QVector<QPointer<QWidget>> parts;
    };
    QVector<Shown> shown_;
    QPointer<QWidget> overlay_;
    bool takesPointer_ = true;
};

} // namespace wn
