#pragma once
// The numbered requests of the service's servlet, each answered by its handler
// (handlers/RequestHandlers.h) under the lock its row names, once the holder rule lets it.
#include "devserver/handlers/Handler.h"
#include "devserver/rules/RateLimit.h"
#include "devserver/rules/RequestFields.h"
#include "devserver/store/DataFolder.h"
#include "devserver/store/DictationLocks.h"
#include "devserver/store/ReceivedUploads.h"

#include <functional>
#include <optional>

namespace devserver {

class Servlet {
public:
    // `servletUrl` gives the address this servlet is reached at; an institution whose `url`
    // or `urlStem` is empty is answered with it (the stem being the address up to the path).
    // `templatePagesUrl` the address of the template pages' own port, empty without one: it
    // answers an empty `webPath`.
    Servlet(DataFolder& data, std::function<QString()> servletUrl, std::function<QString()> templatePagesUrl = {});

    // The request is read once, here, by the table of rules/RequestFields: the holder rule and
    // the handlers are given that reading alone (ReadRequest), never the form as sent.
    Reply answer(const LoggedRequest& request);
    // Whether the number's request only reads, so that it may be answered at once.
    static bool onlyReads(int requestNumber);
    // A reader's answer made without waiting, none while a writer holds what it reads.
    std::optional<Reply> answerAtOnce(const LoggedRequest& request);
    // Whether the servlet answers the number, built in or from a fixed answer.
    bool answers(int requestNumber) const;

private:
    // With `atOnce`, none where it would wait for a lock.
    std::optional<Reply> answer(const LoggedRequest& sent, bool atOnce);

    DataFolder& m_data;
    std::function<QString()> m_servletUrl;
    std::function<QString()> m_templatePagesUrl;
    DictationLocks m_locks;  // a lock test and its change happen as one step
    RateLimit m_newDictations{1, 20};  // creates, clones and splits, by login
    LatestUploads m_latestUploads;
    ProfileStores m_profiles;
};

}  // namespace devserver
