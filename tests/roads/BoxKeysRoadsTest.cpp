// Keys at the boxes the program raises: a box with only OK tells the letters typed at it, and a
// command key at a box that came by itself is told.
#include "OpenerKeysRoads.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class BoxKeysRoads : public OpenerKeysRoads {
protected:
    // The box, read as she reads it; then letters typed at it after a pause: they are told, and
    // the box stands.
    QString readAndTypeAt(const QString& title, const QString& text, const QString& letters) {
        const QString box = boxReading(title, text);
        if (box.isEmpty()) return {};
        EXPECT_TRUE(x->activate(box)) << "the box did not take the keyboard: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        EXPECT_TRUE(x->type(letters, 60));
        EXPECT_TRUE(told(letters)) << "the letters typed at \"" << text.toStdString() << "\" were not told: " << whatShows();
        EXPECT_FALSE(x->waitForWindow(title, 0, {window}).isEmpty()) << "a letter answered the box";
        return box;
    }
    // A command key at a box after a pause: told, named as she pressed it, the box standing.
    void expectToldAt(const QString& title, const QString& key, const QString& named) {
        ASSERT_TRUE(x->key({key}));
        EXPECT_FALSE(shownAt(QStringLiteral("^Not taken .*\\[%1\\]\"$").arg(QRegularExpression::escape(named)), {}, 5000).isNull())
            << key.toStdString() << " at " << title.toStdString() << " was not told: " << whatShows();
        EXPECT_FALSE(x->waitForWindow(title, 0, {window}).isEmpty()) << key.toStdString() << " closed " << title.toStdString();
    }
};

// A notice with its OK alone, from the places that raise one: the letters typed at it are told
// and answer nothing; Return then answers it.
TEST_F(BoxKeysRoads, ABoxWithOnlyOkTellsTheLettersTypedAtIt) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kTextOrigin));
    const Values before = valuesNow();
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+1")}));  // Alt+Shift+!
    ASSERT_FALSE(readAndTypeAt(QStringLiteral("."), QStringLiteral("^No high priority dictations are currently available"),
                               QStringLiteral("kmnxh"))
                     .isEmpty());
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(closed(QStringLiteral("Norvane Quillon$"))) << "Return left the box up";

    ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kDateOrigin));
    ASSERT_TRUE(x->key({QStringLiteral("alt+s")}));
    ASSERT_FALSE(shownAt(QStringLiteral("^ctlSearchCriteria$"), {}, 10000).isNull()) << "Alt+S opened no search: " << whatShows();
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_FALSE(readAndTypeAt(QStringLiteral("."), QStringLiteral("^You have not specified enough search criteria\\."), QStringLiteral("bdfgj"))
                     .isEmpty());
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    // Alt+L is the search's once the box has gone: the box would tell it as not taken.
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "Return left the box up";
    ASSERT_TRUE(x->key({QStringLiteral("alt+l")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^ctlSearchCriteria$"), {}, 0).isNull(); }, 10000)) << whatShows();
    EXPECT_EQ(valuesNow(), before) << "a letter reached a value or the report";
}

// The communications warning that comes as an upload's answer is lost, and the box that says
// the connection is back: her upload's Alt+Shift+U at each is told.
TEST_F(BoxKeysRoads, ACommandKeyAtABoxThatCameByItselfIsTold) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Checked in once.")));
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&kind=lost&times=1")));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    const QString warningTitle = QStringLiteral("^Quillon MT Communications Warning$");
    const QString warning = boxReading(warningTitle, QStringLiteral("communications problems while uploading and checking in"));
    ASSERT_FALSE(warning.isEmpty());
    ASSERT_TRUE(x->activate(warning));
    QThread::msleep(XSession::kReadingMs);
    ASSERT_NO_FATAL_FAILURE(expectToldAt(warningTitle, QStringLiteral("alt+shift+u"), QStringLiteral("Alt+Shift+U")));
    const QString online = boxReading(kOnlineTitle, kReconnected);
    ASSERT_FALSE(online.isEmpty());
    ASSERT_TRUE(x->activate(online));
    QThread::msleep(XSession::kReadingMs);
    ASSERT_NO_FATAL_FAILURE(expectToldAt(kOnlineTitle, QStringLiteral("alt+shift+u"), QStringLiteral("Alt+Shift+U")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    EXPECT_TRUE(closed(QStringLiteral("^Quillon MT (Online|Communications Warning)$"))) << "the boxes stand: " << whatShows();
    EXPECT_EQ(rtfUploadsStored(id), 1) << "her upload went up once";
}

// The box that says the connection is back, up after her upload's answer was lost: her Get
// Next's Alt+N at it answers it and opens the next dictation, and the letters she types on at
// once are told or in that dictation, none lost.
TEST_F(BoxKeysRoads, GetNextsKeyAtTheNewsThatTheConnectionIsBackAnswersItAndOpensTheNext) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Checked in once.")));
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=201&kind=lost&times=1")));
    ASSERT_NO_FATAL_FAILURE(uploadByKey());
    ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT Communications Warning$"), QStringLiteral("communications problems while")).isEmpty());
    const QString online = boxReading(kOnlineTitle, kReconnected);
    ASSERT_FALSE(online.isEmpty());
    ASSERT_TRUE(x->activate(online));
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    const QString letters = QStringLiteral("zqvjx");
    ASSERT_TRUE(x->type(letters, 60));
    EXPECT_TRUE(closed(QStringLiteral("^Quillon MT (Online|Communications Warning)$"))) << "Alt+N left a box up: " << whatShows();
    ASSERT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_107")); }, 30000))
        << "Alt+N at the box opened nothing: " << whatShows();
    EXPECT_TRUE(told(letters, 0) || documentText().contains(letters)) << "the letters typed on were lost: " << whatShows();
    EXPECT_EQ(rtfUploadsStored(id), 1) << "her upload went up once";
}

}  // namespace
}  // namespace roads
