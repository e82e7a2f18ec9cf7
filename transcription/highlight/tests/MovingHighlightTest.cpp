// The moving highlight: frames of up to WordsInRect words on a line, line mode, and the
// conditions under which nothing reaches the view.
#include "HighlightFixture.h"

#include "platform/com/CallDepth.h"
#include "platform/word/Range.h"

#include <QApplication>
#include <QTest>

#include <cxxabi.h>
#include <dlfcn.h>

using namespace highlighttest;

namespace {
// Never reset: a test compares the count before and after its own steps.
int g_thrown = 0;
}  // namespace

// Every exception this program throws is counted on its way to the runtime's own throw.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* exception, std::type_info* type, void (*destroy)(void*)) {
    ++g_thrown;
    using Throw = void (*)(void*, std::type_info*, void (*)(void*));
    // RTLD_NEXT finds the definition that this one hides; a plain lookup would return this
    // function and recurse without end. The lookup runs once, at the first throw.
    static const auto runtime = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    runtime(exception, type, destroy);
    __builtin_unreachable();
}
}  // namespace __cxxabiv1

namespace {

using MovingHighlight = Highlight;

// Words follow each other without a gap, 0.3 s each: the third runs from 0.6 to 0.9. The static
// list keeps the bytes that Line only points to, across every call in the program.
std::vector<Line> words(const QStringList& texts) {
    static std::vector<QByteArray> keep;
    std::vector<Line> lines;
    double at = 0;
    for (const QString& t : texts) {
        keep.push_back(t.toUtf8());
        lines.push_back({keep.back().constData(), at, at + 0.3});
        at += 0.3;
    }
    return lines;
}

TEST_F(MovingHighlight, OneFrameCoversThreeWordsOfALineAndTheNextTwoKeepIt) {
    ASSERT_TRUE(load(words({"one", "two", "three", "four", "five", "six"})));
    bindWindows();
    highlight->HighlightWalRecord(record(0), false);
    const auto& frame = highlight->PreviousRect();
    ASSERT_TRUE(frame.Valid);
    EXPECT_EQ(frame.FirstRangeIndex, 0);
    EXPECT_EQ(frame.LastRangeIndex, 2);
    const QRect expected = screenRect(highlight->WalRange(0)->Start(), highlight->WalRange(2)->End());
    EXPECT_EQ(windows->edit->Frame(), expected);
    EXPECT_TRUE(view->highlightOverlay()->isVisible());
    EXPECT_EQ(view->highlightOverlay()->mapToGlobal(QPoint(0, 0)), expected.topLeft());
    // Words 1 and 2 lie inside the frame drawn, so it stays put; word 3 is past its end and starts
    // the next, 3 to 5.
    for (qint32 k : {1, 2}) {
        highlight->HighlightWalRecord(record(k), false);
        EXPECT_EQ(windows->edit->Frame(), expected) << k;
        EXPECT_EQ(highlight->PreviousRect().FirstRangeIndex, 0);
    }
    highlight->HighlightWalRecord(record(3), false);
    EXPECT_EQ(highlight->PreviousRect().FirstRangeIndex, 3);
    EXPECT_EQ(highlight->PreviousRect().LastRangeIndex, 5);
    // A refresh frames afresh from the spoken word.
    highlight->HighlightWalRecord(record(4), true);
    EXPECT_EQ(highlight->PreviousRect().FirstRangeIndex, 4);
}

TEST_F(MovingHighlight, TheSingleWordFormsFrameOneWordOnly) {
    ASSERT_TRUE(load(words({"one", "two", "three", "four"})));
    bindWindows();
    const auto wordRect = [&](qint32 k) { return screenRect(highlight->WalRange(k)->Start(), highlight->WalRange(k)->End()); };
    // MoveHighlight counts from the list's current record, here word 0: one unit leads to word 1,
    // two more to word 3, the last.
    wal->SetCurrentWalRecord(wal->FirstVisibleWalRec());
    highlight->MoveHighlight(1);
    EXPECT_EQ(windows->edit->Frame(), wordRect(1));
    highlight->MoveHighlight(2);
    EXPECT_EQ(windows->edit->Frame(), wordRect(3));
    highlight->MoveHighlight(1);  // already at the last word: nothing moves
    EXPECT_EQ(windows->edit->Frame(), wordRect(3));

    highlight->HighlightWalRecordOriginal(visibleRecord(2));
    EXPECT_EQ(windows->edit->Frame(), wordRect(2));
    EXPECT_FALSE(highlight->PreviousRect().Valid) << "neither form keeps a frame record";
    // Switched off, the call neither draws word 0 nor erases the frame on word 2.
    highlight->setHighlightOn(false);
    highlight->HighlightWalRecordOriginal(visibleRecord(0));
    EXPECT_EQ(windows->edit->Frame(), wordRect(2));
}

TEST_F(MovingHighlight, AWordOnTheNextLineEndsTheFrame) {
    ASSERT_TRUE(load(words({"one", "two", "three", "four"})));
    // A paragraph mark after "two" puts "three" on the next line.
    doc->Range(highlight->WalRange(1)->End(), highlight->WalRange(1)->End() + 1)->SetText(QString(QChar(13)));
    QApplication::processEvents();
    bindWindows();
    // Three words would be allowed, but the third is on the next line, so the frame ends with word
    // 1.
    highlight->HighlightWalRecord(record(0), false);
    EXPECT_EQ(highlight->PreviousRect().LastRangeIndex, 1);
    // The last word on its line is framed alone.
    highlight->HighlightWalRecord(record(1), true);
    // Without the refresh word 1 would still lie in the frame 0 to 1, and that one would stay.
    EXPECT_EQ(highlight->PreviousRect().FirstRangeIndex, 1);
    EXPECT_EQ(highlight->PreviousRect().LastRangeIndex, 1);
}

TEST_F(MovingHighlight, AWrappedWordIsFramedOnItsFirstLine) {
    // One word to a frame, so that the height measured is that of a single word.
    highlight->setWordsInRect(1);
    ASSERT_TRUE(load(words({"a", "b", "pneumonoultramicroscopicsilicovolcanoconiosisandmore"})));
    view->resize(150, 200);
    QApplication::processEvents();
    bindWindows();
    highlight->HighlightWalRecord(record(1), false);
    // The short word gives the height of one line. A quarter more is the limit for both checks:
    // with 16 pixels it is 20, which a word over two lines, about 32, passes and its first line
    // does not.
    const qint32 lineHeight = highlight->PreviousRect().Height;
    ASSERT_GT(screenRect(highlight->WalRange(2)->Start(), highlight->WalRange(2)->End()).height(), lineHeight * 5 / 4)
        << "the long word wraps";
    highlight->HighlightWalRecord(record(2), false);
    const auto& frame = highlight->PreviousRect();
    ASSERT_TRUE(frame.Valid);
    EXPECT_LE(frame.Height, lineHeight * 5 / 4);
    EXPECT_EQ(frame.FirstRangeIndex, 2);
    EXPECT_EQ(frame.Top, screenRect(highlight->WalRange(2)->Start(), highlight->WalRange(2)->Start() + 1).top());
}

TEST_F(MovingHighlight, LineModeTurnsTheLineRedAndRestoresTheLastOne) {
    ASSERT_TRUE(load(words({"one", "two", "three", "four"})));
    // The character after "two" is replaced one for one by a paragraph mark, so no later position
    // shifts and the second line starts at "three".
    doc->Range(highlight->WalRange(1)->End(), highlight->WalRange(1)->End() + 1)->SetText(QString(QChar(13)));
    QApplication::processEvents();
    bindWindows();
    highlight->setRangeHighlightType(App_RangeHighlightType::vbrhTurnEachTextLineRed);
    highlight->HighlightWalRecord(record(0), false);
    // 255 is red, since the red part is the lowest byte. Word 1 turns with word 0 because they
    // share a line.
    EXPECT_EQ(highlight->WalRange(0)->Font()->Color(), 255);
    EXPECT_EQ(highlight->WalRange(1)->Font()->Color(), 255);
    EXPECT_NE(highlight->WalRange(2)->Font()->Color(), 255);
    highlight->HighlightWalRecord(record(2), false);
    // Word 2 is on the other line, so the first line has gone back to 0xFF000000, the word
    // processor's automatic colour, as the second turns red.
    EXPECT_EQ(highlight->WalRange(0)->Font()->Color(), qint32(0xFF000000));
    EXPECT_EQ(highlight->WalRange(2)->Font()->Color(), 255);
    EXPECT_EQ(highlight->WalRange(3)->Font()->Color(), 255);
    EXPECT_FALSE(windows->edit->Frame()) << "line mode draws no frame";
}

TEST_F(MovingHighlight, NothingReachesTheViewWhileOffInAModalLoopOrWithTrackingOff) {
    ASSERT_TRUE(load(words({"one", "two", "three"})));
    bindWindows();
    // Each of the three conditions is tested alone: the one before is lifted first.
    // TurnOffTrackWords comes last, as the class has no call that turns tracking on again.
    highlight->setHighlightOn(false);
    highlight->HighlightWalRecord(record(0), false);
    EXPECT_FALSE(windows->edit->Frame());
    highlight->setHighlightOn(true);
    {
        com::ModalLoopScope modal;
        highlight->HighlightWalRecord(record(0), false);
        EXPECT_FALSE(windows->edit->Frame());
    }
    highlight->TurnOffTrackWords();
    highlight->HighlightWalRecord(record(0), false);
    EXPECT_FALSE(windows->edit->Frame());
    EXPECT_TRUE(highlight->HighlightOn().toBool());
}

TEST_F(MovingHighlight, ShowRectangleOffDrawsNothingAndAVerticalLineIsThin) {
    ASSERT_TRUE(load(words({"one", "two", "three"})));
    bindWindows();
    highlight->setShowRectangle(false);
    highlight->HighlightWalRecord(record(0), false);
    EXPECT_FALSE(view->highlightOverlay()->isVisible());
    highlight->setShowRectangle(true);
    windows->edit->SetHighlightType(App_RangeHighlightType::vbrhThinVerticalLine);
    // Refreshes because word 0 was asked for before, and the type has changed since; the thin line
    // is one pixel wide.
    highlight->HighlightWalRecord(record(0), true);
    EXPECT_TRUE(view->highlightOverlay()->isVisible());
    EXPECT_EQ(view->highlightOverlay()->width(), 1);
}

// Words typed before the heard word move it: the ranges follow the edit, and so does the
// frame, on the heard word wherever the text now stands.
TEST_F(MovingHighlight, AfterWordsTypedBeforeItTheFrameIsOnTheHeardWord) {
    ASSERT_TRUE(load(words({"one", "two", "three", "four", "five", "six"})));
    bindWindows();
    highlight->HighlightWalRecord(record(0), false);
    ASSERT_EQ(highlight->PreviousRect().LastRangeIndex, 2);
    doc->Range(0, 0)->Select();
    view->setFocus();
    // Seven characters go in before all the words, so every range has to shift by seven to keep
    // its word.
    QTest::keyClicks(view, "so the ");
    QApplication::processEvents();
    ASSERT_EQ(highlight->WalRange(1)->Text(), "two");
    const auto wordRect = [&](qint32 k) { return screenRect(highlight->WalRange(k)->Start(), highlight->WalRange(k)->End()); };
    // Words 1 and 2 belong to the frame drawn before the typing; word 3 lies beyond it and needs a
    // new one.
    for (qint32 k : {1, 2, 3}) {
        highlight->HighlightWalRecord(record(k), false);
        const QRect frame = windows->edit->Frame().value_or(QRect());
        EXPECT_TRUE(frame.contains(wordRect(k))) << k;
        EXPECT_EQ(frame.top(), wordRect(k).top()) << k;
        EXPECT_LE(frame.left(), wordRect(k).left()) << k;
        EXPECT_GE(frame.left(), screenRect(highlight->WalRange(highlight->PreviousRect().FirstRangeIndex)->Start(),
                                           highlight->WalRange(k)->End()).left()) << "no further left than its first word";
    }
}

// With the audio standing (paused, nothing played since), the frame stays on the words it
// marks while the text moves under it: words typed above them, a Replace All, a zoom.
TEST_F(MovingHighlight, AStandingFrameFollowsItsWordsThroughEditsReplaceAllAndZoom) {
    ASSERT_TRUE(load(words({"one", "two", "three", "four", "five", "six"})));
    view->resize(300, 200);
    bindWindows();
    highlight->HighlightWalRecord(record(3), false);
    ASSERT_EQ(highlight->PreviousRect().FirstRangeIndex, 3);
    // Read afresh from the ranges at each call, since every change below moves or enlarges the
    // words.
    const auto framedRect = [&] { return screenRect(highlight->WalRange(3)->Start(), highlight->WalRange(5)->End()); };
    const auto expectOnTheFramedWords = [&](const char* after) {
        QApplication::processEvents();
        ASSERT_TRUE(windows->edit->Frame()) << after;
        EXPECT_EQ(*windows->edit->Frame(), framedRect()) << after;
        EXPECT_EQ(view->highlightOverlay()->mapToGlobal(QPoint(0, 0)), framedRect().topLeft()) << after;
        EXPECT_EQ(view->highlightOverlay()->size(), framedRect().size()) << after;
        EXPECT_EQ(QRect(highlight->PreviousRect().Left, highlight->PreviousRect().Top, highlight->PreviousRect().Width,
                        highlight->PreviousRect().Height),
                  framedRect())
            << after;
    };
    // Held as a value, from before any change, to show that the typing really moved the words and
    // the zoom enlarged them.
    const QRect before = framedRect();
    doc->Range(0, 0)->Select();
    view->setFocus();
    QTest::keyClicks(view, "so the ");
    expectOnTheFramedWords("typing above");
    EXPECT_NE(framedRect(), before);

    const auto find = doc->Range()->Find();
    find->Text = QStringLiteral("two");
    find->Replacement.Text = QStringLiteral("two and a half");
    // The 2 asks for all matches to be replaced. "two" stands before the framed words, so the 11
    // characters added push them on.
    ASSERT_TRUE(find->Execute(2));
    expectOnTheFramedWords("Replace All");

    const auto window = doc->ActiveWindow();
    // A zoom changes no text position, only the pixels, so the frame must follow without an edit.
    window->View().Zoom.Percentage = 150;
    window->refresh();
    expectOnTheFramedWords("a zoom");
    EXPECT_GT(windows->edit->Frame()->height(), before.height());
}

// A word below the view is asked for at every word played while the view shows another part:
// its frame is erased, and nothing is thrown on the way, so that no word waits on the
// unwinder's first look at its tables.
TEST_F(MovingHighlight, AWordBelowTheViewErasesTheFrameWithNothingThrown) {
    // Two hundred words run far beyond a view of 400 by 200 pixels; range 190 holds "word191", as
    // the names count from 1.
    QStringList texts;
    for (int i = 1; i <= 200; ++i) texts << QStringLiteral("word%1").arg(i);
    ASSERT_TRUE(load(words(texts)));
    bindWindows();
    highlight->HighlightWalRecord(record(0), false);
    ASSERT_TRUE(windows->edit->Frame());
    // Taken after loading and the first frame, so that a throw on the way there does not count.
    const int before = g_thrown;
    // The first of the three finds a frame to erase, the other two find none; both ways must do
    // without a throw.
    for (qint32 k : {190, 191, 192}) {
        highlight->HighlightWalRecord(record(k), false);
        EXPECT_FALSE(highlight->PreviousRect().Valid) << k;
        EXPECT_FALSE(windows->edit->Frame()) << k;
    }
    EXPECT_EQ(g_thrown - before, 0);
    EXPECT_FALSE(view->highlightOverlay()->isVisible());
}

}  // namespace
