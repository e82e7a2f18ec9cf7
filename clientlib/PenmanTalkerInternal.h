#pragma once
// What the request form's procedures share: the body's content type, the failure path of
// every builder, and the summary-log form of a body.
#include "quillonPenmanTalker.h"

#include "shared/enums/ServletRequests.h"
#include "shared/trace/Procedure.h"

namespace clientlib {

inline const QString kFormContentType = QStringLiteral("Content-Type: application/x-www-form-urlencoded");

template <class F>
void quillonPenmanTalker::guarded(trace::Procedure& proc, F&& body) {
    try {
        body();
    } catch (...) {
        const rt::Error error = rt::currentAsError();
        RaiseRuntimeError(error.number(), error.description(), m_sErrorPrefix, locationText(proc));
    }
}

// A body as the logs may show it: values that carry a password, document text or patient
// details are masked unless the trace level is heavy debug.
QString loggedBody(const QString& body, qint32 traceLevel);

QString decimal(qint64 value);

}  // namespace clientlib
