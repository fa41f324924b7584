#pragma once
// The "What's new" dialog: one row per entry, a tag and the entry's title, and "Got it".
#include <QDialog>
#include <QJsonObject>
#include <QList>

namespace wn {

class WhatsNewDialog : public QDialog {
  public:
    WhatsNewDialog(const QList<QJsonObject>& entries, QWidget* window);
};

} // namespace wn
