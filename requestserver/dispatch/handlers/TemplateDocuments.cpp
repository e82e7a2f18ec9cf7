// The ends of the template and dictionary actions: each list hands its files to the
// download action of the same request, and each download sorts out its per-file errors.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"
#include "AnswerFiles.h"

#include "platform/xml/Dom.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// The answer as a document; none, the parse error logged, when it does not parse.
std::optional<xml::Document> ConstructXMLDoc(const QString& xml) {
    // A parse failure is logged and not raised, so the caller can still note it on the request and
    // store the raw answer.
    xml::Document document;
    if (document.loadXML(xml)) return document;
    modAppTrace::GlobalErrorsLog(QStringLiteral("clsDatabaseRequest.ConstructXMLDoc"),
                                 QStringLiteral("Unable to parse XML: ") + document.parseError().reason, 2, true, true);
    return std::nullopt;
}

// Whether the answer counts templates to download; false, the failure shown, for a count
// that is no whole number.
bool NewTemplateDocs(const xml::Document& document) {
    // An answer without a Count element means no templates and is no error. " 3 " gives true, "0"
    // and "-1" give false, and "three" raises inside topLevel.
    Procedure proc(QStringLiteral("clsDatabaseRequest.NewTemplateDocs"));
    return proc.topLevel([&] {
        const xml::Node count = document.selectSingleNode(QStringLiteral("InfoResponse/Count"));
        if (!count) return false;
        bool ok = false;
        proc.step();
        const qint32 value = count.text().trimmed().toInt(&ok);
        if (!ok) rt::raise(rt::err::TypeMismatch, QStringLiteral("The template count is not a whole number: ") + count.text());
        return value > 0;
    });
}

}  // namespace

// Despite the name this reads a child element, not an XML attribute. A missing child and an empty
// one both give an empty string, so callers can't tell them apart.
QString clsDatabaseRequest::TemplateAttribute(const xml::Node& node, const QString& name) {
    const xml::Node child = node.selectSingleNode(name);
    return child ? child.text() : QString();
}

// One bad entry does not stop the others: a refused template becomes an error message on refusals
// and the loop goes on. The list can therefore come back empty although the server counted
// templates. There is no wrapper around the body, so an error raised here reaches the caller.
std::shared_ptr<clsGenericFiles> clsDatabaseRequest::ConstructTemplateList(const xml::Document& document,
                                                                           clsGenericRequest& refusals) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.ConstructTemplateList"));
    auto files = std::make_shared<clsGenericFiles>();
    files->SetFileType(GenericRequestFileType::grftTemplate);
    // The files come from the Template elements alone; Count is not compared with them. A count of
    // 3 with two elements gives a list of two.
    for (const xml::Node& element : document.selectNodes(QStringLiteral("InfoResponse/Template"))) {
        const QString id = TemplateAttribute(element, QStringLiteral("TemplateID"));
        const QString name = TemplateAttribute(element, QStringLiteral("Filename"));
        const QString folder = TemplateAttribute(element, QStringLiteral("Path"));
        GlobalTrace(proc.source(), QStringLiteral("TemplateID = ") + id);
        // The download puts the file under this name in this folder of the application folder.
        if (!answerfiles::isPlainFileName(name) || !answerfiles::staysBelow(folder)) {
            refusals.ErrorMessages()->Add(QStringLiteral("Template ") + id + QStringLiteral(" not downloaded: the server named ") +
                                              folder + QStringLiteral(" and ") + name +
                                              QStringLiteral(", which leave the template folder."),
                                          QString());
            // Skipping before files->Add() matters, as Add already puts an entry into the list and
            // a refused template would otherwise stay there without a name.
            continue;
        }
        // The entry is made first and then filled through the pointer that Add returns.
        const auto file = files->Add();
        file->SetFileID(id);
        file->SetFileName(name);
        file->SetFilePath(folder);
    }
    return files;
}

// The list action does not download anything itself. It looks up the template download waiting in
// the same m_colGenericRequests and gives it the files, so that request has to be in the
// collection before this answer arrives. The list's own request receives the refusals and the raw
// answer.
void clsDatabaseRequest::m_objTemplateDocList_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                                const QString& xmlResponse) {
    CompleteAnswer({.caller = QStringLiteral("clsDatabaseRequest.m_objTemplateDocList_RetrievalComplete"),
                    .action = DBR_REQUEST_TYPE::DBR_TEMPLATELIST, .clearsBeforeRetry = false},
                   bErrorsEncountered, errorMessage, [&](clsGenericRequest& request) {
                       const auto document = ConstructXMLDoc(xmlResponse);
                       if (!document) {
                           // The error stays on this generic request and the flow continues to the
                           // line that stores the answer, so the text that did not parse can still
                           // be read there.
                           request.ErrorMessages()->Add(QStringLiteral("Unable to parse XML."), QString());
                       } else if (NewTemplateDocs(*document) && m_colGenericRequests) {
                           // Without a waiting download the list is not built at all, so no
                           // refusals are noted either. A count of zero does not get this far and
                           // leaves the download's files as they were.
                           if (const auto download = m_colGenericRequests->GetFirst(DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS))
                               download->SetGenericFiles(ConstructTemplateList(*document, request));
                       }
                       request.ResponseStrings()->Add(xmlResponse, QStringLiteral("1"));
                   });
}

// The names come through a callback, not from xmlResponse directly; the XML text is only stored.
// An answer without usable names, or with none left after the file-name check, leaves the waiting
// download untouched.
void clsDatabaseRequest::m_objDictionariesList_RetrievalComplete(
    bool bErrorsEncountered, const QString& errorMessage, const QString& xmlResponse,
    const std::function<std::optional<QStringList>()>& dictionariesFromXML) {
    const QString caller = QStringLiteral("clsDatabaseRequest.m_objDictionariesList_RetrievalComplete");
    // A server without the dictionary list: the request goes on without dictionaries.
    const bool unknownToServer = bErrorsEncountered && errorMessage.contains(QStringLiteral("Class Request0231 not found"));
    if (unknownToServer)
        GlobalTrace(caller, QStringLiteral("Running against a servlet where request 231 is not yet implemented. Exiting request..."));
    CompleteAnswer({.caller = caller, .action = DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST, .clearsBeforeRetry = false},
                   bErrorsEncountered && !unknownToServer, errorMessage, [&](clsGenericRequest& request) {
                       // Leaving here skips the store at the end, so for such a server the request
                       // holds no answer text.
                       if (unknownToServer) return;
                       // A callback that was not given and one that returns no value both end as
                       // an empty list, which is handled below like a server with no dictionaries.
                       QStringList names = dictionariesFromXML ? dictionariesFromXML().value_or(QStringList())
                                                               : QStringList();
                       // Each file goes into the download folder under its own name.
                       for (qsizetype i = names.size() - 1; i >= 0; --i) {
                           // The loop runs from the last name to the first because names are
                           // removed on the way. With a, ../b, c the index goes 2, 1, 0; removing
                           // index 1 moves only c, which has been checked already. Counting
                           // upwards would skip the name after a removed one.
                           if (answerfiles::isPlainFileName(names[i])) continue;
                           request.ErrorMessages()->Add(QStringLiteral("Dictionary not downloaded: ") + names[i] +
                                                            QStringLiteral(" is not a file name."),
                                                        QString());
                           names.removeAt(i);
                       }
                       if (names.isEmpty()) {
                           GlobalTrace(caller, QStringLiteral("No dictionaries returned."));
                       } else if (const auto download = m_colGenericRequests->GetFirst(DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY)) {
                           download->SetDictionaryFiles(names);
                       } else {
                           // A missing download request is logged but does not end anything: the
                           // answer is still stored below.
                           modAppTrace::GlobalErrorsLog(caller, QStringLiteral("Could not get first DBR_DOWNLOADDICTIONARY request."),
                                                        2, true, true);
                       }
                       request.ResponseStrings()->Add(xmlResponse, QStringLiteral("1"));
                   });
}

// Both downloads end here; the caller's name goes into the trace and eAction picks the generic
// request. The ways out are a missing request, a retry after a timeout, and re-enabling the
// request timer so the request can go on.
void clsDatabaseRequest::CompleteFileDownload(const QString& sCaller, DBR_REQUEST_TYPE eAction, bool bErrorsEncountered,
                                              const rt::VbArray<QString>& errorMessages) {
    Procedure proc(context(), sCaller);
    const bool handled = proc.logged([&] {
        const auto request = objfnHandleVanillaGenericRequest(sCaller, eAction);
        // True means handled, not successful: it keeps the failure path at the end from running
        // when there is no request to work on.
        if (!request) return true;
        if (bErrorsEncountered) {
            bool bTimeout = false;
            QString sTimeoutMessage;
            proc.step();
            // The call sorts the per-file messages and reports through bTimeout and
            // sTimeoutMessage whether a timeout was among them. Errors of other kinds leave
            // bTimeout false and fall through to the timer, so one failed file does not hold up
            // the request.
            HandleFileListErrors(errorMessages, bTimeout, sTimeoutMessage, request);
            // The files that arrived stay where the download put them.
            if (bTimeout) {
                // A retry returns before the timer is enabled below; the two are alternatives.
                SetupRequestForRetry(sTimeoutMessage, request);
                return true;
            }
        }
        RequiredServer().EnableRequestTimer();
        return true;
    });
    // Each return in the body gives true, so false can only mean that the body was cut short by an
    // error.
    if (!handled) CloseAfterHandlerFailure(sCaller);
}

void clsDatabaseRequest::m_objGetTemplateDocs_RetrievalComplete(bool bErrorsEncountered,
                                                                const rt::VbArray<QString>& errorMessages) {
    CompleteFileDownload(QStringLiteral("clsDatabaseRequest.m_objGetTemplateDocs_RetrievalComplete"),
                         DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS, bErrorsEncountered, errorMessages);
}

void clsDatabaseRequest::m_objDownloadDictionaries_RetrievalComplete(bool bErrorsEncountered,
                                                                     const rt::VbArray<QString>& errorMessages) {
    CompleteFileDownload(QStringLiteral("clsDatabaseRequest.m_objDownloadDictionaries_RetrievalComplete"),
                         DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY, bErrorsEncountered, errorMessages);
}

// The result of logged is ignored on purpose of the flow: a status text that can't be shown does
// not close the request, unlike a failure in CompleteFileDownload. Without a server object the
// text is dropped.
void clsDatabaseRequest::DownloadStatusToLogin(const QString& sHandler, const QString& sStatusMessage) {
    Procedure proc(context(), sHandler);
    proc.logged([&] {
        if (const auto server = gobjReqServer()) server->Fire_LoginStatus(sStatusMessage);
    });
}

void clsDatabaseRequest::m_objGetTemplateDocs_DownloadStatus(const QString& sStatusMessage) {
    DownloadStatusToLogin(QStringLiteral("clsDatabaseRequest.m_objGetTemplateDocs_DownloadStatus"), sStatusMessage);
}

void clsDatabaseRequest::m_objDownloadDictionaries_DownloadStatus(const QString& sStatusMessage) {
    DownloadStatusToLogin(QStringLiteral("clsDatabaseRequest.m_objDownloadDictionaries_DownloadStatus"), sStatusMessage);
}

}  // namespace ReqServer
