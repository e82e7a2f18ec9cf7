/*
 * Checks how a recorded close adds a dictation's open time to its record on disk. A test writes a
 * record and a pointer file naming it, sets the clock, calls RecordClose and reads the record
 * back. Every call uses a new recorder object, so the memory of an opening already counted can't
 * rest in that object.
 */
#include "CrashHandlerFixture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "editor/crashhandler/clsDocCloseRecorder.h"

#include <QFile>
#include <QFileInfo>

namespace {

using QNMTCrashHandler::clsDocCloseRecorder;

class DocCloseRecorder : public crashtest::CrashHandlerFixture {
protected:
    const QDateTime opened = QDateTime(QDate(2026, 3, 7), QTime(14, 0, 0));
    // The lambda reads secondsOpen whenever the time is asked for, so assigning the field moves
    // the clock: 600 makes it 14:10:00.
    rt::ClockOverride clock{[this] { return opened.addSecs(secondsOpen); }};
    qint64 secondsOpen = 600;

    QString writeRecord() {
        const QString path = app(QStringLiteral("Local_4711.cfg"));
        ReqServer::clsUtteranceObject record;
        record.SetUtteranceID(4711);
        record.SetFileOpened(rt::CStr(opened));
        record.WriteObjectToConfigFile(path);
        return path;
    }
    // Opening with WriteOnly truncates the file, so the pointer holds one line however often it is
    // rewritten.
    void point(const QByteArray& line) {
        QFile f(app(QStringLiteral("CurrentUtteranceID.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(line + "\r\n");
    }
    qint32 aggregate(const QString& path) {
        ReqServer::clsUtteranceObject record;
        record.ReadConfigFileToObject(path);
        return record.AggregateTimeOpen();
    }
};

// Three closes, two openings: the second close finds the same opening and must leave the 600
// seconds as they are.
TEST_F(DocCloseRecorder, AddsTheOpenTimeOnceForOneOpening) {
    const QString path = writeRecord();
    point(path.toUtf8());
    clsDocCloseRecorder().RecordClose();
    EXPECT_EQ(aggregate(path), 600);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Recording close at: ") + rt::CStr(opened.addSecs(600))));

    // The launcher recording the same crash again, later: the opening is not counted twice.
    secondsOpen = 900;
    clsDocCloseRecorder().RecordClose();
    EXPECT_EQ(aggregate(path), 600);

    // A new opening of the same dictation is counted.
    {
        ReqServer::clsUtteranceObject record;
        record.ReadConfigFileToObject(path);
        record.SetFileOpened(rt::CStr(opened.addSecs(1000)));
        record.WriteObjectToConfigFile(path);
    }
    secondsOpen = 1300;
    // Reopened at second 1000 and closed at 1300 adds 300, and 600 + 300 = 900.
    clsDocCloseRecorder().RecordClose();
    EXPECT_EQ(aggregate(path), 900);
    EXPECT_TRUE(errors().isEmpty()) << errors().toStdString();
}

// An empty line and one of blanks both mean that no dictation is open, which is a normal state and
// no error.
TEST_F(DocCloseRecorder, NoDictationOpenTouchesNothing) {
    for (const QByteArray& line : {QByteArray(), QByteArray("   ")}) {
        point(line);
        clsDocCloseRecorder().RecordClose();
        EXPECT_FALSE(detailLog().contains(QStringLiteral("Recording close at: ")));
        EXPECT_FALSE(QFileInfo::exists(app(QStringLiteral("LastRecordedClose.txt"))));
        EXPECT_TRUE(errors().isEmpty());
    }
    // Pointed at a dictation, the same recorder records its close.
    point(writeRecord().toUtf8());
    clsDocCloseRecorder().RecordClose();
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Recording close at: ")));
    EXPECT_TRUE(QFileInfo::exists(app(QStringLiteral("LastRecordedClose.txt"))));
}

// A pointer file that is missing altogether is an error, unlike an empty one: it is reported once
// and no close is recorded.
TEST_F(DocCloseRecorder, MissingPointerFileIsOneErrorEntry) {
    clsDocCloseRecorder().RecordClose();
    EXPECT_EQ(errors().count(QStringLiteral("<error>")), 1) << errors().toStdString();
    EXPECT_TRUE(errors().contains(QStringLiteral("<member>CurrentUtteranceConfig</member>")));
    EXPECT_FALSE(detailLog().contains(QStringLiteral("Recording close at: ")));
}

}  // namespace
