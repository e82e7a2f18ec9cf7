#pragma once
// A dictation's files that the download folder keeps, as their record file names them: the
// download folder is one for every login of the computer, so a dictation of the same number
// from another address, or for another login, must never replace or remove them.
#include <QString>
#include <optional>

namespace ReqServer {

struct KeptDictation {
    QString address;  // the server address the files came from; empty where the record names none
    QString login;    // whose work they hold; empty where the record names nobody
};

// From a dictation's record file; nothing where there is none or it does not read.
std::optional<KeptDictation> KeptDictationIn(const QString& recordFile);
// The same, only where the record names an address other than currentURL.
std::optional<KeptDictation> KeptDictationIn(const QString& recordFile, const QString& currentURL);

}  // namespace ReqServer
