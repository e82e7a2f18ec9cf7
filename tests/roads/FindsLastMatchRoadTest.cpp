// Find searches a word the report holds once from the report's start, and its second Find Next
// ends with the notice that the search is finished. Whichever way she answers the notice and
// then leaves Find, the word found stays selected, as she sees it on the screen, and the
// letters she types next replace it; Find opened again shows its words selected, and the word
// she types replaces them.
#include "ExitRoad.h"

#include <QImage>
#include <gtest/gtest.h>

namespace roads {
namespace {

const QString kWord = QStringLiteral("sooner");
const QString kFinished = QStringLiteral("^Word has finished searching the document\\.$");

struct Leaving {
    const char* notice;  // the exit of the notice
    const char* find;    // then Find's
};

class FindsLastMatchRoad : public ExitRoad {
protected:
    Origin origin() const override { return Origin::Text; }

    // Whether the page shows a selection now, read from the screen: the selection's colour,
    // blue behind white letters, stands nowhere else on a page of black text (a tracked
    // insertion's mark is red).
    bool pageShowsASelection() const {
        const QRect page = shownAt(QString(), QStringLiteral("word::StoryView"), 0);
        const QString png = folder.file(QStringLiteral("page.png"));
        if (page.isNull() || !x->screenshot(png)) return false;
        const QImage screen(png);
        int selected = 0;
        for (int row = page.top(); row <= page.bottom() && row < screen.height(); ++row)
            for (int column = page.left(); column <= page.right() && column < screen.width(); ++column) {
                const QColor c = screen.pixelColor(column, row);
                selected += c.blue() - c.red() > 100 ? 1 : 0;
            }
        // A word's letters' height and more than three letters' width.
        return selected > 300;
    }

    // Find brought up by Ctrl+F at the report's start, the word typed into its box as she types
    // it (over the words of the search before, which Find opens selected), and its Find Next.
    void findTheWord(QString& find) {
        ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+Home")}));
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+f")}));
        find = x->waitForWindow(QStringLiteral("^Find$"), 20000, {window});
        ASSERT_FALSE(find.isEmpty()) << "Ctrl+F brought up no Find: " << whatShows();
        ASSERT_TRUE(x->activate(find)) << "Find did not take the keyboard: " << whatShows();
        ASSERT_TRUE(x->type(kWord, 60));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    }

    // The word found to the end from the report's start, the notice and Find left by their
    // exits, and the letters typed.
    void findToTheEndAndLeave(const Leaving& leaving, const QString& letters) {
        QString find;
        ASSERT_NO_FATAL_FAILURE(findTheWord(find));
        x->readBeforeHerNextKey();
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        QString notice;
        ASSERT_TRUE(waitFor([&] { return !(notice = x->waitForWindow(QStringLiteral("."), 0, {window, find})).isEmpty(); }, 20000))
            << "the second Find Next brought up no notice: " << whatShows();
        ASSERT_TRUE(reads(notice, QRegularExpression(kFinished))) << "the notice reads " << windowText(notice).toStdString();
        ASSERT_TRUE(x->activate(notice)) << "the notice did not take the keyboard: " << whatShows();
        x->readBeforeHerNextKey();
        ASSERT_TRUE(press(QLatin1String(leaving.notice), buttonToClick(QLatin1String(leaving.notice), notice), notice));
        ASSERT_TRUE(waitFor([&] { return !x->shownWindows().contains(notice); }, 10000)) << leaving.notice << " left the notice up";
        ASSERT_TRUE(x->activate(find)) << "the notice gave Find no keyboard back: " << whatShows();
        x->readBeforeHerNextKey();
        ASSERT_TRUE(press(QLatin1String(leaving.find), buttonToClick(QLatin1String(leaving.find), find), find));
        ASSERT_TRUE(waitFor([&] { return !x->shownWindows().contains(find); }, 10000)) << leaving.find << " left Find up";
        EXPECT_TRUE(waitFor([&] { return pageShowsASelection(); }, 5000)) << "the word found shows no longer selected";
        ASSERT_TRUE(x->type(letters, 60));
    }
};

TEST_F(FindsLastMatchRoad, TheWordFoundStaysSelectedPastTheFinishedNoticeAndFindsClose) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const QString report = seenNow().document;
    ASSERT_EQ(report.count(kWord), 1) << "the report does not hold the word once: " << report.toStdString();
    const Leaving leavings[] = {
        {"alt+o", "Escape"},    {"Return", "Escape"},   {"Escape", "Escape"},    {"click:OK", "Escape"},
        {"wm-close", "Escape"}, {"alt+o", "click:Close"}, {"alt+o", "wm-close"},
    };
    size_t row = 0;
    for (const Leaving& leaving : leavings) {
        SCOPED_TRACE(std::string("the notice left by ") + leaving.notice + ", Find by " + leaving.find);
        const QString letters = lettersOf(row++);
        ASSERT_NO_FATAL_FAILURE(findToTheEndAndLeave(leaving, letters));
        const QString replaced = QString(report).replace(kWord, letters);
        EXPECT_TRUE(waitFor([&] { return seenNow().document == replaced; }, 5000))
            << "the letters did not replace " << kWord.toStdString() << ": the report begins " << seenNow().document.left(80).toStdString()
            << " and reads around the word " << seenNow().document.mid(report.indexOf(kWord) - 40, 100).toStdString();
        // Undo takes her letters back, the word with them.
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+z")}));
        ASSERT_TRUE(waitFor([&] { return seenNow().document == report; }, 5000))
            << "Undo did not take the letters back: " << seenNow().document.toStdString();
    }
    // Find opened again after the window manager closed it (as each row's Find after the one
    // before): her word replaces the words its box shows selected, and is found.
    QString find;
    ASSERT_NO_FATAL_FAILURE(findTheWord(find));
    EXPECT_TRUE(waitFor([&] { return pageShowsASelection(); }, 5000)) << "the word typed into Find was not found: " << whatShows();
}

}  // namespace
}  // namespace roads
