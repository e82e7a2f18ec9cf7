// The record's split, link, amendment, version and review flags.
#include "clsUtteranceObject.h"

#include "GMTToLocalTime.h"
#include "platform/runtime/Convert.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

bool clsUtteranceObject::loggedFlag(const char* name, const char* source) const {
    const QString stored = text(name);
    if (stored.isEmpty()) return false;
    Procedure proc(context(), QString::fromLatin1(source));
    return proc.logged([&] { return rt::CBool(stored); });
}

bool clsUtteranceObject::silentFlag(const char* name) const {
    try {
        // An empty or unreadable value ends up as false without a log entry when CBool throws, so
        // this suits flags whose absence is normal.
        return rt::CBool(text(name));
    } catch (...) {
        return false;
    }
}

bool clsUtteranceObject::ynFlag(const char* name) const {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.") + QString::fromLatin1(name));
    try {
        return modXMLUtilities::BoolFromYN(text(name), true);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText());
        // The fallback is true here, the opposite of the other two flag readers. Moving a flag
        // from one reader to another changes its meaning for unreadable text.
        return true;
    }
}

WorkQueueModeType clsUtteranceObject::WorkQueueMode() const {
    const QString stored = text("WorkQueueMode");
    // An empty value is not numeric either, so a record without this element is in Normal mode and
    // nothing is logged.
    if (!rt::IsNumeric(stored)) return WorkQueueModeType::Normal;
    try {
        // The number is cast as stored, without a check that it is one of the named modes. The
        // catch is still needed after the numeric test, because a text such as 3000000000 is a
        // number but does not fit 32 bits.
        return WorkQueueModeType(rt::CLng(stored));
    } catch (...) {
        modAppTrace::GlobalErrorsLog(
            QStringLiteral("clsUtteranceObject.WorkQueueMode"),
            QStringLiteral("Get property error.  Utterance returned: ") + text("WorkQueueMode"));
        return WorkQueueModeType::Normal;
    }
}

qint32 clsUtteranceObject::UploadRetries() const {
    const QString stored = text("UploadRetries");
    // No stored value counts as no retries yet, and CLng is not asked to convert an empty text.
    if (stored.isEmpty()) return 0;
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UploadRetries"));
    return proc.logged([&] { return rt::CLng(stored); });
}

QString clsUtteranceObject::DocumentVersion() const {
    QString version = text("documentVersion");
    // The default goes to the caller only; the stored element stays empty.
    if (version.isEmpty()) version = QStringLiteral("0");
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("clsUtteranceObject.DocumentVersion"),
                             QStringLiteral("DocumentVersion =") + version);
    return version;
}

QString clsUtteranceObject::LocalDueDate() const {
    trace::ContextScope scope(context());
    const QString source = QStringLiteral("RequestBrokerV10.clsUtteranceObject.LocalDueDate");
    const QString gmt = GMTDueDate();
    modAppTrace::GlobalTrace(source, QStringLiteral("LocalDueDate prior in GMT:") + gmt);
    // The conversion works on a copy of the text at each call and the stored date stays in GMT.
    // Storing the result as GMTDueDate would shift the date again at the next read.
    const QString local = modQuillonClientUtils::GMTToLocalTime(gmt);
    modAppTrace::GlobalTrace(source, QStringLiteral("LocalDueDate after in Local:") + local);
    return local;
}

bool clsUtteranceObject::IsVersionGraded() const {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("RequestBrokerV10.clsUtteranceObject.IsVersionGraded"),
                             QStringLiteral("Getting whether is version of the document is graded"));
    // A record without the element counts as not graded.
    return loggedFlag("IsVersionGraded", "clsUtteranceObject.IsVersionGraded");
}

void clsUtteranceObject::SetIsVersionGraded(bool value) {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("RequestBrokerV10.clsUtteranceObject.IsVersionGraded"),
                             QStringLiteral("Setting whether this version of the document is graded"));
    setText("IsVersionGraded", boolText(value));
}

void clsUtteranceObject::SetHasMTReviewSGPermission(bool value) {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(
        QStringLiteral("RequestBrokerV10.clsUtteranceObject.HasMTReviewSGPermission"),
        QStringLiteral("Setting whether the user has permissions to do MT Review for this document"));
    setText("HasMTReviewSGPermission", boolText(value));
}

void clsUtteranceObject::SetViewedDemographicsHeader(bool value) {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("RequestBrokerV10.clsUtteranceObject.ViewedDemographicsHeader"),
                             QStringLiteral("Setting whether the user has pressed the Alt+E shortcut"));
    setText("ViewedDemographicsHeader", boolText(value));
}

void clsUtteranceObject::UpdateIsVersionGraded(bool value) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UpdateIsVersionGraded"));
    proc.logged([&] {
        // The flag has to be set before the write, which takes its content from the record. If the
        // write throws, the new value stays in memory while the file keeps the old one.
        SetIsVersionGraded(value);
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

}  // namespace ReqServer
