/*
 * Text helpers that keep no state between calls, so each result depends on the arguments alone.
 */
#include "ContactNames.h"

namespace contacts {

QString PhysicianTypeOf(const dialogarea::Region* objRegion) {
    if (!objRegion) return QStringLiteral("name");
    QString sType = objRegion->Label().remove(QLatin1Char(':'));
    if (sType.endsWith(QLatin1Char('s'))) sType.chop(1);
    return sType;
}

QString JoinFieldValues(const QStringList& values) {
    QString sResult;
    // The separator depends on whether text has been gathered yet, not on position: "", "A", "",
    // "B" gives "A", two CR LF pairs, then "B".
    for (const QString& value : values) sResult = sResult.isEmpty() ? value : sResult + QStringLiteral("\r\n") + value;
    return sResult;
}

bool SplitStoredPair(const QString& sLine, QString& sDisplay, QString& sSave) {
    const qint32 p = sLine.indexOf(QStringLiteral("||"));
    if (p < 0) return false;
    sDisplay = sLine.left(p);
    sSave = sLine.mid(p + 1);
    return true;
}

void AppendLine(QString& sOut, const QString& sLine, qint32 lIndex) {
    sOut = lIndex == 0 ? sLine : sOut + QLatin1Char('\n') + sLine;
}

}  // namespace contacts
