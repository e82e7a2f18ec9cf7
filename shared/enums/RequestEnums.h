/*
 * Gives the numbers that server requests, their states, queues, completion actions and options are
 * exchanged and stored under, all as 32-bit signed enumerations. The two long ones, request types
 * and completion actions, are generated from row macros, so that the enumerators and the name
 * tables beside them come from the same rows and cannot drift apart. For request types the row's
 * place must equal its number, which a compile-time check enforces after the tables are built;
 * completion actions have gaps and carry their value in each table row instead. The shorter
 * enumerations are written out by hand with explicit numbers. Each row macro is undefined once its
 * tables exist, so anything else made from the rows has to be placed before that.
 */
#pragma once
// Enumerations of server requests and their queues. These numbers travel between
// components and are stored in request files and logs: never renumber.
#include "shared/enums/EachRow.h"
#include "shared/enums/NamedValue.h"

#include <QtGlobal>

// The actions a queued server request performs, numbered from 0 without gaps. The request
// server's table holds a row for each, and checks its length against kRequestTypeCount.
#define QUILLON_REQUEST_TYPES(X)                            \
    X(DBR_UPLOAD, 0)                                        \
    X(DBR_DOWNLOAD, 1)                                      \
    X(DBR_REFRESH, 2)                                       \
    X(DBR_CHECKOUT, 3)                                      \
    X(DBR_CHECKIN, 4)                                       \
    X(DBR_CHECKINWITHPENDING, 5)                            \
    X(DBR_UNCHECKOUT, 6)                                    \
    X(DBR_CHECKOUTSOFT, 7)                                  \
    X(DBR_GETLOCATIONINFO, 8)                               \
    X(DBR_TEMPLATEREQUEST, 9)                               \
    X(DBR_PINGSERVLET, 10)                                  \
    X(DBR_CONTACTSFILE, 11)                                 \
    X(DBR_CONTACTCHANGES, 12)                               \
    X(DBR_LOCKEDLIST, 13)                                   \
    X(DBR_SEARCHPATIENTINFO, 14)                            \
    X(DBR_UPDATEDICTATIONPROPERTIES, 15)                    \
    X(DBR_RETRIEVESPEAKERS, 16)                             \
    X(DBR_RETRIEVEWORKTYPES, 17)                            \
    X(DBR_UPDATEFIELD, 18)                                  \
    X(DBR_RETRIEVEDICTATIONPROPERTIES_PRIOR_TO_UPDATE, 19)  \
    X(DBR_GETTRANSCRIPTIONMETRICS, 20)                      \
    X(DBR_SEARCHLISTS, 21)                                  \
    X(DBR_RADIOLOGYSEARCH, 22)                              \
    X(DBR_HL7SEARCH, 23)                                    \
    X(DBR_GETCURRELINFO, 24)                                \
    X(DBR_GATEWAYSENDER, 25)                                \
    X(DBR_SPLITDICTATION, 26)                               \
    X(DBR_RETRIEVEOPTIONS, 27)                              \
    X(DBR_SENDOPTIONS, 28)                                  \
    X(DBR_TEMPLATELIST, 29)                                 \
    X(DBR_GETTEMPLATEDOCS, 30)                              \
    X(DBR_TEMPLATEFORSPLIT, 31)                             \
    X(DBR_LOADNOTIFICATION, 32)                             \
    X(DBR_CREATEDICTATION, 33)                              \
    X(DBR_GETHEADER, 34)                                    \
    X(DBR_SEARCHVALUES, 35)                                 \
    X(DBR_UPDATEDICTFIELDS, 36)                             \
    X(DBR_DICTATIONSEARCH, 37)                              \
    X(DBR_DOWNLOADTEXTFILES, 38)                            \
    X(DBR_LINKDICTATION, 39)                                \
    X(DBR_GETLISTSCOMPRESSED, 40)                           \
    X(DBR_SECURELOGIN, 41)                                  \
    X(DBR_QASCORE, 42)                                      \
    X(DBR_REQUESTCERTIFICATE, 43)                           \
    X(DBR_REMOVEQAREVIEW, 44)                               \
    X(DBR_TEMPLATEDOWNLOADTIME, 45)                         \
    X(DBR_GETNUMREVIEWS, 46)                                \
    X(DBR_GETAPPFEATURES, 47)                               \
    X(DBR_GETGRADECRITERIA, 48)                             \
    X(DBR_GETRDRTRANSCRIPTIONISTS, 49)                      \
    X(DBR_UPLOADQAG, 50)                                    \
    X(DBR_DOWNLOADQAG, 51)                                  \
    X(DBR_RDR_STARTVIEWING, 52)                             \
    X(DBR_RDR_ENDVIEWING, 53)                               \
    X(DBR_RDR_RETURNDOC, 54)                                \
    X(DBR_GETAVERAGESCORE, 55)                              \
    X(DBR_GETDICTIONARIESLIST, 56)                          \
    X(DBR_DOWNLOADDICTIONARY, 57)                           \
    X(DBR_GETDICTATIONINFO, 58)                             \
    X(DBR_GETRDRREVIEWERS, 59)                              \
    X(DBR_GETPENDINGCRITERIA, 60)                           \
    X(DBR_DOWNLOADPENDINGREASONS, 61)                       \
    X(DBR_GETDICTPERMISSIONS, 62)

// A number read from a file can be cast to this type even when no row has it, because the
// underlying type is fixed. Check it against 0 to kRequestTypeCount - 1 before using it as an
// index into kRequestTypeNames.
enum class DBR_REQUEST_TYPE : qint32 {
// Turns a row into an enumerator: X(DBR_CHECKOUT, 3) becomes "DBR_CHECKOUT = 3,". The number comes
// from the row and not from counting, so moving a row leaves its value alone and is caught by the
// place check further down.
#define QUILLON_REQUEST_TYPE_ENUM(name, number) name = number,
    QUILLON_REQUEST_TYPES(QUILLON_REQUEST_TYPE_ENUM)
#undef QUILLON_REQUEST_TYPE_ENUM
};

// Each row expands to "+1", so the initializer reads 0 +1 +1 and so on, giving 63 for the rows 0
// to 62. It counts rows and does not look at their numbers; that it is also the highest number
// plus one rests on the check below. The lone semicolon after the #undef ends this declaration and
// must stay.
inline constexpr int kRequestTypeCount = 0
#define QUILLON_REQUEST_TYPE_COUNT(name, number) +1
    QUILLON_REQUEST_TYPES(QUILLON_REQUEST_TYPE_COUNT)
#undef QUILLON_REQUEST_TYPE_COUNT
    ;
// Each type's name, at its number: the number is the row's place, so a new type takes the
// next number and no other check names the last type.
inline constexpr const char* kRequestTypeNames[] = {
#define QUILLON_REQUEST_TYPE_NAME(name, number) #name,
    QUILLON_REQUEST_TYPES(QUILLON_REQUEST_TYPE_NAME)
#undef QUILLON_REQUEST_TYPE_NAME
};
namespace request_types_detail {
// The numbers as the rows write them, in row order. The enumeration does not keep the order of its
// rows, so the check needs this array to compare a place with the number written there.
inline constexpr qint32 kNumbers[] = {
#define QUILLON_REQUEST_TYPE_NUMBER(name, number) number,
    QUILLON_REQUEST_TYPES(QUILLON_REQUEST_TYPE_NUMBER)
#undef QUILLON_REQUEST_TYPE_NUMBER
};
// Stops the build naming the type ("with DBR_REQUEST_TYPE type = DBR_REQUEST_TYPE::...").
template <DBR_REQUEST_TYPE type, bool numberedByItsPlace>
consteval void isNumberedByItsPlace() {
    // The condition is a template parameter, so it is judged when the function is instantiated for
    // a row and not where the template is defined.
    static_assert(numberedByItsPlace, "this request type of QUILLON_REQUEST_TYPES (shared/enums/RequestEnums.h) is not numbered "
                                      "by its place: the types are numbered from 0 without gaps, in order");
}
}  // namespace request_types_detail
// Runs the check for the places 0 to 62 at compile time. After a skipped number, the rows that
// follow fail as well, so the first type reported is the place to look.
static_assert(checkEachRow<size_t(kRequestTypeCount)>([]<size_t place>() {
    // With 5 written at place 4, the arguments are DBR_CHECKINWITHPENDING and false, and the build
    // stops. A repeated number fails too, since one number cannot equal two places.
    request_types_detail::isNumberedByItsPlace<DBR_REQUEST_TYPE(request_types_detail::kNumbers[place]),
                                               request_types_detail::kNumbers[place] == qint32(place)>();
}));
#undef QUILLON_REQUEST_TYPES

// The state of a queued request; also selects the request's description text.
enum class DBR_REQUEST_STATE : qint32 {
    AddedToQueue = 0,
    Initiated = 1,
    Completed = 2,
    Discarded = 3,
    TimedOut = 4,
    RawDesc = 5,
};

// The three request queues, one request server each.
enum class DBRQUEUE : qint32 {
    // The numbers run from 0 without gaps and tell the queues apart; they are not in themselves a
    // ranking.
    qNormal = 0,
    qHighPriority = 1,
    qUploadPriority = 2,
};

// What the state object does when a request completes. 0, 13 and 15 are not used. The request
// server's sentence table holds a row for each, in this order (kCompletionActions).
#define QUILLON_COMPLETION_ACTIONS(X)        \
    X(CA_UNDEFINED, -1)                      \
    X(CA_REFRESHWORKQUEUE, 1)                \
    X(CA_LISTVIEWDOWNLOAD, 2)                \
    X(CA_LISTVIEWSOURCECONTROL, 3)           \
    X(CA_PLAINDOWNLOAD, 4)                   \
    X(CA_LISTVIEWUPLOAD, 5)                  \
    X(CA_RAPIDDOWNLOAD, 6)                   \
    X(CA_PLAINUPLOAD, 7)                     \
    X(CA_PINGFROMLOGIN, 8)                   \
    X(CA_PINGFROMLOCATIONCHANGE, 9)          \
    X(CA_RELEASEDOWNLOADS, 10)               \
    X(CA_RELOCK, 11)                         \
    X(CA_PLAINUNLOCK, 12)                    \
    X(CA_INITIALLOCKEDLIST, 14)              \
    X(CA_UPDATEDICTATION, 16)                \
    X(CA_RETRIEVEWORKTYPES, 17)              \
    X(CA_RETRIEVESPEAKERS, 18)               \
    X(CA_UPDATEFIELD, 19)                    \
    X(CA_RETRIEVECONTACTLIST, 20)            \
    X(CA_RETRIEVECONTACTDELTAS, 21)          \
    X(CA_PREUPDATE_DICTATIONPROPERTIES, 22)  \
    X(CA_GETTRANSCRIPTIONMETRICS, 23)        \
    X(CA_RETRIEVETEMPLATE, 24)               \
    X(CA_RADIOLOGYSEARCH, 25)                \
    X(CA_HL7SEARCH, 26)                      \
    X(CA_GETCURRELINFO, 27)                  \
    X(CA_GATEWAYSENDER, 28)                  \
    X(CA_SPLITDICTATION, 29)                 \
    X(CA_REPOSTCONTACTLISTREQUEST, 30)       \
    X(CA_RETRIEVEOPTIONS, 31)                \
    X(CA_SENDOPTIONS, 32)                    \
    X(CA_HANDLELISTRETRIEVAL, 33)            \
    X(CA_RELEASE_STALE_DOWNLOADS, 34)        \
    X(CA_GET_TEMPLATEDOCS, 35)               \
    X(CA_DISCARD, 36)                        \
    X(CA_LOADNOTIFICATION, 37)               \
    X(CA_CREATENEWDICTATION, 38)             \
    X(CA_ONLINESEARCH, 39)                   \
    X(CA_UPDATEDICTFIELDS, 40)               \
    X(CA_DICTATIONSEARCH, 41)                \
    X(CA_DOWNLOADLINKCANDIDATE, 42)          \
    X(CA_LINKDICTATION, 43)                  \
    X(CA_LOCKDICTATION, 44)                  \
    X(CA_GETLISTSCOMPRESSED, 45)             \
    X(CA_SECURELOGIN, 46)                    \
    X(CA_QASCORE, 47)                        \
    X(CA_REQUESTCERTIFICATE, 48)             \
    X(CA_REMOVEQAREVIEW, 49)                 \
    X(CA_UPDATEDICTFIELDS_FORNEWHEADER, 50)  \
    X(CA_RETRIEVE_INITINFO, 51)              \
    X(CA_GETAVERAGESCORE, 52)                \
    X(CA_GETNEXTUNLOCK, 53)                  \
    X(CA_GETDICTPERMISSIONS, 54)             \
    X(CA_LOSTCREATION, 55)

// Unlike the request types, a number here is not the row's place: CA_INITIALLOCKEDLIST is 14 but
// stands at place 13, counting from 0. A value-initialized variable holds 0, which is no action
// and differs from CA_UNDEFINED (-1), so set it explicitly.
enum class QNC_COMPLETION_ACTION : qint32 {
#define QUILLON_COMPLETION_ACTION_ENUM(name, number) name = number,
    QUILLON_COMPLETION_ACTIONS(QUILLON_COMPLETION_ACTION_ENUM)
#undef QUILLON_COMPLETION_ACTION_ENUM
};

// Look an action up by comparing value, not by indexing with its number: place 14 holds
// CA_UPDATEDICTATION, which is 16. A table kept parallel to this one has to follow the row order,
// so inserting a row shifts the places of those after it.
inline constexpr NamedValue<QNC_COMPLETION_ACTION> kCompletionActions[] = {
#define QUILLON_COMPLETION_ACTION_ROW(name, number) {QNC_COMPLETION_ACTION::name, #name},
    QUILLON_COMPLETION_ACTIONS(QUILLON_COMPLETION_ACTION_ROW)
#undef QUILLON_COMPLETION_ACTION_ROW
};
#undef QUILLON_COMPLETION_ACTIONS

enum class REQUEST_PARAMETER : qint32 {
    ContactListVersionID = 0,
};

// The operation of a source-control request.
enum class CONTROL_OPERATION : qint32 {
    // Numbered from 1, so 0 is no operation. These numbers do not match the request types: a
    // check-out is 1 here and 3 as DBR_CHECKOUT, so convert by name and never by cast.
    OP_CHECKOUT = 1,
    OP_CHECKIN = 2,
    OP_UNCHECKOUT = 3,
    OP_CHECKINWITHPENDING = 4,
    OP_LOADNOTIFICATION = 5,
    OP_STARTVIEWING = 6,
    OP_FINISHVIEWING = 7,
    OP_RETURNREVIEW = 8,
    OP_CORRECTION = 9,
};

// A bit set of the parts an upload carries.
enum class UploadFlags : qint32 {
    // Each part is one bit. A scoped enumeration has no built-in | or &, so sets are combined
    // through qint32: UploadXRN with UploadMarkup is 1 | 4 = 5, a valid value without a name.
    UploadXRN = 1,
    UploadRTF = 2,
    UploadMarkup = 4,
    // The union of the three bits, 1 | 2 | 4 = 7. It is a written number, so a further part with
    // bit 8 would not be included in it.
    UploadAll = 7,
};

// The follow-up a communications warning asks for.
enum class COMMUNICATION_FAILURE_ACTION : qint32 {
    // Zero, so a value-initialized action asks for no follow-up.
    None = 0,
    RetrieveNewHeader = 1,
};

// The per-institution files.
enum class InstitutionFileType : qint32 {
    Request402 = 0,
    ContactListRoot = 1,
    ContactDeltaRoot = 2,
};

enum class QNC_TIMER_TYPES : qint32 {
    TMR_UPLOAD_EDITNEXT_TEST = 0,
    TMR_SAVE_STRESS_TEST = 1,
};

enum class DOWNLOAD_ERROR_TYPES : qint32 {
    // Zero is an error of its own here, not the absence of one, so success has to be reported by
    // some other means than this value.
    LockError = 0,
    DownloadError = 1,
    NormalizationError = 2,
    WorkqueueError = 3,
};
