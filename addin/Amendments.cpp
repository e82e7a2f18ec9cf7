// Amendments, file insertion, templates, the editor's pause and the productivity log's
// place in the session's log upload.
#include "addin/AddinGlobals.h"
#include "addin/clsQuillonDoc.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

using trace::Procedure;

namespace addin {
namespace {
constexpr qint16 tisNavigateComplete = 3;

QString withoutLogExtension(QString name) { return name.remove(QLatin1String(".log"), Qt::CaseInsensitive); }
// The global log file's path without ".log" in its name.
QString globalLogBase() {
    const QFileInfo log(globals().globalLog);
    return log.path() + "/" + withoutLogExtension(log.fileName());
}
}  // namespace

void clsQuillonDoc::SaveAsAmendedDocument(const QString& sAmendedDocumentID) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SaveAsAmendedDocument"));
    proc.inner([&] {
        proc.step();
        if (!m_objDoc) return;
        // The identifier names the files of the amended dictation.
        const QString newName = "Local_" + sAmendedDocumentID + ".doc";
        DictationIdFromName(newName);
        m_sDocFileName = newName;
        modAppTrace::GlobalTrace(proc.source(), "Saving as " + m_sDocFileName);
        SetCustomProperty(QStringLiteral("DictationName"), m_sDocFileName);
        proc.step();
        if (!SaveCurrentDocument(false))
            rt::raise(75, QStringLiteral("Unable to save the amended document ") + m_sDocFileName + ".");
    });
}

void clsQuillonDoc::InsertFileAtCursor(const QString& sFileToInsert) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.InsertFileAtCursor"));
    proc.inner([&] { InsertFile(sFileToInsert, false); });
}

void clsQuillonDoc::InsertAmendment(const QString& sFileToInsert) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.InsertAmendment"));
    proc.inner([&] { InsertFile(sFileToInsert, true); });
}

void clsQuillonDoc::InsertFile(const QString& sFileToInsert, bool bAtStart) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.InsertFile"));
    proc.inner([&] {
        proc.step();
        if (!m_objDoc) return;
        word::Selection& selection = m_objDoc->Application().Selection();
        if (bAtStart) {
            selection.HomeKey(6);
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Setting selection to home."));
        }
        modAppTrace::GlobalTrace(proc.source(), "Before inserting " + sFileToInsert);
        proc.step();
        selection.InsertFile(sFileToInsert);
        modAppTrace::GlobalTrace(proc.source(), "After inserting " + sFileToInsert);
    });
}

void clsQuillonDoc::PauseApplication() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.PauseApplication"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Posting message"));
        post(Guard::Direct, ContainerCommand::PauseApplication);
    });
}

void clsQuillonDoc::SetTemplateRequestInfo(const QString& sTranscriptionist, const http::MaskedSecret& sPassword) {
    m_sTemplateUser = sTranscriptionist;
    m_sTemplatePassword = sPassword;
}

void clsQuillonDoc::InsertTemplate(bool bV8BrowserError) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.InsertTemplate"));
    proc.logged([&] {
        proc.step();
        if (!QuillonDocIsInitialized())
            return showMessage(QStringLiteral("You may only insert a template when an Quillon MT document is loaded."),
                               4096, true);
        if (bV8BrowserError || m_eTemplateInterface == TemplateInterfaceType::V6Interface) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Displaying V6 Template Interface.  BrowserError = ") +
                                                        (bV8BrowserError ? "True" : "False"));
            return InsertTemplateV6();
        }
        post(Guard::Direct, ContainerCommand::TemplateChooser);
    });
}

void clsQuillonDoc::InsertTemplateV6() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.InsertTemplateV6"));
    proc.inner([&] {
        proc.step();
        QString url;
        RetrieveTemplateURL.fire(url);
        if (!m_session) rt::raise(91, rt::standardErrorText(91));
        m_sTemplatePassword.withText(
            [&](const QString& password) { m_session->ShowTemplateForm(url, m_sTemplateUser, password, tisNavigateComplete); });
    });
}

void clsQuillonDoc::ShowHeaderSummary() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ShowHeaderSummary"));
    proc.logged([&] { PostMessageIfDocLoaded(ContainerCommand::HeaderSummary, 0); });
}

void clsQuillonDoc::HideAllWindows(bool bHide) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.HideAllWindows"));
    proc.inner([&] {
        if (m_session) m_session->HideAllWindows(bHide);
    });
}

// The session's log name: the global log file's name without ".log", its last ten
// characters ("Dec17_1120"). Only the file name counts, so a short name never takes in
// a folder.
QString clsQuillonDoc::LogRoot() const {
    return withoutLogExtension(QFileInfo(globals().globalLog).fileName()).right(10);
}

void clsQuillonDoc::AddProductivityLogToUploadParams(bool bNoDictationLoaded) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.AddProductivityLogToUploadParams"));
    proc.logged([&] {
        proc.step();
        if (globals().globalLog.isEmpty()) return;   // no session log to upload yet
        toolkit::clsUploadParams params;
        params.Init(LogRoot());
        QString suffix = QStringLiteral("_NoDictationLoaded.log");
        if (!bNoDictationLoaded) {
            suffix = m_sDocFileName;
            suffix.replace(QLatin1String("Local_"), QLatin1String("_"), Qt::CaseInsensitive)
                .replace(QLatin1String(".doc"), QLatin1String(".log"), Qt::CaseInsensitive);
        }
        const QString log = globalLogBase() + suffix;
        modAppTrace::GlobalTrace(proc.source(), "Adding " + log + " to the upload parameters");
        params.AddUploadFile(log, false);
    });
}

}  // namespace addin
