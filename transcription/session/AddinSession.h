#pragma once
// The add-in's view of a transcription session served by the real session: each call is
// the session's member of the same job, and the two events the add-in hears are the
// session's own. Hosts that run the add-in beside the session install it once.
#include "addin/TranscriptionSession.h"

#include <memory>
#include <vector>

class cQuillon;

namespace transcription {

class AddinSession : public addin::cQuillon {
public:
    AddinSession();
    ~AddinSession() override;
    ::cQuillon& session() const { return *m_session; }

    void SetLogSettings(const LogSettings& settings) override;
    void SetHighlight(qint32 background, qint32 foreground, qint16 rangeType) override;
    void Init(double bounceBackSeconds, qint16 previousAudioSpeed, bool firstInitialization) override;
    void SetHwndEditWindow(qint32 hwnd) override;
    qint32 HwndEditWindow() const override;
    void SetWordApp(word::Application* application) override;
    void SetWordDoc(std::shared_ptr<word::Document> document) override;
    void SetHWndContainer(qint32 hwnd) override;
    void SetLogHooks(bool on) override;
    void SetInsertOneSpaceAfterPeriod(bool on) override;
    void SetWorkQueueMode(WorkQueueModeType mode) override;
    QString Setup(bool newFile, QString& inputDevice, const QString& dictationId, const QString& institution,
                  App_RangeHighlightType highlightType, qint16 wordsInRect) override;
    void SetShowRectangle(bool on) override;
    void SetAudioVolume(qint16 percent) override;
    qint16 AudioVolume() const override;
    qint16 AudioSpeed() const override;
    qint16 InitialSpeed() const override;
    QString ImportNewFile() override;
    void SetAudioPosition(qint32 milliseconds, bool chooseWalBefore) override;
    void SetSegmentEnd(qint32 milliseconds) override;
    bool TrackWords() const override;
    void SelectCurrentWalRecord() override;
    void PlayToggleRecords(bool play, bool initialSetting) override;
    void LogProductivityEvent(LOG_ENTRY_TYPE type, const QString& text) override;
    void TurnOnForceCrash() override;
    void Pause() override;
    void MoveHighlightToSelection() override;
    qint32 CurrentAudioPosition() const override;
    void SetDocumentContainsConvertedTables(bool on) override;
    void Cleanup(bool uploadRequested) override;
    void PlaySound() override;
    void Reset() override;
    void Rewind(bool go) override;
    void FastForward(bool go) override;
    bool Rewinding() const override;
    bool FastForwarding() const override;
    void InsertColonOrPeriod(const QString& punctuation) override;
    void InsertComma() override;
    void CapitalizeAll(bool makeLowerCase) override;
    void SetAudioSpeed(qint16 percent) override;
    bool CurrentDocIsCorrupted() const override;
    qint32 MilliSecondsAtSelection() override;
    qint32 MilliSecondsPlayed() override;
    qint32 MilliSecondsInDictation() override;
    bool HighlightFromStartToCursor(qint32& start, qint32& end, bool reload, bool qaMode) override;
    void SetSegmentStart(qint32 milliseconds) override;
    void SetPedalBounceBack(double seconds) override;
    void HideAllWindows(bool hide) override;
    void ShowTemplateForm(const QString& url, const QString& user, const QString& password,
                          qint16 templateInsertionSub) override;
    qint32 PercentListenedTo() const override;
    bool ListenedToAudio() const override;

private:
    std::shared_ptr<::cQuillon> m_session;
    std::vector<com::Subscription> m_events;
};

// Makes every session the add-in sets up a real one.
void ServeAddinSessions();

}  // namespace transcription
