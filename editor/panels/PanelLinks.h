#pragma once
// What the audio progress panel and the MT-instruction panels call of the rest of the
// editor, each the members they use, named as their owners name them: the transcription
// session (cQuillon) with its word-alignment list (WalFile) and highlight
// (cHighlightRange), and the main window with the modules, command window, toolbar and
// current dialog it stands for. The editor's own objects implement them; tests record them.
#include "platform/win/Types.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace SpeedProbe {
class WalRecord;
}

namespace editor::panels {

// WalFile.
class WordAlignmentList {
public:
    virtual ~WordAlignmentList() = default;
    virtual void SetToOffset(qint32 lByteOffset, bool bChooseWALBefore) = 0;
    virtual qint32 CurrentAudioOffset() const = 0;
    virtual std::shared_ptr<SpeedProbe::WalRecord> CurrentWalRecord() = 0;
};

// cHighlightRange.
class WordHighlight {
public:
    virtual ~WordHighlight() = default;
    virtual void HighlightWalRecord(const std::shared_ptr<SpeedProbe::WalRecord>& record, bool bRefresh) = 0;
};

// cQuillon, the session of the loaded document. Speed: 100 is normal, larger is slower.
// Audio offsets are bytes into the audio data.
class AudioSession {
public:
    virtual ~AudioSession() = default;
    virtual void Pause() = 0;
    virtual qint16 AudioSpeed() = 0;
    virtual qint16 AudioVolume() = 0;
    virtual void SetAudioSpeedFromDialog(qint16 nNewSpeed) = 0;
    virtual void SetAudioVolumeFromDialog(qint16 nNewVolume) = 0;
    // Whole seconds.
    virtual qint32 TotalAudio() = 0;
    // −1 at or before the start (the seconds are then left alone).
    virtual qint32 PercentPlayed(double& dSecondsPlayed) = 0;
    virtual qint32 Length() = 0;
    virtual qint32 CurAudioPos() = 0;
    virtual void FileSeek(qint32 lOffset) = 0;
    // False when the user declined to listen past a split point (the audio is moved back).
    virtual bool AudioPositionWithinBounds(double dSeconds) = 0;
    virtual bool TrackWords() = 0;
    virtual std::shared_ptr<WordHighlight> HighlightRangeObject() = 0;
    virtual std::shared_ptr<WordAlignmentList> WalFileObject() = 0;
};

// The main window (frmContainer) and what it reaches for the audio panel: modQuillonMT's
// add-in window, the command window frmSubClass, the toolbar QNctrl1 and modCaseHeader's
// current dialog and status bar.
class AudioPanelHost {
public:
    virtual ~AudioPanelHost() = default;
    static constexpr qint32 AltKFocusAction = 4, SendKeysFocusAction = 8;
    virtual void SetFocusOnDoc() = 0;
    virtual void SetFocusAction(qint32 action) = 0;
    virtual bool ContainerHasFocus() = 0;
    virtual void HideAudioProgressControl() = 0;
    virtual void SetSendKeys(const QString& keys) = 0;
    virtual win::HWND AddinMessageHwnd() = 0;
    // frmSubClass.hWnd.
    virtual win::HWND CommandWindowHwnd() = 0;
    // QNctrl1.SetPlaySilenceButtons.
    virtual void SetPlaySilenceButtons(qint32 action, bool toggle) = 0;
    // clsDialog.SetFocus of modCaseHeader.CurrentDialog.
    virtual void SetFocusOnCurrentDialog() = 0;
    // modCaseHeader.SetToolTip: the status bar's first panel.
    virtual void SetToolTip(const QString& text) = 0;
};

// The main window and the document object as the MT-instruction panel uses them.
class InstructionPanelHost {
public:
    virtual ~InstructionPanelHost() = default;
    // frmContainer's width in twips.
    virtual qint32 ContainerWidth() = 0;
    // frmContainer takes the keyboard focus.
    virtual void SetFocusOnContainer() = 0;
    virtual void SetFocusOnDoc() = 0;
    // clsDocument.ShowInstructionDialog.
    virtual void ShowInstructionDialog() = 0;
};

}  // namespace editor::panels
