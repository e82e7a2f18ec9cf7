/*
 * Returns one fixed HTML page from a literal, reading no request, login or stored dictation, so
 * every call gives the same bytes.
 */
#include "TranscriptionSearchPage.h"

namespace devserver {

QByteArray transcriptionSearchPage() {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Search For Transcription</title></head>\n"
           "<body><h1>Search For Transcription</h1>\n"
           "<p>The development servlet's transcription-search page: the service searches its dictations and "
           "transcriptions here.</p>\n</body></html>\n";
}

}  // namespace devserver
