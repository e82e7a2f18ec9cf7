#pragma once
// A handler's answer: XML answers with the root InfoResponse, failures as
// ErrorResponse/ErrorMessage with a status other than 200, and file bodies for the downloads.
#include "devserver/store/DataFolder.h"
#include "devserver/store/XmlText.h"

#include "shared/enums/ServletRequests.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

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

}  // namespace devserver
