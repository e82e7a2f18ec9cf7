/*
 * Wraps two keyed collections, one of texts and one of numbers, and gives each call a Procedure
 * that carries its name for error handling. Adding and removing run under topLevel, which ends an
 * error there. Reading differs between the two: the text list passes a failed lookup on to its
 * caller with the origin added, while the number list handles it under topLevel as well.
 */
#include "TypedCollections.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

QString clsCollectionOfStrings::Add(const QString& sString, const QString& sID) {
    Procedure proc(context(), QStringLiteral("clsCollectionOfStrings.Add"));
    return proc.topLevel([&] {
        // The whole text goes into the trace, at the heavy debug level only.
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Adding string with ID = ") + sID + QStringLiteral(": \r\n") + sString,
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        m_colString.Add(sString, sID);
        // The text is read back by its key instead of tracing the argument again, which shows what
        // the collection really holds. A failed Add skips this trace and the return below.
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("After add.  m_colString(") + sID + QStringLiteral("): \r\n") +
                                     m_colString.Item(sID),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        return sString;
    });
}

qint32 clsCollectionOfStrings::Count() const { return m_colString.Count(); }

// One body for both Item overloads, so position and key lookups fail in the same way. The template
// is defined in this source file and can be used just here, which is enough because it is private.
template <class Index>
QString clsCollectionOfStrings::itemAt(const Index& index) const {
    Procedure proc(context(), QStringLiteral("clsCollectionOfStrings.Item"));
    try {
        proc.step();
        return m_colString.Item(index);
    } catch (...) {
        // Whatever was thrown is turned into an rt::Error, so the caller has one type to catch.
        rt::Error e = rt::currentAsError();
        e.setDescription(e.description() + QStringLiteral("\r\n(Original source of error: ") +
                         context().projectName() + QStringLiteral(".clsCollectionOfString.Item line ") +
                         QString::number(proc.line()) + QStringLiteral(")\r\n"));
        // Throws the changed copy. A bare throw would pass on the first exception without the
        // added text.
        throw e;
    }
}

QString clsCollectionOfStrings::Item(qint32 position) const { return itemAt(position); }
QString clsCollectionOfStrings::Item(const QString& key) const { return itemAt(key); }
// The vector is returned by value, so a caller can remove entries while walking through it.
std::vector<QString> clsCollectionOfStrings::NewEnum() const { return Snapshot(m_colString); }

void clsCollectionOfStrings::Remove(qint32 position) {
    Procedure proc(context(), QStringLiteral("clsCollectionOfStrings.Remove"));
    proc.topLevel([&] { m_colString.Remove(position); });
}

// Text goes on as a key and is not turned into a position here, even when it holds digits.
void clsCollectionOfStrings::Remove(const QString& key) {
    Procedure proc(context(), QStringLiteral("clsCollectionOfStrings.Remove"));
    proc.topLevel([&] { m_colString.Remove(key); });
}

// Returns the number that was stored, not its key or position. Unlike the text list, it writes no
// trace of its own.
qint32 clsCollectionOfLongs::Add(qint32 lLong, const QString& vID) {
    Procedure proc(context(), QStringLiteral("clsCollectionOfLongs.Add"));
    return proc.topLevel([&] {
        m_colLong.Add(lLong, vID);
        return lLong;
    });
}

qint32 clsCollectionOfLongs::Count() const { return m_colLong.Count(); }

// Runs under topLevel where the text list throws to its caller, so code moved from one list to the
// other must not count on catching a failed lookup.
qint32 clsCollectionOfLongs::Item(qint32 position) const {
    Procedure proc(context(), QStringLiteral("clsCollectionOfLongs.Item"));
    return proc.topLevel([&] { return m_colLong.Item(position); });
}

qint32 clsCollectionOfLongs::Item(const QString& key) const {
    Procedure proc(context(), QStringLiteral("clsCollectionOfLongs.Item"));
    return proc.topLevel([&] { return m_colLong.Item(key); });
}

// A copy as well: numbers added later do not appear in it.
std::vector<qint32> clsCollectionOfLongs::NewEnum() const { return Snapshot(m_colLong); }

void clsCollectionOfLongs::Remove(qint32 position) {
    Procedure proc(context(), QStringLiteral("clsCollectionOfLongs.Remove"));
    proc.topLevel([&] { m_colLong.Remove(position); });
}

void clsCollectionOfLongs::Remove(const QString& key) {
    Procedure proc(context(), QStringLiteral("clsCollectionOfLongs.Remove"));
    proc.topLevel([&] { m_colLong.Remove(key); });
}

}  // namespace ReqServer
