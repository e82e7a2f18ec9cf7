// Work kept on the computer for one server, by hand, while the user logs in to another server
// that has its own dictation of the same number: the other server's Get Next leaves that
// number alone, so the kept files are never replaced, and back at its own server the work
// opens again whole.
#include "ReviewerFixture.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace byhand;

class WorkKeptAtTwoServers : public ByHandReviewer {
protected:
    // Every file of the dictation in the download folder, by name, with its bytes.
    std::map<QString, QByteArray> keptFiles(const QString& id) const {
        const QDir downloads(appFolder() + QStringLiteral("/Downloads"));
        std::map<QString, QByteArray> files;
        for (const QString& name : downloads.entryList({QStringLiteral("Local_") + id + QStringLiteral(".*")}, QDir::Files))
            files[name] = readAll(downloads.filePath(name));
        return files;
    }
};

// The MT reviewer grades 113 at the first server and keeps it at the exit. The second
// server (its own data folder and port, its own 113) names the kept 113 at the login; its
// Get Next opens the next dictation of its queue, and neither checks its own 113 out nor
// writes a file of it. Back at the first server
// 113 opens with its grade, from the very files kept.
TEST_F(WorkKeptAtTwoServers, AnotherServersDictationOfTheSameNumberNeverReplacesTheKeptWork) {
    const QString reviewed = QStringLiteral("113");
    ASSERT_NO_FATAL_FAILURE(gradeAndKeepAtTheExit(reviewed));
    const std::map<QString, QByteArray> kept = keptFiles(reviewed);
    ASSERT_TRUE(kept.count(QStringLiteral("Local_113.cfg"))) << "nothing of 113 kept";

    const int firstPort = port;
    port = 0;
    servletData = appdata + QStringLiteral("/other-server");
    const QString named = keptForAnotherAddress(reviewed, firstPort);
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT Warning$")), QRegularExpression(named)});
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    EXPECT_TRUE(answeredAtLogin.contains(named)) << "the login said nothing of 113";
    // Get Next passes the other server's 113 over for the next dictation of its queue.
    const QString opened = getNext();
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_NE(opened, reviewed);
    EXPECT_TRUE(lockOf(reviewed).isEmpty()) << "the other server's 113 was checked out to " << lockOf(reviewed).toStdString();
    EXPECT_TRUE(loggedRequests(201, reviewed).isEmpty()) << "the other server was asked for its 113";
    EXPECT_TRUE(keptFiles(reviewed) == kept) << "the kept files of 113 changed at the other server";
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_TRUE(keptFiles(reviewed) == kept) << "the other server's exit changed the kept files of 113";

    port = firstPort;
    servletData.clear();
    alsoAtLogin.clear();
    ASSERT_NO_FATAL_FAILURE(expectTheKeptReviewBack(reviewed));
}

}  // namespace
