/*
 * Maps libcurl's result codes onto a smaller set of failure numbers, folding related causes into
 * one; the mapping keeps no state.
 */
#include "CurlFailure.h"

#include "Request.h"

namespace http {

qint32 failureForCurlCode(CURLcode code) {
    switch (code) {
    case CURLE_OUT_OF_MEMORY: return failure::OutOfMemory;
    case CURLE_OPERATION_TIMEDOUT: return failure::Timeout;
    case CURLE_URL_MALFORMAT: return failure::InvalidUrl;
    case CURLE_UNSUPPORTED_PROTOCOL: return failure::UnrecognizedScheme;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return failure::NameNotResolved;
    case CURLE_COULDNT_CONNECT: return failure::CannotConnect;
    case CURLE_SEND_ERROR:
    // The connection ended before the announced length had arrived.
    case CURLE_PARTIAL_FILE: return failure::ConnectionAborted;
    case CURLE_RECV_ERROR: return failure::ConnectionReset;
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_FILESIZE_EXCEEDED: return failure::InvalidServerResponse;
    case CURLE_PEER_FAILED_VERIFICATION: return failure::InvalidCertificateAuthority;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return failure::SecureChannelError;
    // Any code without a case of its own lands here, CURLE_OK included, so pass only results
    // already known to be failures.
    default: return failure::InternalError;
    }
}

}  // namespace http
