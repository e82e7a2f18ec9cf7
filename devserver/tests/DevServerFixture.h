#pragma once
// The servlet started in process on a data folder of two logins and two dictations, and the
// calls the tests of its requests make to it.
#include "devserver/seed/DemoInstitution.h"
#include "devserver/seed/DemoUsers.h"
#include "devserver/DevServer.h"
#include "devserver/store/ReceivedUploads.h"
#include "devserver/tests/HttpCall.h"
#include "devserver/tests/TestCertificates.h"
#include "devserver/seed/DemoSeed.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"
#include "devserver/tests/LoginQueues.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QXmlStreamReader>
#include <arpa/inet.h>
#include <atomic>
#include <sys/socket.h>
#include <sys/stat.h>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <curl/curl.h>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <tuple>

using devserver::DevServer;
using devserver::Fault;
using devserver::testing::formBody;
using devserver::testing::HttpCall;
using devserver::testing::HttpResult;


namespace devserver::testing {

inline QByteArray allBytes() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i) bytes.append(char(i));
    return bytes;
}

// A multipart body laid out the way the client lays it out: every value part ends with a
// delimiter line and every part begins with one, so two stand between parts.
inline QByteArray clientMultipart(const QList<std::pair<QByteArray, QByteArray>>& values, const QByteArray& fileName,
                           const QByteArray& type, const QByteArray& content) {
    const QByteArray d = "--gff6x607k491351\r\n";
    const QByteArray head = d + "Content-Disposition: form-data;";
    QByteArray body;
    for (const auto& [name, value] : values) body += head + "name=\"" + name + "\"\r\n\r\n" + value + "\r\n" + d;
    body += head + "name=\"file\";filename=\"" + fileName + "\"\r\nContent-Type: " + type + "\r\n\r\n" + content;
    return body + "\r\n" + d + "--";
}
inline int modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

inline const QByteArray multipartType = "multipart/form-data;boundary=gff6x607k491351";

// Connections to the servlet that each send `first` at once, then one byte of `trickled`

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override { server = startServer({}); }

    std::unique_ptr<DevServer> startServer(devserver::ServerOptions options) {
        options.dataFolder = temp.file("data");
        options.controlPath = true;
        auto started = std::make_unique<DevServer>(options);
        started->data().addUser("mt1", "secret pass");
        started->data().addUser("mt2", "other");
        for (const char* login : {"mt1", "mt2"}) devserver::testing::worksEveryQueue(started->data(), login);
        started->data().addDictation("12", {{"patientName", "Doe"}, {"documentVersion", "1"}});
        started->data().addDictation("13", {{"patientName", "Roe"}});
        started->data().addDictationFile("12", ".pcm", allBytes());
        started->data().addDictationFile("12", ".Markup.RTF", "{\\rtf1 markup}");
        started->start();
        return started;
    }

    HttpResult post(const QByteArray& body, const QString& login = "mt1", const QString& password = "secret pass",
                    const QByteArray& contentType = "application/x-www-form-urlencoded") {
        HttpCall call{.url = server->servletUrl(), .body = body, .contentType = contentType, .login = login, .password = password};
        return devserver::testing::perform(call);
    }

    // A call on the control path with the token the server wrote beside its data folder.
    HttpResult control(const QString& path, const QByteArray& body, bool get = false) {
        QFile token(server->controlTokenFile());
        EXPECT_TRUE(token.open(QIODevice::ReadOnly));
        HttpCall call{.url = server->baseUrl() + path, .body = body, .get = get, .headers = {"X-Control-Token: " + token.readAll()}};
        return devserver::testing::perform(call);
    }

    testsupport::TempFolder temp;
    std::unique_ptr<DevServer> server;
};

}  // namespace devserver::testing
