#pragma once
// Every way a client library or a hand may spell a request: the client's own form; its values
// encoded byte by byte; as a multipart body; a number with a leading zero, a sign or a blank
// beside it; a short word of letters in the other case; a field's name in the other case;
// a field sent twice, alike or with another value before or after it.
#include "WalkWire.h"

#include <QString>
#include <optional>
#include <vector>

namespace devserver::walk {

struct Spelling {
    QString name;  // which spelling, and of which field
    Fields fields;
    Body body = Body::Form;
    // What it may do besides refusing or doing what the client's spelling does: a field the
    // servlet does not know by that name is as if it were not sent.
    std::optional<Fields> orAsIf{};
};

// The client's own spelling first, then every other; a field the request sends more than once
// (the pairs of a clone) is never sent once more; a field of `asSent` only as the client writes it.
std::vector<Spelling> spellingsOf(const Fields& canonical, const std::vector<const char*>& asSent = {});

}  // namespace devserver::walk
