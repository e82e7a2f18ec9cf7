#pragma once
// The per-dictation walk that gathers one value from each answer into a keyed collection
// (the pending notes, the review permissions) instead of keeping the answers.
#include "DictationWalk.h"

#include <QHash>
#include <optional>

namespace clientlib {

class CollectingWalk : public DictationWalk {
public:
    using DictationWalk::getErrorMessages;
    using DictationWalk::UtterancesCompleted;

    com::Event<bool&> RetrievalComplete;

protected:
    explicit CollectingWalk(QString className) : DictationWalk(std::move(className)) {}

    // Starts the run: error slots 0 to the upper bound plus one, a new empty collection, the
    // first entry's request. True once it is under way.
    bool startRun(const QString& operation, const rt::VbArray<UtteranceInfo>& list);
    // The current entry's request.
    virtual void sendCurrent() = 0;
    // Takes what the run gathers from one answer.
    virtual void collect(const QString& response) = 0;
    // Adds a value under its key; a key already there keeps its first value and the second
    // is logged.
    void addResult(const QString& source, const QString& key, const QString& value);

    std::optional<QHash<QString, QString>> m_results;

private:
    void quillonForm_RequestComplete(QString& response) override;
    void quillonForm_RequestError(QString& message) override;
    void raiseCompletion(bool errors) override { RetrievalComplete.fire(errors); }
    void sendCurrentEntry();
    void nextEntry();
};

}  // namespace clientlib
