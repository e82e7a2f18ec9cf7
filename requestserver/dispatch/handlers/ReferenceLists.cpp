// The ends of the reference-list actions: the contact list and its changes, the search
// lists (plain or compressed), the speakers and the work types.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"
#include "CompletionSteps.h"
#include "AnswerFiles.h"

#include "platform/win/PrivateFiles.h"
#include "platform/xml/Dom.h"
#include "requestserver/requests/ServerUtils.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;
using steps::keepingAnswer;

namespace {

// Location numbers go into file names in plain decimal digits, so 12 gives "12".
QString decimal(qint16 value) { return QString::number(value); }

// The institution and realm in these names come from the server: the name stays one file
// of the application folder.
QString inApplicationFolder(const QString& path) {
    // The test is on the text of the path: it has to start with the application folder and a
    // forward slash, and the rest has to pass as a plain file name. With the folder C:/App, the
    // path C:/App/lists.zip leaves lists.zip to be tested, while C:/Other/lists.zip already fails
    // at the prefix. The comparison is case-sensitive. The path comes back unchanged, so the
    // callers wrap it around a name before they open or write the file.
    const QString folder = modAppTrace::AppPath() + QLatin1Char('/');
    if (!path.startsWith(folder) || !answerfiles::isPlainFileName(path.mid(folder.size())))
        rt::raise(rt::err::PathNotFound, QStringLiteral("Not a file name of the application folder: ") + path);
    return path;
}

// The contact handlers name the collection as their answers' own.
QString missingAnswers(const QString& requestName) {
    return QStringLiteral("XMLResponses collection uninitialized on return from ") + requestName + QStringLiteral(" request.");
}

// "doCompress" as a number; error 13 when it is missing or not one.
double compressionAsked(clsGenericRequest& request) {
    // The value is read as a number and not compared as text, so " 1 " and "1.0" both give 1,
    // while an empty value or a word raises. The caller runs inside CompleteAnswer, where a raise
    // counts as a failure of the handler and not as an error of the server.
    const auto parameters = request.Parameters();
    if (!parameters->Exists(QStringLiteral("doCompress")))
        rt::raise(rt::err::TypeMismatch, QStringLiteral("The contact changes request has no doCompress parameter"));
    bool ok = false;
    const double value = parameters->Item(QStringLiteral("doCompress"))->ParmValue().trimmed().toDouble(&ok);
    if (!ok) rt::raise(rt::err::TypeMismatch, QStringLiteral("doCompress is not a number"));
    return value;
}

// With C:/App/a.zip and the reason "bad header" the text is "Unable to decompress C:/App/a.zip.
// (bad header)"; without a reason it ends at the full stop.
QString unableToDecompress(const QString& zipPath, const QString& reason) {
    return QStringLiteral("Unable to decompress ") + zipPath + QStringLiteral(".") +
           (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QStringLiteral(")"));
}

}  // namespace

// On success nothing goes into the generic request: the step left is to copy the time stamp
// Request206.ts to the file that sfnTimeStampFile names. When the server reports an error the step
// is not run, and the stamp of the last good download stays in place.
void clsDatabaseRequest::m_objContactsFile_DownloadComplete(bool bErrorsEncountered, const QString& errorMessage) {
    const QString name = QStringLiteral("ContactsFile");
    // bfnGenericRequestsHeld has already closed the request when it gives false, so the handler
    // may only return; CompleteAnswer would look for a generic request that cannot be there.
    if (!bfnGenericRequestsHeld(missingAnswers(name))) return;
    CompleteAnswer({.caller = name, .action = DBR_REQUEST_TYPE::DBR_CONTACTSFILE}, bErrorsEncountered, errorMessage,
                   [this](clsGenericRequest&) {
                       const QString stamp = modAppTrace::AppPath() + QStringLiteral("/Request206.ts");
                       // A missing stamp is logged and not raised. The step returns normally, so
                       // CompleteAnswer enables the request timer and the request goes on with the
                       // earlier stamp.
                       if (!QFile::exists(stamp)) {
                           modAppTrace::GlobalErrorsLog(QStringLiteral("clsDatabaseRequest.m_objContactsFile_DownloadComplete"),
                                                        QStringLiteral("No Request206.ts file written"), 2, true, true);
                           return;
                       }
                       QFile source(stamp);
                       const QString target = inApplicationFolder(sfnTimeStampFile());
                       // The operands run in order: when the source does not open, the target is
                       // not touched. The raise ends the whole request through
                       // CloseAfterHandlerFailure, unlike the missing stamp above.
                       if (!source.open(QIODevice::ReadOnly) || !win::replaceFileAtomically(target, source.readAll()))
                           rt::raise(rt::err::PathNotFound, QStringLiteral("Cannot copy ") + stamp + QStringLiteral(" to ") + target);
                   });
}

// Compressed changes pass through two steps in a fixed order: the archive is unpacked, then the
// XML file of the same name is parsed and written anew. The second step reads what the first one
// left on disk, so it must not run after a failed unpacking.
void clsDatabaseRequest::m_objContactChanges_DownloadComplete(bool bErrorsEncountered, const QString& errorMessage) {
    const QString name = QStringLiteral("ContactChanges");
    if (!bfnGenericRequestsHeld(missingAnswers(name))) return;
    CompleteAnswer({.caller = name, .action = DBR_REQUEST_TYPE::DBR_CONTACTCHANGES}, bErrorsEncountered, errorMessage,
                   [this](clsGenericRequest& request) {
                       // Uncompressed changes were written as they came.
                       if (compressionAsked(request) != 1) return;
                       // Institution, location and realm all go into the file name, so a request
                       // without connection information stops here, before the pointer is
                       // followed.
                       if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
                       const auto& c = *m_objConnectionInfo;
                       // The name is checked before it is used on disk. The XML name further down
                       // is made from this checked path by changing the extension, so a change to
                       // the root name has to stay inside this call.
                       const QString zipPath = inApplicationFolder(
                           ::modQuillonClientUtils::sfnContactsFileRoot(modAppTrace::AppPath(), c.InstitutionID(),
                                                                        decimal(c.CurrentLocationID()), c.Realm(), true) +
                           QStringLiteral(".zip"));
                       QString reason;
                       // A failed unpacking becomes an error message of this generic request and
                       // the request stays open. The compressed search lists below treat the same
                       // failure more strictly and close the request.
                       if (!answerfiles::unzipAnswer(zipPath, reason)) {
                           request.ErrorMessages()->Add(unableToDecompress(zipPath, reason), QString());
                           return;
                       }
                       RewriteContactChanges(modQuillonClientUtils::sfnFileNameExtensionToXML(zipPath));
                   });
}

// Input and output are the same path. The file is fully loaded and its root checked before
// anything is written, so contents that do not parse, or that have another root, raise and leave
// the file as it was.
void clsDatabaseRequest::RewriteContactChanges(const QString& sPath) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.RewriteContactChanges"));
    proc.inner([&] {
        xml::Document document;
        proc.step();
        if (!document.load(sPath))
            rt::raise(rt::err::TypeMismatch, QStringLiteral("The contact changes in ") + sPath +
                                                 QStringLiteral(" are not well-formed: ") + document.parseError().reason);
        // Only the root element is written back. The declaration is put in front of it by hand, so
        // one that the file already had is not doubled. The name InfoResponse is compared exactly,
        // upper and lower case included.
        const xml::Node root = document.documentElement();
        if (root.nodeName() != QStringLiteral("InfoResponse"))
            rt::raise(rt::err::TypeMismatch, QStringLiteral("The contact changes in ") + sPath +
                                                 QStringLiteral(" have no InfoResponse"));
        // Written back through the parser, so every character stays as the server sent it
        // and the file says how it is encoded.
        answerfiles::writeTextLine(sPath, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + root.xml());
    });
}

// The answer's text is left unnamed because it is not used: the lists are taken from the archive
// on disk, whose name is built from the institution and the location. After a good unpacking there
// is nothing to store, and the step just returns.
void clsDatabaseRequest::m_objGetListsCompressed_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                   const QString&) {
    CompleteAnswer({.caller = QStringLiteral("GetListsCompressed"), .action = DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED},
                   bErrorsEncountered, errorMessage, [this](clsGenericRequest& request) {
                       if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
                       const auto& c = *m_objConnectionInfo;
                       const QString zipPath = inApplicationFolder(modQuillonClientUtils::sfnSearchListZIP(
                           modAppTrace::AppPath(), c.InstitutionID(), decimal(c.CurrentLocationID())));
                       QString reason;
                       if (answerfiles::unzipAnswer(zipPath, reason)) return;
                       // Without the header definitions the request's later actions cannot work.
                       request.ErrorMessages()->Add(unableToDecompress(zipPath, reason), QString());
                       CloseRequest();
                   });
}

// The lists go to a file and not into ResponseStrings, so whoever needs them has to read the file
// that sfnSearchListXML names. The text is handed on as it came, without being parsed first. The
// lambda holds its own copy of it.
void clsDatabaseRequest::m_objRetrieveSearchLists_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                    const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("RetrieveSearchLists"), .action = DBR_REQUEST_TYPE::DBR_SEARCHLISTS},
                   bErrorsEncountered, errorMessage, [this, xmlResponse](clsGenericRequest&) {
                       if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
                       const auto& c = *m_objConnectionInfo;
                       answerfiles::writeTextLine(inApplicationFolder(::modQuillonClientUtils::sfnSearchListXML(
                                                      modAppTrace::AppPath(), c.InstitutionID(), decimal(c.CurrentLocationID()))),
                                                  xmlResponse);
                   });
}

// Only the caller and the action are given, so retry, closing and the place of errors follow the
// defaults of SingleAnswer. A changed default there changes this handler and the others that leave
// the field out.
void clsDatabaseRequest::m_objRetrieveSpeakers_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                 const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("RetrieveSpeakers"), .action = DBR_REQUEST_TYPE::DBR_RETRIEVESPEAKERS},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

// The action has to be the one the request was posted with, as CompleteAnswer passes it on to find
// the generic request that takes the answer.
void clsDatabaseRequest::m_objRetrieveWorkTypes_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                  const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("RetrieveWorkTypes"), .action = DBR_REQUEST_TYPE::DBR_RETRIEVEWORKTYPES},
                   bErrorsEncountered, errorMessage, keepingAnswer(xmlResponse));
}

}  // namespace ReqServer
