#pragma once
// The session's procedures: each names its place as "cQuillon.<member>" under the
// library's context, and traces through the library's trace lines.
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "transcription/highlight/HighlightTrace.h"
#include "transcription/windows/TranscriptionContext.h"

namespace session {

inline trace::Procedure procedure(const QString& member, std::source_location where = std::source_location::current()) {
    return trace::Procedure(transcription::libraryContext(), QStringLiteral("cQuillon.") + member, where);
}
using highlighttrace::documentText;
using highlighttrace::heavyDebug;
using highlighttrace::logError;
using highlighttrace::trace2;
using highlighttrace::trace4;

// The object a member works on; a missing one is the runtime's error 91, as a call
// through an empty object reference gives.
template <class P>
auto& need(const P& object) {
    if (!object) rt::raise(rt::err::ObjectNotSet);
    return *object;
}

inline QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace session
