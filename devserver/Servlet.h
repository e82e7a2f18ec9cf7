#pragma once
// The numbered requests of the service's servlet, answered from the data folder: XML
// answers with the root InfoResponse, failures as ErrorResponse/ErrorMessage with a
// status other than 200, and file bodies for the downloads.
#include "DataFolder.h"
#include "RequestLog.h"

#include <QByteArray>
#include <functional>
#include <map>
#include <mutex>

namespace devserver {

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/xml";
};

// `<?xml version="1.0"?>`, a line break and the element.
QByteArray xmlAnswer(const QByteArray& element);
QByteArray infoResponse(const QByteArray& children = {});
Reply errorReply(const QString& message, int status = 500);

// The extension of a server file type ("" for types without one).
QString fileTypeExtension(int fileType);

class Servlet {
public:
    // `servletUrl` gives the address this servlet is reached at; an institution whose `url`
    // or `urlStem` is empty is answered with it (the stem being the address up to the path).
    Servlet(DataFolder& data, std::function<QString()> servletUrl);

    Reply answer(const LoggedRequest& request);
    // Whether the servlet answers the number, built in or from a fixed answer.
    bool answers(int requestNumber) const;

private:
    Reply institutionInfo(const LoggedRequest& r);
    Reply ping(const LoggedRequest& r);
    Reply emptyAnswer(const LoggedRequest& r);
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
    Reply lists(const LoggedRequest& r);
    Reply patientSearch(const LoggedRequest& r);
    Reply headerValues(const LoggedRequest& r);  // DictationHeaders.cpp
    Reply onlineSearch(const LoggedRequest& r);  // OnlineSearch.cpp
    Reply dictationProperties(const LoggedRequest& r);
    Reply dictationSearch(const LoggedRequest& r);  // DictationSearch.cpp
    Reply releaseInfo(const LoggedRequest& r);
    Reply serverTime(const LoggedRequest& r);
    Reply secureLogin(const LoggedRequest& r);
    Reply optionsProfile(const LoggedRequest& r);
    Reply storeOptionsProfile(const LoggedRequest& r);
    Reply loginList(const LoggedRequest& r);
    Reply reviewPermissions(const LoggedRequest& r);
    Reply templateDocument(const LoggedRequest& r);
    Reply dictionaryFile(const LoggedRequest& r);
    Reply contactSegment(const LoggedRequest& r);
    // The single dictation operations (DictationOperations.cpp).
    Reply createDictation(const LoggedRequest& r);
    Reply linkDictations(const LoggedRequest& r);
    Reply updateDictationFields(const LoggedRequest& r);
    Reply qaReviewScore(const LoggedRequest& r);
    // The log uploader's request 16 (LogUploads.cpp).
    Reply logUpload(const LoggedRequest& r);
    // The support tools' uploads (SupportUploads.cpp).
    Reply routeTrace(const LoggedRequest& r);
    Reply uploadWithFileType(const LoggedRequest& r);

    using Handler = Reply (Servlet::*)(const LoggedRequest&);
    static const std::map<int, Handler>& handlers();

    DataFolder& m_data;
    std::function<QString()> m_servletUrl;
    std::mutex m_mutex;  // a lock test and its change happen as one step
    std::map<QString, QByteArray> m_profiles;  // option profiles by login, for this run
};

}  // namespace devserver
