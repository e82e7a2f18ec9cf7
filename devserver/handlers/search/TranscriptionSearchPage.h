#pragma once
// The service's transcription-search page ("/mtsearch-findwell.shtml"), which the editor's
// "Search for Dictation/Transcriptions" hands to the desktop's browser: a page that says what
// it is. The browser logs in to nothing, and the page holds nothing of the institution's.
#include <QByteArray>

namespace devserver {

inline constexpr const char* kTranscriptionSearchPath = "/mtsearch-findwell.shtml";

QByteArray transcriptionSearchPage();

}  // namespace devserver
