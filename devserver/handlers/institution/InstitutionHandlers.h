#pragma once
// The institution: its address, the ping, the time and the login (InstitutionPingTimeLogin.cpp),
// its answers held whole (InstitutionAnswers.cpp, with the login's own features of
// LoginFeatures.cpp), its templates (TemplateDocuments.cpp), dictionaries (DictionaryFiles.cpp)
// and contacts (ContactSegments.cpp).
#include "devserver/handlers/Handler.h"

namespace devserver {

Reply institutionInfo(const HandlerContext& c);
Reply ping(const HandlerContext& c);
Reply serverTime(const HandlerContext& c);
Reply secureLogin(const HandlerContext& c);
Reply releaseInfo(const HandlerContext& c);
Reply lists(const HandlerContext& c);
Reply featureSettings(const HandlerContext& c);
Reply templateList(const HandlerContext& c);
Reply templateDocument(const HandlerContext& c);
Reply dictionaryList(const HandlerContext& c);
Reply dictionaryFile(const HandlerContext& c);
Reply contactSegment(const HandlerContext& c);
Reply contactDeltas(const HandlerContext& c);

// The institution features' answer with the rows the login sees otherwise, its fixed answer too.
Reply withOwnFeatures(const DataFolder& data, const Reply& reply, const QString& login);

inline constexpr HandlerRow kInstitutionHandlers[] = {
    {ServletRequest::InstitutionInfo, &institutionInfo},
    {ServletRequest::Ping, &ping},
    {ServletRequest::RequestCertificate, &ping},
    {ServletRequest::ServerTime, &serverTime},
    {ServletRequest::SecureLogin, &secureLogin},
    {ServletRequest::ReleaseInfo, &releaseInfo},
    {ServletRequest::Lists, &lists},
    {ServletRequest::FeatureSettings, &featureSettings},
    {ServletRequest::TemplateList, &templateList},
    {ServletRequest::TemplateDocument, &templateDocument},
    {ServletRequest::DictionaryList, &dictionaryList},
    {ServletRequest::DictionaryFile, &dictionaryFile},
    {ServletRequest::ContactSegment, &contactSegment},
    {ServletRequest::ContactDeltas, &contactDeltas},
};

}  // namespace devserver
