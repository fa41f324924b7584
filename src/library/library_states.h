#pragma once
// What the grid's place shows when there are no cards: the welcome of an empty library, "Nothing here."
// when nothing matches, and the load failure with "Try again".
#include <QWidget>

class QLabel;

namespace wn {

// The empty library: "No documents yet." and the three ways to start. Each button reports its action:
// "blank", "import" or "scan".
class EmptyLibrary : public QWidget {
    Q_OBJECT
  public:
    explicit EmptyLibrary(QWidget* parent = nullptr);
  signals:
    void startRequested(const QString& action);
};

class LoadFailure : public QWidget {
    Q_OBJECT
  public:
    explicit LoadFailure(QWidget* parent = nullptr);
    // The store's own message decides the second line.
    void setReason(const QString& storeMessage);
    QString detail() const;
  signals:
    void retryRequested();

  private:
    QLabel* detail_;
};

// The muted second line under "Could not load your documents.".
QString loadFailureDetail(const QString& storeMessage);

QWidget* makeNothingHere(QWidget* parent);

} // namespace wn
