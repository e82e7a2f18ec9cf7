#pragma once
// The development servlet with template pages for the browser's tests, a bounded wait on
// the event loop for what the browser does asynchronously, and a record of a control's
// navigation events.
#include "devserver/DevServer.h"
#include "platform/browser/WebBrowserControl.h"
#include "tests/support/TestTimeout.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace browsertest {

// A page of the engine's can take long to come on a loaded machine; the wait still ends
// within the test's time-out.
inline bool waitUntil(const std::function<bool()>& done, int ms = 60000) {
    QDeadlineTimer deadline(testsupport::boundedWait(ms));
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

// A control's navigations as "Before", "Error" and "Complete" lines; an address holding
// "refused" is cancelled before it is fetched.
struct NavigationRecord {
    explicit NavigationRecord(browser::WebBrowserControl& watched) : control(watched) {
        subscriptions.push_back(control.BeforeNavigate2.subscribe([this](const QString& a, bool& cancel) {
            events << "Before " + a;
            cancel = a.contains("refused");
        }));
        subscriptions.push_back(control.NavigateError.subscribe(
            [this](const QString& a, qint32 status) { events << QString("Error %1 %2").arg(status).arg(a); }));
        subscriptions.push_back(control.DocumentComplete.subscribe([this](const QString& a) {
            events << "Complete " + a;
            ++completed;
        }));
    }
    // Navigates and waits for the document to complete.
    void open(const QString& address, const QString& headers = {}) {
        const int before = completed;
        control.Navigate2(address, headers);
        ASSERT_TRUE(waitUntil([&] { return completed > before; })) << address.toStdString();
    }

    browser::WebBrowserControl& control;
    QStringList events;
    int completed = 0;
    std::vector<com::Subscription> subscriptions;
};

}  // namespace browsertest
