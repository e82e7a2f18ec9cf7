/*
 * Sets libcurl up once per process and reports its version.
 */
#include "Session.h"

#include "CurlExchange.h"

#include <curl/curl.h>

namespace http {

Session::Session(QString agent) : m_agent(std::move(agent)), m_caFile(extraCaFileSetting()) {
    // Runs for the first session only; later ones share its result, failure included.
    static const bool libraryReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    m_open = libraryReady;
}

Session::~Session() = default;

std::pair<qint32, qint32> Session::libraryVersion() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!info) return {0, 0};
    // 0x075800 gives 7 and 88.
    return {qint32((info->version_num >> 16) & 0xff), qint32((info->version_num >> 8) & 0xff)};
}

}  // namespace http
