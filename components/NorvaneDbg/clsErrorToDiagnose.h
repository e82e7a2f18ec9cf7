#pragma once
// clsErrorToDiagnose: one entry of the errors-to-diagnose list, or a request by bitmap.
#include "platform/com/Object.h"

#include <QString>
#include <QtGlobal>

namespace NorvaneDbg {

// One bit per process that can be dumped; the names are ProcessList.ini's keys.
enum class ProcessBitMap : qint32 {
    pbm_Winword = 1,
    pbm_QuillonMT = 2,
    pbm_QNMTStateExe = 4,
    pbm_RequestBroker1 = 8,
    pbm_RequestBroker2 = 16,
    pbm_RequestBroker3 = 32,
    pbm_QNMTTemplate = 64,
};

class clsErrorToDiagnose : public com::Object {
public:
    // Every "." and "=" of the specification becomes "_".
    const QString& DumpPrefix() const { return m_dumpPrefix; }
    const QString& ErrorSpec() const { return m_errorSpec; }
    void SetErrorSpec(const QString& spec) {
        m_errorSpec = spec;
        m_dumpPrefix = QString(spec).replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char('='), QLatin1Char('_'));
    }
    qint16 NumDumps() const { return m_numDumps; }
    void SetNumDumps(qint16 count) { m_numDumps = count; }
    qint32 OtherProcessesToDump() const { return m_otherProcessesToDump; }
    void SetOtherProcessesToDump(qint32 bitmap) { m_otherProcessesToDump = bitmap; }

private:
    qint16 m_numDumps = 0;
    QString m_errorSpec;
    qint32 m_otherProcessesToDump = 0;
    QString m_dumpPrefix;
};

}  // namespace NorvaneDbg
