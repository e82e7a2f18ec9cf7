#include "ServerHolds.h"

#include <QRegularExpression>

namespace modQuillonClientUtils {

QString sfnServerHolds(const QString& utteranceID, const QString& held) {
    return QStringLiteral(" The server holds dictation ") + utteranceID + QLatin1Char(' ') + held + QLatin1Char('.');
}

QString sfnServerHoldsIn(const QString& failure) {
    // A login may hold a dot: the sentence ends at a dot that ends the text or a word.
    static const QRegularExpression sentence(QStringLiteral("The server holds dictation .*?\\.(?=$|\\s)"));
    return sentence.match(failure).captured();
}

}  // namespace modQuillonClientUtils
