#pragma once
// Each numbered request as a client sends it, in the client's order of fields: `{T}` stands
// for the dictation it names, `{M}` for the work-queue mode, `{L}` for the sender's login and
// `{U}` for text new at every send (so no upload is ever a resend of another). An unsound
// sample carries a value no login may have stored (a DOCTYPE, a depth or a size past the
// bounds, offsets past the audio): it is refused whoever sends it. Both walks of the request
// table read these rows: the generated walk over HTTP in every spelling, `RequestTableWalk`
// in process.
#include "WalkWire.h"

#include <vector>

namespace devserver::walk {

struct RowSample {
    const char* number;  // the request number as the client writes it
    const char* what;
    Fields fields;
    std::vector<const char*> modes = {"0"};
    bool sound = true;
    // The fields this row takes as sent text, spelled only as the client writes them (why: beside the row).
    std::vector<const char*> asSent = {};
};

const std::vector<RowSample>& rowSamples();

// The client's requests that the states and chains are made of, with the stand-ins above: a
// control request (201: a check-out names the client's machine), a pend with its note, a
// document's upload (203), a creation (220), a clone of one dictation (204), a split (212), a
// review's score (224) and its removal (464).
Fields controlRequest(const char* operation, const char* mode = "{M}");
Fields pendRequest(const QByteArray& note = "Ask for the plan");
Fields uploadRequest(const char* mode = "{M}", bool markup = false, const QByteArray& document = "{\\rtf1 walk {U}}");
Fields createRequest();
Fields cloneRequest();
Fields splitRequest(const char* start, const char* end);
Fields scoreRequest(const char* hundredths);
Fields reviewRemovalRequest();

// The sample's fields with its stand-ins replaced.
Fields filledIn(const Fields& fields, const QString& target, const QString& mode, const QString& login);

// Each `{U}` of a request replaced by text no send before it held.
Fields madeUnique(Fields fields);

// The value a field of the fields holds, empty when it has none.
QByteArray valueOf(const Fields& fields, const char* name);
bool hasField(const Fields& fields, const char* name);

// Text nested `levels` deep, and the same behind a DOCTYPE whose quoted system id closes
// as many elements, as a scan that ends the declaration at its first '>' would count them.
QByteArray nested(int levels);
QByteArray nestedBehindDoctype(int levels);

}  // namespace devserver::walk
