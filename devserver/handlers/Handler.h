#pragma once
// What a request's handler is given, and what it is: a function of its room's file, reached
// through its room's rows (RequestHandlers.h), given the request as read once on arrival, the
// data folder, and the few things the servlet keeps across requests that some handlers use;
// nothing else of the servlet.
#include "devserver/handlers/Reply.h"
#include "devserver/rules/RequestFields.h"
#include "devserver/store/DataFolder.h"
#include "devserver/store/DictationLocks.h"
#include "devserver/store/ReceivedUploads.h"

#include "shared/enums/ServletRequests.h"

#include <QString>
#include <functional>
#include <map>
#include <mutex>

namespace devserver {

// The stores of each login's option profile this run, so that a merge onto a profile that
// another store replaced since starts again (OptionProfiles.cpp).
struct ProfileStores {
    std::mutex mutex;  // of the stored profiles and the counts
    std::map<QString, quint64> byLogin;
};

struct HandlerContext {
    const ReadRequest& request;  // the only form of the request a handler reads
    DataFolder& data;
    DictationLocks& locks;  // the clone takes its own: it copies each dictation before it holds the queue
    LatestUploads& latestUploads;  // each part's latest upload of a hold: a check-out begins one, an upload keeps it
    ProfileStores& profiles;
    // Where the servlet and its template pages are reached: an institution that names neither is
    // answered with them (the latter empty without a pages port).
    const std::function<QString()>& servletUrl;
    const std::function<QString()>& templatePagesUrl;
};

using Handler = Reply (*)(const HandlerContext&);

// A row of a room's handlers: the request of the request table it answers.
struct HandlerRow {
    ServletRequest request;
    Handler handler;
};

}  // namespace devserver
