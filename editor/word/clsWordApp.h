#pragma once
// The editor's one hold on the word processor: its application and the add-in's
// connector, with the events of both, liveness and identity, and the orderly release.
#include "platform/com/Events.h"
#include "platform/word/Document.h"

#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

namespace addin {
class QuillonConnector;
}
namespace word {
class Application;
class CodeModule;
class CommandBarControl;
}

namespace editor {

class SessionSettings;
class WordAppHost;
class WordOptionsState;

// What the word-processor object reaches of the document object, which owns it.
class WordDocumentOwner {
public:
    virtual ~WordDocumentOwner() = default;
    virtual word::DocumentPtr CurrentDoc() const = 0;
};

class clsWordApp {
public:
    clsWordApp(WordAppHost& host, SessionSettings& settings);
    ~clsWordApp();
    clsWordApp(const clsWordApp&) = delete;
    clsWordApp& operator=(const clsWordApp&) = delete;

    // Takes over the word processor of the framer's document and connects the add-in;
    // a failing step is logged and ends the take-over there.
    void Init(const word::DocumentPtr& doc);
    word::Application* Application() const;
    std::shared_ptr<addin::QuillonConnector> Addin() const;
    qint32 QuillonDocumentCount() const;
    void SetQuillonDocumentCount(qint32 count);
    void SetTempDocName(const QString& name);
    void SetAllowTempDocClose(bool allow);
    // A non-owning link back to the document object; null to clear.
    void SetDocumentObjectAddress(WordDocumentOwner* owner);
    void RecordCurrentDocuments(const QString& sProc);
    bool WordIsAlive() const;
    bool WordIsOkay() const;
    qint32 WordProcessID() const;
    bool ExistingWordInstanceHoldsQNMTDoc() const;
    void TearDown();
    void HandleWordCrash();

    // The word processor's options: the user's own recorded and the editor's set at
    // login, written back at the end; the session's settings handed to the add-in; the
    // ribbon hidden where the user shows it.
    void SetDefaultWordOptions(WordOptionsState& objState);
    void RestoreWordOptions(WordOptionsState& objState);
    void ApplySessionSettings();
    void ToggleRibbonIfNecessary();
    // The word processor's main window: found at take-over, kept hidden while it holds
    // only the editor's documents, shown as a strip at the top of the screen for a
    // special action (or another document's window moved there) and put back after it.
    quintptr HwndWord() const { return m_hWndWord; }
    void InitializeWordWindows();
    void RestoreOriginalWindowState(bool bHide);
    void HideIfJustEmbedded();
    // A word-processor action the user asked for (E_SpecialActionType): the macros
    // dialog, or the keyboard dialog with the word processor brought forward.
    void DoSpecialAction(qint32 eType);
    // Runs the word processor's "Stop Recording" button.
    void StopMacro();

    // The custom dictionaries: the system's folder in the word processor's list, or the
    // maker's dictionaries out of it.
    void LoadDictionaries();
    void RemoveNorvaneDictionaries();
    QString DictionariesDirectory() const;

    // The installed word processor's major version from the class registration; 0 with
    // an error box when there is none.
    qint16 WordVersion() const;

private:
    std::shared_ptr<addin::QuillonConnector> QuillonAddinObject();
    void InitializeAddin();
    void connectWord(word::Application* app);
    void connectAddin(std::shared_ptr<addin::QuillonConnector> addin);
    void m_appWord_DocumentBeforeClose(const word::DocumentPtr& doc, bool& cancel);
    void m_objAddin_ShowMessage(const QString& sMsg, qint32 prompt, qint32& rc, bool bIsWarning);
    void m_objAddin_TableLineLengthPend();

    void PutAppWindowOnTop();
    void RestoreNormalAppWindowState();
    void GetWordWindowHandle();
    void GetNormalAppWindowState();
    void NormalizeWordAppWindow(bool bHide);
    void MaximizeWordAppWindow(bool bHide);
    void SetContainerOnTop(bool bTop);
    bool OnlyEmbeddedDocIsOpen();
    qint32 OutlookMessagesWithAddinLoaded();
    bool NonEmailDocOpen();
    void PositionAppWindow(quintptr hWnd);
    void PositionFocusDoc();
    void SaveFocusDocState(const word::DocumentPtr& document);
    void RestoreFocusDocState();
    void ActivateNonContainerDoc();
    word::DocumentPtr CurrentDocument() const;
    void RunMacroRecorder();
    void m_objStopRecordButton_Click();
    void CaptureToolBarButtons();
    void ReplaceBogusMacroLine();
    // Rewrites each line the search finds, from the first on; a failure is boxed and ends
    // this module only.
    void rewriteLines(word::CodeModule& module, const QString& text, const QString& procedure, const QString& verb,
                      const std::function<QString(const QString&)>& rewrite);
    void CommentCodeModuleLine(word::CodeModule& module, const QString& text);
    void FixV6Macros();
    void FixCodeLocation(word::CodeModule& module);
    void WriteV7InitFlag();
    void ShowTrustWarning();
    bool versionTwelveOrLater() const;
    void ProgramFilesDictionaries();
    void DeleteNonExistentDictionaries();
    bool bfnInDictionaryList(const QString& sPath);
    void CheckDefaultDictionary();
    void HandleDictionaryError(qint32 number, const QString& source, const QString& text);
    void ShowWordDictionaryWarning();
    void SaveTrackChangesOptions();
    void RestoreTrackChangesOptions();

    // The user's own values, kept for the session; only those the recording pass took
    // are written back.
    struct RecordedOptions {
        std::optional<bool> showWindowsInTaskbar;
        std::optional<qint32> viewType;
        std::optional<bool> pagination;
        std::optional<QString> userName;
        std::optional<bool> warnBeforeSavingMarkup;
        std::optional<bool> checkSpellingAsYouType;
        std::optional<bool> showHiddenText;
    };
    struct TrackChangesOptions {
        qint16 commentsColor = 0, deletedTextColor = 0, deletedTextMark = 0, insertedTextColor = 0, insertedTextMark = 0,
               revisedLinesColor = 0, revisedLinesMark = 0, revisedPropertiesColor = 0, revisedPropertiesMark = 0,
               balloonPrintOrientation = 0;
        QString userName;
        qint32 saved = 0;   // how many of the eleven the save took, in order
    };

    WordAppHost& m_host;
    SessionSettings& m_settings;
    bool m_bRibbonToggled = false;
    qint32 m_lCaptionHeight = 0;
    qint32 m_lNormalLeft = 0, m_lNormalTop = 0, m_lNormalWidth = 0, m_lNormalHeight = 0;
    qint32 m_lOriginalWindowState = 0;
    word::DocumentPtr m_docFocus;
    QRectF m_focusRect;
    qint32 m_lFocusWindowState = 0;
    quintptr m_hWndWord = 0;
    QString m_sUniqueCaption;
    bool m_bWindowPositioned = false;
    bool m_bWordOptionsSet = false;
    RecordedOptions m_recorded;
    TrackChangesOptions m_trackChanges;
    bool m_bAllowTempDocClose = false;
    QString m_sTempDocName;
    qint32 m_lTableLineLengthLimit = 0;
    WordDocumentOwner* m_lDocObjectAddress = nullptr;
    qint32 m_lQuillonDocumentCount = 0;
    word::Application* m_appWord = nullptr;
    std::shared_ptr<addin::QuillonConnector> m_objAddin;
    std::vector<com::Subscription> m_wordEvents;
    std::vector<com::Subscription> m_addinEvents;
    std::shared_ptr<word::CommandBarControl> m_objStopRecordButton;
    com::Subscription m_stopRecordClick;
};

}  // namespace editor
