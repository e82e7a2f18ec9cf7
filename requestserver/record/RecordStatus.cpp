// The record's status code and error state.
#include "clsUtteranceObject.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
// A code as stored; 0 for anything that does not read as one.
UTTERANCE_STATUS_CODE codeOf(const QString& text) {
    try {
        // An empty text lands in the catch as well, so a record without a code reports
        // USCODE_DEFAULT rather than throwing to its callers.
        return UTTERANCE_STATUS_CODE(rt::CLng(text));
    } catch (...) {
        return UTTERANCE_STATUS_CODE::USCODE_DEFAULT;
    }
}
}  // namespace

void clsUtteranceObject::SetErrorAction(const QVariant& value) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.ErrorAction"));
    proc.topLevel([&] {
        bool ok = false;
        const qint32 number = value.toInt(&ok);
        // toInt returns 0 on failure, so ok is what separates a real 0 from a value that did not
        // convert.
        if (ok) {
            m_lErrorAction = number;
            return;
        }
        // Second try, on the text form. If CLng throws too, the assignment does not happen and
        // m_lErrorAction keeps its former value.
        m_lErrorAction = rt::CLng(value.toString());
    });
}

void clsUtteranceObject::UpdateStatusCode(UTTERANCE_STATUS_CODE eCode) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UpdateStatusCode"));
    proc.topLevel([&] {
        // Set first, because the write saves what the record holds at that moment. SetStatusCode
        // alone does not reach the file.
        SetStatusCode(eCode);
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

UTTERANCE_STATUS_CODE clsUtteranceObject::StatusCode() const { return codeOf(text("StatusCode")); }

void clsUtteranceObject::SetStatusCode(UTTERANCE_STATUS_CODE value) {
    setText("StatusCode", QString::number(qint32(value)));
}

UTTERANCE_STATUS_CODE clsUtteranceObject::InitialStatusCode() const { return codeOf(text("InitialStatusCode")); }

void clsUtteranceObject::SetInitialStatusCode(UTTERANCE_STATUS_CODE value) {
    setText("InitialStatusCode", QString::number(qint32(value)));
}

bool clsUtteranceObject::UploadPendingWithNoError() const {
    // USCODE_UPLOAD_ERROR is left to the default branch on purpose of the name; UploadPending adds
    // it, so a failed upload is pending there and not here. A new code also counts as not pending
    // until it is listed.
    switch (StatusCode()) {
        case UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED:
        case UTTERANCE_STATUS_CODE::USCODE_UPLOAD_INITIATED:
        case UTTERANCE_STATUS_CODE::USCODE_UPLOAD_COMPLETED:
        case UTTERANCE_STATUS_CODE::USCODE_CHECKIN_INITIATED:
        case UTTERANCE_STATUS_CODE::USCODE_CHECKIN_COMPLETED:
        case UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_INITIATED:
        case UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_COMPLETED: return true;
        default: return false;
    }
}

bool clsUtteranceObject::UploadPending() const {
    return UploadPendingWithNoError() || StatusCode() == UTTERANCE_STATUS_CODE::USCODE_UPLOAD_ERROR;
}

qint16 clsUtteranceObject::LastActionCompleted() const {
    try {
        return rt::CInt(text("LastActionCompleted"));
    } catch (...) {
        // The same -1 that ClearErrors stores, so unreadable text and a cleared record look alike
        // to callers.
        return -1;
    }
}

void clsUtteranceObject::ClearErrors() {
    // Changes the record in memory only; the caller has to write the file to keep it.
    SetLastActionCompleted(-1);
    SetErrorString(QString());
}

}  // namespace ReqServer
