#pragma once
// cHighlightRange: marks, in the dictation document, the recognized word whose audio is
// playing. One document range per visible word of the word-alignment list; the spoken word
// is framed through the edit window's wrapper, or its whole line turned red.
// Everything runs on the word processor's user-interface thread.
#include "components/enums/InterfaceEnums.h"
#include "platform/word/Items.h"
#include "transcription/audio/PlayerPartners.h"
#include "transcription/windows/HighlightWindows.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace SpeedProbe {
class WalFile;
class WalRecord;
}  // namespace SpeedProbe
namespace word {
class Application;
class Document;
class Range;
class Revision;
class Window;
}  // namespace word
namespace WindowWrapKit {
class Window;
}
class MovesTimer;
class HighlightPlayer;

enum class chlRangeType : qint32 { chlWord = 1, chlLine = 2, chlSentence = 3 };
enum class MoveType : qint32 { NormalPlay = 1, FFspeed = 2, RewindSpeed = 3, None = 4 };

class cHighlightRange : public modWavePlayer::HighlightRange {
public:
    using RangePtr = std::shared_ptr<word::Range>;

    // The frame now on the screen, screen pixels.
    struct FrameRecord {
        qint32 Top = 0, Left = 0, Width = 0, Height = 0;
        qint32 FirstRangeIndex = 0, LastRangeIndex = 0;
        bool Valid = false;
    };

    cHighlightRange();
    ~cHighlightRange() override;

    // ---- Set-up and properties
    // The session's document, which the player module holds for it.
    void setWordDocument(std::shared_ptr<word::Document> document) { m_document = std::move(document); }
    void Setup(word::Application& appObj, std::shared_ptr<SpeedProbe::WalFile> objWALTimes, chlRangeType chlType,
               qint32 lStartRange, const QVariant& lBackground, const QVariant& lForeground);
    QVariant HighlightBackground() const { return m_lBackground; }
    void setHighlightBackground(const QVariant& value);
    QVariant HighlightForeground() const { return m_lForeground; }
    void setHighlightForeground(const QVariant& value);
    QVariant HighlightOn() const { return m_bHighlightOn; }
    void setHighlightOn(const QVariant& value);
    std::shared_ptr<HighlightWindows> QuillonWindowsObj() const { return m_objQuillonWindows; }
    void setQuillonWindowsObj(std::shared_ptr<HighlightWindows> windows);
    std::shared_ptr<modWavePlayer::PlayerSession> QuillonObject() const { return m_objQuillon; }
    void setQuillonObject(std::shared_ptr<modWavePlayer::PlayerSession> session);
    void setWavePlayer(std::shared_ptr<HighlightPlayer> player) { m_objWavePlayer = std::move(player); }
    // Binds the session's fast-motion timer; its ticks then reach this object.
    void SetTimer(std::shared_ptr<MovesTimer> timer);
    App_RangeHighlightType RangeHighlightType() const { return m_eRangeHighlightType; }
    void setRangeHighlightType(App_RangeHighlightType type) { m_eRangeHighlightType = type; }
    qint16 WordsInRect() const { return m_nWordsInRect; }
    void setWordsInRect(qint16 words) { m_nWordsInRect = words; }
    bool ReflectConfidence() const { return m_bReflectConfidence; }
    void setReflectConfidence(bool on) { m_bReflectConfidence = on; }
    bool ShowRectangle() const { return m_bShowRectangle; }
    void setShowRectangle(bool show);
    void TurnOffTrackWords() { m_bTrackWordsOff = true; }
    MoveType FastMotion() const { return m_eMoveType; }
    void setFastMotion(MoveType type);
    void FastForward(bool bGo);
    void Rewind(bool bGo);
    void Cleanup();

    // ---- Word numbers and ranges of the selection-based highlight, kept as the interface has them
    QVariant NextStartWordWAL() const { return m_lNextStartWordWAL; }
    void setNextStartWordWAL(const QVariant& value);
    QVariant CurrentStartWordWAL() const { return m_lCurrentStartWordWAL; }
    void setCurrentStartWordWAL(const QVariant& value);
    QVariant NextStartWordDOC() const { return m_lNextStartWordDOC; }
    void setNextStartWordDOC(const QVariant& value);
    QVariant CurrentStartWordDOC() const { return m_lCurrentStartWordDOC; }
    void setCurrentStartWordDOC(const QVariant& value);
    QVariant CurrentRangeNumber() const { return m_lCurrentRangeNumber; }
    void setCurrentRangeNumber(const QVariant& value);
    RangePtr currentRange() const { return m_rngCurrent; }
    void setCurrentRange(RangePtr range) { m_rngCurrent = std::move(range); }
    RangePtr NextRange() const { return m_rngNext; }
    void setNextRange(RangePtr range) { m_rngNext = std::move(range); }

    // ---- The highlight through the word processor's selection (no component calls these)
    void MoveHighlightUsingSelection(qint16 nNumUnits);
    void MoveHighlightOld(qint16 nNumUnits);
    void Highlight(std::optional<qint32> lTokenLen = std::nullopt);
    void UnHighlight();
    // The number of the word at the selection, as the word processor counts words.
    qint32 nfnSelectionWordNum();
    // The older search: a word's end belongs to the gap after it, and bBefore decides gaps.
    void SetWalRecNearestSelectionOld(qint32 lSelection, bool bBefore);

    // ---- Word range array
    bool InitializeWalRangeArray();
    void LogWalRanges(const QString& sContext);
    void SelectCurrentWalRange();
    qint32 nfnRangeStartWord(const RangePtr& rngThis);
    qint32 NumWalRanges() const { return m_lNumWalRanges; }
    // Slot k of the array; null for an empty slot or one beyond it.
    RangePtr WalRange(qint32 k) const;

    // ---- Selection to audio position
    void SetWalRecNearestSelection(qint32 lSelection, bool bBefore);
    qint32 GetAudioOffsetFromSelection(qint32 lSelection, bool bAtRecordBeforeOffset = true);

    // ---- Re-synchronisation after revisions
    // True when the revisions were processed and the word-alignment list took the insertions.
    bool ReSynch();
    QVariant bfnRevisionsContainDeletion(const word::Items<word::Revision>& RevColl, qint32& lTotalLenRevisions);
    void LogRevisionInfo(const word::Revision& Rev);
    // The revision log's path, once the first line was written; one for the library.
    static QString RevisionLogFile();
    // The next line starts a new revision log.
    static void ClearRevisionLogFile();

    // ---- Moving highlight
    void HighlightWalRecord(const modWavePlayer::WalRecord& record, bool bRefresh) override;
    void HighlightWalRecord(const std::shared_ptr<SpeedProbe::WalRecord>& objWalRec, bool bRefresh = false);
    void MoveHighlight(qint16 nNumUnits);
    // The single-word form of HighlightWalRecord (no component calls it).
    void HighlightWalRecordOriginal(const std::shared_ptr<SpeedProbe::WalRecord>& objWalRec);
    const FrameRecord& PreviousRect() const { return PrevRect; }

    // ---- Word rectangle; true when the word processor could not give it.
    bool bfnGetRectInfo(const RangePtr& rngNeeded, qint32& nLeft, qint32& nTop, qint32& nWidth, qint32& nHeight);

private:
    // Word range array
    bool SafeToEraseWalRanges();
    void EraseWalRangeArrayElements();
    qint32 lfnNextRangeStartWord(qint32 lStartWord, const RangePtr& rngCurrent);
    // Moving highlight
    void eraseFrame(const FrameRecord& rect, qint32 rangeIndex);
    // The frame drawn moved onto the words it marks, wherever the view now shows them (an
    // edit above them, a replacement, a zoom), while the audio stands as much as while it plays.
    void followMovedText();
    bool runsOverLines() const;
    // Fast motion
    void fastMotion(MoveType direction, bool bGo, const QString& name);
    void fastStep(MoveType direction);
    void m_tmrFastMove_Timer();
    // Word rectangle and line highlight
    void UpdatePreviousRect();
    qint32 bfnGetWordRangeRect(const modWavePlayer::WalRecord& objWalRec, qint32& nLeft, qint32& nTop,
                               qint32& nWidth, qint32& nHeight, qint32& lLastIndex, bool bRefresh);
    qint32 singleWordFrame(const RangePtr& start, qint32 k, qint32& lLastIndex);
    RangePtr rngfnGetOneLineRange(const RangePtr& rngThis, qint32 lRefHeight, qint32& nLeft, qint32& nTop,
                                  qint32& nWidth, qint32& nHeight);
    void UpdateLineHighlight(const RangePtr& rngThis);
    void GetLineRange(const RangePtr& rngThis, qint32 lLineNum);

    bool m_bTrackWordsOff = false;
    std::shared_ptr<modWavePlayer::PlayerSession> m_objQuillon;
    std::shared_ptr<HighlightWindows> m_objQuillonWindows;
    std::shared_ptr<WindowWrapKit::Window> m_objCurDocEditWindow;
    std::shared_ptr<word::Window> m_objWordWindow;
    QMetaObject::Connection m_textMoved;
    word::Application* m_objWordApp = nullptr;
    std::shared_ptr<word::Document> m_document;
    std::shared_ptr<HighlightPlayer> m_objWavePlayer;
    std::shared_ptr<SpeedProbe::WalFile> m_WALTimer;
    bool m_bProofingErrorHandled = false;
    MoveType m_eMoveType = MoveType(0);
    RangePtr m_rngWalPrevious;
    RangePtr m_rngWalCurrent;
    chlRangeType m_eRangeType = chlRangeType(0);
    qint32 m_lBackground = 0;
    qint32 m_lForeground = 0;
    bool m_bShowRectangle = true;
    bool m_bHighlightOn = true;
    bool m_bWalRangesInitialized = false;
    qint32 m_lNumWalRanges = 0;
    bool m_bReflectConfidence = false;
    qint32 m_lLineHeight = 1;
    std::vector<RangePtr> m_WalRanges;
    App_RangeHighlightType m_eRangeHighlightType = App_RangeHighlightType::vbrhStandardRectangle;
    qint32 m_lCurrentLineNum = -1;
    RangePtr CurLineRange;
    qint16 m_nWordsInRect = 3;
    FrameRecord PrevRect;
    std::shared_ptr<MovesTimer> m_tmrFastMove;
    qint32 m_lFastMoveMilliseconds = 1000;
    qint32 m_lCurrentRangeNumber = 0;
    qint32 m_lCurrentStartWordWAL = 0;
    qint32 m_lNextStartWordWAL = 0;
    qint32 m_lCurrentStartWordDOC = 0;
    qint32 m_lNextStartWordDOC = 0;
    RangePtr m_rngCurrent;
    RangePtr m_rngNext;

    // The single-word frame of MoveHighlight and HighlightWalRecordOriginal: the previous
    // word's frame erased where it stands now, then the word's own drawn.
    bool eraseSingleFrame();
    void frameSingleWord(qint32 rangeIndex, bool erasePrevious, qint32 referenceHeight);
    // The found word becomes the list's current record; past the end, its last one.
    void setCurrentWalRecordNear(qint32 found, const QString& source);
};
