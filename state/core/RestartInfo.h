#pragma once
// What the editor saves of a session to restart it in its own process.
#include <QString>

namespace QNMTState {

struct RestartInfo {
    QString Realm;
    QString DatabaseInfoURL;
    QString LoginLocation;
    QString CurrentLocation;
    QString password;
    QString Transcriptionist;
};

}  // namespace QNMTState
