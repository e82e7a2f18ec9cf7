#pragma once
// The shape of the requests that act on a list of dictations: one request at a time, the
// next sent from the answer to the one before, an error text per entry that names the
// document version, a stop at once on a time-out or shutdown text, and one completion event.
#include "FormHolder.h"

#include "components/enums/QNMTRecords.h"
#include "platform/runtime/VbArray.h"

namespace trace {
class Procedure;
}

namespace clientlib {

class DictationWalk : public FormHolder {
public:
    // The per-entry error texts of the last run (an empty text: no error); none before Init.
    rt::VbArray<QString> getErrorMessages() const { return m_bInitialized ? m_errors : rt::VbArray<QString>(); }
    qint16 UtterancesCompleted() const { return m_nUtterancesCompleted; }

protected:
    explicit DictationWalk(QString className) : m_className(std::move(className)) {}

    // Starts a walk: nothing is sent before Init; the list and its bounds are copied (an
    // unallocated one fails before anything is sent), the error slots are made, and the first
    // entry's request goes out. True once it is with the form.
    bool startWalk(trace::Procedure& proc, const rt::VbArray<UtteranceInfo>& list, qint32 errorSlotsPerEntry,
                   const std::function<void()>& sendFirst);
    const UtteranceInfo& current() const { return m_list(m_index); }
    // The text an entry's error is kept as: the message, " documentversion=" and the version.
    QString withVersion(const QString& message) const;
    // Keeps an error of the current entry; true when it is a time-out or shutdown text, which
    // ends the walk at once with the completion event.
    bool entryFailed(const trace::Procedure& proc, const QString& message) {
        return entryFailed(proc, message, withVersion(message));
    }
    // The same, keeping the error as `kept`.
    bool entryFailed(const trace::Procedure& proc, const QString& message, const QString& kept);
    // Sends the current entry's request, or ends the walk once past the last entry.
    void continueWalk(const trace::Procedure& proc, const QString& eventName, const std::function<void()>& send);
    // Ends the walk at its last entry: the form is let go and the completion event raised
    // with whether any error text is stored. Nothing of the object is touched afterwards.
    void finishWalk(const trace::Procedure& proc, const QString& eventName);
    virtual void raiseCompletion(bool errorsEncountered) = 0;
    // Posts the current entry's request: an XML answer, no file.
    void postEntry(const QString& body, const QString& errorPrefix);

    QString m_className;
    rt::VbArray<UtteranceInfo> m_list;
    qint32 m_lower = 0, m_upper = -1;
    qint32 m_index = 0;
    rt::VbArray<QString> m_errors;
    qint16 m_nUtterancesCompleted = 0;
};

}  // namespace clientlib
