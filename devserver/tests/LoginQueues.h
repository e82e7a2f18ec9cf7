#pragma once
// A test's login given the work queues a role's would name (the work list's modes): without
// them a login works transcription alone.
#include "devserver/store/DataFolder.h"

namespace devserver::testing {

inline void worksEveryQueue(DataFolder& data, const QString& login) {
    data.setLoginFile(login, QStringLiteral("queues.txt"), "0 1 2 3 4 5\n");
}

}  // namespace devserver::testing
