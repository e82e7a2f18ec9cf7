#include "clsUtterances.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
struct Counter {
    qint32 next = 0;
};
const QString kTermInit = QStringLiteral("clsUtterances.TermInit");
}  // namespace

clsUtterances::clsUtterances() {
    trace::ContextScope scope(context());
    m_lInstance = context().module<Counter>().next++;
    modAppTrace::GlobalTrace(kTermInit, QStringLiteral("Initialize [") + QString::number(m_lInstance) + QLatin1Char(']'));
}

clsUtterances::~clsUtterances() {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(kTermInit, QStringLiteral("Terminate[") + QString::number(m_lInstance) + QLatin1Char(']'));
}

qint32 clsUtterances::Count() const { return m_colUtterances.Count(); }

std::shared_ptr<clsUtteranceObject> clsUtterances::Item(const QString& sUtteranceID,
                                                        const QString& sDocumentVersion) const {
    trace::ContextScope scope(context());
    const QString source = QStringLiteral("clsUtterances.Item");
    modAppTrace::GlobalTrace(source, QStringLiteral("Count = ") + QString::number(Count()));
    try {
        if (sDocumentVersion.isEmpty()) return m_colUtterances.Item(qint32(rt::CInt(sUtteranceID)));
        return m_colUtterances.Item(sUtteranceID + QLatin1Char('.') + sDocumentVersion);
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        modAppTrace::GlobalTrace(source, QStringLiteral("Error ignored: ") + QString::number(e.number()) +
                                             QStringLiteral(" - ") + e.description());
        return nullptr;
    }
}

std::vector<std::shared_ptr<clsUtteranceObject>> clsUtterances::NewEnum() const { return Snapshot(m_colUtterances); }

std::shared_ptr<clsUtteranceObject> clsUtterances::AddCompleteObject(
    const std::shared_ptr<clsUtteranceObject>& objUtterance, const QString& sConfigFile) {
    Procedure proc(context(), QStringLiteral("clsUtterances.AddCompleteObject"));
    try {
        const QString number = QString::number(objUtterance->UtteranceID());
        objUtterance->SetID(QStringLiteral("U") + number);
        objUtterance->SetConfigFile(sConfigFile);
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Assigning ") + sConfigFile + QStringLiteral(" to ConfigFile property."),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        m_colUtterances.Add(objUtterance, QStringLiteral("U") + number + QLatin1Char('.') + objUtterance->DocumentVersion());
        return objUtterance;
    } catch (...) {
        rt::Error e = rt::currentAsError();
        e.setDescription(e.description() + QStringLiteral("\r\nOriginal raised at line ") + QString::number(proc.line()) +
                         QStringLiteral(" of clsUtterances.AddCompleteObject"));
        throw e;
    }
}

}  // namespace ReqServer
