#pragma once
// The streaming reader's own parser for documents in UTF-8, the form of every file the
// system writes and the server sends: it reads the bytes in place and makes a string only
// for what it hands on, which the general parser of the runtime cannot. Documents in
// another encoding or with a document type declaration go to the general parser
// (`prefersGeneralParser`).
#include "StreamReader.h"

#include <QByteArrayView>
#include <functional>
#include <string>

namespace xml::detail {

// True when the opening bytes of a document (at least its prolog, or all of it) name an
// encoding other than UTF-8, carry a byte-order mark other than UTF-8's, or declare a
// document type. `complete` says the bytes are the whole document.
bool prefersGeneralParser(QByteArrayView opening, bool complete);

// Appends the next block to the buffer; returns false when none is left after it.
using BlockFeed = std::function<bool(std::string& buffer, std::size_t wanted)>;

// Parses to the end, telling the handlers; a syntax error reaches the error handler with
// its place and is then raised, as is a content callback's own error.
void parseUtf8(const BlockFeed& feed, ContentHandler& content, ErrorHandler& errors, Locator& locator);

}  // namespace xml::detail
