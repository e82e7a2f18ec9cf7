#pragma once
// What the document object needs of the rest of the editor, each from its own part: the
// main window and its modules, the work flow, the dialog controller and the session
// settings. The editor's own objects implement them; tests fake them.
#include "components/enums/InterfaceEnums.h"
#include "dialogarea/SessionSettings.h"
#include "editor/word/WordAppHost.h"
#include "shared/trace/modAppTrace.h"

#include <functional>
#include <memory>

namespace addin {
class cQuillon;
}

namespace editor {

class AmendmentLinks;

// frmContainer and the main window's modules (modQuillonMT, modAutoSave), beside the
// members the word-processor object takes.
class DocumentHost : public WordAppHost {
public:
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SuppressFramerActivationLogging(bool suppress) = 0;
    virtual void StartProgressStatus(const QString& text) = 0;
    virtual void StopProgressStatus(const QString& text) = 0;
    // ctlDummy1, the focus sink.
    virtual void SetDummyTabStop(bool tabStop) = 0;
    // lblHideDocLoad, the label that covers the document area while a dictation loads.
    virtual bool HideLabelVisible() const = 0;
    virtual void SetHideLabelVisible(bool visible) = 0;
    virtual void SetToolbarVisible(bool visible) = 0;
    virtual void SetToolVisible(qint32 tool, bool visible) = 0;
    virtual void ShowSplitLabel(bool show, qint32 startOffset, qint32 endOffset) = 0;
    virtual void SetJustLoadedDoc(bool justLoaded) = 0;
    virtual void ResetAudioProgressDisplayed(bool displayed) = 0;
    // AudioProgressControl: Setup with the session and TearDown.
    virtual void SetupAudioProgress(const std::shared_ptr<addin::cQuillon>& session, qint16 action) = 0;
    virtual void TearDownAudioProgress() = 0;
    // The MT-instruction panel, its icons and its form.
    virtual void ResetMTInstructionsCtlDisplayed(bool displayed) = 0;
    virtual void ResetMTInstructionsIconDisplayed(bool displayed) = 0;
    virtual void ResetMTInstructionsNewIconDisplayed(bool displayed) = 0;
    virtual void ResetMTInstructionsFrmDisplayed(bool displayed) = 0;
    virtual bool MTInstructionCtlDisplayed() const = 0;
    virtual bool MTInstructionFrmDisplayed() const = 0;
    virtual void SetPanelInstruction(bool isNew, const QString& instruction) = 0;
    // frmInstructions, shown modally.
    virtual void ShowInstructionsForm(const QString& caption, const QString& instructions) = 0;
    // Ends the last recorded word-processor process; false when it could not.
    virtual bool TerminateLastInstanceOfWord() = 0;
    // InteropCCListCtrl: false when there is none; else its new-contact form is emptied.
    virtual bool ClearNewContactForm() = 0;
    // clsHeaderDialog.InitializeHeaderInstance.
    virtual void InitializeHeaderInstance(const QString& headerStateFile) = 0;
    // modAutoSave.
    virtual void InitAutoSave(const QString& autoSaveFile, qint32 minutesBetweenSaves) = 0;
    virtual void StopAutoSave() = 0;
};

// clsQueue.
class WorkFlow {
public:
    virtual ~WorkFlow() = default;
    virtual void SetBusy(bool busy) = 0;
    virtual void GetNext(bool bForceNext) = 0;
    virtual QString DictationRequestedAt() const = 0;
};

// clsDialogController, reached through modCaseHeader.DialogController, with the review
// displays of the dialog manager (clsV10QAReviewDialog, clsV9QAReviewDialog).
class DialogController {
public:
    virtual ~DialogController() = default;
    static constexpr qint32 Hidden = dialogtype::Hidden, Header = dialogtype::Header, V9QAReview = dialogtype::V9QAReview,
                            V10QAHeader = dialogtype::V10QAHeader;
    virtual void InitV10ReviewDisplay() = 0;
    virtual void InitV9ReviewDisplay() = 0;
    virtual void ShowDialog(qint32 dialogType, bool enabled, const QString& firstCharacter) = 0;
    virtual void HideDuringLoad() = 0;
    virtual void ResetAfterLoad() = 0;
    virtual qint32 GetCurrentDialogHeight() = 0;
    virtual void LoadPendingReasonXML(bool bIsNewlySplit) = 0;
    virtual void LoadMTReviewXML() = 0;
    virtual void LoadQAReviewXML() = 0;
    virtual void SavePendingReasonXML() = 0;
    virtual void SaveMTReviewXML() = 0;
    virtual void SaveQAReviewXML() = 0;
};

// clsMTInstructionSource, the institution's instructions of one dictation (an outside
// component).
class MTInstructionSource {
public:
    virtual ~MTInstructionSource() = default;
    virtual QString InstructionText() const = 0;
    virtual void SetDaysInstructionNew(qint32 days) = 0;
    virtual bool HasInstructions() const = 0;
    virtual bool HasNewInstructions() const = 0;
    virtual void SetUtteranceID(qint32 id) = 0;
    virtual void SetAppPath(const QString& path) = 0;
};

struct DocumentServices {
    DocumentHost& host;
    WorkFlow& queue;
    DialogController& dialogs;
    SessionSettings& settings;
    // A new instruction source for each refresh.
    std::function<std::shared_ptr<MTInstructionSource>()> newInstructionSource{};
    // The restart of the editor; tests record it.
    std::function<void(qint32& processId, bool userShutdown, bool restart, bool exitProcess)> callTerminateQuillon =
        modAppTrace::CallTerminateQuillon;
    // The amendment dialog's neighbours; without them the dialog raises 91.
    AmendmentLinks* amendments = nullptr;
};

}  // namespace editor
