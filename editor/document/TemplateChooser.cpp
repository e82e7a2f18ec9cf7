// The document's template chooser: created after the login, given the dictation's
// arguments at each load and before each display, shown modally on the insert-template
// command; the chosen file goes to the add-in for insertion at the cursor.
#include "editor/document/clsDocument.h"

#include "addin/QuillonConnector.h"
#include "editor/document/DocumentNames.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/Framer.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "templates/chooser/clsTemplateChooser.h"

namespace editor {
namespace {

using trace::Procedure;

// Runs the template chooser through its life: InitTemplateChooser creates and configures it,
// RefreshTemplateChooser gives it the current dictation's arguments, ShowTemplateChooser displays
// it and acts on the result, and CleanupTemplateChooser lets it go. All of them share
// m_templateChooser, which stays unset when no chooser is bound or the interface setting is 1. The
// chooser's BrowserError steers the flow: it forces a new refresh, and if it persists the user is
// sent to the add-in's own dialog.
constexpr qint32 kV6Interface = 1, kV8Interface = 2;
// WM_USER is 1024, so the message number is 1118; the add-in's window must listen for the same
// number.
constexpr win::UINT kAddinTemplateForm = win::WM_USER + 94;

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// A service the editor did not give is an object that is not there.
template <class F>
const F& need(const F& service) {
    // Raises the program's own error in place of a call through an empty function. The function is
    // returned uncalled, which is why callers add a second pair of parentheses.
    if (!service) rt::raise(rt::err::ObjectNotSet);
    return service;
}

}  // namespace

// ---- The document's operations

templates::clsTemplateChooser& clsDocument::templateChooser() const {
    // Raises when initialization returned early or cleanup has already run, so callers need no
    // null check of their own.
    if (!m_templateChooser) rt::raise(rt::err::ObjectNotSet);
    return *m_templateChooser;
}

void clsDocument::InitTemplateChooser() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.InitTemplateChooser"));
    proc.logged([&] {
        proc.step();
        // An editor without a chooser is a valid set-up: it is traced and no error is raised.
        if (!m_templateServices.newChooser) {
            traceLine(proc, QStringLiteral("No template chooser is bound to this editor."));
            return;
        }
        if (need(m_templateServices.templateInterface)() == kV6Interface) {
            traceLine(proc, QStringLiteral("Not initializing V8 template chooser.  Feature turned off"));
            return;
        }
        m_templateChooser = need(m_templateServices.newChooser)();
        templates::clsTemplateChooser& chooser = templateChooser();
        const QString source = QStringLiteral("clsDocument.initTemplateChooser");
        const auto trace = [&](const QString& text) { modAppTrace::GlobalTrace(source, text); };
        proc.step();
        chooser.LoadForm();
        chooser.TemplateURL = need(m_templateServices.templateChooserURL)();
        trace(QStringLiteral(" m_templateChooser.TemplateURL ") + chooser.TemplateURL);
        const QString lastDownload = need(m_templateServices.lastTemplateDownload)();
        chooser.setLastDownload(lastDownload);
        // Traces the value read back from the chooser beside the one handed over, so that a
        // difference between them shows in the log.
        trace(QStringLiteral(" m_templateChooser.lastDownload ") + chooser.LastDownload() + QStringLiteral(" .LastDownload ") +
              lastDownload);
        trace(QStringLiteral(" m_templateChooser.LastDownload ") + chooser.LastDownload());
        trace(QStringLiteral(" m_templateChooser.TemplateURL ") + chooser.TemplateURL);
        proc.step();
        chooser.setPassword(need(m_templateServices.password)());
        chooser.UserID = need(m_templateServices.transcriptionist)();
        // Called last, once the address, the last download, the password and the user are all set.
        chooser.initUrl();
        trace(QStringLiteral(" After m_templateChooser.initUrl "));
    });
}

void clsDocument::RefreshTemplateChooser(bool bInitialRefresh) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.RefreshTemplateChooser"));
    proc.logged([&] {
        proc.step();
        // Unset (no chooser bound) acts as any interface but the chooser's: nothing to refresh.
        const qint32 templateInterface = m_templateServices.templateInterface ? m_templateServices.templateInterface() : 0;
        // Leaving here, before templateChooser is called, spares an editor without a chooser the
        // ObjectNotSet error.
        if (templateInterface != kV8Interface) return;
        const clsTemplateChooserArgs& args = need(m_templateServices.currentTemplateChooserArgs)(bInitialRefresh);
        const QString source = QStringLiteral("RefreshTemplateChooser");
        modAppTrace::GlobalTrace(source, QStringLiteral(" started"));
        templates::clsTemplateChooser& chooser = templateChooser();
        proc.step();
        // Unchanged arguments normally spare the reload. A browser error left from an earlier
        // attempt forces one all the same, so each refresh is also a retry.
        if (args.Changed() || chooser.BrowserError) {
            chooser.setBusinessEntity(args.BusinessEntityID());
            traceLine(proc, QStringLiteral("objTemplateArgs.BusinessEntityID ") + args.BusinessEntityID());
            traceLine(proc, QStringLiteral("m_templateChooser.BusinessEntity ") + chooser.BusinessEntity());
            traceLine(proc, QStringLiteral("objTemplateArgs.BusinessEntityIDisplay ") + args.BusinessEntityDisplay());
            chooser.setSpeaker(args.speakerID());
            chooser.setSpeakerDisplay(args.speakerDisplay());
            chooser.setWorkType(args.workTypeID());
            chooser.setWorkTypeDisplay(args.workTypeDisplay());
            chooser.setBusinessEntityDisplay(args.BusinessEntityDisplay());
            chooser.TimeZone = QStringLiteral("timezone=GMT");
            traceLine(proc, QStringLiteral("objTemplateArgs.workTypeID ") + args.workTypeID());
            traceLine(proc, QStringLiteral("m_templateChooser.WorkType ") + chooser.WorkType());
            chooser.setOrderDescription(args.ExamType());
            modAppTrace::GlobalTrace(source, QStringLiteral("Changed ConstructedURL") + chooser.ConstructedURL());
            proc.step();
            traceLine(proc, QStringLiteral("Before refreshURL, browsererror = ") + trueFalse(chooser.BrowserError));
            // Comes after all the setters, so that the page is requested with this dictation's
            // values and not the previous one's.
            chooser.RefreshURL();
            traceLine(proc, QStringLiteral("After refreshURL, browsererror = ") + trueFalse(chooser.BrowserError));
        }
        modAppTrace::GlobalTrace(source, QStringLiteral("Not Changed ConstructedURL") + chooser.ConstructedURL());
    });
}

void clsDocument::reportTemplateCommunicationError() {
    QString text = QStringLiteral(
        "Quillon has encountered communications errors while searching for applicable templates for this dictation.  You "
        "will now be redirected to a dialog allowing you to search for templates without an internet connection");
    modAppTrace::ErrMsgBox(text, 0, {}, true);
}

void clsDocument::ShowTemplateChooser() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ShowTemplateChooser"));
    proc.logged([&] {
        proc.step();
        // A second share in the chooser keeps it alive while its form is open, even if
        // CleanupTemplateChooser drops the member in the meantime.
        const std::shared_ptr<templates::clsTemplateChooser> held = m_templateChooser;
        traceLine(proc, QStringLiteral("Before RefreshTemplateChooser"));
        // Picks up arguments changed since the load and retries after a browser error, so the
        // error tested below is the current one.
        RefreshTemplateChooser(false);
        traceLine(proc, QStringLiteral("After RefreshTemplateChooser"));
        templates::clsTemplateChooser& chooser = templateChooser();
        const auto postToAddin = [&] {
            // PostMessage only queues the message and returns at once; the focus steps at the end
            // run without waiting for the add-in's dialog.
            win::PostMessage(win::HWND(need(m_templateServices.addinMessageHwnd)()), kAddinTemplateForm, 1, 0);
        };
        proc.step();
        if (chooser.BrowserError) {
            reportTemplateCommunicationError();
            traceLine(proc, QStringLiteral("BrowserError Post Message to QNMTAddin "));
            postToAddin();
        } else if (modAppTrace::MessageBoxesSuppressed()) {
            traceLine(proc, QStringLiteral("Not displaying templatechooser modally because messageboxes are suppressed."));
            // Returns before the busy event is fetched, and skips the focus steps at the end as
            // well.
            return;
        } else {
            traceLine(proc, QStringLiteral("About to show templatechooser modally"));
            const win::HANDLE busy = need(m_templateServices.busyEvent)();
            traceLine(proc, QStringLiteral("QuillonBusyEvent ") + QString::number(busy));
            traceLine(proc, QStringLiteral("Before TemplateChooser.ShowFormModally"));
            if (m_oFramer) m_oFramer->SetFocus();
            proc.step();
            chooser.ShowFormmodally();
            const QString shownSource = QStringLiteral("clsDocument.ShowFormModally");
            modAppTrace::GlobalTrace(shownSource, QStringLiteral("Returned from showing templatechooser modally"));
            // Zero means there is no event. Otherwise it is signalled first and closed second,
            // since the handle cannot be used once closed. The closing happens here, so the
            // service that supplied the handle must not close it again.
            if (busy != 0) {
                win::SetEvent(busy);
                const win::BOOL closed = win::CloseHandle(busy);
                modAppTrace::GlobalTrace(shownSource, QStringLiteral("Closed QuillonBusy event.  CloseRes= ") + QString::number(closed));
            }
            proc.step();
            // The editor's window must be in front before the framer inside it is given the focus.
            modForeGroundUtils::ForceForegroundWindow(win::HWND(m_services.host.hWnd()), true);
            if (m_oFramer) m_oFramer->SetFocus();
            if (chooser.BrowserError || chooser.FatalJspError) {
                // Nothing is inserted, whatever the user chose.
                reportTemplateCommunicationError();
                postToAddin();
            } else if (chooser.InsertTemplate) {
                // The user has chosen a file by now, so a missing framer or add-in is raised as an
                // error and the choice is not silently lost. The framer is activated before the
                // add-in inserts at the cursor.
                if (!m_oFramer || !m_objAddin) rt::raise(rt::err::ObjectNotSet);
                m_oFramer->Activate();
                m_objAddin->InsertFileAtCursor(chooser.TemplatePath);
            }
        }
        const QString source = QStringLiteral("clsDocument.ShowtemplateChooser");
        modAppTrace::GlobalTrace(source, QStringLiteral("Before setting focus on framer"));
        // Reached both after the form was shown and after an error that kept it from being shown.
        if (m_oFramer) m_oFramer->SetFocus();
        modAppTrace::GlobalTrace(source, QStringLiteral("After setting focus on framer"));
    });
}

QString clsDocument::sfnTemplateNameFromDocName(const QString& sDocName) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.sfnTemplateNameFromDocName"));
    return proc.topLevel([&] {
        const QString name = names::withExtension(sDocName, QStringLiteral("tem"));
        const qsizetype dot = sDocName.lastIndexOf(QLatin1Char('.'));
        // Only the trace depends on the extension; the name is returned in any case. "note.doc"
        // has its dot at 4 of 8 characters and is traced, while "note" (no dot) and "note." (dot
        // in last place) are not.
        if (dot >= 0 && dot < sDocName.size() - 1) traceLine(proc, QStringLiteral("Template name: ") + name);
        return name;
    });
}

void clsDocument::CleanupTemplateChooser() {
    // Makes a second call harmless, as well as a call when no chooser was ever created.
    if (!m_templateChooser) return;
    // The chooser's own cleanup has to run while the pointer still holds it.
    m_templateChooser->Cleanup();
    m_templateChooser.reset();
}

}  // namespace editor
