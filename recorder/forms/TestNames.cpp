#include "recorder/forms/TestNames.h"

namespace recorder {

bool bfnIsValidTestName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString sfnInvalidTestNameText(const QString& name) {
    return QStringLiteral("\"") + name +
           QStringLiteral("\" cannot be a regression test name: a name is one folder name, without \"/\" or \"\\\", "
                          "and not \".\" or \"..\".");
}

}  // namespace recorder
