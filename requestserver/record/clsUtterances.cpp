/*
 * Keeps dictation records in one keyed collection and traces its work through the server context.
 * Both add paths set the record's ID first and then derive the key from the number and document
 * version, so two records with the same pair collide. Item and Remove share one helper that turns
 * their two texts into a key or a position, while the presence test builds the key itself.
 * Failures depend on the path: the add methods rethrow with the origin appended, Remove lets the
 * collection's error out, and Item traces it and gives a null pointer.
 */
#include "clsUtterances.h"

#include "platform/runtime/Convert.h"
#include "shared/editorutil/TraceLevel.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
// Fetched through the context's module<Counter>(), so the count belongs to the context and not to
// a global here; the first number handed out is 0.
struct Counter {
    qint32 next = 0;
};
const QString kTermInit = QStringLiteral("clsUtterances.TermInit");

// Inside a catch block: the error in flight, its number kept, with the line it came from.
[[noreturn]] void raiseFrom(const Procedure& proc, const QString& where) {
    rt::Error e = rt::currentAsError();
    e.setDescription(e.description() + QStringLiteral("\r\nOriginal raised at line ") + QString::number(proc.line()) +
                     where);
    // Whatever type was thrown, callers of the add methods catch an rt::Error.
    throw e;
}
}  // namespace

clsUtterances::clsUtterances() {
    trace::ContextScope scope(context());
    m_lInstance = context().module<Counter>().next++;
    modAppTrace::GlobalTrace(kTermInit,
                             QStringLiteral("Initialize [") + QString::number(m_lInstance) + QLatin1Char(']'));
}

clsUtterances::~clsUtterances() {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(kTermInit, QStringLiteral("Terminate[") + QString::number(m_lInstance) + QLatin1Char(']'));
}

qint32 clsUtterances::Count() const { return m_colUtterances.Count(); }

// With "U7" and "2" the result is the key "U7.2"; with "3" and an empty version it is position 3.
// The qint32 makes that index a number, where the same digits as text would be taken for a key.
rt::CollectionIndex clsUtterances::address(const QString& sUtteranceID, const QString& sDocumentVersion) {
    if (sDocumentVersion.isEmpty()) return qint32(rt::CInt(sUtteranceID));
    return sUtteranceID + QLatin1Char('.') + sDocumentVersion;
}

std::shared_ptr<clsUtteranceObject> clsUtterances::Add(qint32 lUtteranceID, qint32 lLocationID, const QString& sStatus,
                                                       const QString& sConfigFile, const QString& sDocumentVersion) {
    Procedure proc(context(), QStringLiteral("clsUtterances.Add"));
    try {
        auto record = std::make_shared<clsUtteranceObject>();
        record->SetlocationID(lLocationID);
        record->SetUtteranceID(lUtteranceID);
        // The ID must be set before the collection's Add below, because the key is read back from
        // it.
        record->SetID(QStringLiteral("U") + QString::number(lUtteranceID));
        record->SetOriginalStatus(sStatus);
        record->SetStatus(sStatus);
        record->SetDocumentVersion(sDocumentVersion);
        record->SetConfigFile(sConfigFile);
        proc.step();
        // The key is fixed here. A version set on the record later is not passed on to the
        // collection, which still holds it under the old key.
        m_colUtterances.Add(record, record->ID() + QLatin1Char('.') + sDocumentVersion);
        return record;
    } catch (...) {
        raiseFrom(proc, QStringLiteral(" of clsUtterances.Add"));
    }
}

void clsUtterances::Remove(const QString& sUtteranceID, const QString& sDocumentVersion) {
    trace::ContextScope scope(context());
    m_colUtterances.Remove(address(sUtteranceID, sDocumentVersion));
}

// Only the references go; a record that is also held elsewhere lives on.
void clsUtterances::ReInitialize() { m_colUtterances.Clear(); }

bool clsUtterances::UtterancePresent(const QString& sUtteranceID, const QString& sDocumentVersion) const {
    // Does not go through address(), where an empty version would mean a position: "U7" without a
    // version looks for the key "U7.".
    return m_colUtterances.Contains(sUtteranceID + QLatin1Char('.') + sDocumentVersion);
}

bool clsUtterances::bfnMatches(qint32 lUtteranceID, qint32 lLocationID, const QVariant& sDocumentVersion) const {
    Procedure proc(context(), QStringLiteral("clsUtterances.bfnMatches"));
    return proc.topLevel([&] {
        // A null version matches nothing, not even a record whose version is empty text.
        if (sDocumentVersion.isNull()) return false;
        const QString version = sDocumentVersion.toString();
        // Compares the records' present fields, not their keys, so the answer can differ from
        // UtterancePresent once a record has been changed after it was added.
        for (const auto& record : Snapshot(m_colUtterances)) {
            if (record->UtteranceID() == lUtteranceID && record->locationID() == lLocationID &&
                record->DocumentVersion() == version)
                return true;
        }
        return false;
    });
}

std::shared_ptr<clsUtteranceObject> clsUtterances::Item(const QString& sUtteranceID,
                                                        const QString& sDocumentVersion) const {
    trace::ContextScope scope(context());
    const QString source = QStringLiteral("clsUtterances.Item");
    modAppTrace::GlobalTrace(source, QStringLiteral("Count = ") + QString::number(Count()));
    try {
        return m_colUtterances.Item(address(sUtteranceID, sDocumentVersion));
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        // A lookup that finds nothing is an ordinary result for callers, so the error is only
        // traced; they must test the pointer before using it.
        modAppTrace::GlobalTrace(source, QStringLiteral("Error ignored: ") + QString::number(e.number()) +
                                             QStringLiteral(" - ") + e.description());
        return nullptr;
    }
}

std::vector<std::shared_ptr<clsUtteranceObject>> clsUtterances::NewEnum() const { return Snapshot(m_colUtterances); }

// Stores the caller's object itself, not a copy, and changes it before the add. When the key is
// already held, the error therefore leaves the new ID and ConfigFile on the record.
std::shared_ptr<clsUtteranceObject> clsUtterances::AddCompleteObject(
    const std::shared_ptr<clsUtteranceObject>& objUtterance, const QString& sConfigFile) {
    Procedure proc(context(), QStringLiteral("clsUtterances.AddCompleteObject"));
    try {
        const QString number = QString::number(objUtterance->UtteranceID());
        objUtterance->SetID(QStringLiteral("U") + number);
        objUtterance->SetConfigFile(sConfigFile);
        if (editorutil::traceLevel() > 3)
            modAppTrace::GlobalTrace(
                proc.source(), QStringLiteral("Assigning ") + sConfigFile + QStringLiteral(" to ConfigFile property."));
        proc.step();
        m_colUtterances.Add(objUtterance,
                            QStringLiteral("U") + number + QLatin1Char('.') + objUtterance->DocumentVersion());
        return objUtterance;
    } catch (...) {
        raiseFrom(proc, QStringLiteral(" of clsUtterances.AddCompleteObject"));
    }
}

}  // namespace ReqServer
