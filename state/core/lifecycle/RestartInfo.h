#pragma once
// What the editor saves of a session to restart it in its own process.
#include "platform/http/MaskedSecret.h"

#include <QString>

namespace QNMTState {

struct RestartInfo {
    QString Realm;
    QString DatabaseInfoURL;
    QString LoginLocation;
    QString CurrentLocation;
    http::MaskedSecret password;
    QString Transcriptionist;
};

}  // namespace QNMTState
