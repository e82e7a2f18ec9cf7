/*
 * Lets the add-in run with no audio or player behind it and leaves a trail that tests can read.
 * Logged commands append one line to calls, in the order they arrive, while queries answer from
 * public fields or fixed values. Several setters store their value in a field instead of logging
 * it, and some calls leave no trace. SetWordDoc hands over the document that ImportNewFile and
 * HighlightFromStartToCursor work on, so it has to come first if they are to touch any text.
 */
#pragma once
// A transcription session that records what the add-in asked of it.
#include "addin/TranscriptionSession.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"

#include <QStringList>

struct FakeSession : addin::cQuillon {
    // An entry is the method name, then the arguments that are logged, split by single blanks,
    // with a bool as 1 or 0: Rewind(true) gives "Rewind 1".
    QStringList calls;
    QString setupError;
    QString openedPort;   // the port Setup opens, when not the one asked for
    bool trackWords = true;
    bool firstInitialization = false;
    bool oneSpace = false;
    bool convertedTables = false;
    // SetAudioSpeed changes speed, but SetAudioVolume is ignored, so volume moves only when a test
    // assigns it.
    qint16 volume = 80, speed = 120;
    std::vector<std::pair<LOG_ENTRY_TYPE, QString>> productivity;

    void note(const QString& call) { calls << call; }
    void SetLogSettings(const LogSettings&) override { note("SetLogSettings"); }
    void SetHighlight(qint32 b, qint32 f, qint16 r) override { note(QString("SetHighlight %1 %2 %3").arg(b).arg(f).arg(r)); }
    void Init(double, qint16, bool first) override { firstInitialization = first; note("Init"); }
    void SetHwndEditWindow(qint32) override {}
    qint32 HwndEditWindow() const override { return 0; }
    void SetWordApp(word::Application*) override {}
    std::shared_ptr<word::Document> document;
    void SetWordDoc(std::shared_ptr<word::Document> d) override { document = std::move(d); }
    void SetHWndContainer(qint32) override {}
    void SetLogHooks(bool) override {}
    void SetInsertOneSpaceAfterPeriod(bool on) override { oneSpace = on; }
    WorkQueueModeType workQueueMode = WorkQueueModeType::Normal;
    void SetWorkQueueMode(WorkQueueModeType mode) override { workQueueMode = mode; }
    // The port is noted before openedPort replaces it: asked for 5000 with openedPort at 5001, the
    // log says 5000 and the caller gets 5001. A text in setupError does not stop that replacement.
    QString Setup(bool newFile, QString& port, const QString& id, const QString&, App_RangeHighlightType, qint16) override {
        note(QString("Setup %1 %2 %3").arg(newFile).arg(port, id));
        if (!openedPort.isEmpty()) port = openedPort;
        return setupError;
    }
    void SetShowRectangle(bool) override {}
    void SetAudioVolume(qint16) override {}
    qint16 AudioVolume() const override { return volume; }
    qint16 AudioSpeed() const override { return speed; }
    qint16 InitialSpeed() const override { return 100; }
    QString draft;   // what the import writes into the document
    QString ImportNewFile() override {
        note("ImportNewFile");
        // Needs both a document and a draft; if either is lacking, the call is still logged and
        // the text stays as it was. The draft goes in front of any text already there.
        if (document && !draft.isEmpty()) document->Range(0, 0)->InsertBefore(draft);
        return {};
    }
    // Only logged: CurrentAudioPosition and MilliSecondsPlayed keep answering from their own
    // fields.
    void SetAudioPosition(qint32 ms, bool) override { note(QString("SetAudioPosition %1").arg(ms)); }
    void SetSegmentEnd(qint32 ms) override { note(QString("SetSegmentEnd %1").arg(ms)); }
    bool TrackWords() const override { return trackWords; }
    void SelectCurrentWalRecord() override { note("SelectCurrentWalRecord"); }
    void PlayToggleRecords(bool play, bool initial) override { note(QString("PlayToggleRecords %1 %2").arg(play).arg(initial)); }
    // Kept apart from calls, so the order between an event and a logged command cannot be read
    // back.
    void LogProductivityEvent(LOG_ENTRY_TYPE type, const QString& text) override { productivity.emplace_back(type, text); }
    void TurnOnForceCrash() override { note("TurnOnForceCrash"); }
    void Pause() override { note("Pause"); }
    void MoveHighlightToSelection() override { note("MoveHighlightToSelection"); }
    qint32 audioPosition = 0;
    qint32 CurrentAudioPosition() const override { return audioPosition; }
    qint32 played = 0;   // the player's place, milliseconds
    qint32 MilliSecondsPlayed() override { return played; }
    void SetDocumentContainsConvertedTables(bool on) override { convertedTables = on; }
    // SaveTest checks that "Cleanup 1" is absent, so with other wording here that check would pass
    // whatever happened.
    void Cleanup(bool upload) override { note(QString("Cleanup %1").arg(upload)); }
    void PlaySound() override { note("PlaySound"); }
    void Reset() override { note("Reset"); }
    void Rewind(bool go) override { note(QString("Rewind %1").arg(go)); }
    void FastForward(bool go) override { note(QString("FastForward %1").arg(go)); }
    bool Rewinding() const override { return false; }
    bool FastForwarding() const override { return false; }
    void InsertColonOrPeriod(const QString& p) override { note("InsertColonOrPeriod " + p); }
    void InsertComma() override { note("InsertComma"); }
    void CapitalizeAll(bool lower) override { note(QString("CapitalizeAll %1").arg(lower)); }
    void SetAudioSpeed(qint16 percent) override { speed = percent; }
    bool CurrentDocIsCorrupted() const override { return false; }
    qint32 atSelection = 61500, inDictation = 300000;
    qint32 highlightStart = 0, highlightEnd = -1;   // -1: the cursor is outside the main text
    qint32 MilliSecondsAtSelection() override { return atSelection; }
    qint32 MilliSecondsInDictation() override { return inDictation; }
    // Selects the range it answers, as the session does.
    bool HighlightFromStartToCursor(qint32& start, qint32& end, bool, bool) override {
        start = highlightStart;
        end = highlightEnd;
        // Both outputs are already written when this answers false, so by default the caller sees
        // 0 and -1. A highlightEnd of 0 still succeeds, with an empty range.
        if (highlightEnd < 0) return false;
        if (document) document->Range(start, end)->Select();
        return true;
    }
    void SetSegmentStart(qint32 ms) override { note(QString("SetSegmentStart %1").arg(ms)); }
    double bounceBack = 0;
    void SetPedalBounceBack(double seconds) override { bounceBack = seconds; }
    void HideAllWindows(bool hide) override { note(QString("HideAllWindows %1").arg(hide)); }
    void ShowTemplateForm(const QString& url, const QString& user, const QString& password, qint16 sub) override {
        note(QString("ShowTemplateForm %1 %2 %3 %4").arg(url, user, password).arg(sub));
    }
    qint32 percentListened = 0;
    // Not derived from percentListened: even at 100 percent ListenedToAudio answers false until
    // this is set.
    bool listened = false;
    qint32 PercentListenedTo() const override { return percentListened; }
    bool ListenedToAudio() const override { return listened; }
};
