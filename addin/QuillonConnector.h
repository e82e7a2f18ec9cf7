#pragma once
// The add-in's connection object: the word processor connects it from the add-in registry
// ("QNMTAddinV10.QuillonConnector", load behaviour 3), it becomes its entry's Object, and
// the editor drives the dictation document through it and hears the document's events.
#include "addin/clsQuillonDoc.h"
#include "platform/com/Object.h"
#include "platform/runtime/Error.h"
#include "platform/word/AddIns.h"

#include <memory>

class clsQNMTDocStateVars;

namespace addin {

inline constexpr const char* kProgId = "QNMTAddinV10.QuillonConnector";

class QuillonConnector : public com::Object,
                         public word::AddInConnection,
                         public std::enable_shared_from_this<QuillonConnector> {
public:
    void OnConnection(word::Application& application, qint32 mode, word::COMAddIn& addInInst) override;
    void OnDisconnection(qint32 mode) override;

    bool QuillonDocLoaded() const { return m_docLoaded; }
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
    bool ListenedToAudio(qint32 lPercent) const;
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

    clsQuillonDoc* document() const { return m_doc.get(); }

    // Relays of the document object's events.
    com::Event<QString&> RetrieveTemplateURL;
    com::Event<> InsertTemplate;
    com::Event<QString&, qint32&, qint32&, bool&> ShowMessage;
    com::Event<> TableLineLengthPend;

private:
    void newDocument();
    bool DocObjectsInitialized();
    void loadWarning(word::Document& document, const rt::Error& error);
    qint16 sessionValue(qint16 (cQuillon::*member)() const, const char* name) const;

    std::shared_ptr<clsQuillonDoc> m_doc;
    std::vector<com::Subscription> m_relays;
    quintptr m_subClassWindow = 0;   // frmSubClass
    bool m_docLoaded = false;
    bool m_keyBindingsWritten = false;
    QString m_version;
};

// Registers the add-in for the user; a word application started afterwards connects it.
void RegisterAddIn();

}  // namespace addin
