/*
 * Fetches the list of changed dictionaries and then the files, and keeps the list's date in a flag
 * file for the next query. GetList sends the request, and GetDictionariesFromXML reads the answer
 * and leaves its date in a PendingDictionaryDate held by the library's context.
 * clsDownloadDictionaries walks the names, and its finished writes that date once the run ends
 * without errors. The list must therefore be read before the download starts, with both objects on
 * the same context.
 */
#include "Dictionaries.h"

#include "FormBody.h"

#include "platform/win/PrivateFiles.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// The date of the last list and its flag file, waiting for the download of its files; one
// per loaded library, as the list and the download objects of one request server share it.
struct PendingDictionaryDate {
    QString flagPath;
    // Empty when no list is waiting for its files; finished then writes nothing.
    std::optional<QString> date;
};

// The file is replaced as a whole, so a failed write does not leave half a date behind. A failure
// is only logged, and the caller goes on.
void writeFlag(const QString& flagPath, const QString& date) {
    const QString source = QStringLiteral("clsDictionariesList.WriteModifiedDateToFile");
    GlobalTrace(source, QStringLiteral("Writing ") + date + QStringLiteral(" to ") + flagPath);
    if (!win::replaceFileAtomically(flagPath, (date + QStringLiteral("\r\n")).toUtf8()))
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("The flag file ") + flagPath + QStringLiteral(" could not be written."), 2);
}

}  // namespace

// handOver's result is negated, so False means that the request is on its way.
bool clsDictionariesList::GetList(const QString& sLastUpdated) {
    Procedure proc(ctx(), QStringLiteral("clsDictionariesList.GetList"));
    GlobalTrace(proc.source(), QStringLiteral("Entering sub.  lastModifiedDate = ") + sLastUpdated);
    return !handOver(proc, Reporting::Log, [&] {
        post(formBody(ServletRequest::DictionaryList, {{QStringLiteral("lastModifiedDate"), sLastUpdated}}),
             QStringLiteral("Error retrieving dictionary list"));
    });
}

rt::VbArray<QString> clsDictionariesList::GetDictionariesFromXML() {
    Procedure proc(ctx(), QStringLiteral("clsDictionariesList.GetDictionariesFromXML"));
    return proc.logged([&] {
        clsXMLDocument document;
        document.LoadXMLFromMemory(m_sXMLResponse);
        const QString date = document.RetrieveNode(QStringLiteral("InfoResponse/LastModifiedDate")).text();
        rt::VbArray<QString> names;
        const xml::Node list = document.RetrieveNode(QStringLiteral("InfoResponse/Dictionary"));
        QStringList found;
        if (!list) GlobalTrace(proc.source(), QStringLiteral("No dictionaries in node list"));
        // The first list's children, whatever their names.
        for (const xml::Node& child : document.RetrieveNodeList(QStringLiteral("InfoResponse/Dictionary[1]/*"))) found << child.text();
        if (list && found.isEmpty()) GlobalTrace(proc.source(), QStringLiteral("Dictionaries node list exists but is empty"));
        auto& pending = ctx().module<PendingDictionaryDate>();
        if (found.isEmpty()) {
            // A date left by an earlier list is dropped, or a later download could write it over
            // the one written here.
            pending.date.reset();
            writeFlag(m_flagPath, date);
            return names;
        }
        // The date is only kept in memory here. If the download fails, the flag file still holds
        // the older date, and the next query made with that date covers these files again.
        pending = {m_flagPath, date};
        names.ReDim(0, qint32(found.size()) - 1);
        for (qint32 i = 0; i < found.size(); ++i) names(i) = found[i];
        return names;
    });
}

void clsDownloadDictionaries::Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password,
                                   const QString& sDownloadPath) {
    m_downloadFolder = sDownloadPath;
    // The "/.." is resolved in the text: a download path of "C:/data/Incoming" gives
    // "C:/data/Dictionaries".
    m_finalFolder = QDir::cleanPath(sDownloadPath + QStringLiteral("/../Dictionaries"));
    storeConnection(servletURL, login, password);
}

bool clsDownloadDictionaries::GetDictionariesAsync(const rt::VbArray<QString>& fileList) {
    Procedure proc(ctx(), QStringLiteral("clsDownloadDictionaries.GetDictionariesAsync"));
    if (!m_bInitialized) {
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("dictionaries were not initialized"), 2);
        return true;
    }
    return !proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("iterating through dictionaries"));
        m_files = fileList;
        // An unallocated array has no bounds to ask for, so it becomes the empty range 0 to -1.
        // startFiles then finishes at once, and the completion event fires before this method
        // returns.
        const qint32 lower = fileList.IsDimensioned() ? fileList.LBound() : 0;
        const qint32 upper = fileList.IsDimensioned() ? fileList.UBound() : -1;
        if (upper < lower) GlobalTrace(proc.source(), QStringLiteral("No dictionaries available, exiting"));
        proc.step();
        startFiles(lower, upper);
        return true;
    });
}

bool clsDownloadDictionaries::requestCurrent() {
    const QString& name = m_files(m_position);
    GlobalTrace(m_className + QStringLiteral(".DownloadDictionary"), QStringLiteral("Attempting to download ") + name);
    // The name becomes part of a local path below, so one that could lead out of the download
    // folder is not requested. On false, advance goes straight to the next position.
    if (!isPlainFileName(name)) return false;
    // Set before the post, since copyReceived builds both its source and its target path from this
    // name.
    m_currentFile = name;
    quillonForm().PostRequest(m_servletURL, m_login, m_password,
                              formBody(ServletRequest::DictionaryFile, {{QStringLiteral("fileName"), name}}),
                              QStringLiteral("Error retrieving dictionary: ") + name + QLatin1Char('.'), false,
                              m_downloadFolder + QLatin1Char('/') + name, false);
    return true;
}

void clsDownloadDictionaries::finished(bool errorsEncountered) {
    auto& pending = ctx().module<PendingDictionaryDate>();
    // After a run with errors the date stays pending, so a later run in the same context that
    // succeeds can still write it.
    if (errorsEncountered || !pending.date) return;
    writeFlag(pending.flagPath, *pending.date);
    // Cleared so that another run without a new list does not write the same date again.
    pending.date.reset();
}

}  // namespace clientlib
