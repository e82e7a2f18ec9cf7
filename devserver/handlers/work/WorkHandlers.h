#pragma once
// The work: the lists of it (WorkLists.cpp), its check-out and check-in (CheckOutAndCheckIn.cpp)
// and its documents' transfers (DocumentTransfers.cpp).
#include "devserver/handlers/Handler.h"

namespace devserver {

Reply workList(const HandlerContext& c);
Reply lockedDictations(const HandlerContext& c);
Reply dictationProperties(const HandlerContext& c);  // without a dictation, the dictation search
Reply controlFile(const HandlerContext& c);
Reply fileDownload(const HandlerContext& c);
Reply dictationUpload(const HandlerContext& c);
Reply templateText(const HandlerContext& c);
// A file kept among the binary uploads, as request 3 sends one that is no dump.
Reply binaryUpload(const HandlerContext& c);

inline constexpr HandlerRow kWorkHandlers[] = {
    {ServletRequest::WorkList, &workList},
    {ServletRequest::LockedDictations, &lockedDictations},
    {ServletRequest::DictationProperties, &dictationProperties},
    {ServletRequest::ControlFile, &controlFile},
    {ServletRequest::FileDownload, &fileDownload},
    {ServletRequest::DictationUpload, &dictationUpload},
    {ServletRequest::TemplateText, &templateText},
};

}  // namespace devserver
