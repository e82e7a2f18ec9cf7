// Work kept on the computer for one server, by hand, while the user or another login logs in to
// another server that has its own dictation of the same number: the other server's Get Next
// and the other login's locks leave that number's files alone, so the kept files are never
// replaced, and back at its own server the work opens again whole.
#include "ReviewerFixture.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace roads;

class WorkKeptAtTwoServers : public RoadReviewer {
protected:
    // Every file of the dictation in the download folder, by name, with its bytes.
    std::map<QString, QByteArray> keptFiles(const QString& id) const {
        const QDir downloads(appFolder() + QStringLiteral("/Downloads"));
        std::map<QString, QByteArray> files;
        for (const QString& name : downloads.entryList({QStringLiteral("Local_") + id + QStringLiteral(".*")}, QDir::Files))
            files[name] = readAll(downloads.filePath(name));
        return files;
    }
    // The servlet holds the dictation checked out to `login` from this computer, as a check-out
    // whose answer never came back leaves it.
    void lockFromThisComputer(const QString& id, const QString& login) const {
        const auto write = [&](const QString& name, const QByteArray& content) {
            QFile file(data() + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
            file.write(content);
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        };
        ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("locks/") + id + QStringLiteral(".lock"), login.toUtf8()));
        ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("locks/") + id + QStringLiteral(".machine"), QSysInfo::machineHostName().left(31).toUtf8()));
        ASSERT_NO_FATAL_FAILURE(write(QStringLiteral("queue/") + id + QStringLiteral("/status.txt"), "CheckedOut"));
    }
    // The MT reviewer grades 113 at the first server and keeps it at the exit; the road goes
    // on at the second server (its own data folder and port, its own 113).
    void keepTheReviewAndGoToTheOtherServer() {
        ASSERT_NO_FATAL_FAILURE(gradeAndKeepAtTheExit(reviewed));
        kept = keptFiles(reviewed);
        ASSERT_TRUE(kept.count(QStringLiteral("Local_113.cfg"))) << "nothing of 113 kept";
        firstPort = servletPort();
        port = 0;
        servletData = appdata + QStringLiteral("/other-server");
    }
    // The second server's session ends, the kept files as they were; back at the first
    // server 113 opens with its grade, from the very files kept.
    void leaveAndGoBackToTheFirstServer() {
        ASSERT_NO_FATAL_FAILURE(pressExit());
        ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
        EXPECT_TRUE(keptFiles(reviewed) == kept) << "the other server's exit changed the kept files of 113";
        port = firstPort;
        servletData.clear();
        alsoAtLogin.clear();
        ASSERT_NO_FATAL_FAILURE(expectTheKeptReviewBack(reviewed));
    }

    const QString reviewed = QStringLiteral("113");
    std::map<QString, QByteArray> kept;
    int firstPort = 0;
};

// The MT reviewer's kept 113 is named at her login to the second server; its Get Next opens
// the next dictation of its queue, and neither checks its own 113 out nor writes a file of it.
TEST_F(WorkKeptAtTwoServers, AnotherServersDictationOfTheSameNumberNeverReplacesTheKeptWork) {
    ASSERT_NO_FATAL_FAILURE(keepTheReviewAndGoToTheOtherServer());
    const QString named = keptForAnotherAddress(reviewed, firstPort);
    alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT Warning$")), QRegularExpression(named)});
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("mtreview"), QStringLiteral("states")));
    EXPECT_TRUE(answeredAtLogin.contains(named)) << "the login said nothing of 113";
    // Get Next passes the other server's 113 over for the next dictation of its queue.
    const QString opened = getNext();
    EXPECT_FALSE(opened.isEmpty());
    EXPECT_NE(opened, reviewed);
    EXPECT_TRUE(lockOf(reviewed).isEmpty()) << "the other server's 113 was checked out to " << lockOf(reviewed).toStdString();
    EXPECT_TRUE(loggedSoFar(201, reviewed).isEmpty()) << "the other server was asked for its 113";
    EXPECT_TRUE(keptFiles(reviewed) == kept) << "the kept files of 113 changed at the other server";
    ASSERT_NO_FATAL_FAILURE(leaveAndGoBackToTheFirstServer());
}

// The download folder is one for every login of the computer. The QA reviewer holds the
// other server's 113 locked from this computer with nothing of it here; the MT reviewer's
// 113, kept for the first server, is never taken for that lock: the QA reviewer's login
// there, her Get Next and her exit leave the kept files and her lock as they were (both
// addresses may be one server's), and back at the first server the MT reviewer's 113 opens
// with its grade.
TEST_F(WorkKeptAtTwoServers, AnotherLoginsLockOfTheOtherServersNumberNeverTakesTheKeptWork) {
    ASSERT_NO_FATAL_FAILURE(keepTheReviewAndGoToTheOtherServer());
    // Her first login makes the other server's data; her lock is taken in between.
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa"), QStringLiteral("states")));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    ASSERT_NO_FATAL_FAILURE(lockFromThisComputer(reviewed, QStringLiteral("qa")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("qa"), QStringLiteral("states")));
    EXPECT_TRUE(keptFiles(reviewed) == kept) << "the kept files of 113 changed at the QA reviewer's login";
    EXPECT_NE(getNext(), reviewed);
    EXPECT_TRUE(loggedSoFar(201, reviewed).isEmpty()) << "the other server was asked to check out or unlock its 113";
    EXPECT_EQ(lockOf(reviewed), QStringLiteral("qa"));
    EXPECT_TRUE(keptFiles(reviewed) == kept) << "the kept files of 113 changed at the QA reviewer's Get Next";
    ASSERT_NO_FATAL_FAILURE(leaveAndGoBackToTheFirstServer());
}

}  // namespace
