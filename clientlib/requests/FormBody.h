#pragma once
// The body of a numbered request: "request=" and the number, then "&name=value" for each
// field in order. Every value is percent-encoded here, once, so callers hand over raw text.
#include "shared/enums/ServletRequests.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace clientlib {

using FormField = std::pair<QString, QString>;

QString formBody(ServletRequest request, std::initializer_list<FormField> fields);
// The "&name=value" pairs alone, for fields that repeat or are sent only when given.
QString formFields(std::initializer_list<FormField> fields);

}  // namespace clientlib
