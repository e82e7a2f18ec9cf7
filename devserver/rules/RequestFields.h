#pragma once
// Every request is read once, as it arrives, into the values the rules and the handlers then
// take: a field of the table below is read by its kind, and a request that spells one
// otherwise than a client writes it (a sign, a blank or a leading zero where digits are asked,
// a number past its range, a flag other than Y or N, a field sent twice, XML with a DOCTYPE or
// nested past the bound, a text past what the servlet stores) is refused before anything of
// it is looked at. So a rule and the work it guards can never read one field two ways.
#include "devserver/store/RequestLog.h"

#include <QString>
#include <optional>

namespace devserver {

enum class FieldKind {
    Number,      // decimal digits, "-" before them where the range allows, no leading zero
    Flag,        // "Y", "N" or empty
    Xml,         // XML read, not kept: within the nesting bound, no DOCTYPE; a text that is no XML is the handler's
    Text,        // a text the servlet keeps: within the stored bound, no NUL, XML in it as Xml
    Upload,      // a document's content sent as a value: bounded as an upload, not as a stored text
};

struct RequestField {
    const char* name;
    FieldKind kind;
    qint64 least = 0, most = 0;  // of a number
    // The request that may send the field more than once, one value a row: each such field of
    // the request is sent as often as the others (0: none).
    int repeatedIn = 0;
};

// The kind of the field of that name, nullptr for one the table lacks.
const RequestField* requestField(const QString& name);

// Reads the request's fields into its numbers; the refusal, in the words the client is
// shown, when one is spelled otherwise than the table asks.
std::optional<QString> readRequestFields(LoggedRequest& r);

}  // namespace devserver
