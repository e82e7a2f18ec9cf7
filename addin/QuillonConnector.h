#pragma once
// The add-in's connection object: the word processor connects it from the add-in registry
// ("QNMTAddinV10.QuillonConnector", load behaviour 3), it becomes its entry's Object, and
// the editor drives the dictation document through it and hears the document's events.
#include "addin/clsQuillonDoc.h"
#include "platform/com/Object.h"
#include "platform/runtime/Error.h"
#include "platform/word/AddIns.h"

#include <QStringList>
#include <memory>

class clsQNMTDocStateVars;
namespace QNMTCBTHook {
class clsCBTHook;
}
namespace word {
class Range;
}

namespace addin {

inline constexpr const char* kProgId = "QNMTAddinV10.QuillonConnector";

class QuillonConnector : public com::Object,
                         public word::AddInConnection,
                         public std::enable_shared_from_this<QuillonConnector> {
public:
    void OnConnection(word::Application& application, qint32 mode, word::COMAddIn& addInInst) override;
    void OnDisconnection(qint32 mode) override;

    bool QuillonDocLoaded() const { return m_docLoaded; }
    // The word processor's entry of the add-in, kept at connection.
    std::shared_ptr<word::COMAddIn> AddinInstance() const { return m_addInInstance; }
    // The program-module folder.
    QString Path() const;
    QString InitializeQuillonDoc(bool bNewDoc, const std::shared_ptr<word::Document>& objDoc, const QString& sDocName,
                                 qint32 hWndEditWindow, clsQNMTDocStateVars* objStateVars, const QString& sRequestedAt);
    void SetContainerHandle(qint32 hWndContainer);
    void SaveAndCloseQuillonDoc(bool bUploadRequested);
    void CloseQuillonDoc(bool bUploadRequested);
    void SetWordApp(word::Application* appWord);
    void SaveQuillonDoc();
    void InitLogs(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sAppPath,
                  TRACE_LEVEL eTraceLevel);
    void SetTraceLevel(TRACE_LEVEL level);
    qint16 CurrentAudioVolume() const;
    qint16 CurrentAudioSpeed() const;
    void SetQuillonVersion(const QString& version);
    QString QuillonVersion() const { return m_version; }
    // lPercent gets how much of the audio was heard.
    bool ListenedToAudio(qint32& lPercent) const;
    bool EditingEnabled() const;
    std::shared_ptr<clsSessionSettings> SessionSettings() const;
    // Attaches the shortcut template, has it bind its keys, sets the view, and writes the
    // key-bindings file once per connection.
    void LoadShortCutAddin(const std::shared_ptr<word::Document>& objDoc, qint16 nZoom);
    void DereferenceWord();
    void SetPreventedActions(std::set<QString> keys);
    std::shared_ptr<cQuillon> CurrentQNMTTranscriptionObject() const;
    void SetPedalBounceBack(double seconds);
    void SetLogHooks(bool on);
    void AdjustBookmarksOnDocumentLoad(bool bEnabledForMTReview);
    qint16 NumNorvaneBookmarks(bool bCheckIfVisible);
    std::shared_ptr<clsSplitData> SplitDictationData(bool bQAMode);
    void SaveSegment(bool bQAMode, std::shared_ptr<clsSplitData>& objSplitData);
    void InsertSplitPendingNode(clsSplitData& objSplitData, bool bPotentialPend);
    void PositionAudio(qint32 lStartOffset, qint32 lEndOffset);
    // The hidden message window's handle, subclassed for the current document object.
    qint32 SetWndProc();
    // The word processor's process id.
    qint32 WordProcessID() const;

    // Members the editor's amendment, template, pause, split and review work use.
    void InQAMode(bool on) { m_qaMode = on; }
    void SaveAsAmendedDocument(const QString& sAmendedDocumentID);
    void InsertFileAtCursor(const QString& sFileToInsert);
    void InsertAmendment(const QString& sFileToInsert);
    void SetTemplateRequestInfo(const QString& sTranscriptionist, const http::MaskedSecret& sPassword);
    // Whether the word processor's thread owns no modal window.
    bool CanBePaused() const;
    void HideAllWindows(bool bHide);
    void RemoveTextSegment(word::Document& objDoc, qint32 lSegmentRangeStart, qint32 lSegmentRangeEnd);
    bool HighlightStartToAudioPos(qint32 lAudioPos);
    void ToggleDisplayedBookmarks(const QStringList& bookmarks, bool Show);
    void SelectBookmark(const QString& bookmarkName);
    // Widens the range by the remark's brackets.
    void AdjustBookmarkRange(word::Range& bkmkRange);
    QString GetSelectedBookmarkName();
    // The CBT hook of the word processor's thread; an outside instance is one found
    // running beside the editor's.
    void SetCBTHook(bool bExternalWordInstance);
    void ReleaseCBTHook();
    void SetInSpecialAction(bool on);

    clsQuillonDoc* document() const { return m_doc.get(); }
    QNMTCBTHook::clsCBTHook* cbtHook() const { return m_cbtHook.get(); }

    // Relays of the document object's events.
    com::Event<QString&> RetrieveTemplateURL;
    com::Event<> InsertTemplate;
    com::Event<QString&, qint32&, qint32&, bool&> ShowMessage;
    com::Event<std::shared_ptr<clsSplitData>&> CopySegment;
    com::Event<qint32&> MacroAction;
    com::Event<> TableLineLengthPend;
    com::Event<qint16&, QString&> HeaderFieldValue;

private:
    void newDocument();
    bool DocObjectsInitialized();
    void loadWarning(word::Document& document, const rt::Error& error);
    qint16 sessionValue(qint16 (cQuillon::*member)() const, const char* name) const;
    // The document object, or error 91 as any call on a missing object.
    clsQuillonDoc& requireDocument() const;
    // The document object when it is ready, else error -1 with the text.
    clsQuillonDoc& readyDocument(const QString& refusal);
    void loadFrmSubClass();

    std::shared_ptr<clsQuillonDoc> m_doc;
    std::shared_ptr<word::COMAddIn> m_addInInstance;
    std::vector<com::Subscription> m_relays;
    quintptr m_subClassWindow = 0;   // frmSubClass
    bool m_docLoaded = false;
    bool m_keyBindingsWritten = false;
    bool m_qaMode = false;   // no member reads it
    std::shared_ptr<QNMTCBTHook::clsCBTHook> m_cbtHook;
    QString m_version;
};

// Registers the add-in for the user; a word application started afterwards connects it.
void RegisterAddIn();

}  // namespace addin
