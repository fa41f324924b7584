/*
 * Answers requests for the line edit's clear button with a built-in picture and leaves all other
 * drawing and icons to Fusion.
 */
#include "app/app_style.h"

#include <QIcon>
#include <QStyleFactory>

namespace wn {

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon == SP_LineEditClearButton) return QIcon(QStringLiteral(":/app/clear.svg"));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace wn
