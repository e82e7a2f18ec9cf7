// The dictation document saved as rich text (after a copy for crash diagnosis) or as
// plain text in code page 1252, and the word processor's file-permission save error.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/windows/modLongError.h"

#include <QFile>

using session::procedure;

namespace {

// This text and the next are matched as case-sensitive substrings of an error's description, so a
// message worded differently counts as any other failure.
const QString sameNameError = QStringLiteral("Word cannot give a document the same name as an open document");
const QString permissionError = QStringLiteral("Word cannot complete the save due to a file permission error");

const QString diskSpaceAdvice = QStringLiteral(
    "This error often means that the disk holding the document or the system's swap space is full.\r\n"
    "Some antivirus programs make the swap space grow; quitting the programs you do not need frees space.\r\n"
    "To free disk space:\r\n"
    "1. Close the programs you do not need.\r\n"
    "2. Open your file manager and look at the free space of the disk that holds your documents.\r\n"
    "3. Empty the trash and remove files you no longer need.\r\n"
    "4. Try to save the document again.");

// Hands the player module a wrapped document, or null to make it let go of the one it holds. Both
// saves begin with null, so the module has no document until a lookup or a restore sets one again.
void setLibraryDocument(const std::shared_ptr<word::Document>& document) {
    modWavePlayer::setWordDocument(document ? std::make_shared<session::WordDictationDocument>(document) : nullptr);
}

// The first of the named documents that is open becomes the library's document again.
void restoreDocument(word::Application* app, const QStringList& names) {
    // Order matters: the first name that finds a document wins. A failed lookup only moves on to
    // the next name, so nothing is raised from here, and when no name matches the module is left
    // as it was.
    for (const QString& name : names) {
        try {
            setLibraryDocument(session::need(app).Documents().Item(name));
            return;
        } catch (...) {
        }
    }
}

// Runs one statement of a save. A failure that only met a document of the same name, or
// that forgive accepts, is passed over; any other puts the document back and goes on up.
template <class F, class Forgive>
void attempt(F&& body, word::Application* app, const QStringList& restoreNames, Forgive&& forgive) {
    try {
        body();
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        QString description = e.description();
        // Returning ends only this statement, and the caller goes on with its next step. forgive
        // may rewrite this copy of the description; the exception stays unchanged.
        if (description.contains(sameNameError) || forgive(description)) return;
        restoreDocument(app, restoreNames);
        throw;
    }
}

}  // namespace

// Returns true only for the file-permission failure, after rewriting sDescription and showing it
// with the disk advice. SaveAsXRN passes it as forgive, so true drops the save error and the steps
// after it still run.
bool cQuillon::HandlePermissionError(QString& sDescription) {
    auto proc = procedure(QStringLiteral("HandlePermissionError"));
    bool result = false;
    proc.logged([&] {
        if (!sDescription.contains(permissionError)) return;
        sDescription.replace(permissionError,
                             QStringLiteral("Quillon attempted to save this document but failed due to a file permission error in Microsoft Word"),
                             Qt::CaseInsensitive);
        result = true;
        proc.step();
        modLongError::ShowLongError(QStringLiteral("\r\n") + sDescription + QStringLiteral("\r\n\r\n") + diskSpaceAdvice);
    });
    return result;
}

void cQuillon::SaveAsRTF(const QString& sDocName) {
    auto proc = procedure(QStringLiteral("SaveAsRTF"));
    QString rtfName = sDocName;
    // Case is ignored, so Visit12.DOC becomes Visit12.rtf. The name serves both for the file to
    // write and for finding the saved document among the open ones.
    rtfName.replace(QStringLiteral(".doc"), QStringLiteral(".rtf"), Qt::CaseInsensitive);
    const QString rtfFile = modWavePlayer::DictationPath() + QStringLiteral("/") + rtfName;
    // sDocName comes first because the document goes by that name until the RTF save succeeds;
    // after that it is found as rtfName.
    const auto step = [&](auto&& body) { attempt(body, m_appWord, {sDocName, rtfName}, [](QString&) { return false; }); };
    proc.inner([&] {
        QFile::remove(rtfFile);
        setLibraryDocument(nullptr);
        std::shared_ptr<word::Document> document;
        step([&] { document = session::need(m_appWord).Documents().Item(sDocName); });
        step([&] {
            QString folder = session::need(document).Path();
            // A folder such as C:/Dictation/Downloads becomes C:/Dictation/CrashDiag. Word's
            // SaveAs turns the open document into the copy, so the RTF step below names its target
            // by full path.
            folder.replace(QStringLiteral("Downloads"), QStringLiteral("CrashDiag"), Qt::CaseInsensitive);
            session::trace2(proc.source(), QStringLiteral("Before saving copy of ") + sDocName + QStringLiteral(" for crash diag purposes."));
            proc.step();
            document->SaveAs(folder + QStringLiteral("/") + document->Name());
            session::trace2(proc.source(), QStringLiteral("After saving copy of ") + sDocName + QStringLiteral(" for crash diag purposes."));
        });
        step([&] { proc.step(); session::need(document).SaveAs(rtfFile, word::SaveFormat::Rtf, {.withoutLocalPaths = true}); });
        document.reset();
        // SaveAs has renamed the open document, so it is looked up by its new name before it goes
        // back to the player module.
        step([&] { setLibraryDocument(session::need(m_appWord).Documents().Item(rtfName)); });
    });
}

void cQuillon::SaveAsXRN(const QString& sXRNName, qint16 nVersion) {
    auto proc = procedure(QStringLiteral("SaveAsXRN"));
    const QString dictationName = modWavePlayer::DictationName();
    const QString textFile = modWavePlayer::DictationPath() + QStringLiteral("/") + sXRNName;
    const auto step = [&](auto&& body) {
        attempt(body, m_appWord, {dictationName, sXRNName}, [this](QString& description) { return HandlePermissionError(description); });
    };
    proc.inner([&] {
        setLibraryDocument(nullptr);
        session::trace2(proc.source(), QStringLiteral("Saving %1 as text, word processor version %2").arg(dictationName).arg(nVersion));
        std::shared_ptr<word::Document> document;
        step([&] { document = session::need(m_appWord).Documents().Item(dictationName); });
        step([&] {
            proc.step();
            if (nVersion < 10) {
                session::need(document).SaveAs(textFile, word::SaveFormat::Text);
                return;
            }
            // In Word 0 means no alerts and -1 all of them. They are off for this one save and
            // come back on both the normal and the failing path; otherwise the whole application
            // would stay silent.
            m_appWord->SetDisplayAlerts(0);
            try {
                session::need(document).SaveAs(textFile, word::SaveFormat::Text, word::SaveOptions{1252, false, true, 0});
            } catch (...) {
                m_appWord->SetDisplayAlerts(-1);
                throw;
            }
            m_appWord->SetDisplayAlerts(-1);
        });
        // The word processor here keeps the document under its own name after a text copy.
        restoreDocument(m_appWord, {sXRNName, dictationName});
        // The save step is over by now, so a failure in this tracing is logged and not passed on.
        // need raises when no document was restored, and at most 25000 characters of text are
        // traced.
        try {
            auto& saved = session::need(session::libraryDocument());
            session::trace2(proc.source(), saved.Name());
            session::trace4(proc.source(), QStringLiteral("Text in ") + saved.Name() + QStringLiteral("\r\n\r\n") + saved.Range()->Text().left(25000));
        } catch (...) {
            session::logError(proc.source(), proc.topLevelText(), 2);
        }
    });
}
