#pragma once
// The state object as the document object and the word-processor object call it: the
// client session's dictation record, options and console settings behind the members
// they name, and its events passed on. The shared document-state object lives here, one
// for the session.
#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "editor/document/StateManager.h"

#include <vector>

namespace QNMTState {
class clsStateMain;
class clsSettings;
}

namespace editor {

class StateManagerLink : public StateManager {
public:
    explicit StateManagerLink(QNMTState::clsStateMain& state);
    ~StateManagerLink() override;
    // The state object itself, for the bindings that call its own members.
    QNMTState::clsStateMain& stateMain() { return m_state; }

    clsQNMTDocStateVars* DocStateVars() override { return &m_docStateVars; }
    bool PrepareUtteranceObjectForLoading(const QString& utteranceId, QString& errorDetails,
                                          bool insertingHoldNote) override;
    void RefreshDocStateVars() override;
    bool BatchSpellCheckBeforeUpload() const override;
    std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() override;
    bool isSplitDictationAllowed() const override;
    bool isLinkDictationAllowed() const override;
    bool HasMTReviewSGPermission() const override;
    bool IsVersionGraded() const override;
    QString CurrentDictationReviewerLogin() const override;
    QString DocumentUploadLogin() const override;
    QString DocumentVersion() const override;
    void RDREndView(const std::shared_ptr<ReqServer::clsUtteranceObject>& utterance) override;
    QString CurrentLocation() const override;
    WorkQueueModeType WorkQueueMode() const override;
    QString InstitutionID() const override;
    QString LocationID() const override;
    qint32 AssignPendedDictationOwnerType() const override;
    void XPLMUploadPrompt(const QString& utteranceId, bool& bContinue) override;
    qint16 WordZoom() const override;
    void SetWordZoom(qint16 percent) override;
    QString DownloadPath() const override;
    void ClearCurrentUtterance() override;
    void SetPreviousAudioVolume(qint16 volume) override;
    void RecordClose(qint16 closingSpeed) override;
    void SetContainsGraphicsFlag(bool containsGraphics) override;
    void GetCurrentUtteranceAudioOffsets(qint32& startOffset, qint32& endOffset) override;
    void ResetProductivityLog() override;
    void RecordOpen() override;

    bool RetrievedOriginalWordOptions() const override;
    void SetRetrievedOriginalWordOptions(bool value) override;
    void SetWordWrapToWindow(bool value) override;
    bool WordSmartQuotes() const override;
    void SetWordSmartQuotes(bool value) override;
    qint16 WordAutoRecoverInterval() const override;
    void SetWordAutoRecoverInterval(qint16 minutes) override;
    bool StoreRSIDOnSave() const override;
    void SetStoreRSIDOnSave(bool value) override;
    QString Transcriptionist() const override;
    bool CheckSpellingAsYouType() const override;
    bool AllowAutoFormattedBulletLists() const override;
    bool AllowAutoFormattedNumberLists() const override;
    bool EnabledForMTReview() const override;
    qint32 MaxTableLineLength() const override;
    bool DoTableFormatting() const override;
    bool InsertOneSpaceAfterPeriod() const override;

private:
    // The settings store, null before the login has loaded the profile.
    QNMTState::clsSettings* settings() const;
    template <class Option, class Value>
    void setOption(Option option, Value value);
    // The record of the dictation being edited, null (logged) when there is none.
    std::shared_ptr<ReqServer::clsUtteranceObject> record() const;
    // A flag or text of that record; false or empty without one.
    bool recordFlag(bool (ReqServer::clsUtteranceObject::*flag)() const) const;
    QString recordText(QString (ReqServer::clsUtteranceObject::*text)() const) const;

    QNMTState::clsStateMain& m_state;
    clsQNMTDocStateVars m_docStateVars;
    std::vector<com::Subscription> m_sinks;
};

}  // namespace editor
