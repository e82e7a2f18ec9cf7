#pragma once
// The pending reasons a check-in carries: the dictation's stored pending-reason document
// with one "System" reason added for each item of the transcriptionist's pending note.
#include "platform/runtime/Error.h"
#include "platform/xml/Dom.h"

#include <QString>

namespace clientlib {

// The stored pending reasons could not be read or extended: the check-in must not go out.
class PendingReasonsError : public rt::Error {
public:
    using rt::Error::Error;
};

// Appends one pendingReason element for a note item to the given element.
void appendPendingReason(xml::Document& document, xml::Node& parent, qint16 bookmark, qint16 noteType,
                         const QString& noteText);

}  // namespace clientlib
