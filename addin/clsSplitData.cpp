#include "addin/clsSplitData.h"

#include "addin/AddinGlobals.h"
#include "shared/trace/modAppTrace.h"

void clsSplitData::SetErrorMessage(const QString& text) {
    trace::ContextScope scope(addin::addinContext());
    modAppTrace::GlobalTrace(QStringLiteral("clsSplitData.ErrorMessage"), QStringLiteral("Setting error message to: ") + text);
    m_errorMessage = text;
}

QString clsSplitData::ComposeErrorMessage(const QString& description, qint32 number, qint32 line, const QString& location) {
    Action = SplitAction::Retry;
    return QStringLiteral("Unable to split this dictation because of the error below.  Please retrieve your next dictation."
                          "\r\n\r\nError %1: %2\r\nRaised at line %3 in %4.")
        .arg(number).arg(description).arg(line).arg(location);
}
