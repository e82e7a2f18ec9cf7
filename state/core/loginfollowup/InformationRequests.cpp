// The single information requests of the login: the init-info batch, the option profile
// both ways and the current-release information.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"


namespace QNMTState {

using followup::add;
using followup::flag;

void clsStateMain::AddRetrieveOptionsRequest(ReqServer::clsRequestSpec& objRequestSpec, bool bRepost,
                                             bool bGetContactLists) {
    objRequestSpec.SetMaxRetries(0);
    add(objRequestSpec, DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS,
        {{flag(bRepost), QStringLiteral("repost")}, {flag(bGetContactLists), QStringLiteral("getContactLists")}});
    objRequestSpec.SetLocation(CurrentLocation());
}

void clsStateMain::PostRetrieveInitInfo(bool bGetContactLists) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostRetrieveInitInfo"));
    proc.topLevel([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        AddRetrieveOptionsRequest(*spec, false, bGetContactLists);
        add(*spec, DBR_REQUEST_TYPE::DBR_GETAPPFEATURES);
        add(*spec, DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS), qint32(DBR_REQUEST_TYPE::DBR_GETAPPFEATURES),
                          qint32(DBR_REQUEST_TYPE::DBR_GETNUMREVIEWS)});
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_RETRIEVE_INITINFO, DBRQUEUE::qNormal);
    });
}

void clsStateMain::PostRetrieveOptions(bool bRepost, bool bGetContactLists) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostRetrieveOptions"));
    proc.topLevel([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        trace2(proc.source(), QStringLiteral("Posting request."));
        AddRetrieveOptionsRequest(*spec, bRepost, bGetContactLists);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_RETRIEVEOPTIONS)});
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_RETRIEVEOPTIONS, DBRQUEUE::qNormal);
    });
}

void clsStateMain::PostSendOptions(bool bInitialSend) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostSendOptions"));
    proc.topLevel([&] {
        if (!m_objOptions) return;
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        spec->SetMaxRetries(0);
        const QString options = bInitialSend ? m_objOptions->RoamingOptionsXML() : m_objOptions->UploadableOptionsXML();
        if (options.isEmpty()) {
            if (bInitialSend)
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No options in RoamingOptionsXML on initial send."));
            return;
        }
        add(*spec, DBR_REQUEST_TYPE::DBR_SENDOPTIONS,
            {{options, QStringLiteral("optionsXML")}, {flag(bInitialSend), QStringLiteral("initialSend")}});
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_SENDOPTIONS)});
        spec->SetLocation(CurrentLocation());
        trace2(proc.source(), QStringLiteral("Posting request."));
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_SENDOPTIONS, DBRQUEUE::qNormal);
    });
}

void clsStateMain::PostGetCurRelInfoRequest(bool bPingAfterReturn) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostGetCurRelInfoRequest"));
    proc.topLevel([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        const QString ping = bPingAfterReturn ? QStringLiteral("True") : QStringLiteral("False");
        trace2(proc.source(), QStringLiteral("Posting request  bPingAfterReturn = ") + ping);
        QString major, minor, patch;
        modQuillonClientUtils::ParseQuillonVersion(modAppTrace::Version(), major, minor, patch, QStringLiteral("."));
        spec->SetMaxRetries(0);
        add(*spec, DBR_REQUEST_TYPE::DBR_GETCURRELINFO,
            {{QStringLiteral("quillonClient"), QStringLiteral("application")},
             {major, QStringLiteral("majorVersion")},
             {minor, QStringLiteral("minorVersion")},
             {patch, QStringLiteral("patchNumber")},
             {ping, QStringLiteral("pingAfterReturn")}});
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_GETCURRELINFO)});
        spec->SetLocation(CurrentLocation());
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_GETCURRELINFO, DBRQUEUE::qNormal);
    });
}

void clsStateMain::PostRetrieveTemplateRequest(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostRetrieveTemplateRequest"));
    proc.topLevel([&] {
        if (!objUtterance) rt::raise(rt::err::ObjectNotSet);
        auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
        spec->SetActions({qint32(HeaderAction())});
        auto dictations = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        dictations->AddCompleteObject(objUtterance, ConfigFileOf(objUtterance->UtteranceID()));
        spec->SetUtterances(dictations);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_RETRIEVETEMPLATE, DBRQUEUE::qUploadPriority);
    });
}

}  // namespace QNMTState
