#pragma once
// The numbered requests of the service's servlet, one row each: the client sends the number,
// the development servlet serves it, and both read it from here. The numbers travel on the
// wire: never renumber.
#include <QString>

// A row: name, number, the number as sent where it is not the plain decimal (else nullptr),
// the lock the development servlet takes for it, and whether it is refused when another login
// holds the dictation it names (it changes a dictation its holder works on, or copies it).
// The enumeration and the table are both made from these rows, so neither lacks one.
#define QUILLON_SERVLET_REQUESTS(X)                                \
    X(InstitutionInfo, 1, nullptr, WritesNoDictation, false)       \
    X(Ping, 2, nullptr, WritesNoDictation, false)                  \
    X(UploadWithFileType, 3, nullptr, WritesDictation, false)      \
    X(ReleaseInfo, 4, nullptr, WritesNoDictation, false)           \
    X(RouteTrace, 8, nullptr, WritesNoDictation, false)            \
    X(ServerTime, 9, "009", WritesNoDictation, false)              \
    X(SecureLogin, 12, nullptr, WritesNoDictation, false)          \
    X(RequestCertificate, 13, nullptr, WritesNoDictation, false)   \
    X(LogUpload, 16, nullptr, WritesNoDictation, false)            \
    X(WorkList, 200, nullptr, ReadsDictation, false)               \
    X(ControlFile, 201, nullptr, WritesDictation, false)           \
    X(FileDownload, 202, nullptr, ReadsDictation, false)           \
    X(DictationUpload, 203, nullptr, WritesDictation, true)        \
    X(CloneDictations, 204, nullptr, WritesQueue, true)            \
    X(TemplateText, 205, nullptr, ReadsDictation, false)           \
    X(ContactSegment, 206, nullptr, WritesNoDictation, false)      \
    X(ContactDeltas, 207, nullptr, WritesNoDictation, false)       \
    X(UpdateField, 208, nullptr, WritesDictation, true)            \
    X(LockedDictations, 209, nullptr, ReadsDictation, false)       \
    X(Metrics, 210, nullptr, ReadsDictation, false)                \
    X(Hl7Search, 211, nullptr, WritesNoDictation, false)           \
    X(SplitDictation, 212, nullptr, WritesQueue, true)             \
    X(OptionsProfile, 214, nullptr, WritesNoDictation, false)      \
    X(StoreOptionsProfile, 215, nullptr, WritesNoDictation, false) \
    X(TemplateList, 218, nullptr, WritesNoDictation, false)        \
    X(TemplateDocument, 219, nullptr, WritesNoDictation, false)    \
    X(CreateDictation, 220, nullptr, WritesQueue, false)           \
    X(HeaderValues, 221, nullptr, ReadsDictation, false)           \
    X(UpdateDictationFields, 222, nullptr, WritesDictation, true)  \
    X(LinkDictations, 223, nullptr, WritesDictation, true)         \
    X(QAReviewScore, 224, nullptr, WritesDictation, true)          \
    X(DownloadQAGrades, 225, nullptr, ReadsDictation, false)       \
    X(UploadQAGrades, 226, nullptr, WritesDictation, true)         \
    X(ReviewedCount, 227, nullptr, ReadsDictation, false)          \
    X(AverageScore, 228, nullptr, ReadsDictation, false)           \
    X(ReviewedPeople, 229, nullptr, WritesNoDictation, false)      \
    X(DictionaryList, 231, nullptr, WritesNoDictation, false)      \
    X(DictionaryFile, 232, nullptr, WritesNoDictation, false)      \
    X(ReviewPermissions, 234, nullptr, WritesDictation, false)     \
    X(Lists, 402, nullptr, WritesNoDictation, false)               \
    X(DistributeDictation, 413, nullptr, WritesDictation, true)    \
    X(FeatureSettings, 415, nullptr, WritesNoDictation, false)     \
    X(PatientSearch, 417, nullptr, WritesNoDictation, false)       \
    X(DictationProperties, 421, nullptr, ReadsDictation, false)    \
    X(RemoveQAReview, 464, nullptr, WritesDictation, false)        \
    X(GradingCriteria, 494, nullptr, WritesNoDictation, false)     \
    X(PendingReasons, 1414, nullptr, ReadsDictation, false)

enum class ServletRequest : int {
#define QUILLON_SERVLET_REQUEST_ENUM(name, number, wire, access, changesHeld) name = number,
    QUILLON_SERVLET_REQUESTS(QUILLON_SERVLET_REQUEST_ENUM)
#undef QUILLON_SERVLET_REQUEST_ENUM
};

// A reader of one dictation, a request that makes dictations (it holds the queue), a writer
// of one dictation, or a request that reads or keeps what is no dictation's (the institution,
// the login, its options, the lists). A request that names no dictation takes the queue's read
// lock as a reader and no lock as a writer.
enum class ServletAccess { ReadsDictation, WritesQueue, WritesDictation, WritesNoDictation };

struct ServletRequestRow {
    ServletRequest request;
    const char* name;
    const char* wire;
    ServletAccess access;
    bool changesHeldDictation;
};

inline constexpr ServletRequestRow kServletRequests[] = {
#define QUILLON_SERVLET_REQUEST_ROW(name, number, wire, access, changesHeld) \
    {ServletRequest::name, #name, wire, ServletAccess::access, changesHeld},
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
constexpr bool eachNumberOnce() {
    for (const ServletRequestRow& row : kServletRequests)
        if (findServletRequest(int(row.request)) != &row) return false;
    return true;
}
}  // namespace servlet_requests_detail
static_assert(servlet_requests_detail::eachNumberOnce(), "two servlet requests share a number");
