#pragma once
// The program's widget style: Fusion, with its own picture for a search field's clear button. (Fusion looks the
// stock one up in the desktop's icon themes on disk, which held up the window's first showing.)
#include <QProxyStyle>

namespace wn {

class AppStyle : public QProxyStyle {
    Q_OBJECT
  public:
    AppStyle();
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace wn
