/*
 * Builds the requests the walk sends, as lists of named fields with markers in place of what
 * changes from send to send. The request functions and the table in rowSamples hold {T}, {M}, {L}
 * and {U}; filledIn puts the dictation, mode and login in for the first three, and madeUnique puts
 * a running number in for the last. Both work on copies, so a sample can be filled again for
 * another role or mode. Beside plain requests the table holds oversized, deeply nested and
 * otherwise odd ones.
 */
#include "WalkRows.h"

#include "platform/xml/Limits.h"

#include <algorithm>
#include <atomic>

namespace devserver::walk {

// Well formed at any depth: nested(2) is "<a><a></a></a>", so a refusal is for the depth and not
// for a broken document.
QByteArray nested(int levels) { return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels); }

// The quoted identifier holds a '>' and as many closing tags as the body has levels. A count that
// does not skip the quotes would run to -2 for two levels and come back only to 0, and so never
// see the depth; a true reader sees two.
QByteArray nestedBehindDoctype(int levels) {
    return "<!DOCTYPE a SYSTEM \"x>" + QByteArray("</a>").repeated(levels) + "\">" + nested(levels);
}

namespace {

const std::vector<const char*> kEveryMode = {"0", "1", "2", "3", "4", "5"};
// A fixed number far beyond the limit; it serves only as long as the limit stays below it.
constexpr int kPastTheDepth = 20000;
// Tied to the parser's own limit, so the row moves with it. The grades row puts this inside one
// more element, which makes it two levels past the limit.
constexpr int kJustPastTheDepth = xml::maxNestingDepth + 1;
// 1,048,577 bytes, one more than 1 MiB, before any tags are put round it.
const QByteArray kPastTheSize(1024 * 1024 + 1, 'x');

// The data goes in as given, well formed or not, so the same function makes both the ordinary
// update and the ones with a NUL, too many bytes or too many levels.
Fields headerUpdate(const QByteArray& data) {
    return {{"request", "222"}, {"utteranceID", "{T}"}, {"data", data}, {"useCustomDateFormatting", "N"}};
}
// The type is a text and not a number, so that rows can send names, a number with a leading zero,
// or a name in another case.
Fields fieldUpdate(const char* type, const QByteArray& value) {
    return {{"request", "208"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"type", type}, {"value", value}};
}
Fields gradesUpload(const QByteArray& data) { return {{"request", "226"}, {"utteranceID", "{T}"}, {"data", data}, {"documentVersion", "1"}}; }
Fields averageOf(const QByteArray& list) { return {{"request", "228"}, {"xmlUtteranceList", list}}; }
Fields profileStore(const QByteArray& data) { return {{"request", "215"}, {"transcriptionistLogin", "{L}"}, {"profileData", data}}; }
const QByteArray kHeader = "<dictation><fieldValuePair><fieldTypeID>11</fieldTypeID><value>M1</value></fieldValuePair></dictation>";
const QByteArray kGrades = "<InfoResponse><gradeScore>90</gradeScore></InfoResponse>";
const QByteArray kProfile = "<InfoResponse><Options/></InfoResponse>";
// The filling is what is left after head and tail, so the whole is 1,048,576 - 8 = 1,048,568
// bytes: eight short of 1 MiB as sent, and past it once anything longer than that is added round
// it. A change to head or tail keeps the total.
const QByteArray kHeaderPastTheSize = [] {
    const QByteArray head = "<dictation><fieldValuePair><fieldTypeID>11</fieldTypeID><value>", tail = "</value></fieldValuePair></dictation>";
    return head + QByteArray(1024 * 1024 - 8 - head.size() - tail.size(), 'x') + tail;
}();

}  // namespace

// Serves each step on a hold, told apart by the operation. The fields are put in one after the
// other because the optional one has its place in the middle, before the mode.
Fields controlRequest(const char* operation, const char* mode) {
    Fields fields{{"request", "201"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"transcriptionistLogin", "{L}"}, {"operation", operation}};
    // Made a QByteArray to compare the text; two char pointers would be compared by address. Only
    // a check-out names the machine.
    if (QByteArray(operation) == "1") fields.push_back({"clientMachine", "walk desk"});
    for (Field field : Fields{{"mode", mode}, {"documentVersion", "1"}, {"version", "10"}}) fields.push_back(field);
    return fields;
}
// Holds no mode field, so a mode given to filledIn has no effect on it. The owner is sent with an
// empty value, which is not the same as leaving the field out.
Fields pendRequest(const QByteArray& note) {
    return {{"request", "201"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"transcriptionistLogin", "{L}"},
            {"pendedDictationOwnerID", ""}, {"operation", "4"}, {"documentVersion", "1"}, {"holdNote", note}, {"version", "10"}};
}
// With markup set, the flag goes in ahead of the document, as one field more; without it the field
// is absent and not sent as "N".
Fields uploadRequest(const char* mode, bool markup, const QByteArray& document) {
    Fields fields{{"request", "203"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"transcriptionistLogin", "{L}"}, {"version", "10"},
                  {"rtf", "Y"}};
    if (markup) fields.push_back({"QAReview", "Y"});
    for (Field field : Fields{{"fileContent", document}, {"documentVersion", "1"}, {"mode", mode}, {"transcriptionDuration", "30"}})
        fields.push_back(field);
    return fields;
}
// Names no dictation, since it makes one; a caller takes the new number from the answer.
Fields createRequest() { return {{"request", "220"}, {"transcriptionistLogin", "{L}"}, {"clientMachine", "walk desk"}}; }
// One dictation with its work status, in step with the count of 1; a request for more would need
// the count raised along with the pairs.
Fields cloneRequest() { return {{"request", "204"}, {"locationID", "1"}, {"utteranceCount", "1"}, {"utteranceID", "{T}"}, {"workStatusID", "3"}}; }
// Start and end are texts, so that a row can send "+3" or a number too large for an int, which an
// integer parameter would change or not hold.
Fields splitRequest(const char* start, const char* end) {
    return {{"request", "212"}, {"locationID", "1"}, {"clientMachine", "walk desk"}, {"transcriptionistLogin", "{L}"},
            {"utteranceID", "{T}"}, {"audioStart", start}, {"audioEnd", end}};
}

// Also a text, passed on untouched: the table sends 9000 and the chains 10000.
Fields scoreRequest(const char* hundredths) {
    return {{"request", "224"}, {"transcriptionistLogin", "{L}"}, {"utteranceID", "{T}"}, {"reviewScore", hundredths}, {"reviewNote", "fine"}};
}
Fields reviewRemovalRequest() { return {{"request", "464"}, {"utteranceID", "{T}"}, {"reviewStatusID", "3"}}; }

// Several rows may share a request number, so the number alone does not find a row; the name
// beside it tells them apart. A row that gives no modes takes the default, and one that names {M}
// is listed with all six.
const std::vector<RowSample>& rowSamples() {
    // Built at the first call and kept, so the reference stays good to the end of the run. The
    // rows read the constants above, so that call must come after this file's own have been set
    // up.
    static const std::vector<RowSample> samples = {
        {"1", "institution", {{"request", "1"}, {"transcriptionistLogin", "{L}"}}},
        {"2", "ping", {{"request", "2"}}},
        {"3", "support file", {{"request", "3"}, {"utteranceID", "{T}"}, {"fileTypeID", "5"}, {"file", "walk {U}"}}},
        // The release answer gives the client's version back as it sent it, a text.
        {"4", "release", {{"request", "4"}, {"application", "QuillonMT"}, {"majorVersion", "10"}}, {"0"}, true, {"majorVersion"}},
        {"8", "route trace", {{"request", "8"}, {"utteranceID", "{T}"}, {"tracertData", "<TraceRt/>"}}},
        {"9", "server time", {{"request", "009"}}},
        {"12", "secure login", {{"request", "12"}, {"certificate", "c"}}},
        {"13", "certificate", {{"request", "13"}}},
        {"16", "log upload", {{"request", "16"}, {"utteranceID", "{T}"}, {"file", "walk {U}"}}},
        {"200", "work list",
         {{"request", "200"}, {"transcriptionistLogin", "{L}"}, {"includeAll", "1"}, {"locationID", "1"}, {"maxDesired", "50"}, {"mode", "{M}"}},
         kEveryMode},
        {"201", "check-out", controlRequest("1"), kEveryMode},
        {"201", "check-in", controlRequest("2"), kEveryMode},
        {"201", "unlock", controlRequest("3")},
        {"201", "pend", pendRequest()},
        {"201", "a viewing step", controlRequest("6")},
        {"201", "pend with a note behind a DOCTYPE", pendRequest(nestedBehindDoctype(kPastTheDepth)), {"0"}, false},
        {"202", "document",
         {{"request", "202"}, {"locationID", "1"}, {"transcriptionistLogin", "{L}"}, {"utteranceID", "{T}"}, {"fileType", "7"}, {"version", "1"}}},
        {"203", "document", uploadRequest(), kEveryMode},
        {"203", "retrieval's revision", uploadRequest("3", true)},
        {"203", "transcript",
         {{"request", "203"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"transcriptionistLogin", "{L}"}, {"version", "10"}, {"rtf", "N"},
          {"fileContent", "walk {U}"}, {"documentVersion", "1"}, {"transcriptionDuration", "30"}}},
        {"204", "clone", cloneRequest()},
        {"205", "template text", {{"request", "205"}, {"utteranceID", "{T}"}}},
        {"206", "contacts", {{"request", "206"}, {"versionID", "1"}, {"doCompress", "0"}, {"postContactID", "0"}}},
        {"207", "contact changes", {{"request", "207"}, {"versionID", "1"}, {"lastUpdated", "2026-01-01"}, {"doCompress", "0"}}},
        {"208", "a header field", fieldUpdate("11", "M2")},
        // The values the servlet keeps for itself, however they are named, and values no client stores.
        {"208", "who created it", fieldUpdate("createdBy", "x"), {"0"}, false},
        {"208", "who created it, by another case", fieldUpdate("CreatedBy", "x"), {"0"}, false},
        {"208", "who created it, with a mark", fieldUpdate("createdBy_", "x"), {"0"}, false},
        {"208", "its review rights", fieldUpdate("mtReviewRights", "true"), {"0"}, false},
        {"208", "its version", fieldUpdate("documentVersion", "9"), {"0"}, false},
        {"208", "its status", fieldUpdate("statusID", "1"), {"0"}, false},
        {"208", "its record", fieldUpdate("WorkQueueItem", "x"), {"0"}, false},
        {"208", "a field number with a zero", fieldUpdate("011", "x"), {"0"}, false},
        {"208", "a value with a NUL", fieldUpdate("11", QByteArray("a\0b", 3)), {"0"}, false},
        {"208", "a value past the size", fieldUpdate("11", kPastTheSize), {"0"}, false},
        {"209", "locked list", {{"request", "209"}, {"transcriptionistLogin", "{L}"}}},
        {"210", "metrics", {{"request", "210"}, {"startDate", "01/01/2026"}, {"endDate", "12/31/2030"}, {"mode", "0"}}},
        {"211", "HL7 search", {{"request", "211"}, {"locationID", "1"}, {"MRN", "M1"}}},
        {"212", "split", splitRequest("0", "1000")},
        {"212", "split past the audio", splitRequest("0", "2147483647"), {"0"}, false},
        {"212", "split from a signed offset", splitRequest("+3", "100"), {"0"}, false},
        {"212", "split to past a long", splitRequest("0", "9223372036854775807"), {"0"}, false},
        {"214", "profile", {{"request", "214"}, {"transcriptionistLogin", "{L}"}}},
        {"215", "profile store", profileStore(kProfile)},
        {"215", "profile past the size", profileStore("<InfoResponse><Options>" + kPastTheSize + "</Options></InfoResponse>"), {"0"}, false},
        {"215", "profile behind a DOCTYPE", profileStore(nestedBehindDoctype(kPastTheDepth)), {"0"}, false},
        {"218", "templates", {{"request", "218"}, {"lastModifiedDate", "2026-01-01"}, {"timezone", "GMT"}}},
        {"219", "template", {{"request", "219"}, {"locationID", "1"}, {"templateID", "1"}}},
        {"220", "create", createRequest()},
        // A 221 with any other field is the online search: a renamed field is its criterion.
        {"221", "header", {{"request", "221"}, {"utteranceID", "{T}"}, {"useCustomDateFormatting", "N"}}, {"0"}, true,
         {"utteranceID", "useCustomDateFormatting"}},
        {"222", "header update", headerUpdate(kHeader)},
        {"222", "header update with a NUL", headerUpdate(kHeader + QByteArray("\0", 1)), {"0"}, false},
        {"222", "header update past the size", headerUpdate("<dictation>" + kPastTheSize + "</dictation>"), {"0"}, false},
        {"222", "header update nested too deep", headerUpdate(nested(kPastTheDepth)), {"0"}, false},
        // Within the bound as sent, past it as the dictation's header it makes.
        {"222", "header update whose header would pass the size", headerUpdate(kHeaderPastTheSize), {"0"}, false},
        {"222", "header update behind a DOCTYPE", headerUpdate(nestedBehindDoctype(kPastTheDepth)), {"0"}, false},
        {"223", "link", {{"request", "223"}, {"utteranceID", "{T}"}, {"parentID", "108"}}},
        {"224", "score", scoreRequest("9000")},
        {"225", "grades", {{"request", "225"}, {"utteranceID", "{T}"}, {"documentVersion", "1"}, {"mode", "4"}}},
        {"226", "grades upload", gradesUpload(kGrades)},
        {"226", "grades nested just past the depth", gradesUpload("<InfoResponse>" + nested(kJustPastTheDepth) + "</InfoResponse>"), {"0"}, false},
        {"227", "reviewed count", {{"request", "227"}, {"transcriptionistLogin", "{L}"}, {"version", "10"}}},
        {"228", "average",
         averageOf("<DocumentIdentifierList><DocumentIdentifier><utteranceID>{T}</utteranceID></DocumentIdentifier></DocumentIdentifierList>")},
        {"228", "average of a list nested too deep", averageOf(nested(kPastTheDepth)), {"0"}, false},
        {"228", "average of a list behind a DOCTYPE", averageOf(nestedBehindDoctype(kPastTheDepth)), {"0"}, false},
        {"229", "people", {{"request", "229"}}},
        {"231", "dictionaries", {{"request", "231"}, {"lastModifiedDate", "2026-01-01"}}},
        {"232", "dictionary", {{"request", "232"}, {"fileName", "Medical.dic"}}},
        {"234", "review rights", {{"request", "234"}, {"transcriptionistLogin", "{L}"}, {"utteranceID", "{T}"}, {"version", "1"}}},
        {"402", "lists", {{"request", "402"}, {"application", "Quillon"}, {"institutionID", "1"}, {"transcriptionistLogin", "{L}"}}},
        // A distribution's target is a printer's name, a fax number or an e-mail address: a text.
        {"413", "distribution", {{"request", "413"}, {"locationID", "1"}, {"utteranceID", "{T}"}, {"clientTypeID", "6"}, {"target", "1"}},
         {"0"}, true, {"target"}},
        {"415", "features", {{"request", "415"}}},
        {"417", "patients", {{"request", "417"}, {"patientLastName", "Q"}, {"medicalRecordNumber", ""}, {"visitCode", ""}}},
        {"421", "properties", {{"request", "421"}, {"utteranceID", "{T}"}}},
        {"464", "review removal", reviewRemovalRequest()},
        {"494", "criteria", {{"request", "494"}}},
        {"1414", "reasons", {{"request", "1414"}, {"utteranceID", "{T}"}, {"documentVersion", "1"}}},
    };
    return samples;
}

// Changes values only, never names: with target 109 the field utteranceID={T} becomes
// utteranceID=109. An empty argument leaves an empty value where its marker stood, and {U} is left
// for madeUnique. A marker inside the target would be replaced in turn, so the arguments should
// hold none.
Fields filledIn(const Fields& fields, const QString& target, const QString& mode, const QString& login) {
    Fields out = fields;
    for (Field& field : out)
        field.value.replace("{T}", target.toUtf8()).replace("{M}", mode.toUtf8()).replace("{L}", login.toUtf8());
    return out;
}

// Gives "walk 1" for the first "walk {U}" and "walk 2" for the next, so two sends of one sample
// differ in content. To send the very same bytes again, reuse the result and do not call this
// twice.
Fields madeUnique(Fields fields) {
    // One counter for the whole process, atomic so that sends from several threads get different
    // numbers.
    static std::atomic<int> sends{0};
    for (Field& field : fields)
        if (field.value.contains("{U}")) field.value.replace("{U}", QByteArray::number(++sends));
    return fields;
}

// The first field of that name wins where it is sent twice. A missing field and an empty one both
// give an empty value; hasField tells them apart, as for the pend's owner.
QByteArray valueOf(const Fields& fields, const char* name) {
    for (const Field& field : fields)
        if (field.name == name) return field.value;
    return {};
}

bool hasField(const Fields& fields, const char* name) {
    return std::any_of(fields.begin(), fields.end(), [&](const Field& field) { return field.name == name; });
}

}  // namespace devserver::walk
