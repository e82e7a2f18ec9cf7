#pragma once
// What the document object calls of the state manager (the client session of the state
// program) and the events it hears from it. The session's adapter implements it.
#include "platform/com/Events.h"
#include "editor/word/WordOptionsState.h"
#include "shared/enums/RecordEnums.h"
#include "platform/com/Object.h"

#include "requestserver/record/clsUtteranceObject.h"

#include <QString>
#include <memory>

class clsQNMTDocStateVars;

namespace editor {

class StateManager : public WordOptionsState {
public:

    virtual clsQNMTDocStateVars* DocStateVars() = 0;
    // Makes the downloaded dictation current; false with the reason when it cannot load.
    virtual bool PrepareUtteranceObjectForLoading(const QString& utteranceId, QString& errorDetails,
                                                  bool insertingHoldNote) = 0;
    virtual void RefreshDocStateVars() = 0;
    virtual bool BatchSpellCheckBeforeUpload() const = 0;
    // The current dictation record and what it allows.
    virtual std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() = 0;
    virtual bool isSplitDictationAllowed() const = 0;
    virtual bool isLinkDictationAllowed() const = 0;
    virtual bool HasMTReviewSGPermission() const = 0;
    virtual bool IsVersionGraded() const = 0;
    virtual QString CurrentDictationReviewerLogin() const = 0;
    // The current record's DocumentUploadLogin and DocumentVersion.
    virtual QString DocumentUploadLogin() const = 0;
    virtual QString DocumentVersion() const = 0;
    virtual void RDREndView(const std::shared_ptr<ReqServer::clsUtteranceObject>& utterance) = 0;
    virtual QString CurrentLocation() const = 0;
    virtual WorkQueueModeType WorkQueueMode() const = 0;
    virtual QString InstitutionID() const = 0;
    virtual QString LocationID() const = 0;
    // AppConsoleSettings.AssignPendedDictationOwnerType: 1 the owner choice of the pending list.
    virtual qint32 AssignPendedDictationOwnerType() const = 0;
    // The question before uploading from the pending list; bContinue the answer.
    virtual void XPLMUploadPrompt(const QString& utteranceId, bool& bContinue) = 0;
    // Settings.WordZoom.
    virtual qint16 WordZoom() const = 0;
    virtual void SetWordZoom(qint16 percent) = 0;
    virtual QString DownloadPath() const = 0;
    virtual void ClearCurrentUtterance() = 0;
    virtual void SetPreviousAudioVolume(qint16 volume) = 0;
    virtual void RecordClose(qint16 closingSpeed) = 0;
    virtual void SetContainsGraphicsFlag(bool containsGraphics) = 0;
    virtual void GetCurrentUtteranceAudioOffsets(qint32& startOffset, qint32& endOffset) = 0;
    virtual void ResetProductivityLog() = 0;
    virtual void RecordOpen() = 0;

    com::Event<QString&, bool&> EditCall;
    com::Event<> CloseCurrentDoc;
    com::Event<> ActivateWord;
    com::Event<double&> PedalBouncebackChange;
    com::Event<> PostedQAScore;
};

}  // namespace editor
