#pragma once
// A dictation's files that the download folder keeps for another server address, whoever's
// work they hold: the download folder is one for every login of the computer, so a dictation
// of the same number from this address must never replace or remove them.
#include <QString>
#include <optional>

namespace ReqServer {

struct KeptDictation {
    QString address;  // the server address the files came from
    QString login;    // whose work they hold; empty where the record names nobody
};

// From the number's record file; nothing where there is none, it does not read, it names no
// address or it names currentURL.
std::optional<KeptDictation> KeptDictationIn(const QString& recordFile, const QString& currentURL);

}  // namespace ReqServer
