#pragma once
// The subject field of the filing dialogs: a list of every subject, then "＋ New subject…", which reveals a
// name field; and the colour swatches beneath, which follow the selected subject.
#include "model/category.h"

#include <QObject>

class QComboBox;
class QLineEdit;

namespace wn {

class ColourSwatches;
class ModalShell;

class SubjectChooser : public QObject {
    Q_OBJECT
  public:
    // Adds the "Subject" and "Colour" fields to `shell`, with `current` selected.
    SubjectChooser(ModalShell* shell, const QVector<Category>& categories, const QString& current);

    bool isNew() const;
    // The typed name, trimmed, when creating; else the selected subject.
    QString subject() const;
    // The clicked colour id, or empty.
    QString colour() const;
    // A new subject without a name: focuses the name field and says so.
    bool needsName();

    QComboBox* list() const { return list_; }
    QLineEdit* nameField() const { return name_; }
    ColourSwatches* swatches() const { return swatches_; }

  private:
    void subjectChanged();

    QVector<Category> categories_;
    QComboBox* list_;
    QLineEdit* name_;
    ColourSwatches* swatches_;
};

} // namespace wn
