#pragma once
// Who takes the answer of each completion action, one row per action in the order of
// QUILLON_COMPLETION_ACTIONS (shared/enums/RequestEnums.h); the build fails on an action without
// its row. A new action the state acts on is a State row, and its handler is registered beside
// the others (SetCompletionHandler); CompletionDispatcherTest fails for a State row without one.
#include "shared/enums/EachRow.h"
#include "shared/enums/RequestEnums.h"

#include <iterator>

namespace QNMTState {

enum class CompletionTaker {
    Unexpected,       // no request of this build ends with it: the dispatcher reports it
    State,            // the state object's own handler
    WorkQueueWindow,  // the work-queue window's, registered while it is open
    MetricsWindow,    // the transcription metrics window's, registered while it is open
    Discarded,        // a request cut short: only logged
};

struct CompletionTakerRow {
    QNC_COMPLETION_ACTION action;
    CompletionTaker taker;
};

namespace completion_takers_detail {
using CA = QNC_COMPLETION_ACTION;
using T = CompletionTaker;
inline constexpr CompletionTakerRow kRows[] = {
    {CA::CA_UNDEFINED, T::Unexpected},
    {CA::CA_REFRESHWORKQUEUE, T::WorkQueueWindow},
    {CA::CA_LISTVIEWDOWNLOAD, T::State},
    {CA::CA_LISTVIEWSOURCECONTROL, T::State},
    {CA::CA_PLAINDOWNLOAD, T::State},
    {CA::CA_LISTVIEWUPLOAD, T::State},
    {CA::CA_RAPIDDOWNLOAD, T::State},
    {CA::CA_PLAINUPLOAD, T::Unexpected},
    {CA::CA_PINGFROMLOGIN, T::State},
    {CA::CA_PINGFROMLOCATIONCHANGE, T::State},
    {CA::CA_RELEASEDOWNLOADS, T::State},
    {CA::CA_RELOCK, T::State},
    {CA::CA_PLAINUNLOCK, T::State},
    {CA::CA_INITIALLOCKEDLIST, T::Unexpected},
    {CA::CA_UPDATEDICTATION, T::State},
    {CA::CA_RETRIEVEWORKTYPES, T::Unexpected},
    {CA::CA_RETRIEVESPEAKERS, T::Unexpected},
    {CA::CA_UPDATEFIELD, T::Unexpected},
    {CA::CA_RETRIEVECONTACTLIST, T::Unexpected},
    {CA::CA_RETRIEVECONTACTDELTAS, T::Unexpected},
    {CA::CA_PREUPDATE_DICTATIONPROPERTIES, T::Unexpected},
    {CA::CA_GETTRANSCRIPTIONMETRICS, T::MetricsWindow},
    {CA::CA_RETRIEVETEMPLATE, T::State},
    {CA::CA_RADIOLOGYSEARCH, T::Unexpected},
    {CA::CA_HL7SEARCH, T::State},
    {CA::CA_GETCURRELINFO, T::State},
    {CA::CA_GATEWAYSENDER, T::State},
    {CA::CA_SPLITDICTATION, T::State},
    {CA::CA_REPOSTCONTACTLISTREQUEST, T::State},
    {CA::CA_RETRIEVEOPTIONS, T::State},
    {CA::CA_SENDOPTIONS, T::State},
    {CA::CA_HANDLELISTRETRIEVAL, T::State},
    {CA::CA_RELEASE_STALE_DOWNLOADS, T::State},
    {CA::CA_GET_TEMPLATEDOCS, T::Unexpected},
    {CA::CA_DISCARD, T::Discarded},
    {CA::CA_LOADNOTIFICATION, T::State},
    {CA::CA_CREATENEWDICTATION, T::State},
    {CA::CA_ONLINESEARCH, T::State},
    {CA::CA_UPDATEDICTFIELDS, T::State},
    {CA::CA_DICTATIONSEARCH, T::State},
    {CA::CA_DOWNLOADLINKCANDIDATE, T::State},
    {CA::CA_LINKDICTATION, T::State},
    {CA::CA_LOCKDICTATION, T::State},
    {CA::CA_GETLISTSCOMPRESSED, T::Unexpected},
    {CA::CA_SECURELOGIN, T::State},
    {CA::CA_QASCORE, T::State},
    {CA::CA_REQUESTCERTIFICATE, T::State},
    {CA::CA_REMOVEQAREVIEW, T::State},
    {CA::CA_UPDATEDICTFIELDS_FORNEWHEADER, T::State},
    {CA::CA_RETRIEVE_INITINFO, T::State},
    {CA::CA_GETAVERAGESCORE, T::State},
    {CA::CA_GETNEXTUNLOCK, T::State},
    {CA::CA_GETDICTPERMISSIONS, T::Unexpected},
    {CA::CA_LOSTCREATION, T::State},
};
constexpr bool inPlace(size_t place) { return place < std::size(kRows) && kRows[place].action == kCompletionActions[place].value; }
// Stops the build naming the action: the compiler's note of the instantiation names it ("with
// QNC_COMPLETION_ACTION action = QNC_COMPLETION_ACTION::...").
template <QNC_COMPLETION_ACTION action, bool inItsPlace>
consteval void needsItsRow() {
    static_assert(inItsPlace, "this completion action of shared/enums/RequestEnums.h has no row in its place in kRows "
                              "(state/core/requests/CompletionTakers.h)");
}
static_assert(checkEachRow<std::size(kCompletionActions)>([]<size_t place>() { needsItsRow<kCompletionActions[place].value, inPlace(place)>(); }));
static_assert(std::size(kRows) <= std::size(kCompletionActions),
              "kRows (state/core/requests/CompletionTakers.h) has a row after the last completion action");
}  // namespace completion_takers_detail

constexpr CompletionTaker completionTaker(QNC_COMPLETION_ACTION action) {
    for (const CompletionTakerRow& row : completion_takers_detail::kRows)
        if (row.action == action) return row.taker;
    return CompletionTaker::Unexpected;
}

}  // namespace QNMTState
