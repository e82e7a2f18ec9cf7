#pragma once
// What every road test has before the editor starts: the development servlet on loopback with
// the demo institution of scripts/run (its option profile, contact list and deltas) and user,
// the client's server address and batch login, and the word processor's class entries as
// scripts/setup writes them. The servlet is made at once and started by `startServlet`, so a
// test can leave its own data in it first. At its end a road that did all it meant to reads what
// the session logged as errors and fails on any the fault it plants does not bring.
#include "devserver/DevServer.h"
#include "editor/mainwindow/tests/MainWindowFixture.h"
#include "tests/support/SessionErrors.h"
#include "tests/support/StartedProcesses.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace roadtest {

// The servlet's audio: mu-law samples behind a SPHERE head whose checksum the download verifies.
QByteArray sphereAudio(const QByteArray& samples);

class RoadFixture : public editortest::MainWindow {
protected:
    RoadFixture();
    ~RoadFixture() override;
    void TearDown() override;
    void startServlet();
    // The client's server address and batch login for a servlet at that address (this
    // process's own or another's), and the word processor's class entries.
    void joinServlet(const QString& informationUrl);
    // The batch login the editor logs in with: that login of the servlet, with the password
    // every test user has.
    void logInAs(const QString& login);
    static constexpr char kPassword[] = "s3cret&pass";
    // A served dictation whole, as a server keeps one: its record names its location and version
    // (the locked list names them), and beside its audio are its offsets (.off, the whole audio)
    // and its starting speed (.aux, the user's own).
    void makeServedWhole(const QString& id);
    // The institution's lists the servlet answers: the road's own, with the switches of the
    // institution's row that a server's lists always carry, the demo's where they name none.
    void serveLists(const QByteArray& lists);
    // The request numbers the servlet has answered, in order.
    std::string servlet() const;
    // A tool's key pressed in the main window, brought to the front first.
    void pressToolKey(const char* keys);
    // A click into the document's page, at the point given or in its middle; the focus is
    // then in the document.
    void clickIntoDocument(std::optional<QPoint> at = {});
    // The program's timers run on as for a person who waits, their clock moved on a tenth of
    // a second at a time, until `done` says so or `ms` have passed on it; true when done.
    bool waitOnTheClock(const std::function<bool()>& done, int ms);
    // Get next by its key, Alt+N; the dictation is in once `loaded` says so.
    void getNextByKey(const std::function<bool()>& loaded);
    // An errors log entry the fault the road plants brings, by severity and description.
    void expectError(int severity, const QString& description);
    // The log root the start-up form names the session by, the minute it starts, for the
    // main window's start.
    static QString sessionLogRoot();

    testsupport::TempFolder serverData;
    std::unique_ptr<devserver::DevServer> server;
    // The editor's helpers, and any program the test started, end with the test, before its
    // folders go.
    testsupport::EndsWhatItStarted processes;
    std::vector<testsupport::ExpectedError> expectedErrors;
};

}  // namespace roadtest
