// The productivity log a supervisor reads: the keys typed into a dictation while its audio
// plays and between a stop and the next start are counted as she typed them.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace roads;

// The keystroke records of a dictation's productivity log, in order: "19=6" for six keys
// while the audio played.
QStringList keystrokeRecords(const QString& logs, const QString& id) {
    QStringList records;
    for (const QFileInfo& log : QDir(logs).entryInfoList({QStringLiteral("*_") + id + QStringLiteral(".log")}, QDir::Files))
        for (const QByteArray& line : readAll(log.filePath()).split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split('\t');
            if (fields.size() == 3 && fields[1].toInt() >= 18 && fields[1].toInt() <= 21)
                records << QString::fromLatin1(fields[1] + '=' + fields[2]);
        }
    return records;
}

TEST_F(Road, TheProductivityLogCountsTheKeysTypedDuringAndBetweenPlays) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "get next loaded no dictation";
    const QString wave = played + QStringLiteral(".wav");
    const auto play = [&] {
        const double before = playedSeconds(wave);
        ASSERT_TRUE(x->key({QStringLiteral("F4")}));
        ASSERT_TRUE(waitFor([&] { return playedSeconds(wave) > before + 0.2; }, 30000)) << "the play key played nothing";
    };
    const auto pause = [&] {
        ASSERT_TRUE(x->key({QStringLiteral("F5")}));
        ASSERT_TRUE(waitFor([&] { return outputStopped(); }, 10000)) << "the pause key did not stop the audio";
    };
    ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_TRUE(x->type(QStringLiteral("abcde")));
    ASSERT_NO_FATAL_FAILURE(pause());
    ASSERT_TRUE(x->type(QStringLiteral("twelve keyst")));
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_NO_FATAL_FAILURE(pause());
    const QStringList records = keystrokeRecords(appFolder() + QStringLiteral("/Logs"), id);
    // Each play and pause key is counted in the segment its release falls in, after the start
    // or the stop it made. (What comes before the first play depends on how soon after the
    // load the keys came.)
    ASSERT_EQ(records.size(), 4) << records.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("18=")));
    EXPECT_EQ(records.mid(1), (QStringList{QStringLiteral("19=6"), QStringLiteral("20=13"), QStringLiteral("19=1")}))
        << records.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
