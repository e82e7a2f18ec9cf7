#pragma once
// The per-dictation walk whose results are one answer text per entry, read back through
// getXMLResponses: the header values, the QA grades and the pending reasons. Each class
// says how the current entry's request is sent; the walk does the rest.
#include "DictationWalk.h"

namespace clientlib {

class AnswerWalk : public DictationWalk {
public:
    // The answers of the last run with the list's bounds, every `<value xml:space="preserve">`
    // made `<value xml:space="default">` in place; none (logged) before a run.
    rt::VbArray<QString> getXMLResponses();
    QString xmlResponse() const { return {}; }
    QString errorMessage() const { return {}; }
    using DictationWalk::getErrorMessages;
    using DictationWalk::UtterancesCompleted;

    com::Event<bool&> RetrievalComplete;
    com::Event<> RequestTruncated;  // never raised

protected:
    // keepsAnswers: whether an answer is kept for its entry; answerTrace: the line an answer is met with.
    AnswerWalk(QString className, bool keepsAnswers, QString answerTrace)
        : DictationWalk(std::move(className)), m_keepsAnswers(keepsAnswers), m_answerTrace(std::move(answerTrace)) {}

    // Starts the run; true once it is under way (its completion event then follows).
    bool startRun(const QString& operation, const rt::VbArray<UtteranceInfo>& list);
    // Sends the current entry's request with postEntry, or fails it with skipEntry.
    virtual void sendCurrent() = 0;
    // The current entry fails without a request; the walk goes on with the next.
    void skipEntry(const QString& errorText);
    // How a failed entry's error is kept: the message and its document version.
    virtual QString keptError(const QString& message) const { return withVersion(message); }

private:
    void quillonForm_RequestComplete(QString& response) override;
    void quillonForm_RequestError(QString& message) override;
    void raiseCompletion(bool errors) override { RetrievalComplete.fire(errors); }
    void sendCurrentEntry();
    void doNextRequest();

    bool m_keepsAnswers;
    QString m_answerTrace;
    rt::VbArray<QString> m_answers;
};

}  // namespace clientlib
