#pragma once
// The numbered requests of the service's servlet, answered from the data folder: XML
// answers with the root InfoResponse, failures as ErrorResponse/ErrorMessage with a
// status other than 200, and file bodies for the downloads.
#include "devserver/store/DataFolder.h"
#include "devserver/store/DictationLocks.h"
#include "devserver/rules/RateLimit.h"
#include "devserver/rules/RequestFields.h"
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
Reply fileReply(DataFolder::ServedFile served);  // the one or the other
Reply ackReply();                            // InfoResponse/Ack 1
Reply dictationNotFound(const QString& id);
// A login-time list the servlet keeps nothing for by itself: the data folder's lists/<n>.xml,
// or the list built in when it has none.
Reply storedListOr(const DataFolder& data, ServletRequest list, const QByteArray& builtIn);

// Sets the dictation's header values (header.xml) to the fieldValuePair elements of
// `update`: every old value of a field type the update names goes (DictationHeaders.cpp).
void setHeaderValues(DataFolder& data, const QString& id, const pugi::xml_node& update);
// The header text those values make, written nowhere.
QByteArray headerWithValues(const DataFolder& data, const QString& id, const pugi::xml_node& update);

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

    // The request is read once, here, by the table of rules/RequestFields: the holder rule and
    // the handlers are given that reading alone (ReadRequest), never the form as sent.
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
    Reply institutionInfo(const ReadRequest& r);
    Reply ping(const ReadRequest& r);
    Reply workList(const ReadRequest& r);
    Reply controlFile(const ReadRequest& r);
    Reply fileDownload(const ReadRequest& r);
    Reply dictationUpload(const ReadRequest& r);
    Reply binaryUpload(const ReadRequest& r);
    Reply templateText(const ReadRequest& r);
    Reply contactList(const ReadRequest& r);
    Reply contactDeltas(const ReadRequest& r);
    Reply contactFile(const ReadRequest& r, const QString& base);
    Reply lockedDictations(const ReadRequest& r);
    Reply lists(const ReadRequest& r);  // InstitutionAnswers.cpp
    Reply patientSearch(const ReadRequest& r);  // PatientSearches.cpp
    Reply headerValues(const ReadRequest& r);  // DictationHeaders.cpp
    Reply onlineSearch(const ReadRequest& r);  // OnlineSearch.cpp
    Reply dictationProperties(const ReadRequest& r);
    Reply dictationSearch(const ReadRequest& r);  // DictationSearch.cpp
    Reply releaseInfo(const ReadRequest& r);  // InstitutionAnswers.cpp
    Reply serverTime(const ReadRequest& r);
    Reply secureLogin(const ReadRequest& r);
    Reply optionsProfile(const ReadRequest& r);
    Reply storeOptionsProfile(const ReadRequest& r);
    // The login's profile and how many stores made it this run.
    std::pair<QByteArray, quint64> storedProfile(const QString& login);
    // Stores the profile in the data folder unless `basedOn` is given and another store
    // came since it; throws std::runtime_error when it cannot be written.
    bool storeProfile(const QString& login, const QByteArray& profile, std::optional<quint64> basedOn);
    static QByteArray mergedProfile(pugi::xml_document& profile, const pugi::xml_node& changes);
    // The institution features' answer with the rows the login sees otherwise (LoginFeatures.cpp).
    Reply withOwnFeatures(const Reply& reply, const QString& login) const;
    Reply templateList(const ReadRequest& r);     // TemplateDocuments.cpp
    Reply dictionaryList(const ReadRequest& r);   // DictionaryFiles.cpp
    Reply reviewedPeople(const ReadRequest& r);   // ReviewLists.cpp
    Reply gradingCriteria(const ReadRequest& r);  // ReviewLists.cpp
    Reply reviewPermissions(const ReadRequest& r);
    Reply templateDocument(const ReadRequest& r);
    Reply dictionaryFile(const ReadRequest& r);
    Reply contactSegment(const ReadRequest& r);
    // The single dictation operations (DictationOperations.cpp).
    Reply createDictation(const ReadRequest& r);
    Reply linkDictations(const ReadRequest& r);
    Reply updateDictationFields(const ReadRequest& r);
    // The requests that change dictations or make new ones of them (DictationChanges.cpp).
    Reply updateField(const ReadRequest& r);
    Reply cloneDictations(const ReadRequest& r);
    Reply splitDictation(const ReadRequest& r);
    Reply distributeDictation(const ReadRequest& r);
    Reply pendingReasons(const ReadRequest& r);
    // The QA review's grades and scores (QAGrades.cpp).
    Reply qaReviewScore(const ReadRequest& r);
    Reply downloadQAGrades(const ReadRequest& r);
    Reply uploadQAGrades(const ReadRequest& r);
    Reply reviewedCount(const ReadRequest& r);
    Reply averageScore(const ReadRequest& r);
    Reply removeQAReview(const ReadRequest& r);
    // The searches over patients.xml (PatientSearches.cpp).
    Reply hl7Search(const ReadRequest& r);
    // The institution's answers held whole (InstitutionAnswers.cpp).
    Reply featureSettings(const ReadRequest& r);
    // The transcription metrics of the login's uploads (TranscriptionMetrics.cpp).
    Reply metrics(const ReadRequest& r);
    // The log uploader's request 16 (LogUploads.cpp).
    Reply logUpload(const ReadRequest& r);
    // The support tools' uploads (SupportUploads.cpp).
    Reply routeTrace(const ReadRequest& r);
    Reply uploadWithFileType(const ReadRequest& r);

    using Handler = Reply (Servlet::*)(const ReadRequest&);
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
