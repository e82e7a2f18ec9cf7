// The work-queue window's tools by the mouse alone: scripts/run as the transcriptionist's or
// the reviewed-dictation retrieval user's demo user, the window opened by its key, every
// tool of its toolbar shown whole and clicked where a person sees it, and what each click
// did checked at the servlet.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

class RoadQueueTools : public Road {
protected:
    static constexpr const char* kQueueWindow = "^Quillon MT - Dictations in the Queue$";

    void openTheQueue() {
        ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
        queueWindow = x->waitForWindow(QLatin1String(kQueueWindow), 20000, {window});
        ASSERT_FALSE(queueWindow.isEmpty()) << "no work-queue window";
        ASSERT_TRUE(x->activate(queueWindow));
        ASSERT_FALSE(shownAt(QStringLiteral("^Worklist$"), QStringLiteral("QToolButton")).isNull()) << "no toolbar";
        // Ready once the refresh its activation starts has ended and the rows are back.
        waitFor([&] { return !shownAt(QStringLiteral("^Refreshing the display"), QStringLiteral("QLabel"), 0).isNull(); }, 3000);
        ASSERT_TRUE(waitFor([&] {
            return shownAt(QStringLiteral("^Refreshing the display"), QStringLiteral("QLabel"), 0).isNull() &&
                   !shownAt(QStringLiteral("^1\\d\\d \\| "), QStringLiteral("row"), 0).isNull();
        }, 20000)) << "the refresh never ended";
    }
    // The toolbar's buttons as shown: none shows a key or a bar for a caption, and none of the
    // controls the window places on and below its toolbar lies over one.
    void expectEveryToolWhole(const QStringList& tools) {
        static const QStringList hosted{"SmartCombobox1", "ReviewerSmartCombobox", "Text1", "ReviewerTextBox", "chkIncludeViewed",
                                        "lvUtteranceID", "lblRefresh"};
        const std::vector<Shown> widgets = shown();
        QStringList seen;
        for (const Shown& button : widgets) {
            if (button.type != QLatin1String("QToolButton") || !tools.contains(button.caption)) continue;
            seen << button.caption;
            for (const Shown& other : widgets)
                if (hosted.contains(other.name) && other.rect.intersects(button.rect))
                    ADD_FAILURE() << other.name.toStdString() << " (" << other.caption.toStdString() << ") lies over the tool "
                                  << button.caption.toStdString();
        }
        seen.removeDuplicates();
        EXPECT_EQ(seen.size(), tools.size()) << "shown: " << seen.join(", ").toStdString();
        for (const Shown& widget : widgets)
            EXPECT_FALSE(widget.type == QLatin1String("QToolButton") &&
                         (widget.caption == QLatin1String("|") || widget.caption == QLatin1String("ReturnToEditor") ||
                          widget.caption == QLatin1String("EditSelected")))
                << "a tool reads " << widget.caption.toStdString();
    }

    // One click on the reviewer chooser's arrow, which opens its list.
    void openTheReviewerList() {
        const QRect reviewer = shownAt(QStringLiteral("^ReviewerSmartCombobox$"));
        ASSERT_FALSE(reviewer.isNull());
        ASSERT_TRUE(x->click(QPoint(reviewer.right() - 5, reviewer.center().y())));
        ASSERT_TRUE(reviewerListShown(5000)) << "one click on the arrow opened no list: " << whatShows();
    }
    bool reviewerListShown(int ms) const { return !shownAt(QStringLiteral("^mtreview$"), QStringLiteral("row"), ms).isNull(); }

    QString queueWindow;
};

// The transcriptionist downloads two dictations, one by the Download tool, one by its
// arrow's menu, unlocks the first by the Unlock tool, the question answered by its button,
// and goes back to the editor by the Return to Editor tool: every step by the mouse.
TEST_F(RoadQueueTools, TheTranscriptionistDownloadsTwiceUnlocksAndReturnsByTheMouse) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    ASSERT_NO_FATAL_FAILURE(openTheQueue());
    ASSERT_NO_FATAL_FAILURE(expectEveryToolWhole({"Worklist", "Download", "Lock", "Unlock", "Edit Selected", "Return to Editor",
                                                  "Construct Workqueue", "Revise Columns", "Avg Score"}));
    for (const char* id : {"109", "111"}) {
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^") + QLatin1String(id) + QStringLiteral(" \\| "), QStringLiteral("row")));
        // The button's own click downloads with the lock; its arrow offers the same entry.
        const QRect download = shownAt(QStringLiteral("^Download$"), QStringLiteral("QToolButton"));
        ASSERT_FALSE(download.isNull());
        if (QLatin1String(id) == QLatin1String("109")) {
            ASSERT_TRUE(x->click(QPoint(download.left() + 8, download.center().y())));
        } else {
            ASSERT_TRUE(x->click(QPoint(download.right() - 3, download.center().y())));
            ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Download and lock file$")));
        }
        ASSERT_TRUE(waitFor([&] { return status(QLatin1String(id)) == "CheckedOut"; }, 30000)) << id << " not checked out";
        EXPECT_FALSE(logged(202, QLatin1String(id)).isEmpty()) << id << " not downloaded";
    }
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^109 \\| "), QStringLiteral("row")));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Unlock$"), QStringLiteral("QToolButton")));
    ASSERT_FALSE(x->waitForWindow(QStringLiteral("^Kestrel \\| Norvane Quillon$"), 20000, {window, queueWindow}).isEmpty())
        << "no question before unlocking a downloaded dictation";
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^&Yes$"), QStringLiteral("QPushButton")));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("109")) == "Available"; }, 30000)) << "the lock stayed";
    EXPECT_EQ(status(QStringLiteral("111")), "CheckedOut");
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Return to Editor$"), QStringLiteral("QToolButton")));
    EXPECT_TRUE(closed(QLatin1String(kQueueWindow))) << "the work queue stayed in front";
}

// In reviewed-dictation retrieval the choosers, their captions and the check box sit on the
// toolbar beside its tools, none over another; the Construct Workqueue tool builds the queue
// of the row clicked, and a click on the reviewer chooser's arrow is the chooser's.
TEST_F(RoadQueueTools, TheRetrievalToolsAreWholeAndEachTakesItsOwnClicks) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("rdr"), QStringLiteral("states")));
    ASSERT_NO_FATAL_FAILURE(openTheQueue());
    ASSERT_FALSE(shownAt(QStringLiteral("^ranscriptionist:$")).isNull()) << "no caption for the transcriptionist chooser";
    ASSERT_NO_FATAL_FAILURE(expectEveryToolWhole({"Worklist", "Download", "Edit Selected", "Return to Editor",
                                                  "Construct Workqueue", "Revise Columns", "Avg Score"}));
    // The captions and choosers each stand alone, left to right.
    const QStringList order{"^Reviewed$", "^T$", "^ranscriptionist:$", "^SmartCombobox1$", "^Reviewer:$", "^ReviewerSmartCombobox$"};
    QRect previous;
    for (const QString& name : order) {
        const QRect at = shownAt(name);
        ASSERT_FALSE(at.isNull()) << name.toStdString() << " not shown";
        EXPECT_GE(at.left(), previous.right()) << name.toStdString() << " lies over the one before";
        previous = at;
    }

    const QRect check = shownAt(QStringLiteral("^&Show documents already seen by MT$"), QStringLiteral("QCheckBox"));
    ASSERT_FALSE(check.isNull()) << "no check box of documents seen";
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^116 \\| "), QStringLiteral("row")));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Construct Workqueue$"), QStringLiteral("QToolButton")));
    ASSERT_NO_FATAL_FAILURE(
        answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^You have successfully constructed your own work queue\\."), QStringLiteral("Return")));
    EXPECT_TRUE(closed(QLatin1String(kQueueWindow))) << "the work queue stayed in front";
    ASSERT_TRUE(x->activate(window));
    EXPECT_EQ(getNext(), QStringLiteral("116")) << "the queue built is not the row clicked";

    // One click on the reviewer chooser's arrow opens its list, which stays open for the
    // person to pick from; the tool that the toolbar has below the chooser gets nothing.
    ASSERT_TRUE(x->activate(window));
    ASSERT_NO_FATAL_FAILURE(openTheQueue());
    ASSERT_NO_FATAL_FAILURE(openTheReviewerList());
    QThread::msleep(1000);
    EXPECT_TRUE(reviewerListShown(0)) << "the list closed by itself";
    EXPECT_TRUE(x->waitForWindow(QStringLiteral("Choose Columns"), 0, {window, queueWindow}).isEmpty())
        << "a click on the chooser reached the tool under it";
}

// The retrieval user hides the Work Type column by Revise Columns (the column clicked, ">",
// OK): a click on the Worklist tool refreshes the list (the tool's entries stay closed),
// which shows 116 again without that column. The tool's arrow offers its entries, and the
// one for locked dictations too refreshes.
TEST_F(RoadQueueTools, TheRetrievalListComesBackAfterItsColumnsAreRevised) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("rdr"), QStringLiteral("states")));
    ASSERT_NO_FATAL_FAILURE(openTheQueue());
    ASSERT_FALSE(shownAt(QStringLiteral("^116 \\| "), QStringLiteral("row")).isNull()) << whatShows();
    ASSERT_FALSE(shownAt(QStringLiteral("^Work Type$"), QStringLiteral("column")).isNull()) << "no Work Type column to hide";
    ASSERT_TRUE(x->key({QStringLiteral("alt+r")}));
    const QString chooser = QStringLiteral("^Quillon MT - Choose Columns To Display$");
    ASSERT_FALSE(x->waitForWindow(chooser, 20000, {window, queueWindow}).isEmpty()) << "no column chooser";
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Work Type$"), QStringLiteral("row")));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^>$"), QStringLiteral("QPushButton")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(chooser)) << "the chooser stayed open";

    const auto refreshedBy = [&](const QString& tool, const QString& rows) {
        const qsizetype workLists = loggedSoFar(200, QString()).size();
        const QRect at = shownAt(tool, QStringLiteral("QToolButton"));
        ASSERT_FALSE(at.isNull()) << tool.toStdString() << " not shown";
        // The button's own part, or the arrow at its right edge.
        ASSERT_TRUE(x->click(rows.isEmpty() ? QPoint(at.right() - 3, at.center().y()) : QPoint(at.left() + 8, at.center().y())));
        if (rows.isEmpty()) return;
        EXPECT_TRUE(shownAt(QStringLiteral("^View Only Unlocked Dictations$"), {}, 2000).isNull()) << "the click opened the tool's entries";
        EXPECT_GT(logged(200, QString(), workLists + 1, {}, 20000).size(), workLists) << "the click refreshed nothing";
        EXPECT_FALSE(shownAt(rows, QStringLiteral("row")).isNull()) << "the list stayed empty: " << whatShows();
    };
    ASSERT_NO_FATAL_FAILURE(refreshedBy(QStringLiteral("^Worklist$"), QStringLiteral("^116 \\| ")));
    EXPECT_TRUE(shownAt(QStringLiteral("^Work Type$"), QStringLiteral("column"), 0).isNull()) << "the hidden column shows";

    ASSERT_NO_FATAL_FAILURE(refreshedBy(QStringLiteral("^Worklist$"), QString()));
    const qsizetype workLists = loggedSoFar(200, QString()).size();
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^View Locked and Unlocked Dictations$")));
    const QList<QUrlQuery> refreshed = logged(200, QString(), workLists + 1, {}, 20000);
    ASSERT_GT(refreshed.size(), workLists) << "the entry refreshed nothing";
    EXPECT_EQ(refreshed.last().queryItemValue(QStringLiteral("includeAll")), QStringLiteral("1"));
}

// Escape in the reviewer chooser's open list closes the list alone: the work queue stays up
// with the keyboard.
TEST_F(RoadQueueTools, EscapeInAnOpenListClosesTheListAlone) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("rdr"), QStringLiteral("states")));
    ASSERT_NO_FATAL_FAILURE(openTheQueue());
    ASSERT_NO_FATAL_FAILURE(openTheReviewerList());
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    EXPECT_TRUE(waitFor([&] { return !reviewerListShown(0); }, 5000)) << "Escape left the list open";
    QThread::msleep(XSession::kReadingMs);
    EXPECT_FALSE(x->waitForWindow(QLatin1String(kQueueWindow), 0, {window}).isEmpty()) << "Escape in the list closed the work queue";
    EXPECT_EQ(x->focusedWindow(), queueWindow) << "the work queue lost the keyboard: " << whatShows();
}

}  // namespace
