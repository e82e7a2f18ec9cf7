#pragma once
// The development servlet with template pages for the browser's tests, and a bounded wait
// on the event loop for what the browser does asynchronously.
#include "devserver/DevServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <memory>

namespace browsertest {

inline bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

struct PageServer {
    explicit PageServer(const QString& dataFolder) {
        devserver::ServerOptions options;
        options.dataFolder = dataFolder;
        server = std::make_unique<devserver::DevServer>(options);
        server->data().addUser("mt1", "pass word");
        server->start();
    }
    // The address of a template page, which the data folder holds.
    QString page(const QString& name, const QByteArray& content) const {
        devserver::DataFolder::writePrivateFile(server->data().root() + "/templatepages/" + name, content);
        return server->baseUrl() + "/Norvane/" + name;
    }
    std::unique_ptr<devserver::DevServer> server;
};

}  // namespace browsertest
