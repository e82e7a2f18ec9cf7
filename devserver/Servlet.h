#pragma once
// The numbered requests of the service's servlet, answered from the data folder: XML
// answers with the root InfoResponse, failures as ErrorResponse/ErrorMessage with a
// status other than 200, and file bodies for the downloads.
#include "devserver/store/DataFolder.h"
#include "devserver/store/DictationLocks.h"
#include "devserver/rules/RateLimit.h"
#include "devserver/store/ReceivedUploads.h"
#include "devserver/store/RequestLog.h"
#include "devserver/store/XmlText.h"

#include "shared/enums/ServletRequests.h"

#include <QByteArray>
#include <pugixml.hpp>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace devserver {

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml";
    // In place of `body`: a file sent as the connection takes it, never held whole.
    std::shared_ptr<QFile> file = nullptr;
};

Reply errorReply(const QString& message, int status = 500);
Reply fileReply(const QByteArray& content);  // a file body
Reply fileReply(std::shared_ptr<QFile> file);  // a file's content, sent from the file
Reply ackReply();                            // InfoResponse/Ack 1
Reply dictationNotFound(const QString& id);
// Reads XML a request sent into `doc`: the refusal of a text that is no XML (in the words
// given) or that nests past the bound of stored XML, none when it was read.
std::optional<Reply> refusalOfXml(pugi::xml_document& doc, const QByteArray& text, const QString& notXml);

// Sets the dictation's header values (header.xml) to the fieldValuePair elements of
// `update`: every old value of a field type the update names goes (DictationHeaders.cpp).
void setHeaderValues(DataFolder& data, const QString& id, const pugi::xml_node& update);

// Names the login as the dictation's reviewer (reviewerLogin, reviewerFullName) as of now
// (reviewDate), as a score, a grades upload or a review's check-in does (QAGrades.cpp).
void nameReviewer(DataFolder& data, const QString& id, const QString& reviewer);

// The extension of a server file type ("" for types without one).
QString fileTypeExtension(int fileType);

class Servlet {
public:
    // `servletUrl` gives the address this servlet is reached at; an institution whose `url`
    // or `urlStem` is empty is answered with it (the stem being the address up to the path).
    // `templatePagesUrl` the address of the template pages' own port, empty without one: it
    // answers an empty `webPath`.
    Servlet(DataFolder& data, std::function<QString()> servletUrl, std::function<QString()> templatePagesUrl = {});

    Reply answer(const LoggedRequest& request);
    // Whether the number's request only reads, so that it may be answered at once.
    static bool onlyReads(int requestNumber);
    // A reader's answer made without waiting, none while a writer holds what it reads.
    std::optional<Reply> answerAtOnce(const LoggedRequest& request);
    // Whether the servlet answers the number, built in or from a fixed answer.
    bool answers(int requestNumber) const;

private:
    // With `atOnce`, none where it would wait for a lock.
    std::optional<Reply> answer(const LoggedRequest& sent, bool atOnce);
    Reply institutionInfo(const LoggedRequest& r);
    Reply ping(const LoggedRequest& r);
    Reply workList(const LoggedRequest& r);
    Reply controlFile(const LoggedRequest& r);
    Reply fileDownload(const LoggedRequest& r);
    Reply dictationUpload(const LoggedRequest& r);
    Reply binaryUpload(const LoggedRequest& r);
    Reply templateText(const LoggedRequest& r);
    Reply contactList(const LoggedRequest& r);
    Reply contactDeltas(const LoggedRequest& r);
    Reply contactFile(const LoggedRequest& r, const QString& base);
    Reply lockedDictations(const LoggedRequest& r);
    Reply lists(const LoggedRequest& r);  // InstitutionAnswers.cpp
    Reply patientSearch(const LoggedRequest& r);  // PatientSearches.cpp
    Reply headerValues(const LoggedRequest& r);  // DictationHeaders.cpp
    Reply onlineSearch(const LoggedRequest& r);  // OnlineSearch.cpp
    Reply dictationProperties(const LoggedRequest& r);
    Reply dictationSearch(const LoggedRequest& r);  // DictationSearch.cpp
    Reply releaseInfo(const LoggedRequest& r);  // InstitutionAnswers.cpp
    Reply serverTime(const LoggedRequest& r);
    Reply secureLogin(const LoggedRequest& r);
    Reply optionsProfile(const LoggedRequest& r);
    Reply storeOptionsProfile(const LoggedRequest& r);
    // The login's profile and how many stores made it this run.
    std::pair<QByteArray, quint64> storedProfile(const QString& login);
    // Stores the profile in the data folder unless `basedOn` is given and another store
    // came since it; throws std::runtime_error when it cannot be written.
    bool storeProfile(const QString& login, const QByteArray& profile, std::optional<quint64> basedOn);
    static QByteArray mergedProfile(pugi::xml_document& profile, const pugi::xml_node& changes);
    // The institution features' answer with the rows the login sees otherwise (LoginFeatures.cpp).
    Reply withOwnFeatures(const Reply& reply, const QString& login) const;
    Reply loginList(const LoggedRequest& r);
    Reply reviewPermissions(const LoggedRequest& r);
    Reply templateDocument(const LoggedRequest& r);
    Reply dictionaryFile(const LoggedRequest& r);
    Reply contactSegment(const LoggedRequest& r);
    // The single dictation operations (DictationOperations.cpp).
    Reply createDictation(const LoggedRequest& r);
    Reply linkDictations(const LoggedRequest& r);
    Reply updateDictationFields(const LoggedRequest& r);
    // The requests that change dictations or make new ones of them (DictationChanges.cpp).
    Reply updateField(const LoggedRequest& r);
    Reply cloneDictations(const LoggedRequest& r);
    Reply splitDictation(const LoggedRequest& r);
    Reply distributeDictation(const LoggedRequest& r);
    Reply pendingReasons(const LoggedRequest& r);
    // The QA review's grades and scores (QAGrades.cpp).
    Reply qaReviewScore(const LoggedRequest& r);
    Reply downloadQAGrades(const LoggedRequest& r);
    Reply uploadQAGrades(const LoggedRequest& r);
    Reply reviewedCount(const LoggedRequest& r);
    Reply averageScore(const LoggedRequest& r);
    Reply removeQAReview(const LoggedRequest& r);
    // The searches over patients.xml (PatientSearches.cpp).
    Reply hl7Search(const LoggedRequest& r);
    // The institution's answers held whole (InstitutionAnswers.cpp).
    Reply featureSettings(const LoggedRequest& r);
    // The transcription metrics of the login's uploads (TranscriptionMetrics.cpp).
    Reply metrics(const LoggedRequest& r);
    // The log uploader's request 16 (LogUploads.cpp).
    Reply logUpload(const LoggedRequest& r);
    // The support tools' uploads (SupportUploads.cpp).
    Reply routeTrace(const LoggedRequest& r);
    Reply uploadWithFileType(const LoggedRequest& r);

    using Handler = Reply (Servlet::*)(const LoggedRequest&);
    struct HandlerRow {
        ServletRequest request;
        Handler handler;
    };
    // The servlet's own answer to a number, nullptr when it has none.
    static Handler handlerOf(int requestNumber);

    DataFolder& m_data;
    std::function<QString()> m_servletUrl;
    std::function<QString()> m_templatePagesUrl;
    DictationLocks m_locks;  // a lock test and its change happen as one step
    RateLimit m_newDictations{1, 20};  // creates, clones and splits, by login
    LatestUploads m_latestUploads;
    std::mutex m_profileMutex;  // of the stored profiles and the map below
    std::map<QString, quint64> m_profileGenerations;  // stores by login, for this run
};

}  // namespace devserver
