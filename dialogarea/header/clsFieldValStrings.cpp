/*
 * Builds one typed text and files it in the collection under the decimal form of its type.
 */
#include "clsFieldValStrings.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

std::shared_ptr<clsFieldValString> clsFieldValStrings::Add(const QString& sValue, FieldValueType eType) {
    trace::Procedure proc(QStringLiteral("clsFieldValStrings.Add"));
    return proc.inner([&] {
        proc.step();
        auto string = std::make_shared<clsFieldValString>();
        string->Init(sValue, eType);
        // The text is a field's value: only the heavy-debug trace shows it.
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Adding string with ID = %1: \r\n").arg(qint32(eType)) + sValue,
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        // The caller and the collection share this one object, so a later setValue by either is
        // seen by both.
        m_strings.Add(string, QString::number(qint32(eType)));
        return string;
    });
}
