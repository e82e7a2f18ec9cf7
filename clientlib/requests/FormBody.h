#pragma once
// The body of a numbered request: "request=" and the number, then "&name=value" for each
// field in order. Every value is percent-encoded here, once, so callers hand over raw text.
#include <QString>

#include <initializer_list>
#include <utility>

namespace clientlib {

using FormField = std::pair<QString, QString>;

QString formBody(int request, std::initializer_list<FormField> fields);

}  // namespace clientlib
