#pragma once
// The failure number of a libcurl result in the internet client's numbering, which the
// request code and the logs know: one table for every HTTP client of the system.
#include <curl/curl.h>

#include <QtGlobal>

namespace http {

qint32 failureForCurlCode(CURLcode code);

}  // namespace http
