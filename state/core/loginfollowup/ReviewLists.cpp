// The login batch's QA grading and pending criteria (the editor is told the criteria
// file) and the reviewed-dictation lists of the RDR work-queue mode (the work-queue
// window's choosers and whether the user may see other people's reviews).
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "platform/xml/Dom.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using followup::kSystemModal;

using ReqServer::clsDatabaseRequest;

namespace {


// What differs between the two criteria requests, so that HandleCriteriaRequest can serve both.
// The texts are read through QLatin1String and have to stay Latin-1.
struct CriteriaFacts {
    const char* procedure;
    const char* status;
    DBR_REQUEST_TYPE type;
    const char* requestName;
    const char* errorLead;
    const char* eventName;
    const char* prefix;
};

// The order matters: HandleCriteriaRequest takes row 1 when bPending is true and row 0 otherwise.
constexpr CriteriaFacts kCriteria[] = {
    {"clsStateMain.HandleTheGradingCriteriaRequest", "Initializing QA grading criteria...",
     DBR_REQUEST_TYPE::DBR_GETGRADECRITERIA, "DBR_GETGRADECRITERIA", "Error retrieving QA Grading Criteria: ",
     "InitializeQAGradingCriteria", "/QAGradeCriteria_"},
    {"clsStateMain.HandleThePendingCriteriaRequest", "Initializing Pending criteria...",
     DBR_REQUEST_TYPE::DBR_GETPENDINGCRITERIA, "DBR_GETPENDINGCRITERIA", "Error retrieving Pending Criteria: ",
     "InitializePendingCriteria", "/PendingCriteria_"},
};

// The same idea for the two RDR lists. There is no status text or event here, because
// HandleRDRListRequest sets no login status and hands its list to a chooser.
struct ListFacts {
    const char* procedure;
    DBR_REQUEST_TYPE type;
    const char* requestName;
    const char* errorLead;
};

// Indexed by bReviewers: row 0 is the transcriptionists' list, row 1 the reviewers'. Swapping the
// rows would look up the wrong request.
constexpr ListFacts kLists[] = {
    {"clsStateMain.HandleTheRDRTranscriptionistRequest", DBR_REQUEST_TYPE::DBR_GETRDRTRANSCRIPTIONISTS,
     "DBR_GETRDRTRANSCRIPTIONISTS", "Error retrieving list of transcriptionists whose reviews you can see: "},
    {"clsStateMain.HandleTheRDRReviewerRequest", DBR_REQUEST_TYPE::DBR_GETRDRREVIEWERS, "DBR_GETRDRREVIEWER",
     "Error retrieving list of reviewers whose reviews you can see: "},
};

// The list's own generic request; none after its error was shown. A missing one raises.
followup::Generic takeAnswer(clsDatabaseRequest& request, DBR_REQUEST_TYPE type, const char* requestName,
                             const char* errorLead) {
    const auto generic = followup::take(request, type);
    if (!generic) followup::raiseMissing(requestName);
    // Only the error count is tested. An answer with an empty response is still handed on, and the
    // caller has to cope with its content.
    if (followup::errorCount(generic) == 0) return generic;
    modAppTrace::MsgBox(QLatin1String(errorLead) + QStringLiteral("\r\n") + followup::firstError(generic), kSystemModal);
    // Null means the user has already seen the error, so the callers just stop without a second
    // message.
    return nullptr;
}

}  // namespace

// The parts name files in the application folder: none may lead out of it.
clsStateMain::ListFileKey clsStateMain::ListFileNames() const {
    // All three parts come from one source: the connection when there is one, otherwise the
    // session's own values and the realm option. They are never mixed.
    const auto connection = ConnectionInfo();
    ListFileKey key = connection ? ListFileKey{connection->InstitutionID(), QString::number(connection->CurrentLocationID()),
                                               connection->Realm()}
                                 : ListFileKey{InstitutionID(), LocationID(), option(followup::kRealmOption)};
    // A slash, a backslash or two dots in a row anywhere in a part raises error 5, so "a..b" is
    // refused as well as "../b". An empty part passes.
    for (const QString* part : {&key.institution, &key.location, &key.realm})
        if (part->contains(QLatin1Char('/')) || part->contains(QLatin1Char('\\')) || part->contains(QStringLiteral("..")))
            rt::raise(5, QStringLiteral("The institution, location or realm cannot name a file: ") + *part);
    return key;
}

// With institution 12, location 3, realm R and the prefix "/PendingCriteria_" the path ends in
// "/PendingCriteria_12_3_R.xml". The prefix brings its own leading slash. A part refused by
// ListFileNames raises through here.
QString clsStateMain::CriteriaFilePath(const QString& sPrefix) const {
    const ListFileKey key = ListFileNames();
    return m_sAppPath + sPrefix + key.institution + QLatin1Char('_') + key.location + QLatin1Char('_') + key.realm +
           QStringLiteral(".xml");
}

// The answer is only checked for errors; its text is not read here. Listeners get the path of the
// criteria file and nothing else.
void clsStateMain::HandleCriteriaRequest(clsDatabaseRequest& objDatabaseRequest, bool bPending) {
    const CriteriaFacts& facts = kCriteria[bPending ? 1 : 0];
    trace::Procedure proc(*m_context, QLatin1String(facts.procedure));
    proc.topLevel([&] {
        SetLoginStatus(QLatin1String(facts.status));
        const auto generic = takeAnswer(objDatabaseRequest, facts.type, facts.requestName, facts.errorLead);
        if (!generic) return;
        trace2(proc.source(), QStringLiteral("Before raising ") + QLatin1String(facts.eventName) + QStringLiteral(" event"));
        // Built before the event is fired, so a name that ListFileNames refuses raises here and no
        // listener is told of a file.
        QString path = CriteriaFilePath(QLatin1String(facts.prefix));
        (bPending ? InitializePendingCriteria : InitializeQAGradingCriteria).fire(path);
        trace2(proc.source(), QStringLiteral("After raising ") + QLatin1String(facts.eventName) +
                                  QStringLiteral(" event.  File = ") + path);
    });
}

// The answer's text is used twice: first to decide whether the user may see other people's
// reviews, then, only if so, to fill the matching chooser. An error answer leaves the flag as it
// was.
void clsStateMain::HandleRDRListRequest(clsDatabaseRequest& objDatabaseRequest, bool bReviewers) {
    const ListFacts& facts = kLists[bReviewers ? 1 : 0];
    trace::Procedure proc(*m_context, QLatin1String(facts.procedure));
    const auto body = [&] {
        const auto generic = takeAnswer(objDatabaseRequest, facts.type, facts.requestName, facts.errorLead);
        if (!generic) return;
        const QString list = followup::firstResponse(generic);
        // Both lists write this one flag, so the list handled last decides it.
        // CurrentRDRTranscriptionist and CurrentRDRReviewer read it.
        m_bCanViewOtherMTReviews = HasListOf(list, bReviewers);
        if (!m_bCanViewOtherMTReviews) return;
        // A procedure of its own, so that a failure while filling is logged under the fill's name
        // and not only under the handler's.
        trace::Procedure fill(bReviewers ? QStringLiteral("clsStateMain.FillRDRReviewerList")
                                         : QStringLiteral("clsStateMain.FillRDRTranscriptionistList"));
        fill.logged([&] {
            // The chooser hook is optional and gets the whole XML text, not the parsed entries.
            const auto& chooser = bReviewers ? m_parts.followUp.FillRDRReviewerComboBox : m_parts.followUp.FillRDRComboBox;
            if (chooser) chooser(list);
        });
    };
    // A missing reviewer list is only logged; every other failure shows the box.
    if (bReviewers)
        proc.logged(body);
    else
        proc.topLevel(body);
}

// Text that is not XML raises, while readable XML without matching entries gives false. An
// InfoResponse with two reviewer elements gives true for bReviewers and false for the
// transcriptionists.
bool clsStateMain::HasListOf(const QString& sXML, bool bReviewers) {
    trace::Procedure proc(bReviewers ? QStringLiteral("clsStateMain.HasListOfReviewers")
                                     : QStringLiteral("clsStateMain.HasListOfTranscriptionists"));
    return proc.logged([&] {
        xml::Document document;
        if (!document.loadXML(sXML)) rt::raise(-1, QStringLiteral("The list is not XML."));
        return document.selectNodes(bReviewers ? QStringLiteral("InfoResponse/reviewer")
                                               : QStringLiteral("InfoResponse/transcriptionist"))
                   .length() > 0;
    });
}

// A user who may not see other people's reviews always gets their own login name, whatever the
// work-queue window holds. Otherwise the window's choice counts, or empty text when its hook is
// not set.
QString clsStateMain::CurrentRDRTranscriptionist() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentRDRTranscriptionist"));
    return proc.logged([&] {
        if (!m_bCanViewOtherMTReviews) return m_sTranscriptionist;
        return m_parts.followUp.WorkQueueRDRTranscriptionist ? m_parts.followUp.WorkQueueRDRTranscriptionist() : QString();
    });
}

// Without the right to see other reviews there is no reviewer to name, so the result is empty text
// and not the user's own name as for the transcriptionist.
QString clsStateMain::CurrentRDRReviewer() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentRDRReviewer"));
    return proc.logged([&] {
        if (!m_bCanViewOtherMTReviews) return QString();
        return m_parts.followUp.WorkQueueRDRReviewer ? m_parts.followUp.WorkQueueRDRReviewer() : QString();
    });
}

}  // namespace QNMTState
