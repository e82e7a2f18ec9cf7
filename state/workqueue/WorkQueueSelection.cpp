// The commands on the selected rows: download with or without a lock, the lock changes and
// the average grade. Each takes the records the session already holds for the rows and
// posts one request for all of them.
#include "frmQuillonClientManager.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/ListView.h"
#include "platform/forms/MousePointer.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace QNMTState {

namespace {

using ReqServer::clsUtterances;
constexpr qint32 kRowGone = 35600;  // the list's error for a position no longer there
constexpr qint32 kYes = 6;

void add(ReqServer::ActionList& actions, DBR_REQUEST_TYPE action) { actions.push_back(qint32(action)); }

}  // namespace

QString frmQuillonClientManager::sfnFileRootFromUtterance(const QString& sUtteranceID) const {
    return m_state.DownloadPath() + QStringLiteral("/Local_") + sUtteranceID;
}

std::shared_ptr<clsUtterances> frmQuillonClientManager::UtteranceObjectsFromSelections(
    bool bForUnlock, bool bForDownload, std::vector<OverwrittenDictation>* overwritten) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.UtteranceObjectsFromSelections"));
    const QString source = proc.source();
    return proc.topLevel([&]() -> std::shared_ptr<clsUtterances> {
        auto result = m_state.NewUtteranceCollection(DBRQUEUE::qNormal);
        if (!result) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        auto& list = lvUtteranceID();
        const qint32 rows = list.listItems().Count();
        for (qint32 position = 1; position <= rows; ++position) {
            proc.step();
            std::shared_ptr<forms::ListItem> row;
            try {
                // Afresh at each position: a box below lets a completion refill the list.
                row = list.listItems().Item(position);
            } catch (const rt::Error& error) {
                if (error.number() != kRowGone) throw;
                trace2(source, QStringLiteral("ListView was modified while we were looping through it.  Exiting sub"));
                return result;
            }
            const QString id = row->Text();
            QString version = QueueRows::sfnDocVersionFromLVItem(*row);
            if (m_grid.Columns() && m_grid.Columns()->Contains(QStringLiteral("documentVersion"))) {
                const qint32 index = m_grid.Columns()->Item(QStringLiteral("documentVersion")).ColIndex();
                version = index == 0 ? row->Text() : row->SubItems(index);
                trace2(QStringLiteral("QNMTStateExeV10.frmQuillonClientManager.UtteranceObjectsFromSelections"),
                       QStringLiteral("Headerindex:%1").arg(index + 1));
            }
            trace2(QStringLiteral("QNMTStateExeV10.frmQuillonClientManager.UtteranceObjectsFromSelections"),
                   QStringLiteral("docversion:") + version);
            modAppTrace::GlobalTrace(source, QStringLiteral("Handling item: ") + id, TRACE_LEVEL::tlHEAVYDEBUG);
            if (!row->Selected()) continue;
            // Only a dictation number names local files or a record.
            if (!QueueRows::IsDictationID(id)) {
                modAppTrace::GlobalErrorsLog(source, QStringLiteral("The row \"") + id +
                                                         QStringLiteral("\" names no dictation number; it is left out."), 2);
                continue;
            }
            bool overwrite = false;
            // Another address's dictation of the number holds no edit of hers to give up: its
            // download goes on to be refused with the reason, its files untouched.
            if (bForDownload && QFile::exists(sfnFileRootFromUtterance(id) + QStringLiteral(".doc")) &&
                !m_state.bfnKeptForAnotherAddress(id.toInt())) {
                const bool yes = m_state.WorkQueueMode() == WorkQueueModeType::RDR ||
                                 modAppTrace::MsgBox(QStringLiteral("You have already edited utterance ") + id +
                                                         QStringLiteral(".\r\nDo want to download this utterance again and "
                                                                        "overwrite the existing edits?"),
                                                     4100, {}, 3) == kYes;
                if (!yes) continue;
                overwrite = true;
            } else if (bForUnlock) {
                bool unlock = true;
                m_state.CheckQueueBeforeUnlocking(id, unlock, version);
                if (!unlock) continue;
            }
            const QString configFile = m_state.DownloadPath() + QStringLiteral("/Local_") + id + QStringLiteral(".cfg");
            std::shared_ptr<ReqServer::clsUtteranceObject> record;
            if (m_colRefreshUtterances) {
                trace2(source, QStringLiteral("Retrieving U") + id + QStringLiteral(" from m_colRefreshUtterances."));
                record = m_colRefreshUtterances->Item(QStringLiteral("U") + id, version);
            }
            if (!record) {
                if (const auto downloads = m_state.CurrentDownloadCollection()) {
                    trace2(source, QStringLiteral("Retrieving U") + id + QStringLiteral(" from CurrentDownloadCollection."));
                    record = downloads->Item(QStringLiteral("U") + id, version);
                }
            }
            if (!record) {
                modAppTrace::GlobalErrorsLog(source, QStringLiteral("Utterance ") + id +
                                                         QStringLiteral(" is not in the utterance collections."), 2);
                continue;
            }
            trace2(source, QStringLiteral("Adding Complete UttObj: %1").arg(record->UtteranceID()));
            if (overwrite && overwritten) overwritten->push_back({record, record->Status(), record->ConfigFile()});
            result->AddCompleteObject(record, configFile);
        }
        return result;
    });
}

void frmQuillonClientManager::DoDownload(LOCK_TYPE eLockType) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.DoDownload"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering Sub."));
        if (RefreshInProcess()) return;
        proc.step();
        const WorkQueueModeType mode = m_state.WorkQueueMode();
        ReqServer::ActionList actions;
        if (eLockType != LOCK_TYPE::LOCK_NONE) add(actions, DBR_REQUEST_TYPE::DBR_CHECKOUT);
        add(actions, DBR_REQUEST_TYPE::DBR_DOWNLOAD);
        add(actions, m_state.HeaderAction());
        m_state.AddReviewModeActions(actions, true, mode);
        auto spec = m_state.NewRequestSpec(DBRQUEUE::qNormal);
        if (!spec) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        proc.step();
        std::vector<OverwrittenDictation> overwritten;
        const auto records = UtteranceObjectsFromSelections(false, true, &overwritten);
        if (!records || records->Count() == 0) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No utterances were selected for an download."), 5);
            return;
        }
        proc.step();
        if (!CheckOneVersionEach(*records)) return;
        // Only a download that goes ahead gives up the edits it overwrites.
        proc.step();
        for (const OverwrittenDictation& dictation : overwritten) {
            const QString id = QString::number(dictation.record->UtteranceID());
            const QString root = sfnFileRootFromUtterance(id);
            QStringList extensions{QStringLiteral(".doc")};
            if (mode == WorkQueueModeType::PendingListReview || mode == WorkQueueModeType::MTReviewOriginal ||
                mode == WorkQueueModeType::MTReviewCurrent)
                extensions << QStringLiteral(".hd3") << QStringLiteral(".wav") << QStringLiteral(".QAG");
            for (const QString& extension : extensions) {
                if (!QFile::exists(root + extension) || QFile::remove(root + extension)) continue;
                modAppTrace::GlobalErrorsLog(QStringLiteral("frmQuillonClientManager.UtteranceObjectsFromSelections"),
                                             QStringLiteral("Error while deleteing doc,hd3,wav,QAG file: Permission denied: ") +
                                                 root + extension,
                                             2);
                break;
            }
            trace2(QStringLiteral("frmQuillonClientManager.UtteranceObjectsFromSelections"),
                   QStringLiteral("Unlocking dictation ") + id + QStringLiteral(" prior to downloading over existing document."));
            m_state.UnlockDictationPriorToDownload(id, dictation.record->locationID(), dictation.status, dictation.configFile);
        }
        proc.step();
        auto workQueue = m_state.NewWorkQueue(DBRQUEUE::qNormal);
        if (!workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        workQueue->SetWorkQueueMode(qint16(mode));
        workQueue->SetGridDownload(true);
        spec->SetActions(actions);
        spec->SetUtterances(records);
        spec->SetLocation(m_state.CurrentLocation());
        spec->SetWorkQueue(workQueue);
        forms::setBusyPointer();
        m_state.PostDBR(spec, QNC_COMPLETION_ACTION::CA_LISTVIEWDOWNLOAD, DBRQUEUE::qNormal);
        m_state.CheckOnCurRelInfo();
    });
}

void frmQuillonClientManager::doSourceControlOperation(CONTROL_OPERATION eOperation) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.doSourceControlOperation"));
    proc.topLevel([&] {
        trace2(QStringLiteral("frmQuillonClientManager.DoSourceControlOperation"), QStringLiteral("Entering Sub."));
        if (RefreshInProcess()) return;
        proc.step();
        const auto records = UtteranceObjectsFromSelections(eOperation == CONTROL_OPERATION::OP_UNCHECKOUT, false);
        auto spec = m_state.NewRequestSpec(DBRQUEUE::qNormal);
        if (!spec) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        DBR_REQUEST_TYPE action = DBR_REQUEST_TYPE::DBR_CHECKOUT;
        switch (eOperation) {
        case CONTROL_OPERATION::OP_CHECKIN: action = DBR_REQUEST_TYPE::DBR_CHECKIN; break;
        case CONTROL_OPERATION::OP_UNCHECKOUT: action = DBR_REQUEST_TYPE::DBR_UNCHECKOUT; break;
        case CONTROL_OPERATION::OP_CHECKINWITHPENDING: action = DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING; break;
        default: break;
        }
        if (!records || records->Count() == 0) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No utterances were selected for this operation."), 5);
            return;
        }
        proc.step();
        auto workQueue = m_state.NewWorkQueue(DBRQUEUE::qNormal);
        if (!workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        workQueue->SetWorkQueueMode(qint16(m_state.SourceControlWorkQueueMode()));
        spec->SetActions({qint32(action)});
        spec->SetUtterances(records);
        spec->SetLocation(m_state.CurrentLocation());
        spec->SetWorkQueue(workQueue);
        forms::setBusyPointer();
        m_state.PostDBR(spec, QNC_COMPLETION_ACTION::CA_LISTVIEWSOURCECONTROL, DBRQUEUE::qNormal);
    });
}

void frmQuillonClientManager::RetrieveAverageScore() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.RetrieveAverageScore"));
    proc.logged([&] {
        const auto records = UtteranceObjectsFromSelections(false, false);
        if (!records) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // An average of nothing is no question for the server: the user is told what to pick.
        if (records->Count() == 0) {
            modAppTrace::MsgBox(QStringLiteral("Select the dictations whose average grade you want to see, then ask again."), 0, {}, 3);
            return;
        }
        proc.step();
        clsXMLDocument document;
        document.Init(QString(), QStringLiteral("DocumentIdentifierList"));
        for (const auto& record : records->NewEnum()) {
            const xml::Node identifier = document.AddNode(QStringLiteral("DocumentIdentifierList"), QStringLiteral("DocumentIdentifier"));
            document.AppendChildFromParent(identifier, QStringLiteral("utteranceID"), QString::number(record->UtteranceID()));
            document.AppendChildFromParent(identifier, QStringLiteral("version"), record->DocumentVersion());
        }
        const QString parameter = document.RetrieveNode(QStringLiteral("DocumentIdentifierList")).xml();
        trace2(QStringLiteral("QNMTStateV10.frmQuillonClientManager.RetrieveAverageScore"), QStringLiteral("xml:") + parameter);
        proc.step();
        auto spec = m_state.NewRequestSpec(DBRQUEUE::qHighPriority);
        if (!spec) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE)});
        spec->SetLocation(m_state.CurrentLocation());
        spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE)->Parameters()->Add(parameter, QStringLiteral("ParmString"));
        proc.step();
        EnterBusyState(QStringLiteral("Retrieving average grade for selected dictations..."),
                       QStringLiteral("Quillon is in the process of retrieving the average grade for the selected "
                                      "dictations.  This action is unavailable until that retrieval completes."));
        update();
        if (m_state.PostDBR(spec, QNC_COMPLETION_ACTION::CA_GETAVERAGESCORE, DBRQUEUE::qHighPriority))
            StartRefreshWait();
        else
            TurnOffRefreshLabel();
    });
}

}  // namespace QNMTState
