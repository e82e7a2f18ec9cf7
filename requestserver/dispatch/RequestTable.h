/*
 * Describes request types and completion actions in two constant tables and gives the rest of the
 * server one lookup for each. requestTypeRow uses the type's number as an index, so a row out of
 * place would hand out another type's slot; findSentence compares action numbers and does not
 * depend on the order. The compile-time checks between the tables and the lookups hold the tables
 * to the enumerations in both directions: no entry without its row, and no row beyond the last
 * entry. They also tie the two halves of a type row together, so that a type without a slot cannot
 * be marked as posted by the state or the server.
 */
#pragma once
// A request type's row and a completion action's row: the slot a type's action holds its
// client-library object in (none: this server has no start for it), the servlet request it
// sends and who posts it, and the sentence that describes a request by its completion action. The rows stand
// in the enumerations' order, and the checks below stop the build when a type or an action is
// added without its row.
#include "RequestObjects.h"

#include "shared/enums/EachRow.h"
#include "shared/enums/RequestEnums.h"
#include "shared/enums/ServletRequests.h"

#include <iterator>
#include <optional>

namespace ReqServer {

// Who puts a type in a request's actions: the state (a sender of its own, under state/), the
// request server itself (a request's run that lacks its location asks for it first), or
// nobody in this program: the server can start it for a client that posts it.
enum class PostedBy { State, RequestServer, Nobody };

// One type's facts. The type repeats the row's place in the table, which is what lets
// typeRowInPlace notice a missing or swapped row.
struct RequestTypeRow {
    DBR_REQUEST_TYPE type;
    // Empty makes isAction in RequestRun.cpp false, so a run of this type ends with an error. Test
    // it before reading the value.
    std::optional<RequestObject> slot;
    std::optional<ServletRequest> servlet;  // the one servlet request its action sends, where it sends one kind
    // Anything but Nobody requires a slot; isPostedOnlyIfStarted stops the build otherwise.
    PostedBy postedBy;
};

// How a completion action's sentence is made: fixed text (%L the location, %U the dictation
// list), computed from the request's first dictation or parameters, or not described.
enum class SentenceForm { Fixed, Computed, Undescribed };

// The text is a null pointer unless the form is Fixed, so look at the form before using the text.
struct SentenceRow {
    QNC_COMPLETION_ACTION action;
    SentenceForm form;
    const char* text;
};

namespace request_table_detail {
using T = DBR_REQUEST_TYPE;
using S = RequestObject;
using R = ServletRequest;
using A = QNC_COMPLETION_ACTION;
using P = PostedBy;
// These three helpers keep form and text in step: a row built with fixed carries its text, while
// computed and undescribed leave the pointer null.
constexpr SentenceRow fixed(A action, const char* text) { return {action, SentenceForm::Fixed, text}; }
constexpr SentenceRow computed(A action) { return {action, SentenceForm::Computed, nullptr}; }
constexpr SentenceRow undescribed(A action) { return {action, SentenceForm::Undescribed, nullptr}; }

// A row's place is its type's number: DBR_UPLOAD is 0 and DBR_GETLOCATIONINFO is 8. A new type
// therefore goes in at its number, not simply at the end. Slots may repeat, as SourceControl does
// for the check-out and check-in types and HeaderValues for three others, so a slot does not lead
// back to one type. DBR_GETLOCATIONINFO is the one row posted by the request server, because
// chooseAction puts it in place of the due action by itself. A row may have a slot and yet no
// servlet, as DBR_UPLOAD does.
inline constexpr RequestTypeRow kRequestTypes[] = {
    {T::DBR_UPLOAD, S::FileUpload, std::nullopt, P::State},
    {T::DBR_DOWNLOAD, S::FileDownload, R::FileDownload, P::State},
    {T::DBR_REFRESH, S::WorkRetrieval, R::WorkList, P::State},
    {T::DBR_CHECKOUT, S::SourceControl, std::nullopt, P::State},
    {T::DBR_CHECKIN, S::SourceControl, std::nullopt, P::State},
    {T::DBR_CHECKINWITHPENDING, S::SourceControl, std::nullopt, P::State},
    {T::DBR_UNCHECKOUT, S::SourceControl, std::nullopt, P::State},
    {T::DBR_CHECKOUTSOFT, std::nullopt, std::nullopt, P::Nobody},
    {T::DBR_GETLOCATIONINFO, S::InfoRetrieval, R::InstitutionInfo, P::RequestServer},
    {T::DBR_TEMPLATEREQUEST, S::HeaderValues, R::HeaderValues, P::State},
    {T::DBR_PINGSERVLET, S::ServletPing, R::Ping, P::State},
    {T::DBR_CONTACTSFILE, S::ContactsFile, R::ContactSegment, P::State},
    {T::DBR_CONTACTCHANGES, S::ContactChanges, R::ContactDeltas, P::State},
    {T::DBR_LOCKEDLIST, S::LockedList, R::LockedDictations, P::State},
    {T::DBR_SEARCHPATIENTINFO, S::SearchPatientInfo, R::PatientSearch, P::Nobody},
    {T::DBR_UPDATEDICTATIONPROPERTIES, S::DictationUpdate, std::nullopt, P::Nobody},
    {T::DBR_RETRIEVESPEAKERS, S::RetrieveSpeakers, R::Lists, P::Nobody},
    {T::DBR_RETRIEVEWORKTYPES, S::RetrieveWorkTypes, R::Lists, P::Nobody},
    {T::DBR_UPDATEFIELD, S::UpdateField, R::UpdateField, P::Nobody},
    {T::DBR_RETRIEVEDICTATIONPROPERTIES_PRIOR_TO_UPDATE, std::nullopt, std::nullopt, P::Nobody},
    {T::DBR_GETTRANSCRIPTIONMETRICS, S::TranscriptionMetrics, R::Metrics, P::State},
    {T::DBR_SEARCHLISTS, S::RetrieveSearchLists, R::Lists, P::State},
    {T::DBR_RADIOLOGYSEARCH, std::nullopt, std::nullopt, P::Nobody},
    {T::DBR_HL7SEARCH, S::HL7Search, R::Hl7Search, P::Nobody},
    {T::DBR_GETCURRELINFO, S::GetRelInfo, R::ReleaseInfo, P::State},
    {T::DBR_GATEWAYSENDER, S::GatewaySender, R::DistributeDictation, P::State},
    {T::DBR_SPLITDICTATION, S::SplitDictation, R::SplitDictation, P::State},
    {T::DBR_RETRIEVEOPTIONS, S::GetOptions, R::OptionsProfile, P::State},
    {T::DBR_SENDOPTIONS, S::SendOptions, R::StoreOptionsProfile, P::State},
    {T::DBR_TEMPLATELIST, S::TemplateDocList, R::TemplateList, P::State},
    {T::DBR_GETTEMPLATEDOCS, S::GetTemplateDocs, R::TemplateDocument, P::State},
    {T::DBR_TEMPLATEFORSPLIT, S::HeaderValues, R::HeaderValues, P::State},
    {T::DBR_LOADNOTIFICATION, S::SourceControl, std::nullopt, P::State},
    {T::DBR_CREATEDICTATION, S::CreateDictation, R::CreateDictation, P::State},
    {T::DBR_GETHEADER, S::HeaderValues, R::HeaderValues, P::State},
    {T::DBR_SEARCHVALUES, S::OnlineSearch, R::HeaderValues, P::State},
    {T::DBR_UPDATEDICTFIELDS, S::UpdateDictFields, R::UpdateDictationFields, P::State},
    {T::DBR_DICTATIONSEARCH, S::DictationSearch, R::DictationProperties, P::State},
    {T::DBR_DOWNLOADTEXTFILES, S::DownloadText, R::FileDownload, P::State},
    {T::DBR_LINKDICTATION, S::LinkDictation, R::LinkDictations, P::State},
    {T::DBR_GETLISTSCOMPRESSED, S::GetListsCompressed, R::Lists, P::State},
    {T::DBR_SECURELOGIN, S::SecureLogin, R::SecureLogin, P::State},
    {T::DBR_QASCORE, S::QAScore, R::QAReviewScore, P::State},
    {T::DBR_REQUESTCERTIFICATE, S::RequestCert, R::RequestCertificate, P::State},
    {T::DBR_REMOVEQAREVIEW, S::RemoveQAReview, R::RemoveQAReview, P::State},
    {T::DBR_TEMPLATEDOWNLOADTIME, S::TemplateDownloadTime, R::ServerTime, P::State},
    {T::DBR_GETNUMREVIEWS, S::NumReviews, R::ReviewedCount, P::State},
    {T::DBR_GETAPPFEATURES, S::AppFeatures, R::FeatureSettings, P::State},
    {T::DBR_GETGRADECRITERIA, S::QAGradeCriteria, R::GradingCriteria, P::State},
    {T::DBR_GETRDRTRANSCRIPTIONISTS, S::RDRTranscriptionists, R::ReviewedPeople, P::State},
    {T::DBR_UPLOADQAG, S::UploadQAG, R::UploadQAGrades, P::State},
    {T::DBR_DOWNLOADQAG, S::DownloadQAG, R::DownloadQAGrades, P::State},
    {T::DBR_RDR_STARTVIEWING, std::nullopt, std::nullopt, P::Nobody},
    {T::DBR_RDR_ENDVIEWING, S::SourceControl, std::nullopt, P::State},
    {T::DBR_RDR_RETURNDOC, std::nullopt, std::nullopt, P::Nobody},
    {T::DBR_GETAVERAGESCORE, S::AverageQAGrade, R::AverageScore, P::State},
    {T::DBR_GETDICTIONARIESLIST, S::DictionariesList, R::DictionaryList, P::State},
    {T::DBR_DOWNLOADDICTIONARY, S::DownloadDictionaries, R::DictionaryFile, P::State},
    {T::DBR_GETDICTATIONINFO, S::DictationInfo, R::DictationProperties, P::State},
    {T::DBR_GETRDRREVIEWERS, S::RDRReviewers, R::ReviewedPeople, P::State},
    {T::DBR_GETPENDINGCRITERIA, S::PRCriteria, R::Lists, P::State},
    {T::DBR_DOWNLOADPENDINGREASONS, S::DownloadPRs, R::PendingReasons, P::State},
    {T::DBR_GETDICTPERMISSIONS, S::GetDictPermissions, R::ReviewPermissions, P::State},
};

// The rows follow the order of kCompletionActions, whose places need not equal the actions'
// numbers. Actions without a sentence still need a row, or the later rows would slip out of place.
// With the location North, the text of CA_REFRESHWORKQUEUE reads "Retrieving North workqueue
// entries."
inline constexpr SentenceRow kSentences[] = {
    undescribed(A::CA_UNDEFINED),
    fixed(A::CA_REFRESHWORKQUEUE, "Retrieving %L workqueue entries."),
    fixed(A::CA_LISTVIEWDOWNLOAD, "Locking and downloading these dictations: %U"),
    computed(A::CA_LISTVIEWSOURCECONTROL),
    fixed(A::CA_PLAINDOWNLOAD, "Locking and downloading the next dictation in the %L queue."),
    fixed(A::CA_LISTVIEWUPLOAD, "Uploading and checking in these dictations: %U"),
    fixed(A::CA_RAPIDDOWNLOAD, "Locking and downloading the next dictation in the %L queue in order to quickly put something in the cache."),
    fixed(A::CA_PLAINUPLOAD, "Uploading and checking in these dictations: %U"),
    fixed(A::CA_PINGFROMLOGIN, "Pinging to log in to %L"),
    fixed(A::CA_PINGFROMLOCATIONCHANGE, "Pinging to change database location to %L"),
    fixed(A::CA_RELEASEDOWNLOADS, "Unlocking these dictations: %U"),
    fixed(A::CA_RELOCK, "Relocking these dictations: %U"),
    fixed(A::CA_PLAINUNLOCK, "Unlocking these dictations: %U"),
    fixed(A::CA_INITIALLOCKEDLIST, "Retrieving the list of dictations locked to this user when Quillon starts."),
    computed(A::CA_UPDATEDICTATION),
    fixed(A::CA_RETRIEVEWORKTYPES, "Retrieving the list of worktypes."),
    fixed(A::CA_RETRIEVESPEAKERS, "Retrieving the list of speakers."),
    computed(A::CA_UPDATEFIELD),
    fixed(A::CA_RETRIEVECONTACTLIST, "Retrieving the list of contacts."),
    fixed(A::CA_RETRIEVECONTACTDELTAS, "Retrieving the list of contact changes."),
    fixed(A::CA_PREUPDATE_DICTATIONPROPERTIES, "Retrieving current dictation properties prior to updating them."),
    fixed(A::CA_GETTRANSCRIPTIONMETRICS, "Retrieving transcription metrics."),
    computed(A::CA_RETRIEVETEMPLATE),
    fixed(A::CA_RADIOLOGYSEARCH, "Doing Patient Search Based on Radiology Criteria"),
    fixed(A::CA_HL7SEARCH, "Searching for HL7 information."),
    fixed(A::CA_GETCURRELINFO, "Retrieving the most recent release for this user."),
    fixed(A::CA_GATEWAYSENDER, "Specifying adhoc distribution rules for document"),
    computed(A::CA_SPLITDICTATION),
    fixed(A::CA_REPOSTCONTACTLISTREQUEST, "Reposting request for contact list."),
    fixed(A::CA_RETRIEVEOPTIONS, "Retrieving current option settings."),
    fixed(A::CA_SENDOPTIONS, "Sending current options settings to database."),
    fixed(A::CA_HANDLELISTRETRIEVAL, "Retrieving initialization lists."),
    fixed(A::CA_RELEASE_STALE_DOWNLOADS, "Releasing dictations which have been downloaded for too long: %U"),
    fixed(A::CA_GET_TEMPLATEDOCS, "Retrieving latest set of push templates."),
    undescribed(A::CA_DISCARD),
    computed(A::CA_LOADNOTIFICATION),
    fixed(A::CA_CREATENEWDICTATION, "Creating a dictation without audio"),
    fixed(A::CA_ONLINESEARCH, "Sending an online search"),
    fixed(A::CA_UPDATEDICTFIELDS, "Updating header field."),
    fixed(A::CA_DICTATIONSEARCH, "Searching for dictations"),
    fixed(A::CA_DOWNLOADLINKCANDIDATE, "Downloading a link candidate"),
    fixed(A::CA_LINKDICTATION, "Linking a dictation"),
    fixed(A::CA_LOCKDICTATION, "Locking a dictation"),
    fixed(A::CA_GETLISTSCOMPRESSED, "Requesting header definitions and search lists"),
    fixed(A::CA_SECURELOGIN, "Attemping to Log into location %L"),
    fixed(A::CA_QASCORE, "Sending a QA score"),
    fixed(A::CA_REQUESTCERTIFICATE, "Requesting a certificate"),
    fixed(A::CA_REMOVEQAREVIEW, "Removing a QA Review dictation from queue"),
    undescribed(A::CA_UPDATEDICTFIELDS_FORNEWHEADER),
    undescribed(A::CA_RETRIEVE_INITINFO),
    undescribed(A::CA_GETAVERAGESCORE),
    undescribed(A::CA_GETNEXTUNLOCK),
    undescribed(A::CA_GETDICTPERMISSIONS),
    fixed(A::CA_LOSTCREATION, "Looking for the dictation a create made whose answer was lost."),
};

// The length is tested first, so a row missing at the end gives false instead of a read past the
// table. If row 7 were dropped, DBR_GETLOCATIONINFO with its number 8 would stand at place 7, and
// the checks would fail from place 7 on.
constexpr bool typeRowInPlace(size_t place) {
    return place < std::size(kRequestTypes) && size_t(kRequestTypes[place].type) == place;
}

// Row 7 has no slot but is posted by Nobody, so it passes; the same row with State would not. A
// place past the end passes too, since typeRowInPlace already reports it and a second message
// would only mislead.
constexpr bool startedOrPostedByNobody(size_t place) {
    return place >= std::size(kRequestTypes) || kRequestTypes[place].slot || kRequestTypes[place].postedBy == PostedBy::Nobody;
}

// Looks through the whole table for one row with this slot. Rows without a slot are skipped before
// the value is read, and the first match is enough because types may share a slot.
constexpr bool slotNamed(size_t slot) {
    for (const RequestTypeRow& row : kRequestTypes)
        if (row.slot && size_t(*row.slot) == slot) return true;
    return false;
}

// Compares with the action listed at the same place in kCompletionActions, not with the place
// itself, so gaps in the action numbers do no harm. The place must lie within kCompletionActions,
// as it does in the check below.
constexpr bool sentenceInPlace(size_t place) {
    return place < std::size(kSentences) && kSentences[place].action == kCompletionActions[place].value;
}

// Each check stops the build naming its row: the compiler's note of the instantiation names
// the type, slot or action ("with DBR_REQUEST_TYPE type = DBR_REQUEST_TYPE::...").
template <DBR_REQUEST_TYPE type, bool inPlace>
consteval void needsItsTypeRow() {
    // The condition is a template parameter, so it is judged anew for each type the check is
    // instantiated with, and a failure carries that type's name.
    static_assert(inPlace, "this request type of shared/enums/RequestEnums.h has no row in its number's place in kRequestTypes "
                           "(requestserver/dispatch/RequestTable.h)");
}
template <DBR_REQUEST_TYPE type, bool startedOrNobody>
consteval void isPostedOnlyIfStarted() {
    // Without this, a type the state posts but nothing starts would build, and would fail at run
    // time with "Unrecognized Request Type" from startAction.
    static_assert(startedOrNobody, "this request type's row in kRequestTypes (requestserver/dispatch/RequestTable.h) names no slot: "
                                   "nothing starts it, so it is posted by Nobody");
}
template <RequestObject slot, bool named>
consteval void needsATypeOfItsOwn() {
    // Catches a slot added to RequestObject without a type that uses it. One row is enough.
    static_assert(named, "no row of kRequestTypes (requestserver/dispatch/RequestTable.h) names this slot of RequestObjects.h");
}
template <QNC_COMPLETION_ACTION action, bool inPlace>
consteval void needsItsSentenceRow() {
    // Without its row an action would get a null pointer from findSentence, just like a number
    // that no action has.
    static_assert(inPlace, "this completion action of shared/enums/RequestEnums.h has no sentence row in its place in kSentences "
                           "(requestserver/dispatch/RequestTable.h)");
}

// The place is a template parameter of the lambda because it has to be a constant to be turned
// into a template argument of the two checks. Both run for the same place, but judge different
// things: the row's position, then its slot and poster.
static_assert(checkEachRow<kRequestTypeCount>([]<size_t place>() {
    needsItsTypeRow<DBR_REQUEST_TYPE(place), typeRowInPlace(place)>();
    isPostedOnlyIfStarted<DBR_REQUEST_TYPE(place), startedOrPostedByNobody(place)>();
}));
// The check above goes by the number of types and so does not look at rows beyond them. Together
// the two leave exactly one row for each type.
static_assert(std::size(kRequestTypes) <= size_t(kRequestTypeCount),
              "kRequestTypes (requestserver/dispatch/RequestTable.h) has a row after the last request type");
// Relies on the slots being numbered from 0 without gaps and on Count standing after the last one;
// Count itself needs no row.
static_assert(checkEachRow<size_t(RequestObject::Count)>([]<size_t slot>() { needsATypeOfItsOwn<RequestObject(slot), slotNamed(slot)>(); }));
// The bound is the number of listed actions, so an action added to kCompletionActions without a
// sentence row stops the build here.
static_assert(checkEachRow<std::size(kCompletionActions)>(
    []<size_t place>() { needsItsSentenceRow<kCompletionActions[place].value, sentenceInPlace(place)>(); }));
// Covers the other direction: a sentence row left over after its action was removed from the end
// of the list.
static_assert(std::size(kSentences) <= std::size(kCompletionActions),
              "kSentences (requestserver/dispatch/RequestTable.h) has a row after the last completion action");
}  // namespace request_table_detail

// Does no range check: the caller must make sure that the number is from 0 to kRequestTypeCount -
// 1, as isAction does before it calls. Type 8 reads kRequestTypes[8], which the checks above have
// shown to be the row of DBR_GETLOCATIONINFO. The reference is to a constant table and stays valid
// for the whole run of the program.
constexpr const RequestTypeRow& requestTypeRow(DBR_REQUEST_TYPE type) {
    return request_table_detail::kRequestTypes[int(type)];
}

// The sentence row of a completion action; nullptr for a number no action has.
constexpr const SentenceRow* findSentence(qint32 action) {
    // Searches instead of indexing, because the checks tie a row to its place in
    // kCompletionActions and not to the action's number. The parameter is a plain number, so one
    // that belongs to no action is allowed and simply finds nothing.
    for (const SentenceRow& row : request_table_detail::kSentences)
        if (qint32(row.action) == action) return &row;
    return nullptr;
}

}  // namespace ReqServer
