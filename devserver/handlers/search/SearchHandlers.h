#pragma once
// The searches: of dictations (DictationSearch.cpp), the online one (OnlineSearch.cpp) and
// those over the institution's patients (PatientSearches.cpp).
#include "devserver/handlers/Handler.h"

namespace devserver {

Reply dictationSearch(const HandlerContext& c);  // request 421 without a dictation of its own
Reply onlineSearch(const HandlerContext& c);     // request 221 with search criteria
Reply patientSearch(const HandlerContext& c);
Reply hl7Search(const HandlerContext& c);

inline constexpr HandlerRow kSearchHandlers[] = {
    {ServletRequest::PatientSearch, &patientSearch},
    {ServletRequest::Hl7Search, &hl7Search},
};

}  // namespace devserver
