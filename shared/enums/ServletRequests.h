#pragma once
// The numbered requests of the service's servlet, one row each: the client sends the number,
// the development servlet serves it, and both read it from here. The numbers travel on the
// wire: never renumber.
#include "shared/enums/EachRow.h"

#include <QString>
#include <iterator>

// A row: name, number, the number as sent where it is not the plain decimal (else nullptr),
// the lock the development servlet takes for it, and which logins it is taken from for the
// dictation it names (ServletHolderRule).
// The enumeration and the table are both made from these rows, so neither lacks one.
#define QUILLON_SERVLET_REQUESTS(X)                                             \
    X(InstitutionInfo, 1, nullptr, ReadsNoDictation, Anyone)                    \
    X(Ping, 2, nullptr, ReadsNoDictation, Anyone)                               \
    X(UploadWithFileType, 3, nullptr, WritesDictation, Anyone)                  \
    X(ReleaseInfo, 4, nullptr, ReadsNoDictation, Anyone)                        \
    X(RouteTrace, 8, nullptr, WritesNoDictation, Anyone)                        \
    X(ServerTime, 9, "009", ReadsNoDictation, Anyone)                           \
    X(SecureLogin, 12, nullptr, WritesNoDictation, Anyone)                      \
    X(RequestCertificate, 13, nullptr, ReadsNoDictation, Anyone)                \
    X(LogUpload, 16, nullptr, WritesNoDictation, Anyone)                        \
    X(WorkList, 200, nullptr, ReadsDictation, Anyone)                           \
    X(ControlFile, 201, nullptr, WritesDictation, QueueOfItsMode)               \
    X(FileDownload, 202, nullptr, ReadsDictation, Anyone)                       \
    X(DictationUpload, 203, nullptr, WritesDictation, HolderOnly)               \
    X(CloneDictations, 204, nullptr, WritesQueue, NotWhileAnotherHolds)         \
    X(TemplateText, 205, nullptr, ReadsDictation, Anyone)                       \
    X(ContactSegment, 206, nullptr, WritesNoDictation, Anyone)                  \
    X(ContactDeltas, 207, nullptr, WritesNoDictation, Anyone)                   \
    X(UpdateField, 208, nullptr, WritesDictation, HolderOnly)                   \
    X(LockedDictations, 209, nullptr, ReadsDictation, Anyone)                   \
    X(Metrics, 210, nullptr, ReadsDictation, Anyone)                            \
    X(Hl7Search, 211, nullptr, WritesNoDictation, Anyone)                       \
    X(SplitDictation, 212, nullptr, WritesQueue, HolderOnly)                    \
    X(OptionsProfile, 214, nullptr, WritesNoDictation, Anyone)                  \
    X(StoreOptionsProfile, 215, nullptr, WritesNoDictation, Anyone)             \
    X(TemplateList, 218, nullptr, WritesNoDictation, Anyone)                    \
    X(TemplateDocument, 219, nullptr, WritesNoDictation, Anyone)                \
    X(CreateDictation, 220, nullptr, WritesQueue, Anyone)                       \
    X(HeaderValues, 221, nullptr, ReadsDictation, Anyone)                       \
    X(UpdateDictationFields, 222, nullptr, WritesDictation, HolderOnly)         \
    X(LinkDictations, 223, nullptr, WritesDictation, HolderOnly)                \
    X(QAReviewScore, 224, nullptr, WritesDictation, ReviewerOfOthersWork)       \
    X(DownloadQAGrades, 225, nullptr, ReadsDictation, Anyone)                   \
    X(UploadQAGrades, 226, nullptr, WritesDictation, ReviewerOfOthersWork)      \
    X(ReviewedCount, 227, nullptr, ReadsDictation, Anyone)                      \
    X(AverageScore, 228, nullptr, ReadsDictation, Anyone)                       \
    X(ReviewedPeople, 229, nullptr, WritesNoDictation, Anyone)                  \
    X(DictionaryList, 231, nullptr, WritesNoDictation, Anyone)                  \
    X(DictionaryFile, 232, nullptr, WritesNoDictation, Anyone)                  \
    X(ReviewPermissions, 234, nullptr, WritesDictation, Anyone)                 \
    X(Lists, 402, nullptr, WritesNoDictation, Anyone)                           \
    X(DistributeDictation, 413, nullptr, WritesDictation, ReviewerOfItsQueue)   \
    X(FeatureSettings, 415, nullptr, WritesNoDictation, Anyone)                 \
    X(PatientSearch, 417, nullptr, WritesNoDictation, Anyone)                   \
    X(DictationProperties, 421, nullptr, ReadsDictation, Anyone)                \
    X(RemoveQAReview, 464, nullptr, WritesDictation, ReviewerOfItsQueue)        \
    X(GradingCriteria, 494, nullptr, WritesNoDictation, Anyone)                 \
    X(PendingReasons, 1414, nullptr, ReadsDictation, Anyone)

enum class ServletRequest : int {
#define QUILLON_SERVLET_REQUEST_ENUM(name, number, wire, access, holders) name = number,
    QUILLON_SERVLET_REQUESTS(QUILLON_SERVLET_REQUEST_ENUM)
#undef QUILLON_SERVLET_REQUEST_ENUM
};

// A reader of one dictation, a request that makes dictations (it holds the queue), a writer
// of one dictation, a request that keeps what is no dictation's (the login, its options, the
// lists), or one that only reads what is no dictation's (the institution, the time). A request
// that names no dictation takes the queue's read lock as a reader of dictations and no lock
// otherwise. The readers change nothing, so the servlet may answer them without a worker.
enum class ServletAccess { ReadsDictation, WritesQueue, WritesDictation, WritesNoDictation, ReadsNoDictation };

// Whom the development servlet takes a request from for the dictation it names, by the work
// the login's own queue gives it: any login (it reads, or makes nothing of the dictation's
// work); any login but while another holds it (a copy); a check-out from a login that works
// the queue of the request's mode, of work that queue offers, and a check-in, pend or unlock
// from the holder alone (201); a review's score, grades and removal and the distribution from
// a login that works a review queue offering the checked-in dictation, while no other holds
// it, and a review's score and grades only from a login that works a review queue (not the
// pending list) offering it and did not send the work's document itself; or its holder alone (it changes the work the holder does).
enum class ServletHolderRule { Anyone, NotWhileAnotherHolds, QueueOfItsMode, ReviewerOfItsQueue, ReviewerOfOthersWork, HolderOnly };

struct ServletRequestRow {
    ServletRequest request;
    const char* name;
    const char* wire;
    ServletAccess access;
    ServletHolderRule holders;
};

inline constexpr ServletRequestRow kServletRequests[] = {
#define QUILLON_SERVLET_REQUEST_ROW(name, number, wire, access, holders) \
    {ServletRequest::name, #name, wire, ServletAccess::access, ServletHolderRule::holders},
    QUILLON_SERVLET_REQUESTS(QUILLON_SERVLET_REQUEST_ROW)
#undef QUILLON_SERVLET_REQUEST_ROW
};

#undef QUILLON_SERVLET_REQUESTS

// The row of a number, nullptr for a number no row has.
constexpr const ServletRequestRow* findServletRequest(int number) {
    for (const ServletRequestRow& row : kServletRequests)
        if (int(row.request) == number) return &row;
    return nullptr;
}

constexpr const ServletRequestRow& servletRequestRow(ServletRequest request) { return *findServletRequest(int(request)); }

// The number as it is sent, the value of a body's "request" field.
inline QString servletWireNumber(ServletRequest request) {
    const ServletRequestRow& row = servletRequestRow(request);
    return row.wire ? QString::fromLatin1(row.wire) : QString::number(int(request));
}

// "request=" and the number: the start of a form body.
inline QString servletRequestField(ServletRequest request) { return QStringLiteral("request=") + servletWireNumber(request); }

namespace servlet_requests_detail {
// Stops the build naming the row by its number and the one before ("with ... int number =
// 494; int before = 1414"; of two rows that share a number the name shown is the first's).
template <ServletRequest request, int number, int before>
consteval void followsTheRowBefore() {
    static_assert(number > before, "this request of QUILLON_SERVLET_REQUESTS (shared/enums/ServletRequests.h) is not numbered "
                                   "above the row before it: the rows are in number order, each number one request's");
}
}  // namespace servlet_requests_detail
static_assert(checkEachRow<std::size(kServletRequests)>([]<size_t place>() {
    constexpr int number = int(kServletRequests[place].request);
    servlet_requests_detail::followsTheRowBefore<kServletRequests[place].request, number,
                                                 place == 0 ? -1 : int(kServletRequests[place == 0 ? 0 : place - 1].request)>();
}));
