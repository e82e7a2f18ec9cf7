// The cover over the document area while a dictation loads, the previous split segment's
// text, the audio position, the focus after a load, the productivity log and auto-save.
#include "addin/QuillonConnector.h"
#include "editor/document/DocumentNames.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/Framer.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"
#include "platform/word/Application.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/modForeGroundUtils.h"

#include <QFileInfo>

using trace::Procedure;

namespace editor {

namespace {
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

// Covers or uncovers the document area. Hiding puts the label up first and then moves the framer
// away; showing puts the framer back first and then takes the label down, so the label stays up
// during the move in both directions.
void clsDocument::HideLoadProcess(bool bHide) {
    Procedure proc(QStringLiteral("clsDocument.HideLoadProcess"));
    DocumentHost& host = m_services.host;
    proc.inner([&] {
        proc.step();
        traceLine(proc, "Entering sub.  Hide = " + boolText(bHide));
        // While this flag is set, calls in both directions do nothing, and m_bLoadProcessHidden
        // keeps its value too.
        if (m_bDisableHideLoad) {
            traceLine(proc, QStringLiteral("DisabledHideLoad = True"));
            return;
        }
        if (bHide) {
            host.SetHideLabelVisible(true);
            m_oFramer->SetVisible(false);
            // The framer stays visible but is placed below the window's own area: a host top of
            // 100 and a height of 9000 put it at 18100. It is made invisible just for the move.
            m_oFramer->SetTop(host.Top() + 2 * host.Height());
            m_oFramer->SetVisible(true);
            traceLine(proc, QStringLiteral("Hide = True.  Framer.Top = %1").arg(m_oFramer->Top()));
            host.SetToolbarVisible(false);
            m_services.dialogs.HideDuringLoad();
            m_bLoadProcessHidden = true;
        } else {
            m_bLoadProcessHidden = false;
            m_oFramer->SetVisible(false);
            // The framer's top is the height of the current dialog, so the document begins
            // directly beneath it.
            m_oFramer->SetTop(m_services.dialogs.GetCurrentDialogHeight());
            m_oFramer->SetVisible(true);
            traceLine(proc, QStringLiteral("Hide = False.  Framer.Top = %1").arg(m_oFramer->Top()));
            m_services.dialogs.ResetAfterLoad();
            host.SetHideLabelVisible(false);
            host.Refresh();
            host.SetFocusOnDoc();
        }
        traceLine(proc, QStringLiteral("Exiting sub.  Framer.Top = %1.  m_oFramer.Visible = %2")
                            .arg(m_oFramer->Top())
                            .arg(boolText(m_oFramer->Visible())));
        // The checks that follow matter only when the document has to appear, so a hiding call
        // ends here.
        if (bHide) return;
        proc.step();
        host.SetHideLabelVisible(false);
        traceLine(proc, "After setting lblHideDocLoad.Visible = False AGAIN.  lblHideDocLoad.Visible =" +
                            boolText(host.HideLabelVisible()));
        // A framer that still reports itself invisible gets one more try with a repaint; if that
        // does not help, error 50000 tells the caller that the document cannot be shown.
        if (!m_oFramer->Visible()) {
            m_oFramer->SetVisible(true);
            host.Refresh();
            if (!m_oFramer->Visible()) rt::raise(50000, QStringLiteral("Unable to display DSOFramer"));
            traceLine(proc, "After trying to force m_oFramer.visible again.  Visible = " + boolText(m_oFramer->Visible()));
        }
    });
}

// Takes the text before the new segment out of the document and leaves one space in its place.
// With "ABCDEfgh" and a start of 5, the space gives " ABCDEfgh", the range 1 to 6 covers "ABCDE",
// and its deletion leaves " fgh". Word errors are logged at the end and not passed on.
void clsDocument::RemovePreviousSplitSegment(qint32 lStartOfNewSegment) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.RemovePreviousSplitSegment"));
    std::optional<rt::Error> firstError;
    // Each statement goes on after a failure of the one before; the first failure is logged.
    auto attempt = [&](auto&& statement) {
        try {
            statement();
        } catch (const rt::Error& e) {
            if (!firstError) firstError = e;
        }
    };
    traceLine(proc, QStringLiteral("StartOfNewSegment = %1").arg(lStartOfNewSegment));
    word::RangePtr old;
    word::RangePtr rest;
    attempt([&] { old = doc().Range(0, lStartOfNewSegment); });
    attempt([&] { old->Select(); });
    word::Application* app = m_objWordApp ? m_objWordApp->Application() : nullptr;
    // Collapsing to the start (1) puts the insertion point before the old text; typing over the
    // open selection could replace that text instead.
    attempt([&] { app->Selection().Collapse(1); });
    attempt([&] { app->Selection().TypeText(QStringLiteral(" ")); });
    // The earlier segment's text now stands behind the typed space, however the range kept
    // its bounds over the typing.
    attempt([&] { rest = app->ActiveDocument()->Range(1, lStartOfNewSegment + 1); });
    attempt([&] { rest->Select(); });
    attempt([&] { app->Selection().Delete(); });
    attempt([&] { rest->Select(); });
    // If the deletion failed, the range still spans the old segment, and hiding its font at least
    // keeps it out of view.
    attempt([&] { app->Selection().Range()->Font()->SetHidden(true); });
    if (firstError)
        logError(proc, QStringLiteral("Error %1 while deleting previously defined segment: \r\n%2\r\n\r\nSegmentStart = %3")
                           .arg(firstError->number())
                           .arg(firstError->description())
                           .arg(lStartOfNewSegment));
}

// For a recognized dictation that starts part way into the audio, deletes the text belonging to
// the audio before its start.
void clsDocument::CheckSplitStatus(bool bIsRecognized) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.CheckSplitStatus"));
    proc.logged([&] {
        if (!bIsRecognized) return;
        proc.step();
        traceLine(proc, QStringLiteral(" IsRecognized  "));
        qint32 start = 0, end = 0;
        stateManager().GetCurrentUtteranceAudioOffsets(start, end);
        // A start of 0 means that no earlier audio exists, so there is no text to remove.
        if (start == 0) return;
        proc.step();
        if (!m_objAddin) rt::raise(91, rt::standardErrorText(91));
        // The deletion below takes whatever is selected, so it must not run unless the add-in
        // reports that it made the highlight.
        if (!m_objAddin->HighlightStartToAudioPos(start)) return;
        word::Selection& selection = wordApplication().Selection();
        traceLine(proc, "Deleting text from beginning of document= " + selection.Text());
        selection.Delete();
    });
}

bool clsDocument::bfnDictationIsRecognized(const QString& sFileName) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.bfnDictationIsRecognized"));
    // A dictation counts as recognized when its word-alignment list lies beside the document: for
    // Local_123456.doc that is Local_123456.wal. The contents are not looked at.
    return proc.logged([&] { return QFileInfo::exists(names::withExtension(sFileName, QStringLiteral("wal"))); });
}

void clsDocument::PositionAudio() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.PositionAudio"));
    proc.logged([&] {
        proc.step();
        qint32 start = 0, end = 0;
        stateManager().GetCurrentUtteranceAudioOffsets(start, end);
        // Either offset being non-zero marks a split, so a first segment from 0 to 5000 is
        // positioned and labelled as well, although CheckSplitStatus has nothing to cut from it.
        // Offsets of 0 and 0 take the label away.
        if (start != 0 || end != 0) {
            m_objWordApp->Addin()->PositionAudio(start, end);
            m_services.host.ShowSplitLabel(true, start, end);
        } else {
            m_services.host.ShowSplitLabel(false, 0, 0);
        }
    });
}

void clsDocument::SetFocusOnDocument() {
    Procedure proc(QStringLiteral("clsDocument.SetFocusOnDocument"));
    proc.inner([&] {
        proc.step();
        // The main window comes to the foreground before the document gets the focus, and the
        // cursor is set last, at the very start of the text.
        modForeGroundUtils::ForceForegroundWindow(win::HWND(m_services.host.hWnd()), true);
        m_services.host.SetFocusOnDoc();
        doc().Range(0, 0)->Select();
        doc().Application().Selection().Collapse();
        traceLine(proc, QStringLiteral("Exiting sub"));
    });
}

void clsDocument::StartProductivityLog() {
    Procedure proc(QStringLiteral("clsDocument.StartProductivityLog"));
    proc.inner([&] {
        proc.step();
        if (!m_objQuillonState) return;
        // The reset comes before the open is recorded, so that the open belongs to the new log.
        stateManager().ResetProductivityLog();
        stateManager().RecordOpen();
    });
}

void clsDocument::InitAutoSave(const QString& sFileName) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.InitAutoSave"));
    proc.logged([&] {
        proc.step();
        if (!m_services.settings.AutoSave()) return;
        const QString file = modQuillonClientUtils::AutoSaveFileName(sFileName);
        // An empty name means there is no file to save to, and auto-save is not started.
        if (file.isEmpty()) return;
        m_services.host.InitAutoSave(file, m_services.settings.MinutesBetweenSaves());
    });
}

void clsDocument::StopAutoSave() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.StopAutoSave"));
    // Does not look at the AutoSave setting, so saving also stops if the setting was switched off
    // after the start.
    proc.logged([&] { m_services.host.StopAutoSave(); });
}

}  // namespace editor
