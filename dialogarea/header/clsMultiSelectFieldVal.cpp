/*
 * Keeps a set of distinct texts and joins them for display. Adding and removing share one path:
 * AdjustCollection splits the text into lines, and each line is added or removed only after
 * InCollection has said whether it is there.
 */
#include "clsMultiSelectFieldVal.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

QString clsMultiSelectFieldVal::FormattedCurrentValue(const QString& sDelimiter) const {
    Procedure proc(QStringLiteral("clsMultiSelectFieldVal.FormattedCurrentValue"));
    return proc.inner([&] {
        QStringList values;
        for (const QString& value : m_colCurrentVals) values << value;
        return values.join(sDelimiter);
    });
}

// The text A, two line feeds, B is handled as the values A and B. Values are not counted: one
// added twice is stored once, and a single removal takes it out.
void clsMultiSelectFieldVal::AdjustCollection(const QString& sValue, bool bAdd) {
    Procedure proc(QStringLiteral("clsMultiSelectFieldVal.AdjustCollection"));
    if (sValue.isEmpty()) return;
    // An empty line (two line feeds in a row) is no value.
    for (const QString& part : sValue.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        proc.ignoring([&] { bAdd ? AddToCollection(part) : RemoveFromCollection(part); });
}

void clsMultiSelectFieldVal::AddToCollection(const QString& sPart) {
    Procedure proc(QStringLiteral("clsMultiSelectFieldVal.AddToCollection"));
    proc.inner([&] {
        proc.step();
        // The text serves as both value and key, which is what lets InCollection and Remove find
        // it by its text.
        if (!InCollection(sPart)) m_colCurrentVals.Add(sPart, sPart);
    });
}

void clsMultiSelectFieldVal::RemoveFromCollection(const QString& sPart) {
    Procedure proc(QStringLiteral("clsMultiSelectFieldVal.RemoveFromCollection"));
    proc.inner([&] {
        proc.step();
        if (InCollection(sPart)) m_colCurrentVals.Remove(sPart);
    });
}

// Tests membership by fetching the key and watching for the error a missing one raises.
bool clsMultiSelectFieldVal::InCollection(const QString& sPart) const {
    Procedure proc(QStringLiteral("clsMultiSelectFieldVal.InCollection"));
    // The value is a cell's text: only the heavy-debug trace shows it.
    GlobalTrace(proc.source(), QStringLiteral("Value = ") + sPart +
                                   QStringLiteral(". m_colCurrentVals.count = %1").arg(m_colCurrentVals.Count()),
                TRACE_LEVEL::tlHEAVYDEBUG);
    bool present = true;
    try {
        m_colCurrentVals.item(sPart);
    } catch (const rt::Error& error) {
        // Only InvalidProcedureCall means absent. After any other error the answer stays true, so
        // an add is skipped and a removal is attempted.
        present = error.number() != rt::err::InvalidProcedureCall;
    } catch (...) {
    }
    GlobalTrace(proc.source(), QStringLiteral("Returning ") + (present ? QStringLiteral("True") : QStringLiteral("False")));
    return present;
}
