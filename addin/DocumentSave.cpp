// Saving the dictation: the document, its RTF and mark-up RTF copies and the text copy.
#include "addin/AddinGlobals.h"
#include "addin/DocumentProtection.h"
#include "addin/Remarks.h"
#include "addin/clsQuillonDoc.h"
#include "components/TableShaper/clsDocTables.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Templates.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

using trace::Procedure;

namespace addin {
namespace {
// SaveQuillonDoc looks for this text inside an error's description, not at its number. A step that
// fails with it is logged and skipped, and the later steps still run.
const QString kSameNameAsOpen = QStringLiteral("Word cannot give a document the same name as an open document");

// The RTF copies go up to the server: none of this machine's folders goes with them.
const word::SaveOptions kServerCopy{.withoutLocalPaths = true};

// The name comes in by value, so the caller's string stays as it was. Letter case is ignored:
// "job1.DOC" with ".rtf" gives "job1.rtf".
QString replaceDoc(QString name, const QString& with) { return name.replace(QLatin1String(".doc"), with, Qt::CaseInsensitive); }
QString inDownloads(const QString& name) { return globals().downloadFolder + "/" + name; }
// Raises error 13 when the part before the dot is not a number that fits 16 bits. "16.0" is cut to
// "16" and returned as 16.
qint16 majorVersion(const word::Document& document) {
    bool ok = false;
    const qint16 version = sfnMajorApplicationVersion(document.Application().Version()).toShort(&ok);
    if (!ok) rt::raise(13, rt::standardErrorText(13));
    return version;
}
}  // namespace

// "job1.doc" becomes "job1AutoSave.doc". A path without the .doc ending just gets the suffix, so
// "job1" gives the same name.
QString AutoSaveFileName(const QString& path) {
    if (path.right(4).compare(QLatin1String(".doc"), Qt::CaseInsensitive) == 0) return replaceDoc(path, "AutoSave.doc");
    return path + "AutoSave.doc";
}

// "11.0" gives "11". Text with no dot, or with the dot in first place, comes back whole, so the
// result is empty only for empty input.
QString sfnMajorApplicationVersion(const QString& version) {
    const qint32 dot = version.indexOf('.');
    return dot <= 0 ? version : version.left(dot);
}

// Runs the save as a list of steps, so that each failure can be judged on its own: skip the step,
// stop the list, or pass the error up. It returns normally only when both the native document and
// the text copy were written. The RTF copies are not part of that test.
void clsQuillonDoc::SaveQuillonDoc(bool bPendingSplit) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SaveQuillonDoc"));
    proc.ignoring([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub (") + m_sDocFileName + "), user " +
                                                    m_objDoc->Application().UserName() + ", TrackRevisions " +
                                                    (m_objDoc->TrackRevisions() ? "True" : "False"));
    });
    // Both flags stay false unless their step runs to its end, so a step that throws or is never
    // reached counts as not written.
    bool documentWritten = false;
    bool textWritten = false;
    QString textName;
    qint16 version = 0;
    bool adjust = false;
    // The order matters, because the later steps change the open document. The native file is
    // written before bookmarks are adjusted, the document is locked or revisions are accepted, and
    // the text copy comes last because it may turn tables into text. markupCopyWanted also has to
    // set adjust before SaveAsMarkupRTF reads it.
    const std::vector<std::function<void()>> steps = {
        [&] { DetachAddinTemplate(); },
        [&] { documentWritten = SaveCurrentDocument(bPendingSplit); },
        [&] { SaveAsRTF(bPendingSplit); },
        [&] { if (markupCopyWanted(adjust)) SaveAsMarkupRTF(adjust); },
        [&] {
            // Cuts the three letters of the extension and keeps the dot: "job1.doc" gives
            // "job1.xrn", or "job1.xrn.pending" for a pending split.
            textName = m_sDocFileName.left(m_sDocFileName.size() - 3) + "xrn";
            if (bPendingSplit) textName += ".pending";
            version = majorVersion(*m_objDoc);
        },
        [&] { AdjustAllNorvaneBookmarksInDoc(*m_objDoc, false, true); },
        [&] { if (version >= 10) m_objDoc->AcceptAllRevisions(); },
        [&] { SaveAsXRN(textName, version); textWritten = true; },
    };
    // The antivirus advice is shown once in a save. A second error 4193 falls through to the
    // general message below and ends the list.
    bool antivirusHandled = false;
    std::optional<rt::Error> diskFull;
    for (const auto& step : steps) {
        try {
            step();
        } catch (const rt::Error& error) {
            // Only the step at hand is given up. If that was the text copy, textWritten is still
            // false and the check after the loop raises.
            if (error.description().contains(kSameNameAsOpen)) {
                modAppTrace::GlobalErrorsLog(proc.source(), error.description(), 4);
                continue;
            }
            // Every later write would fail the same way: the caller tells her once that the disk is full.
            if (error.number() == rt::err::DiskFull) {
                diskFull = error;
                break;
            }
            if (error.number() == 4193 && !antivirusHandled) {
                antivirusHandled = true;
                // Description and folder go in through one arg call, so a percent sign with a
                // digit inside the description is not taken for the next placeholder.
                QString text = QStringLiteral("Error %1: %2\r\nThis error can occur if you are running an antivirus "
                                              "application and it is not configured to exclude the following directory "
                                              "and subdirectories: %3\r\n\r\nPlease exclude this directory and all "
                                              "subdirectories from being scanned using the tools provided by your "
                                              "antivirus vendor and restart Quillon.  If you continue to have problems , "
                                              "please contact your IT Support Staff for assistance.")
                                   .arg(error.number()).arg(error.description(), globals().downloadFolder);
                modAppTrace::ErrMsgBox(text);
                continue;
            }
            // Any other error ends the list. The text copy is the last step, so textWritten is
            // then false and the caller also gets the error raised below.
            QString text = proc.topLevelText(error);
            modAppTrace::ErrMsgBox(text);
            break;
        }
    }
    // Thrown ahead of the check on the two flags, so the caller sees the disk-full number and not
    // 4193.
    if (diskFull) throw *diskFull;
    // The editor uploads what a save leaves: it must not go on with a missing or stale copy.
    if (!documentWritten || !textWritten)
        rt::raise(4193, QStringLiteral("Unable to save %1: the %2 could not be written.")
                            .arg(m_sDocFileName, documentWritten ? QStringLiteral("text copy") : QStringLiteral("document")));
    modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub (") + m_sDocFileName + ")");
}

// Outside the v10 interface the copy is made only for MTReviewOriginal, and adjust stays false.
// Inside it, an applicable graded version asks for a copy with adjusted bookmarks, while
// MTReviewCurrent alone asks for one without adjusting.
bool clsQuillonDoc::markupCopyWanted(bool& adjust) const {
    const clsSessionSettings& s = *m_sessionSettings;
    adjust = false;
    if (s.QAReviewInterface != QAReviewInterfaceType::v10Interface) return s.WorkQueueMode == WorkQueueModeType::MTReviewOriginal;
    adjust = IsMTReviewApplicableMode(GetIsVersionGradedFromConfigFile(DictationIdFromName(m_sDocFileName)));
    return adjust || s.WorkQueueMode == WorkQueueModeType::MTReviewCurrent;
}

// A full disk goes up, told by the caller; any other failure is told here.
bool clsQuillonDoc::SaveCurrentDocument(bool bPending) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SaveCurrentDocument"));
    // Kept outside the topLevel call, which would otherwise report the error here. It is thrown
    // again once that call has returned.
    std::optional<rt::Error> diskFull;
    const bool saved = proc.topLevel([&] {
        proc.step();
        // The result is not used. The call is there for its error: if Word gives no readable
        // version, the save fails before any file is touched.
        majorVersion(*m_objDoc);
        // "job1.doc" goes to "job1.doc.pending" for a pending split and to "copy_job1.doc"
        // otherwise.
        const QString target = inDownloads(bPending ? m_sDocFileName + ".pending" : "copy_" + m_sDocFileName);
        modAppTrace::GlobalTrace(proc.source(), "Before saving as " + target);
        try {
            // The copy beside it first, so a whole document is on disk at every moment.
            m_objDoc->SaveAs(target, word::SaveFormat::Native);
            // Word keeps a document open under the name it was last saved to, so this second save
            // also lets go of the copy, which can then be deleted. A pending save stops after the
            // first file and leaves the real name alone.
            if (!bPending) m_objDoc->SaveAs(inDownloads(m_sDocFileName), word::SaveFormat::Native);
        } catch (const rt::Error& error) {
            // Every other error goes on to topLevel, which reports it, and the method then returns
            // false.
            if (error.number() != rt::err::DiskFull) throw;
            diskFull = error;
            return false;
        }
        // Reached only after both saves succeeded. When one fails, the copy and the autosave file
        // remain on disk.
        if (!bPending) {
            QFile::remove(target);
            CheckAutoSaveFile();
        }
        modAppTrace::GlobalTrace(proc.source(), "After saving as " + target);
        return true;
    });
    if (diskFull) throw *diskFull;
    return saved;
}

// Removes the autosave file that a complete save has made out of date. A failed removal is only
// traced, since the document itself is already written.
void clsQuillonDoc::CheckAutoSaveFile() {
    const QString autoSave = AutoSaveFileName(inDownloads(m_sDocFileName));
    if (autoSave.isEmpty() || !QFileInfo::exists(autoSave)) return;
    if (QFile::remove(autoSave))
        modAppTrace::GlobalTrace(QStringLiteral("clsQuillonDoc.CheckAutoSaveFile"), "Removed " + autoSave);
    else
        modAppTrace::GlobalTrace(QStringLiteral("clsQuillonDoc.CheckAutoSaveFile"), "Could not remove " + autoSave);
}

void clsQuillonDoc::SaveAsRTF(bool bPending) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SaveAsRTF"));
    proc.logged([&] {
        proc.step();
        const clsSessionSettings& s = *m_sessionSettings;
        const bool workMode = s.WorkQueueMode == WorkQueueModeType::Normal || s.WorkQueueMode == WorkQueueModeType::PendingListReview;
        // In the v10 interface both work modes lock the document, with or without bookmarks.
        // PendingListReview is one of these modes, so the second branch can be reached only with
        // another interface, and it locks only when there is at least one bookmark.
        if (s.QAReviewInterface == QAReviewInterfaceType::v10Interface && workMode) {
            // Done before the lock, so that the bookmarks are adjusted while the document is still
            // open to changes.
            AdjustAllNorvaneBookmarksInDoc(*m_objDoc, true, false);
            ProtectDoc(*m_objDoc);
        } else if (s.WorkQueueMode == WorkQueueModeType::PendingListReview &&
                   addin::NumNorvaneBookmarks(*m_objDoc, false) > 0) {
            ProtectDoc(*m_objDoc);
        }
        // "job1.doc" becomes "job1.rtf", or "job1.rtf.pended" for a pending split.
        m_objDoc->SaveAs(inDownloads(replaceDoc(m_sDocFileName, bPending ? ".rtf.pended" : ".rtf")), word::SaveFormat::Rtf,
                         kServerCopy);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsQuillonDoc::SaveAsMarkupRTF(bool bAdjustBookmarks) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SaveAsMarkupRTF"));
    proc.logged([&] {
        proc.step();
        // The flag is the adjust value from markupCopyWanted. Without it the document goes out
        // with its bookmarks as they are.
        if (bAdjustBookmarks) {
            const QString qaFile = reviewFile(::modQuillonClientUtils::QAGFileExtension);
            modAppTrace::GlobalTrace(proc.source(), "QA review file " + qaFile);
            // SaveAsRTF may have locked the document just before, and the bookmarks are about to
            // change.
            UnprotectDoc(*m_objDoc);
            AdjustBookmarksForSpecificVersion(LoadMTRCXMLIntoDictionary(qaFile), *m_objDoc, false, m_sDocumentVersion);
        }
        m_objDoc->SaveAs(inDownloads(replaceDoc(m_sDocFileName, ".Markup.rtf")), word::SaveFormat::Rtf, kServerCopy);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

// Errors are passed up, unlike those of the RTF copies, because SaveQuillonDoc must know whether
// the text file exists.
void clsQuillonDoc::SaveAsXRN(const QString& sFileName, qint16 iMajorVersion) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.SaveAsXRN"));
    proc.inner([&] {
        proc.step();
        // Tables have to be converted in the open document before the save, as plain text cannot
        // hold them.
        if (m_sessionSettings->DoTableFormatting) FormatTablesForText();
        proc.step();
        word::Application& app = m_objDoc->Application();
        // Alert level 0 turns off Word's prompts, such as the one about formatting lost in a text
        // file, which would hold up the save. Level -1 is all alerts.
        if (iMajorVersion >= 10) app.SetDisplayAlerts(0);
        m_objDoc->SaveAs(inDownloads(sFileName), word::SaveFormat::Text);
        if (iMajorVersion >= 10) app.SetDisplayAlerts(-1);
    });
}

void clsQuillonDoc::FormatTablesForText() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.FormatTablesForText"));
    proc.logged([&] {
        proc.step();
        if (m_objDoc->Tables().Count() < 1) return;
        modAppTrace::GlobalTrace(proc.source(), "Formatting " + m_sDocFileName + " tables for text");
        bool longLines = false;
        const qint32 limit = m_sessionSettings->TableLineLengthLimit;
        {
            // The inner block ends the formatter's life before the session is told and the event
            // is fired.
            clsDocTables formatter;
            formatter.InitLogs(modAppTrace::QuillonLogRoot());
            // Without a session there is no edit window, and 0 is passed for its handle.
            formatter.Init(m_objDoc, m_session ? m_session->HwndEditWindow() : 0);
            formatter.ConvertToText(longLines, limit);
        }
        if (m_session) m_session->SetDocumentContainsConvertedTables(true);
        // ConvertToText sets longLines through its reference. The text copy is still written; the
        // event only tells the listener that this document should be pended.
        if (longLines) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Pending document because tables contain lines longer than %1 chars.").arg(limit));
            TableLineLengthPend.fire();
        }
    });
}

void clsQuillonDoc::DetachAddinTemplate() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.DetachAddinTemplate"));
    proc.logged([&] {
        proc.step();
        word::Application& app = m_objDoc->Application();
        // The tear-down macro is run only in a document with no tables, inline shapes or shapes.
        // An error from it does not stop the template from being changed.
        if (m_objDoc->Tables().Count() == 0 && m_objDoc->InlineShapesCount() == 0 && m_objDoc->ShapesCount() == 0)
            proc.ignoring([&] { app.Run(QStringLiteral("TearDownQNMTAddin")); });
        modAppTrace::GlobalTrace(proc.source(), "Before detaching template from " + m_objDoc->Name());
        // Normal takes the place of the shortcut template that LoadShortCutAddin attached, so the
        // files saved from here on do not refer to a template on this machine.
        m_objDoc->SetAttachedTemplate(app.NormalTemplate()->FullName());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After detaching template"));
    });
}

}  // namespace addin
