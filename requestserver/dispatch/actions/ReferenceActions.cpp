// The actions that fetch the institution's reference data: the contact-list changes, the
// speaker, work-type and search lists (as XML or as an archive), the template list and
// the template documents.
#include "ActionObject.h"

#include "clientlib/requests/ContactsFile.h"
#include "clientlib/requests/Dictionaries.h"
#include "clientlib/requests/ReferenceRequests.h"
#include "clientlib/requests/TemplateDocuments.h"
#include "requestserver/dispatch/ActionTable.h"
#include "requestserver/dispatch/ServerLink.h"
#include "requestserver/requests/ServerUtils.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer::actions {
namespace {

using namespace clientlib;

// Starts the requests for reference data: a start reads what it needs from the generic request
// taken for its action, makes and initialises the client object, and calls its asynchronous
// method, whose answer comes back later to a handler of clsDatabaseRequest. Those asynchronous
// methods return true when the call was refused, and the start then fails the request with a
// message. Where there is nothing to fetch, the start re-enables the request timer and returns
// without a call. The two search-list actions share the flag string below, and the registrations
// at the end tie the starts to their request types.
const QString kSearchListTypes = QStringLiteral("NNYYNNNNNNNNNNNNY");

// Shown through the login status of the server link. Both contact actions call it before their
// request goes out; the contacts-file action reaches it only once it has decided that a download
// is needed.
void announceContactsDownload(const clsConnectInfo& connection) {
    RequiredServer().Fire_LoginStatus(QStringLiteral("Downloading latest ") + connection.InstitutionDirectory() +
                                      QStringLiteral(" contacts."));
}

// Settles first whether a download is needed, so the client object is made only when one follows.
// The outcome is left in the generic request's own parameters as DownloadInitiated: "False" when
// the file was already there, "True" when a download was begun.
void startContactsFile(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_CONTACTSFILE);
    const QString appPath = parameterOf(generic, QStringLiteral("AppPath"));
    const QString location = locationOf(request);
    auto& parameters = *generic->Parameters();
    // The test is made for one application path, institution, location and realm together, so a
    // file present for one location does not stop the download for another.
    if (::modQuillonClientUtils::bfnContactsFileExists(appPath, connection.InstitutionID(), location, connection.Realm())) {
        traceRun(QStringLiteral("Skipping download of contacts file."));
        // Add takes the value first and the name second. The Exists test keeps an earlier value: a
        // request that already carries "True" is not turned to "False" here.
        if (!parameters.Exists(QStringLiteral("DownloadInitiated")))
            parameters.Add(QStringLiteral("False"), QStringLiteral("DownloadInitiated"));
        // No client object was made on this path, so no completion event will carry the request
        // on. The timer has to be enabled again before returning.
        RequiredServer().EnableRequestTimer();
        return;
    }
    traceRun(QStringLiteral("Initiating download of contacts file."));
    // Called with the same four values as the existence test above, and before the new download
    // starts.
    modQuillonClientUtils::KillContactExistenceFiles(appPath, connection.InstitutionID(), location, connection.Realm());
    announceContactsDownload(connection);
    // Set before the asynchronous call, so the parameter is already in place when the completion
    // handler runs. It also stays "True" when the call is refused below.
    if (!parameters.Exists(QStringLiteral("DownloadInitiated"))) {
        traceRun(QStringLiteral("Adding DownloadInitiated Parameter"));
        parameters.Add(QStringLiteral("True"), QStringLiteral("DownloadInitiated"));
    }
    auto& object = hold<clsContactsFile>(request, &clsContactsFile::DownloadComplete,
                                         &clsDatabaseRequest::m_objContactsFile_DownloadComplete,
                                         &errorAnswer<clsContactsFile>);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    // The values come back in the order of the names: values[0] is VersionID and values[1] is
    // doCompress. Changing one list means changing the indexes in the call below.
    const QStringList values = parameterValues(generic, {"VersionID", "doCompress"});
    // True means the call was refused. No completion will follow then, so the request has to be
    // failed here.
    if (object.GetFileAsync(connection.InstitutionID(), location, appPath, values[0], connection.Realm(), values[1]))
        failWithMessage(request, QStringLiteral("Bad call to m_objContactsFile.getFileAsync()."));
}

// Unlike the contacts file there is no test for an existing copy: the changes are asked for on
// each run. What is asked for is narrowed by the VersionID parameter and by the request's own
// contact delta timestamp.
void startContactChanges(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsContactChanges>(request, &clsContactChanges::DownloadComplete,
                                           &clsDatabaseRequest::m_objContactChanges_DownloadComplete,
                                           &errorAnswer<clsContactChanges>);
    announceContactsDownload(connection);
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_CONTACTCHANGES);
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password());
    const QStringList values = parameterValues(generic, {"VersionID", "doCompress"});
    // The trace repeats the Init values with asterisks in place of the password. Keep it so when
    // values are added to the line.
    traceRun(QStringLiteral("m_objContactChanges.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.DownloadPath() + QStringLiteral(", ") + connection.Transcriptionist() +
             QStringLiteral(", ********, ") + values[0]);
    // The application path comes from the trace module here, whereas the contacts-file action
    // takes it from the AppPath parameter of its generic request.
    if (object.GetChangesAsync(modAppTrace::AppPath(), connection.InstitutionID(), locationOf(request), connection.Realm(),
                               values[0], request.sfnContactDeltaTimestamp(), values[1]))
        failWithMessage(request, QStringLiteral("Bad call to getChangesAsync()."));
}

// One of the three list actions of request 402.
void startList(clsDatabaseRequest& request, AnswerHandler handler, const QString& dataTypes,
               bool searchLists, const QString& refused) {
    // The three callers pass different handlers of clsDatabaseRequest, so the same client class
    // can answer each list to its own place.
    auto& object = holdInitialised<clsRetrieveLists>(request, &clsRetrieveLists::RetrievalComplete, handler);
    // Taken by the request's current action instead of a fixed type, which lets one function serve
    // three request types. It is taken for search lists too, though no parameter of it is read
    // then.
    const auto generic = takeGenericRequest(request, request.CurrentAction());
    // Search lists use the institution of the connection and name an application as well; the
    // speaker and work-type lists use the institutionID parameter of the generic request, so only
    // those two depend on that parameter being present.
    const bool notSent = searchLists
                             ? object.GetList(dataTypes, connectionOf(request).InstitutionID(), QStringLiteral("Quillon"))
                             : object.GetList(dataTypes, parameterOf(generic, QStringLiteral("institutionID")));
    if (notSent) failWithMessage(request, refused);
}

// Differs from the work-type start only in the handler, the list flags and the refusal text; the
// institution comes from the generic request.
void startSpeakers(clsDatabaseRequest& request) {
    startList(request, &clsDatabaseRequest::m_objRetrieveSpeakers_RetrievalComplete, QStringLiteral("NNY"),
              false, QStringLiteral("Bad call to GetList while retrieving speaker list."));
}

void startWorkTypes(clsDatabaseRequest& request) {
    startList(request, &clsDatabaseRequest::m_objRetrieveWorkTypes_RetrievalComplete, QStringLiteral("NNNY"),
              false, QStringLiteral("Bad call to GetList while retrieving Worktype list."));
}

// Announces itself in the login status before anything is made or sent, which the speaker and
// work-type starts do not do.
void startSearchLists(clsDatabaseRequest& request) {
    RequiredServer().Fire_LoginStatus(QStringLiteral("Downloading current speakers and worktypes..."));
    startList(request, &clsDatabaseRequest::m_objRetrieveSearchLists_RetrievalComplete, kSearchListTypes,
              true, QStringLiteral("Bad call to GetList while retrieving SearchLists."));
}

// Asks for the same lists as the plain search-list action, with the same flags, but as an archive
// written to a file. It therefore goes past startList: the call also needs the target file and the
// request's certificate.
void startCompressedLists(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = holdInitialised<clsRetrieveLists>(request, &clsRetrieveLists::RetrievalComplete,
                                                     &clsDatabaseRequest::m_objGetListsCompressed_RetrievalComplete);
    // Taken although its result is not used: this action reads no parameters, and its values come
    // from the connection and the request.
    takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED);
    // The archive's name is built from the application path, the institution and the location, so
    // two locations of one institution are given separate names as far as sfnSearchListZIP tells
    // them apart.
    const QString file = modQuillonClientUtils::sfnSearchListZIP(modAppTrace::AppPath(), connection.InstitutionID(),
                                                                 locationOf(request));
    if (object.GetListsCompressed(kSearchListTypes, connection.InstitutionID(), QStringLiteral("Quillon"), file,
                                  request.Certificate()))
        failWithMessage(request, QStringLiteral("Bad call to GetListCompressed."));
}

// The lastModifiedDate parameter is handed on as the text it was given; no parsing or check of the
// date happens here.
void startTemplateList(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_TEMPLATELIST);
    auto& object = holdInitialised<clsTemplateDocList>(request, &clsTemplateDocList::RetrievalComplete,
                                                       &clsDatabaseRequest::m_objTemplateDocList_RetrievalComplete);
    traceRun(QStringLiteral("m_objTemplateDocList.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.Transcriptionist());
    if (object.GetList(parameterOf(generic, QStringLiteral("lastModifiedDate"))))
        failWithMessage(request, QStringLiteral("Bad call to m_objTemplateDocList.GetList()."));
}

// Turns an optional list into the array the client classes take, with indexes from 0. Three names
// give ReDim(0, 2) and fill array(0) to array(2). A missing list and an empty one both give an
// array without dimensions, because a size of 0 would otherwise ask for an upper bound of -1; a
// reader must test IsDimensioned before UBound.
rt::VbArray<QString> zeroBased(const std::optional<QStringList>& values) {
    rt::VbArray<QString> array;
    if (!values || values->isEmpty()) return array;
    array.ReDim(0, qint32(values->size()) - 1);
    for (qint32 i = 0; i < values->size(); ++i) array(i) = values->at(i);
    return array;
}

// Wraps the error messages in a tuple of one, the form in which an answer function hands the
// handler its arguments. The template-document handler thus receives an array with the messages of
// the whole batch.
std::tuple<rt::VbArray<QString>> filesAnswer(const clsGetTemplateDocs& object) { return {object.getErrorMessages()}; }

// A missing generic request and one without files are treated alike: nothing to download, no
// error, and the request goes on with the next timer tick. The dictionary download below is
// stricter and raises when its generic request is missing.
void startTemplateDocuments(clsDatabaseRequest& request) {
    traceRun(QStringLiteral("Branching into DBR_GETTEMPLATEDOCS"));
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS);
    traceRun(QStringLiteral("After retrieving genericrequest. objGenericRequest is Nothing = ") +
             (generic ? QStringLiteral("False") : QStringLiteral("True")));
    // The generic request may be null here, as the trace above allows for, so it is tested before
    // its files are asked for.
    const auto files = generic ? generic->GenericFiles() : nullptr;
    if (!files) {
        traceRun(QStringLiteral("No template files in filelist to download in DBR_GETTEMPLATEDOCS"));
        RequiredServer().EnableRequestTimer();
        return;
    }
    const auto& connection = connectionOf(request);
    // Besides the completion, this class reports progress: the status route ties its
    // DownloadStatus event to a second handler of the request.
    auto& object = hold<clsGetTemplateDocs>(request, &clsGetTemplateDocs::RetrievalComplete,
                                            &clsDatabaseRequest::m_objGetTemplateDocs_RetrievalComplete, &filesAnswer,
                                            StatusRoute<clsGetTemplateDocs>{
                                                &clsGetTemplateDocs::DownloadStatus,
                                                &clsDatabaseRequest::m_objGetTemplateDocs_DownloadStatus});
    const QString downloads = modAppTrace::AppPath() + QStringLiteral("/Downloads");
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(), locationOf(request),
                downloads);
    traceRun(QStringLiteral("m_objGetTemplateDocs.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.Transcriptionist() + QStringLiteral(",******, ") + locationOf(request) + QStringLiteral(", ") +
             downloads);
    // CreateFileLists comes before the names, IDs and paths are read. The three arrays are
    // parallel: index i has to mean the same document in each of them.
    files->CreateFileLists();
    const rt::VbArray<QString> names = zeroBased(files->FileNames()), ids = zeroBased(files->FileIDs()),
                               paths = zeroBased(files->FilePaths());
    // The documents are listed only at heavy debug.
    if (trace::current().appTrace().traceLevel > 3) {
        traceRun(QStringLiteral("About to download ") + QString::number(files->Count()) + QStringLiteral(" template docs:"));
        // An array without dimensions has no upper bound to ask for, so IsDimensioned is tested
        // first on each pass. The loop runs over the names and reads the path at the same index,
        // and so relies on the two lists being equally long.
        for (qint32 i = 0; names.IsDimensioned() && i <= names.UBound(); ++i)
            traceRun(QStringLiteral("\t") + paths(i) + QStringLiteral("/") + names(i));
    }
    if (object.GetTemplatesAsync(names, ids, paths)) failWithMessage(request, QStringLiteral("Bad call to GetTemplatesAsync()."));
}

// The file names are read from the answer only when the handler asks, since reading them
// also records the list's date.
std::tuple<QString, QString, std::function<std::optional<QStringList>()>> dictionaryListAnswer(
    clsDictionariesList& object) {
    // The function holds a reference to the client object, not a copy, so it may be called only
    // while that object is still alive. It gives no value when the answer yields no array, and a
    // list of names otherwise, which lets the handler tell the two apart.
    return {object.errorMessage(), object.xmlResponse(), [&object]() -> std::optional<QStringList> {
                const rt::VbArray<QString> files = object.GetDictionariesFromXML();
                if (!files.IsDimensioned()) return std::nullopt;
                QStringList names;
                for (const QString& name : files) names << name;
                return names;
            }};
}

void startDictionariesList(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST);
    const QStringList values = parameterValues(generic, {"lastModifiedFlagPath", "lastModifiedDate"});
    // The parameters are read before the object is made, because lastModifiedFlagPath, values[0],
    // is one of the values it is made with. The date, values[1], is needed only for the call
    // itself.
    auto& object = holdInitialisedReading<clsDictionariesList>(
        request, &clsDictionariesList::RetrievalComplete,
        &clsDatabaseRequest::m_objDictionariesList_RetrievalComplete, &dictionaryListAnswer, values[0]);
    traceRun(QStringLiteral("m_objDictionariesList.Init ") + connection.CurrentDatabaseURL() + QStringLiteral(", ") +
             connection.Transcriptionist());
    if (object.GetList(values[1])) failWithMessage(request, QStringLiteral("Bad call to m_objDictionariesList.GetList()."));
}

std::tuple<rt::VbArray<QString>> dictionariesAnswer(const clsDownloadDictionaries& object) {
    return {object.getErrorMessages()};
}

// Makes and initialises its object before looking at the generic request, so the object is already
// held on the path that finds no files.
void startDownloadDictionaries(clsDatabaseRequest& request) {
    const auto& connection = connectionOf(request);
    auto& object = hold<clsDownloadDictionaries>(request, &clsDownloadDictionaries::RetrievalComplete,
                                                 &clsDatabaseRequest::m_objDownloadDictionaries_RetrievalComplete,
                                                 &dictionariesAnswer,
                                                 StatusRoute<clsDownloadDictionaries>{
                                                     &clsDownloadDictionaries::DownloadStatus,
                                                     &clsDatabaseRequest::m_objDownloadDictionaries_DownloadStatus});
    object.Init(connection.CurrentDatabaseURL(), connection.Transcriptionist(), connection.Password(),
                modAppTrace::AppPath() + QStringLiteral("/Downloads"));
    traceRun(QStringLiteral("Beginning Download Dictionary Request"));
    const auto generic = takeGenericRequest(request, DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY);
    traceRun(QStringLiteral("After retrieving genericrequest. For DBR_DOWNLOADDICTIONARY objGenericRequest is Nothing = ") +
             (generic ? QStringLiteral("False") : QStringLiteral("True")));
    // Called for its check alone; the result is dropped. It has to stay ahead of the next line,
    // which uses the generic request without testing it.
    parametersOf(generic);  // raises, naming the missing generic request
    const auto files = generic->DictionaryFiles();
    if (!files) {
        traceRun(QStringLiteral("Dictionary Files array is empty, no dictionaries to download."));
        RequiredServer().EnableRequestTimer();
        return;
    }
    traceRun(QStringLiteral("dictionaries array exists"));
    // A list that is present but empty gets this far: zeroBased gives an array without dimensions,
    // and the refusal text names that case. Only a missing list ends quietly above.
    if (object.GetDictionariesAsync(zeroBased(files)))
        failWithMessage(request, QStringLiteral("Bad call to GetDictionariesAsync() or dictionary array was empty."));
}

// The starts have no linkage outside this file, so these objects are the way the dispatcher comes
// to them. A new start needs a line here, and a request type must match the one its start passes
// to takeGenericRequest.
const ActionRegistration kContactsFile(DBR_REQUEST_TYPE::DBR_CONTACTSFILE, startContactsFile);
const ActionRegistration kContactChanges(DBR_REQUEST_TYPE::DBR_CONTACTCHANGES, startContactChanges);
const ActionRegistration kSpeakers(DBR_REQUEST_TYPE::DBR_RETRIEVESPEAKERS, startSpeakers);
const ActionRegistration kWorkTypes(DBR_REQUEST_TYPE::DBR_RETRIEVEWORKTYPES, startWorkTypes);
const ActionRegistration kSearchLists(DBR_REQUEST_TYPE::DBR_SEARCHLISTS, startSearchLists);
const ActionRegistration kCompressedLists(DBR_REQUEST_TYPE::DBR_GETLISTSCOMPRESSED, startCompressedLists);
const ActionRegistration kTemplateList(DBR_REQUEST_TYPE::DBR_TEMPLATELIST, startTemplateList);
const ActionRegistration kTemplateDocuments(DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS, startTemplateDocuments);
const ActionRegistration kDictionariesList(DBR_REQUEST_TYPE::DBR_GETDICTIONARIESLIST, startDictionariesList);
const ActionRegistration kDownloadDictionaries(DBR_REQUEST_TYPE::DBR_DOWNLOADDICTIONARY, startDownloadDictionaries);

}  // namespace
}  // namespace ReqServer::actions
