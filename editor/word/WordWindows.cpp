// The word processor's main window: found at take-over, hidden while it holds only the
// editor's documents, shown as a strip at the top of the screen for a special action and
// put back after it; a document of the user's own is moved into the strip instead.
#include "addin/QuillonConnector.h"
#include "editor/session/EditorContext.h"
#include "editor/word/WordAppHost.h"
#include "editor/word/clsWordApp.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Rounding.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/CommandBars.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QGuiApplication>
#include <QScreen>

using trace::Procedure;

namespace editor {

namespace {
void trace(const Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }
// A point is 1/72 inch and a twip 1/1440, so a host width of 9600 twips is 480 points.
constexpr qint32 kTwipsPerPoint = 20;
constexpr qint32 kNotEmail = 0;
constexpr qint32 wdInformationMailMessage = 37;

qint32 screenWidthPixels() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1280;
}
// Word's document windows are placed in points, while win::MoveWindow takes pixels: at 96 dots per
// inch, 1280 pixels are 960 points.
double pixelsToPoints(qint32 pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return pixels * 72.0 / (screen ? screen->logicalDotsPerInchX() : 96.0);
}
win::HWND handle(qint32 hWnd) { return win::HWND(hWnd); }
bool isEmail(const word::DocumentPtr& doc) { return doc->Range()->Information(wdInformationMailMessage).toInt() != kNotEmail; }
}  // namespace

word::DocumentPtr clsWordApp::CurrentDocument() const {
    return m_lDocObjectAddress ? m_lDocObjectAddress->CurrentDoc() : nullptr;
}

void clsWordApp::InitializeWordWindows() {
    Procedure proc(QStringLiteral("clsWordApp.InitializeWordWindows"));
    proc.inner([&] {
        proc.step();
        GetWordWindowHandle();
        GetNormalAppWindowState();
    });
}

// Finds the main window by giving it, for a moment, a caption of its own; the class OpusApp alone
// would also match another running Word. The search has to sit between the two SetCaption calls,
// the second of which puts the old caption back. If nothing matches, FindWindow gives 0.
void clsWordApp::GetWordWindowHandle() {
    Procedure proc(QStringLiteral("clsWordApp.GetWordWindowHandle"));
    proc.inner([&] {
        proc.step();
        const QString caption = m_appWord->Caption();
        m_appWord->SetCaption(m_sUniqueCaption);
        m_hWndWord = win::FindWindow(QStringLiteral("OpusApp"), m_sUniqueCaption);
        m_appWord->SetCaption(caption);
        trace(proc, QStringLiteral("m_hWndWord = %1").arg(m_hWndWord));
    });
}

void clsWordApp::GetNormalAppWindowState() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.GetNormalAppWindowState"));
    proc.logged([&] {
        proc.step();
        m_lOriginalWindowState = m_appWord->WindowState();
        auto points = [](qint32 twips) { return qint32(rt::roundHalfEven(double(twips) / kTwipsPerPoint)); };
        m_lNormalHeight = points(m_host.Height());
        m_lNormalWidth = points(m_host.Width());
        m_lNormalLeft = points(m_host.Left());
        m_lNormalTop = points(m_host.Top());
        m_lOriginalWindowState = m_appWord->WindowState();
    });
}

qint32 clsWordApp::OutlookMessagesWithAddinLoaded() {
    // The mail program's word-processor messages: no mail program runs here, so its
    // running instance is never found and none are counted.
    Procedure proc(QStringLiteral("EventClassModule.OutlookMessagesWithAddinLoaded"));
    trace(proc, QStringLiteral("Exiting function without finding an instance of Outlook."));
    return 0;
}

// Decides whether Word's main window may be hidden or used as the strip. The comparison is by
// count: with one editor document, a total of 1 gives true, and a document of the user's own makes
// it 2 and gives false. It therefore depends on m_lQuillonDocumentCount being kept up to date by
// Init and SetQuillonDocumentCount.
bool clsWordApp::OnlyEmbeddedDocIsOpen() {
    Procedure proc(QStringLiteral("clsWordApp.OnlyEmbeddedDocIsOpen"));
    return proc.inner([&] {
        proc.step();
        const qint32 messages = OutlookMessagesWithAddinLoaded();
        if (m_appWord->Documents().Count() != messages + m_lQuillonDocumentCount) return false;
        trace(proc, QStringLiteral("Doc.Count = %1. OutlookMsgsCount = %2. QNMTDocCount = %3")
                        .arg(m_appWord->Documents().Count())
                        .arg(messages)
                        .arg(m_lQuillonDocumentCount));
        return true;
    });
}

// Looks by name for a document that is neither the editor's current one nor a mail message;
// without a current document, one that is not mail is enough. Word's collections count from 1.
bool clsWordApp::NonEmailDocOpen() {
    Procedure proc(QStringLiteral("clsWordApp.NonEmailDocOpen"));
    return proc.inner([&] {
        proc.step();
        const word::DocumentPtr current = CurrentDocument();
        word::Documents& documents = m_appWord->Documents();
        for (qint32 i = 1; i <= documents.Count(); ++i) {
            const word::DocumentPtr doc = documents.Item(i);
            if ((!current || doc->Name() != current->Name()) && !isEmail(doc)) return true;
        }
        return false;
    });
}

void clsWordApp::SetContainerOnTop(bool bTop) { ModWindowUtils::SetTopMost(handle(m_host.hWnd()), bTop); }

// With only the editor's documents open, h is Word's main window, which is shown, sized and
// lifted; otherwise h stays 0 and a document of the user's own takes that part. The host's window
// is held on top while the others move, and let go before the strip is lifted, or it would cover
// the strip.
void clsWordApp::PutAppWindowOnTop() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.PutAppWindowOnTop"));
    proc.topLevel([&] {
        proc.step();
        SetContainerOnTop(true);
        m_host.SetFocusOnDoc();
        trace(proc, QStringLiteral("Before retrieving hWndWord. Doc.Count = %1").arg(m_appWord->Documents().Count()));
        quintptr h = 0;
        if (OnlyEmbeddedDocIsOpen()) {
            h = m_hWndWord;
            trace(proc, QStringLiteral("Returning mHwndWord:  %1").arg(h));
        }
        trace(proc, QStringLiteral("After positioning window. Doc.Count = %1").arg(m_appWord->Documents().Count()));
        if (h) win::ShowWindow(h, win::SW_SHOWNORMAL);
        // Comes before ActivateNonContainerDoc, since with h at 0 this is the call that picks the
        // document and sets m_docFocus.
        PositionAppWindow(h);
        m_host.Refresh();
        SetContainerOnTop(false);
        trace(proc, QStringLiteral("After SHOWNORMAL. Doc.Count = %1").arg(m_appWord->Documents().Count()));
        if (h) {
            // Lifted to the top of the z-order without staying top-most.
            ModWindowUtils::SetTopMost(h, true);
            ModWindowUtils::SetTopMost(h, false);
            // The add-in's hook lets the word processor's windows of the action through.
            if (m_objAddin) m_objAddin->SetInSpecialAction(true);
        } else {
            ActivateNonContainerDoc();
        }
        trace(proc, QStringLiteral("After SetTopMost. Doc.Count = %1").arg(m_appWord->Documents().Count()));
    });
}

void clsWordApp::ActivateNonContainerDoc() {
    if (m_docFocus) m_docFocus->ActiveWindow()->SetFocus();
}

void clsWordApp::PositionAppWindow(quintptr hWnd) {
    Procedure proc(QStringLiteral("clsWordApp.PositionAppWindow"));
    proc.inner([&] {
        proc.step();
        trace(proc, QStringLiteral("Entering sub. hWnd = %1").arg(hWnd));
        if (hWnd) {
            trace(proc, QStringLiteral("Using MoveWindow to position App Window"));
            win::MoveWindow(hWnd, 0, 0, screenWidthPixels(), m_lCaptionHeight, true);
        } else if (NonEmailDocOpen()) {
            PositionFocusDoc();
        }
        // Set even when neither branch moved a window; RestoreNormalAppWindowState and
        // RestoreOriginalWindowState return at once while it is false.
        m_bWindowPositioned = true;
        trace(proc, QStringLiteral("Exiting sub"));
    });
}

// Moves the first document that is neither mail nor the editor's current one and stops there,
// because m_docFocus and the saved rectangle hold one document.
void clsWordApp::PositionFocusDoc() {
    Procedure proc(QStringLiteral("clsWordApp.PositionFocusDoc"));
    proc.inner([&] {
        proc.step();
        const word::DocumentPtr current = CurrentDocument();
        word::Documents& documents = m_appWord->Documents();
        for (qint32 i = 1; i <= documents.Count(); ++i) {
            const word::DocumentPtr doc = documents.Item(i);
            const bool email = isEmail(doc);
            const bool other = !current || doc->Name() != current->Name();
            if (email || !other) continue;
            // Has to come before the moves: it records the place the user had and brings the
            // window to the normal state, in which it can be placed.
            SaveFocusDocState(doc);
            const auto window = doc->ActiveWindow();
            window->SetTop(0);
            window->SetLeft(0);
            window->SetWidth(pixelsToPoints(screenWidthPixels()));
            window->SetHeight(pixelsToPoints(m_lCaptionHeight));
            trace(proc, "Positioned window for " + doc->Name());
            return;
        }
    });
}

// The window state is read before it is set to 0, and the rectangle after it, so a maximised
// window is recorded with its normal place and not with the size of the screen.
void clsWordApp::SaveFocusDocState(const word::DocumentPtr& document) {
    m_docFocus = document;
    const auto window = document->ActiveWindow();
    m_lFocusWindowState = window->WindowState();
    window->SetWindowState(0);
    m_focusRect = QRectF(window->Left(), window->Top(), window->Width(), window->Height());
}

// Undoes SaveFocusDocState and needs m_docFocus set. The rectangle is written while the window is
// still normal and the state last, since a maximised window would not take the position. Dropping
// m_docFocus lets the next action choose again.
void clsWordApp::RestoreFocusDocState() {
    const auto window = m_docFocus->ActiveWindow();
    window->SetHeight(m_focusRect.height());
    window->SetWidth(m_focusRect.width());
    window->SetTop(m_focusRect.top());
    window->SetLeft(m_focusRect.left());
    window->SetWindowState(m_lFocusWindowState);
    if (m_docFocus->Name() == m_sTempDocName) window->SetVisible(false);
    m_docFocus.reset();
}

// The open documents are counted again here, since the action may have changed them. With only the
// editor's, Word's window gets its old state and is hidden; otherwise the user's document gets its
// place back.
void clsWordApp::RestoreNormalAppWindowState() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.RestoreNormalAppWindowState"));
    proc.logged([&] {
        proc.step();
        if (!m_bWindowPositioned) {
            trace(proc, QStringLiteral("Exiting sub.  No need to restore window state."));
            return;
        }
        trace(proc, QStringLiteral("Entering sub"));
        if (OnlyEmbeddedDocIsOpen()) {
            ModWindowUtils::SetTopMost(m_hWndWord, false);
            SetContainerOnTop(true);
            // Needs m_bWindowPositioned still true, which is why that flag is cleared at the very
            // end. The normalizing or maximizing it runs also takes the host off top-most, so this
            // branch has no call for that.
            RestoreOriginalWindowState(true);
            if (const auto current = CurrentDocument()) current->ActiveWindow()->Activate();
            m_appWord->SetVisible(false);
            win::ShowWindow(m_hWndWord, win::SW_HIDE);
            if (const auto active = m_appWord->ActiveWindow()) active->SetVisible(false);
        } else {
            SetContainerOnTop(true);
            // A mail message would have been moved when no document was: none is here.
            if (!m_docFocus) rt::raise(91, rt::standardErrorText(91));
            RestoreFocusDocState();
            if (const auto current = CurrentDocument()) current->ActiveWindow()->Activate();
            SetContainerOnTop(false);
        }
        m_bWindowPositioned = false;
    });
}

// TearDown calls this too, whether or not a strip was put up, so a window that was not moved is
// left alone.
void clsWordApp::RestoreOriginalWindowState(bool bHide) {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.RestoreOriginalWindowState"));
    proc.logged([&] {
        proc.step();
        if (!m_appWord) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Word was no longer alive during call to RestoreOriginalWindowState"), 2);
            return;
        }
        if (!m_bWindowPositioned) {
            trace(proc, QStringLiteral("No need to restore original window state"));
            return;
        }
        trace(proc, QStringLiteral("Entering sub."));
        if (m_lOriginalWindowState != 0) {
            // Normalized first even though it ends maximised, so that the normal rectangle behind
            // the maximised state is put back as well.
            NormalizeWordAppWindow(true);
            MaximizeWordAppWindow(bHide);
        } else {
            NormalizeWordAppWindow(bHide);
        }
    });
}

// Screen updating is off and the host is on top while the window changes, which keeps the moves
// out of sight. The state goes to 0 before the size is written, as a maximised window does not
// take one.
void clsWordApp::NormalizeWordAppWindow(bool bHide) {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.NormalizeWordAppWindow"));
    proc.logged([&] {
        proc.step();
        SetContainerOnTop(true);
        m_appWord->SetScreenUpdating(false);
        m_appWord->SetVisible(true);
        m_appWord->SetWindowState(0);
        m_appWord->SetHeight(m_lNormalHeight);
        m_appWord->SetWidth(m_lNormalWidth);
        m_appWord->SetLeft(m_lNormalLeft);
        m_appWord->SetTop(m_lNormalTop);
        // bHide gives way when the user has a document of their own open, which would otherwise
        // vanish with the window.
        if (OnlyEmbeddedDocIsOpen() && bHide) {
            win::ShowWindow(m_hWndWord, win::SW_HIDE);
            m_appWord->SetVisible(false);
        }
        m_appWord->SetScreenUpdating(true);
        m_appWord->ScreenRefresh();
        SetContainerOnTop(false);
    });
}

void clsWordApp::MaximizeWordAppWindow(bool bHide) {
    Procedure proc(QStringLiteral("clsWordApp.MaximizeWordAppWindow"));
    proc.inner([&] {
        proc.step();
        m_appWord->SetScreenUpdating(false);
        SetContainerOnTop(true);
        m_appWord->SetVisible(true);
        m_appWord->SetWindowState(1);
        if (OnlyEmbeddedDocIsOpen() && bHide) {
            win::ShowWindow(m_hWndWord, win::SW_HIDE);
            m_appWord->SetVisible(false);
        }
        SetContainerOnTop(false);
        m_appWord->SetScreenUpdating(true);
        m_appWord->ScreenRefresh();
    });
}

void clsWordApp::HideIfJustEmbedded() {
    Procedure proc(QStringLiteral("clsWordApp.HideIfJustEmbedded"));
    proc.inner([&] {
        proc.step();
        if (OnlyEmbeddedDocIsOpen()) win::ShowWindow(m_hWndWord, win::SW_HIDE);
    });
}

// Running or editing macros shows its dialog and returns without the strip. The other actions keep
// a fixed order: strip up, action, the add-in's special-action mark off, strip down, keyboard
// focus. So 2 puts the strip up and opens the keyboard dialog, while a value outside 1 to 4 puts
// it up and takes it down with no action between.
void clsWordApp::DoSpecialAction(qint32 eType) {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.DoSpecialAction"));
    constexpr qint32 E_RecordMacro = 1, E_KeyboardDialog = 2, E_RunOrEditMacro = 3, E_StopMacro = 4;
    auto skipping = [](auto&& step) {
        try {
            step();
        } catch (const rt::Error&) {
        }
    };
    if (eType == E_RunOrEditMacro) {
        trace(proc, QStringLiteral("Before showing toolsmacro"));
        try {
            m_appWord->Dialogs(215).Show();
        } catch (const rt::Error& e) {
            modAppTrace::GlobalErrorsLog(
                proc.source(), QStringLiteral("Error %1 trying to run toolsmacro dialog: %2").arg(e.number()).arg(e.description()), 2);
            // Without the dialog the user still reaches the macros, in the macro editor.
            skipping([&] {
                m_appWord->CommandBars().ActiveMenuBar()->Controls().Item(QStringLiteral("&Tools"))->Controls().Item(
                    QStringLiteral("&Macro"))->Controls().Item(QStringLiteral("&Visual Basic Editor"))->Execute();
            });
        }
        skipping([&] { ModWindowUtils::SetTopMost(m_hWndWord, false); });
        return;
    }
    PutAppWindowOnTop();
    if (eType == E_KeyboardDialog)
        skipping([&] { m_appWord->Dialogs(432).Show(); });
    else if (eType == E_RecordMacro)
        RunMacroRecorder();
    else if (eType == E_StopMacro)
        StopMacro();
    // Takes back the mark PutAppWindowOnTop may have set. An error from the add-in is skipped so
    // that it does not keep the strip up.
    skipping([&] {
        if (m_objAddin) m_objAddin->SetInSpecialAction(false);
    });
    trace(proc, QStringLiteral("Done with special action"));
    // RestoreNormalAppWindowState returns at once while this is false, so it is set however far
    // PutAppWindowOnTop got.
    m_bWindowPositioned = true;
    // The dialog's closing gave the keyboard back to the header field it was opened from: it
    // stays there.
    const bool givenBack = forms::keyboardGivenBack();
    forms::keepTheKeyboardGivenBack([&] { RestoreNormalAppWindowState(); });
    if (!givenBack) skipping([&] { m_host.SetFocusOnDoc(); });
}

}  // namespace editor
