#pragma once
// The uploads of the support programs: the log uploader's (LogUploads.cpp), the route trace and
// the dumps (SupportUploads.cpp), and the transcription metrics of the login's uploads
// (TranscriptionMetrics.cpp).
#include "devserver/handlers/Handler.h"

namespace devserver {

Reply logUpload(const HandlerContext& c);
Reply routeTrace(const HandlerContext& c);
Reply uploadWithFileType(const HandlerContext& c);
Reply metrics(const HandlerContext& c);

inline constexpr HandlerRow kUploadHandlers[] = {
    {ServletRequest::LogUpload, &logUpload},
    {ServletRequest::RouteTrace, &routeTrace},
    {ServletRequest::UploadWithFileType, &uploadWithFileType},
    {ServletRequest::Metrics, &metrics},
};

}  // namespace devserver
