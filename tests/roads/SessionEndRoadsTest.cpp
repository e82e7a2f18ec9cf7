// The end of a session and what it leaves for the next, by hand: the window that says the
// program is shutting down is on the screen while it ends; on a machine where nobody has
// logged in yet the zoom the typist sets is kept as hers and comes back at her next login;
// an option of her profile she corrected at login is kept at the servlet and asked no more;
// and the logs one end uploaded, the next end erases.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class SessionEndRoads : public Road {
protected:
    QString loginSpecificOptions() const {
        return QString::fromUtf8(readAll(appFolder() + QStringLiteral("/LoginSpecific.xml")));
    }
    // The zoom the login's own options hold, -1 when none is stored.
    int storedZoom() const {
        static const QRegularExpression zoom(
            QStringLiteral("<demo>(?:(?!</demo>)[\\s\\S])*?<optionID>118</optionID>(?:(?!</option>)[\\s\\S])*?<value>(\\d+)</value>"));
        const QRegularExpressionMatch found = zoom.match(loginSpecificOptions());
        return found.hasMatch() ? found.captured(1).toInt() : -1;
    }
    // An option's value in the profile the servlet keeps for her, and its place there.
    QString storedProfile() const { return data() + QStringLiteral("/storedProfiles/demo.xml"); }
    QRegularExpressionMatch storedOptionMatch(int id) const {
        const QRegularExpression value(
            QStringLiteral("<optionID>%1</optionID>(?:(?!</option>)[\\s\\S])*?<value>([^<]*)</value>").arg(id));
        return value.match(QString::fromUtf8(readAll(storedProfile())));
    }
    QString storedOption(int id) const { return storedOptionMatch(id).captured(1); }
    void setStoredOption(int id, const QString& value) {
        const QRegularExpressionMatch found = storedOptionMatch(id);
        ASSERT_TRUE(found.hasMatch()) << "the servlet keeps no option " << id << " of hers";
        QString profile = QString::fromUtf8(readAll(storedProfile()));
        profile.replace(found.capturedStart(1), found.capturedLength(1), value);
        QFile file(storedProfile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(profile.toUtf8());
    }
};

TEST_F(SessionEndRoads, TheShutdownWindowIsOnTheScreenWhileTheSessionEnds) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    EXPECT_FALSE(shownAt(kShuttingDown, QStringLiteral("QLabel"), 30000).isNull())
        << "no shutdown window: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

TEST_F(SessionEndRoads, AFirstLoginsZoomIsHersAndComesBackAtHerNextLogin) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_FALSE(getNext().isEmpty()) << "get next loaded no dictation";
    // Ctrl with the wheel over the page, three steps in.
    const QRect page = shownAt(QString(), QStringLiteral("word::StoryView"));
    ASSERT_FALSE(page.isNull()) << "no document shows";
    ASSERT_TRUE(x->wheel(page.center(), 3, QStringLiteral("ctrl")));
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());

    const int zoom = storedZoom();
    EXPECT_GT(zoom, 100) << loginSpecificOptions().toStdString();
    EXPECT_FALSE(loginSpecificOptions().contains(QStringLiteral("NoLogin"))) << loginSpecificOptions().toStdString();

    // Her next login opens the next dictation at her zoom: the view it closes with, which
    // the program keeps again, is still hers.
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_FALSE(getNext().isEmpty()) << "get next loaded no dictation";
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(storedZoom(), zoom) << "the zoom did not come back";
}

// After her first sessions the servlet's profile comes to hold an auto-save interval no
// rule allows: her next login asks for another, she types 3, and the profile the servlet
// keeps for her holds 3 from then on, so the login after asks nothing.
TEST_F(SessionEndRoads, AnOptionCorrectedAtLoginIsKeptAtTheServletAndAskedNoMore) {
    constexpr int kInterval = 84, kListWordModules = 90;
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    ASSERT_NO_FATAL_FAILURE(setStoredOption(kInterval, QStringLiteral("-5")));
    // A login switches off a module list it ran, and sends that change: off already, as after
    // her first days, it sends nothing that would carry the correction by chance.
    ASSERT_NO_FATAL_FAILURE(setStoredOption(kListWordModules, QStringLiteral("FALSE")));

    ASSERT_NO_FATAL_FAILURE(launchTheProgram());
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kFirstRunNotice, QStringLiteral("Return")));
    const QString invalid = boxReading(QStringLiteral("^Invalid Quillon MT Option Value$"),
                                       QStringLiteral("entry downloaded from the server is invalid: -5\\."));
    ASSERT_FALSE(invalid.isEmpty());
    ASSERT_TRUE(x->activate(invalid));
    ASSERT_TRUE(x->type(QStringLiteral("3")));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(storedOption(kInterval), QStringLiteral("3"));

    // Any box at this start fails it.
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    EXPECT_EQ(storedOption(kInterval), QStringLiteral("3"));
}

// The logs a session's end uploaded (each log and its zip) are erased by the next end's
// upload, before it sends its own.
TEST_F(SessionEndRoads, WhatOneEndUploadedTheNextEndErases) {
    const QString eraseList = appFolder() + QStringLiteral("/EraseLog.lst");
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("LogShipper At Logoff"), QStringLiteral("FALSE"), QStringLiteral("TRUE")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    ASSERT_TRUE(waitFor([&] { return QFile::exists(eraseList); }, 60000)) << "nothing was uploaded";
    QStringList uploaded;
    for (const QByteArray& line : readAll(eraseList).split('\n'))
        if (!line.trimmed().isEmpty()) uploaded << QString::fromUtf8(line.trimmed());
    ASSERT_FALSE(uploaded.isEmpty());
    ASSERT_TRUE(waitFor([&] { return std::all_of(uploaded.begin(), uploaded.end(), [](const QString& f) { return QFile::exists(f); }); },
                        30000))
        << "the upload did not leave its files: " << uploaded.join(QLatin1Char(' ')).toStdString();

    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    for (const QString& file : uploaded)
        EXPECT_TRUE(waitFor([&] { return !QFile::exists(file); }, 60000)) << file.toStdString() << " is still there";
}

// With the log upload at log-off on, a hang dump the session left goes up at its end, over
// TLS to the servlet's HTTPS port (the one the diagnostics program's settings name, not the
// plain port the session talks to), and leaves the dump folder.
TEST_F(SessionEndRoads, AHangDumpGoesUpAtTheEndToTheServletsTlsPort) {
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("LogShipper At Logoff"), QStringLiteral("FALSE"), QStringLiteral("TRUE")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString dump = appFolder() + QStringLiteral("/Dumps/Hang/QuillonMT__4711__Hang.dmp");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dump).path()));
    {
        QFile file(dump);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a hang dump");
    }
    ASSERT_TRUE(waitUntilReadyForGetNext());
    ASSERT_NO_FATAL_FAILURE(pressExit());
    // scripts/run waits for the log uploader, which waits for the diagnostics program.
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
    const QStringList stored = QDir(data() + QStringLiteral("/uploads/binary")).entryList(QDir::Files);
    EXPECT_EQ(stored.filter(QStringLiteral("QuillonMT__4711__Hang.dmp.zip")).size(), 1) << stored.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(dump)) << "the dump stayed";
}

}  // namespace
