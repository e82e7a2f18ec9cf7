#pragma once
// modQuillonClientUtils: the client's local file names, request-failure classification,
// offline check, date helpers and machine identity. Each program uses the procedures it
// needs; none of them keeps state between calls.
#include "platform/http/MaskedSecret.h"

#include <QString>
#include <QtGlobal>

class QLineEdit;

namespace modQuillonClientUtils {

// ---- Local file names and record items
QString sfnFileNameFromUtterance(const QString& utteranceID);
QString sfnContactsFileRoot(const QString& folder, const QString& institutionID, const QString& locationID,
                            const QString& realm, bool deltas);
bool bfnContactsFileExists(const QString& folder, const QString& institutionID, const QString& locationID,
                           const QString& realm);
void EraseContactFiles(const QString& folder, const QString& institutionID, const QString& locationID,
                       const QString& realm);
QString sfnSearchListXML(const QString& folder, const QString& institutionID, const QString& locationID);
QString TestIniEntry(const QString& key);
QString PendingReasonFilePath(const QString& folder, const QString& utteranceID);
// The one spelling of the grades file's extension: the request server writes it, the
// upload, the editor and the add-in read it, and names differ by case on this system.
inline const QString QAGFileExtension = QStringLiteral(".qag");
// The pending reasons as the download brought them, kept beside the file the reviewer's grid
// rewrites: what tells her own reasons from the server's, which come back with her name on
// them once she has sent them.
inline const QString DownloadedPendingReasonsExtension = QStringLiteral(".spr");
// The grades and the document as the download brought them, for the same reason: a grade,
// comment or revision of hers that the server already has is no work of this session.
inline const QString DownloadedGradesExtension = QStringLiteral(".sqag");
inline const QString DownloadedDocumentExtension = QStringLiteral(".sdoc");
QString QAGFilePath(const QString& folder, const QString& utteranceID);
// The grades in a grades file that carry the document version; 0 when there is no file
// or it does not load (logged).
qint16 RecentlyAddedMTRCs(const QString& gradesFile, const QString& documentVersion);
QString AutoSaveFileName(const QString& documentPath);
QString getItemFromConfigFile(const QString& utteranceID, const QString& itemName);
QString GetDocVersionFromConfigFile(const QString& utteranceID);
// Whether the folder holds the decoded audio of a download whose record file names another
// version than `documentVersion`: those files are that version's, never to be overwritten,
// mixed with this one's or deleted for it.
bool bfnOtherVersionDownloaded(const QString& folder, const QString& utteranceID, const QString& documentVersion);

// ---- Request failures, discarding and offline work
bool bfnRequestTimeOutMessage(const QString& message);
bool bfnRequestTimeOutMessageCode(qint32 errorNumber);
// A failure text followed by what the server's status line said (an answer without a message
// of its own, "HTTP/1.1 500 Internal Server Error"), and that answer found in a text again:
// empty when the text holds none.
QString sfnWithServerAnswer(const QString& failure, const QString& statusLine);
QString sfnServerAnswer(const QString& message);
bool bfnIsDiscardable(qint32 completionAction);
bool bfnAuthorizedForOfflineWork(const QString& login, const http::MaskedSecret& password);
// The value an installation stores as its offline-work setting for a pass phrase: a salted
// key derivation, so the phrase itself is never kept.
QString sfnOfflineWorkPasswordSetting(const QString& password);
qint16 MapModeToServlet(qint16 workQueueMode, bool useMTReview);
QString sfnSourceControlOperation(qint32 operation, const QString& suffix);

// ---- Dates
QString sfnDateRangeCheck(const QString& startDate, const QString& endDate);
bool bfnValidateYearDateRange(const QString& date);
double dfnHoursFromSeconds(qint32 seconds, QString& display);
QString sfnRemoveTimeZone(const QString& dateTime);

// ---- Machine identity, versions, processes and form values
QString sfnMachineID();
bool bfnComputerNameIsCorrect(const QString& storedMachineName);
void ParseQuillonVersion(const QString& version, QString& major, QString& minor, QString& rest,
                         const QString& separator);
void KillProcess(qint32 processID);
QString EncodeStringForHttp(const QString& text);
// One "&key=value" pair of a search query, the value percent-encoded in full so no typed
// character can end it or start another pair.
QString QueryPair(const QString& key, const QString& value);
QString sfnFormUnloadMode(qint16 unloadMode);
void RemoveTxtBoxIllegalChars(QLineEdit& textBox, bool showWarning);
bool bfnCharacterIsValid(const QString& character);
void ShowTaskManagerWarning();

}  // namespace modQuillonClientUtils
