/*
 * Turns a caught exception into one entry of the shared errors log, naming the class, procedure
 * and line.
 */
#include "templates/chooser/TemplateErrors.h"

#include "platform/runtime/Error.h"
#include "shared/trace/modAppTrace.h"

namespace templates {

void logTemplateError(const char* className, const char* procedure, qint32 line) {
    // Reads the exception being handled, so this function belongs inside a catch block, which is
    // where logged calls it.
    const rt::Error error = rt::currentAsError();
    modAppTrace::GlobalErrorsLog(QStringLiteral("%1.%2").arg(QLatin1String(className), QLatin1String(procedure)),
                                 QStringLiteral("Error %1: %2\r\nin QNMTTemplate.%3.%4.\r\nThe error occured at line: %5")
                                     .arg(error.number())
                                     .arg(error.description(), QLatin1String(className), QLatin1String(procedure))
                                     .arg(line),
                                 2);
}

}  // namespace templates
