// The work queue by hand: scripts/run as the transcriptionist on the sample dictations of
// every state, the work-queue window opened by its key and driven by its keys, its rows and
// its tools as the editor reports them shown, and what was done checked at the servlet.
#include "ProgramRoadFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class RoadWorkQueue : public Road {
protected:
    static constexpr const char* kQueueWindow = "^Quillon MT - Dictations in the Queue$";

    // The row the work-queue list shows for a dictation: its cells, the identifier first.
    QString rowOf(const QString& id, int ms = 20000) const {
        QString cells;
        waitFor([&] {
            for (const Shown& widget : shown())
                if (widget.type == QLatin1String("row") && widget.name == QLatin1String("lvUtteranceID") &&
                    widget.caption.startsWith(id + QStringLiteral(" | ")))
                    return !(cells = widget.caption).isEmpty();
            return false;
        }, ms);
        return cells;
    }
    // The captions of the list's columns, left to right.
    QStringList columns() const {
        QStringList captions;
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("column") && !widget.caption.isEmpty()) captions << widget.caption;
        return captions;
    }
    // A click on the dictation's row selects it alone.
    void select(const QString& id) {
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^") + id + QStringLiteral(" \\| "), QStringLiteral("row")));
    }
    // The work-queue window in front with the keyboard, as a click on its title puts it:
    // its activation refreshes the list, which is waited for (its refresh label shown, if
    // only briefly, then gone and the rows back).
    void activateTheQueue() {
        ASSERT_TRUE(x->activate(queueWindow));
        waitFor([&] { return !shownAt(QStringLiteral("^Refreshing the display"), QStringLiteral("QLabel"), 0).isNull(); }, 3000);
        ASSERT_TRUE(waitFor([&] {
            return shownAt(QStringLiteral("^Refreshing the display"), QStringLiteral("QLabel"), 0).isNull() &&
                   !rowOf(QStringLiteral("108"), 0).isEmpty();
        }, 20000)) << "the refresh never ended";
    }
    void press(const QString& key) { ASSERT_TRUE(x->key({key})); }

    QString queueWindow;
};

// Alt+Q opens the window without a word about its refresh and lists the transcription
// queue with each dictation's state. A click on a row and Alt+D download it locked; Alt+Shift+O
// unlocks it and Alt+O locks another; Alt+R's column chooser hides a column, which the
// window drops and keeps in its column file; the Return to Editor tool goes back to the editor,
// and Alt+Q there brings the same window back.
TEST_F(RoadWorkQueue, TheWorkQueueListsDownloadsLocksUnlocksRevisesItsColumnsAndReturnsToTheEditor) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
    queueWindow = x->waitForWindow(QLatin1String(kQueueWindow), 20000, {window});
    ASSERT_FALSE(queueWindow.isEmpty()) << "no work-queue window";
    // Taken at once, while the refresh of its load runs.
    ASSERT_NO_FATAL_FAILURE(activateTheQueue());

    // Listed with their states, the urgent first as the servlet sends them.
    for (const char* id : {"108", "109", "111", "112"})
        EXPECT_TRUE(rowOf(QLatin1String(id)).contains(QStringLiteral("Ready for Transcription"))) << id << ": " << rowOf(QLatin1String(id)).toStdString();
    EXPECT_TRUE(rowOf(QStringLiteral("100"), 0).isEmpty()) << "a signed dictation is in no queue";
    EXPECT_TRUE(x->waitForWindow(QStringLiteral("^QuillonMT$"), 1000, {window, queueWindow}).isEmpty())
        << "opening the window is no action to refuse while it refreshes";
    const QStringList shownColumns = columns();
    ASSERT_GE(shownColumns.size(), 3) << shownColumns.join(QLatin1Char(',')).toStdString();

    // Download with the lock.
    ASSERT_NO_FATAL_FAILURE(select(QStringLiteral("109")));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("alt+d")));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("109")) == "CheckedOut"; }, 30000)) << "109 not checked out";
    ASSERT_FALSE(logged(202, QStringLiteral("109")).isEmpty()) << "109 not downloaded";
    EXPECT_TRUE(waitFor([&] { return QFile::exists(appFolder() + QStringLiteral("/Downloads/Local_109.pcm")); }, 30000))
        << "the audio is not in the download folder";
    EXPECT_TRUE(waitFor([&] { return rowOf(QStringLiteral("109"), 0).contains(QStringLiteral("| Downloaded")); }, 10000))
        << rowOf(QStringLiteral("109"), 0).toStdString();

    // Unlock it, which asks first as it is downloaded, then lock another.
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("alt+shift+o")));
    const QString question = x->waitForWindow(QStringLiteral("^Kestrel \\| Norvane Quillon$"), 20000, {window, queueWindow});
    ASSERT_FALSE(question.isEmpty()) << "no question before unlocking a downloaded dictation";
    ASSERT_TRUE(x->activate(question));
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("109")) == "Available"; }, 30000)) << "the lock stayed";
    EXPECT_EQ(operationsOf(logged(201, QStringLiteral("109"), 2)), (QStringList{"1", "3"}));
    ASSERT_NO_FATAL_FAILURE(select(QStringLiteral("111")));
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("alt+o")));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("111")) == "CheckedOut"; }, 30000)) << "111 not locked";
    EXPECT_EQ(operationsOf(logged(201, QStringLiteral("111"))), QStringList{"1"});

    // The column chooser: the last displayed column hidden and OK.
    ASSERT_NO_FATAL_FAILURE(press(QStringLiteral("alt+r")));
    const QString chooser = x->waitForWindow(QStringLiteral("^Quillon MT - Choose Columns To Display$"), 20000, {window, queueWindow});
    ASSERT_FALSE(chooser.isEmpty()) << "no column chooser";
    const QString hidden = shownColumns.last();
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^") + QRegularExpression::escape(hidden) + QLatin1Char('$'), QStringLiteral("row")));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^>$"), QStringLiteral("QPushButton")));
    ASSERT_TRUE(x->activate(chooser));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT - Choose Columns To Display$"))) << "OK left the chooser open";
    EXPECT_TRUE(waitFor([&] { return !columns().isEmpty() && !columns().contains(hidden); }, 10000))
        << "the list still shows " << hidden.toStdString() << ": " << columns().join(QLatin1Char(',')).toStdString();
    const QByteArray kept = readAll(appFolder() + QStringLiteral("/QueueGrid.xml"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<caption>%1</caption>\\s*(<index>\\d+</index>\\s*)?<width>0</width>")
                                       .arg(QRegularExpression::escape(hidden)))
                    .match(QString::fromUtf8(kept))
                    .hasMatch())
        << kept.toStdString();

    ASSERT_NO_FATAL_FAILURE(activateTheQueue());
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Return to Editor$"), QStringLiteral("QToolButton")));
    ASSERT_TRUE(closed(QLatin1String(kQueueWindow))) << "the work queue stayed in front";

    // Alt+Q again shows the work queue, its revised columns kept.
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+q")}));
    queueWindow = x->waitForWindow(QLatin1String(kQueueWindow), 20000, {window});
    ASSERT_FALSE(queueWindow.isEmpty()) << "Alt+Q brought no work queue back";
    ASSERT_NO_FATAL_FAILURE(activateTheQueue());
    EXPECT_FALSE(columns().contains(hidden)) << columns().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(rowOf(QStringLiteral("109")).contains(QStringLiteral("| Downloaded"))) << "the download is listed";
}

}  // namespace
