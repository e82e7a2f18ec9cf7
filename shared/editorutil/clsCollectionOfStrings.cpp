#include "clsCollectionOfStrings.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

QString clsCollectionOfStrings::Add(const QString& sString, const QString& sKey) {
    Procedure proc(QStringLiteral("clsCollectionOfStrings.Add"));
    return proc.inner([&] {
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Adding string with ID = ") + sKey +
                                                    QStringLiteral(": \r\n") + sString,
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        m_colString.Add(sString, sKey);
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After add.  m_colString(") + sKey +
                                                    QStringLiteral("): \r\n") + m_colString.Item(sKey),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        return sString;
    });
}

QString clsCollectionOfStrings::item(const rt::CollectionIndex& index) const {
    Procedure proc(QStringLiteral("clsCollectionOfStrings.item"));
    return proc.inner([&] {
        proc.step();
        return m_colString.Item(index);
    });
}

void clsCollectionOfStrings::Remove(const rt::CollectionIndex& index) {
    Procedure proc(QStringLiteral("clsCollectionOfStrings.Remove"));
    proc.inner([&] {
        proc.step();
        m_colString.Remove(index);
    });
}
