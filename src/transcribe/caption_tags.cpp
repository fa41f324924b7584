/*
 * Removes caption tags before collapsing white space, so the double gap left in "well [Music]
 * then" closes to one space.
 */
#include "transcribe/caption_tags.h"

#include <QRegularExpression>

namespace wn {

QString cleanTranscript(const QString& raw) {
    static const QRegularExpression tag(QStringLiteral(R"([\[(][\p{L}_ .,'\-]*[\])])"));
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    QString text = raw.trimmed();
    text.remove(tag);
    text.replace(space, QStringLiteral(" "));
    return text.trimmed();
}

} // namespace wn
