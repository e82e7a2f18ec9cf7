// What the data folder makes of its files to find things by (the dictations in their order
// and groups, the users by login) follows the files, whether the servlet changed them or a
// hand did.
#include "devserver/store/DataFolder.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using devserver::DataFolder;

TEST(DataFolderIndexes, FollowTheFilesWhoeverChangesThem) {
    const testsupport::TempFolder temp;
    DataFolder data(temp.file("data"));
    // Group 0 the pended dictations, group 1 the others.
    data.groupDictationsBy([&data](const QString& id) { return data.dictationStatus(id) == QLatin1String("Pending") ? 1u : 2u; });
    const auto group = [&](int g) {
        QStringList ids;
        data.forEachDictationIn(g, [&](const QString& id) {
            ids << id;
            return true;
        });
        return ids;
    };
    for (const char* id : {"20", "3", "100"}) data.addDictation(id);
    EXPECT_EQ(group(1), (QStringList{"3", "20", "100"})) << "in numeric order";
    data.setDictationText("20", "status.txt", "Pending");
    EXPECT_EQ(group(0), QStringList{"20"});
    EXPECT_EQ(group(1), (QStringList{"3", "100"}));

    // By hand: a state changed, a dictation made and one taken away.
    temp.write("data/queue/3/status.txt", "Pending\n");
    ASSERT_TRUE(QDir().mkpath(temp.file("data/queue/7")));
    temp.write("data/queue/7/record.xml", "<WorkQueueItem><utteranceID>7</utteranceID></WorkQueueItem>");
    ASSERT_TRUE(QDir(temp.file("data/queue/100")).removeRecursively());
    EXPECT_EQ(group(0), (QStringList{"3", "20"}));
    EXPECT_EQ(group(1), QStringList{"7"});
    EXPECT_EQ(data.dictations(), (QStringList{"3", "7", "20"}));
    // The whole queue moved away and back.
    ASSERT_TRUE(QDir().rename(temp.file("data/queue"), temp.file("data/queue.away")));
    EXPECT_TRUE(data.dictations().isEmpty());
    ASSERT_TRUE(QDir().rename(temp.file("data/queue.away"), temp.file("data/queue")));
    EXPECT_EQ(data.dictations(), (QStringList{"3", "7", "20"}));

    // The users, by login: a line replaced by hand is the one checked next.
    data.addUser("ann", "pass one");
    data.addUser("bob", "pass two");
    EXPECT_TRUE(data.checkUser("ann", "pass one"));
    const QByteArray bobs = data.userLine("bob");
    temp.write("data/users.txt", "ann" + bobs.mid(bobs.indexOf('\t')) + "\n");
    EXPECT_FALSE(data.checkUser("ann", "pass one"));
    EXPECT_TRUE(data.checkUser("ann", "pass two"));
    EXPECT_TRUE(data.userLine("bob").isEmpty());
}
