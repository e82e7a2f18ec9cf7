// The changed header fields of a dictation, sent with the uploads. The dictation's record
// is marked as having an update pending until the server has taken it for the dictation
// still being edited; a mark left at the end of a session makes the next start-up send the
// update again from the header state file.
#include "state/core/clsStateMain.h"
#include "state/core/downloads/DictationFolder.h"
#include "state/core/editing/OperationAnswers.h"
#include "state/core/StateTrace.h"

#include "platform/xml/Dom.h"
#include "requestserver/record/clsUtterances.h"
#include "requestserver/requests/clsGenericRequests.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using A = DBR_REQUEST_TYPE;

namespace {
// The uploads travel behind the update on its queue: one the server keeps failing ends with
// its error after these retries, rather than holding them for as long as it fails.
constexpr qint16 kHeaderUpdateRetries = 5;
}  // namespace

void clsStateMain::PostUpdateDictFields(const QString& sUtteranceID, const QString& sHeaderData, bool /*bUseHighPriority*/,
                                        const QString& sHoldNote,
                                        const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance,
                                        bool bForNewHeader) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostUpdateDictFields"));
    proc.topLevel([&] {
        const auto record = objUtterance ? objUtterance : CurrentUtteranceObject();
        // An earlier update the server has not taken (refused, or not answered yet) is in
        // none of the later ones' changed fields: while its mark stands, an update carries
        // every confirmed value, as the header state keeps them.
        QString headerData = sHeaderData;
        if (record && record->UpdatePending()) {
            const QString confirmed = sfnConfirmedHeaderValues(sUtteranceID);
            if (!confirmed.isEmpty()) {
                trace2(proc.source(), QStringLiteral("An earlier header update of ") + sUtteranceID +
                                          QStringLiteral(" is not confirmed: every confirmed value goes with this one."));
                headerData = confirmed;
            }
        }
        auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
        spec->SetActions({qint32(A::DBR_UPDATEDICTFIELDS)});
        spec->SetMaxRetries(kHeaderUpdateRetries);
        trace2(proc.source(), QStringLiteral("Attempting to update header info for utterance ") + sUtteranceID);
        followup::add(*spec, A::DBR_UPDATEDICTFIELDS,
                      {{sHoldNote, QStringLiteral("HoldNote")},
                       {sUtteranceID, QStringLiteral("utteranceID")},
                       {headerData, QStringLiteral("headerData")}})
            ->SetTag(sUtteranceID);
        proc.step();
        if (record) {
            const auto records = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
            records->AddCompleteObject(record, record->ConfigFile());
            spec->SetUtterances(records);
        }
        // The patient's header values: only in the heavy-debug trace.
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Attempting to update header information : ") + headerData,
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        spec->SetLocation(CurrentLocation());
        MarkUpdatePending(sUtteranceID, true);
        proc.step();
        PostDBR(spec,
                bForNewHeader ? QNC_COMPLETION_ACTION::CA_UPDATEDICTFIELDS_FORNEWHEADER
                              : QNC_COMPLETION_ACTION::CA_UPDATEDICTFIELDS,
                DBRQUEUE::qUploadPriority);
    });
}

QString clsStateMain::sfnConfirmedHeaderValues(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.sfnConfirmedHeaderValues"));
    return proc.inner([&] {
        const QString file = sfnFileRootFromUtteranceID(sUtteranceID) + QStringLiteral(".hd3");
        if (!QFile::exists(file)) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to locate ") + file);
            return QString();
        }
        xml::Document state;
        const xml::Node update = state.load(file) && state.documentElement().nodeName() == QStringLiteral("InfoResponse")
                                     ? state.selectSingleNode(QStringLiteral("InfoResponse/UpdateState/dictation"))
                                     : xml::Node();
        if (!update) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Unable to retrieve UpdateState/dictation node for dictation ") + sUtteranceID, 4);
            return QString();
        }
        return update.xml();
    });
}

// The mark goes to the record file at once: it must outlive a session that ends before
// the answer comes.
void clsStateMain::MarkUpdatePending(const QString& sUtteranceID, bool bUploadPending) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.MarkUpdatePending"));
    proc.logged([&] {
        const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID);
        const auto record = m_colDownloadedUtterances
                                ? m_colDownloadedUtterances->Item(QStringLiteral("U") + sUtteranceID, version)
                                : nullptr;
        if (!record) {
            trace2(proc.source(), QStringLiteral("Couldn't find utterance object"));
            return;
        }
        trace2(proc.source(), QStringLiteral("Marking utterance ") + sUtteranceID + QStringLiteral(" UploadPending = ") +
                                  (bUploadPending ? QStringLiteral("True") : QStringLiteral("False")));
        record->SetUpdatePending(bUploadPending);
        proc.step();
        if (!record->ConfigFile().isEmpty()) record->WriteObjectToConfigFile(record->ConfigFile());
    });
}

void clsStateMain::HandleUpdateDictFields(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleUpdateDictFields"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        bool bIsError = true;
        QString global = objDatabaseRequest.GlobalErrorMessage();
        const auto generic = followup::take(objDatabaseRequest, A::DBR_UPDATEDICTFIELDS);
        const QString id = followup::textParameter(generic, QStringLiteral("utteranceID"));
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral(" Global Error Message = ") + global);
            UpdateDictFields.fire(global, bIsError);
            KeepUnsentHeaderUpdate(id, global);
            return;
        }
        proc.step();
        if (followup::errorCount(generic) > 0) {
            QString error = followup::firstError(generic);
            trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + error);
            UpdateDictFields.fire(error, bIsError);
            KeepUnsentHeaderUpdate(id, error);
            return;
        }
        trace2(proc.source(), QStringLiteral("RequestUtteranceID:") + id + QStringLiteral(" CurrentUtteranceID:") +
                                  m_sCurrentlyEditedUtterance);
        if (id != m_sCurrentlyEditedUtterance) {
            trace2(proc.source(),
                   QStringLiteral("The current dictation does not match the one sent up with the request. Canceling header update"));
            return;
        }
        proc.step();
        auto outcome = operations::firstAnswer(generic, proc.line());
        UpdateDictFields.fire(outcome.text, outcome.isError);
        if (!outcome.isError) MarkUpdatePending(id, false);
    });
}

// The dictation may leave the machine with its upload, and the mark with it: the copy keeps
// the change where a refused upload keeps its dictation.
void clsStateMain::KeepUnsentHeaderUpdate(const QString& sUtteranceID, const QString& sError) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.KeepUnsentHeaderUpdate"));
    proc.logged([&] {
        QString kept;
        const QString headerState = sfnFileRootFromUtteranceID(sUtteranceID) + QStringLiteral(".hd3");
        if (!sUtteranceID.isEmpty() && QFile::exists(headerState)) {
            const QString copy = m_sUploadSavePath + QStringLiteral("/Local_") + sUtteranceID + QStringLiteral(".hd3");
            // An earlier refusal's set of the number may hold one: anyone's work, kept.
            if (QFileInfo::exists(copy)) setAsideEarlierFiles(proc.source(), m_sUploadSavePath, sUtteranceID, {QFileInfo(copy)});
            if (QFile::copy(headerState, copy)) kept = SavedInUploadSaves(QStringLiteral("the changes"));
        }
        modAppTrace::MsgBox(QStringLiteral("The header changes of dictation ") + sUtteranceID +
                                QStringLiteral(" were not sent to the server.\r\n") + sError + kept,
                            4096, QStringLiteral("Quillon MT"));
    });
}

}  // namespace QNMTState
