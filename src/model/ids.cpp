/*
 * Record ids come from the clock in base 36 plus a random tail, so two made in one millisecond
 * rarely match.
 */
#include "model/ids.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace wn {

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

QString newId() {
    static const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString id = QString::number(nowMs(), 36);
    for (int i = 0; i < 6; ++i) id.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(36)]));
    return id;
}

} // namespace wn
