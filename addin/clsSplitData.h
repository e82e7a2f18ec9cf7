#pragma once
// One split of a dictation, passed between the add-in and the editor.
#include "platform/com/Object.h"

#include <QString>

enum class SplitAction : qint32 { DoSplit = 0, Retry = 1, GetNext = 2, UploadAndGetNext = 3 };

class clsSplitData : public com::Object {
public:
    qint32 SegmentRangeStart = 0;
    qint32 SegmentRangeEnd = 0;
    qint32 SegmentAudioEnd = 0;
    qint32 SegmentAudioStart = 0;
    qint32 DictationAudioEnd = 0;
    QString NextSegmentHolderFile;
    SplitAction Action = SplitAction::DoSplit;
    bool DictationIsRecognized = false;
    QString ParentDocName;

    const QString& ErrorMessage() const { return m_errorMessage; }
    void SetErrorMessage(const QString& text);
    // The user's text for a failed split; the split is to be retried.
    QString ComposeErrorMessage(const QString& description, qint32 number, qint32 line, const QString& location);

private:
    QString m_errorMessage;
};
