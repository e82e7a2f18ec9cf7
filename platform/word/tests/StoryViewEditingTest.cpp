// The story view as a person uses it: keys, mouse, clipboard and input methods on the real
// widget, checked on the story, its revisions, the selection and the view's pixels.
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "platform/word/Application.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/FindDialog.h"
#include "platform/word/StoryView.h"
#include "platform/word/Templates.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace word;

namespace {
struct StoryViewEditing : ::testing::Test {
    Application app;
    DocumentPtr doc = app.Documents().Add();
    StoryView* view = doc->ActiveWindow()->widget();
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};

    void SetUp() override {
        view->resize(500, 300);
        view->show();
        QApplication::processEvents();
    }
    void write(const QString& text) {
        doc->Range(0, 0)->InsertBefore(text);
        doc->UndoClear();
    }
    Selection& sel() { return app.Selection(); }
    QString text() { return doc->Range()->Text(); }
    // A point of the viewport just inside the left edge of the character at a story position.
    QPoint at(qint32 position) {
        const auto rect = view->screenRect(position, position + 1);
        EXPECT_TRUE(rect.has_value());
        return view->viewport()->mapFromGlobal(rect->topLeft()) + QPoint(1, rect->height() / 2);
    }
    void click(qint32 position, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at(position));
    }
    // The view's caret, as story positions (anchor, position).
    std::pair<qint32, qint32> caret() {
        return {view->storyPosition(view->textCursor().anchor()), view->storyPosition(view->textCursor().position())};
    }
};

// The share of a rectangle's pixels that pass a test.
double share(StoryView* view, const QRect& viewportRect, const std::function<bool(const QColor&)>& test) {
    const QImage image = view->viewport()->grab().toImage();
    qint32 passing = 0;
    for (int y = viewportRect.top(); y <= viewportRect.bottom(); ++y)
        for (int x = viewportRect.left(); x <= viewportRect.right(); ++x) passing += test(image.pixelColor(x, y)) ? 1 : 0;
    return double(passing) / std::max(1, viewportRect.width() * viewportRect.height());
}
std::function<bool(const QColor&)> is(const QColor& colour) {
    return [colour](const QColor& c) { return c == colour; };
}
}  // namespace

TEST_F(StoryViewEditing, TypingInsertsAtTheSelectionAndIsTrackedWhileRevisionsAre) {
    write("Hello world");
    doc->Range(5, 5)->Select();
    QTest::keyClicks(view, ", dear");
    EXPECT_EQ(text(), "Hello, dear world\r");
    EXPECT_EQ(sel().Start(), 11);
    EXPECT_EQ(caret(), std::make_pair(11, 11));
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(text(), "Hello, dear\r\t\v world\r");
    EXPECT_EQ(view->shownText(), "Hello, dear\n\t\n world\n");
    EXPECT_TRUE(doc->Revisions().Count() == 0);

    // Unicode typed and committed by an input method, replacing a selection.
    doc->Range(0, 5)->Select();
    for (const QChar c : QStringLiteral("Grüß")) {
        QKeyEvent press(QEvent::KeyPress, c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(view, &press);
    }
    QInputMethodEvent compose(QStringLiteral("ni"), {});
    QApplication::sendEvent(view, &compose);
    EXPECT_EQ(text().left(6), QStringLiteral("Grüß, "));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QApplication::sendEvent(view, &commit);
    EXPECT_EQ(text().left(8), QStringLiteral("Grüß日本, "));
    EXPECT_EQ(sel().Start(), 6);

    // While tracking, the typed text is one insertion of the user, dated when it began, however
    // slowly it is typed.
    app.SetUserName("Ann Typist");
    doc->SetTrackRevisions(true);
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 0));
    qint32 ticks = 0;
    rt::ClockOverride clock([&] { return start.addSecs(ticks++); });
    QTest::keyClicks(view, "xyz");
    ASSERT_EQ(doc->Revisions().Count(), 1);
    const auto revision = doc->Revisions().Item(1);
    EXPECT_EQ(revision->Type(), 1);
    EXPECT_EQ(revision->Author(), "Ann Typist");
    EXPECT_EQ(revision->Date(), start);
    EXPECT_EQ(revision->Range()->Text(), "xyz");
}

TEST_F(StoryViewEditing, DeletingRemovesTextOrMarksItDeletedWhileTracking) {
    write("one two three");
    // Untracked: the characters go.
    doc->Range(3, 3)->Select();
    QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(text(), "ontwo three\r");
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(text(), "ontwo \r");
    // The story's last paragraph mark stays.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(text(), "ontwo \r");

    // Tracked: the text stays, marked deleted by the user; Backspace stays in front of it,
    // Delete steps past it, and the user's own tracked insertion simply goes.
    app.SetUserName("Bo Reviewer");
    doc->SetTrackRevisions(true);
    doc->Range(2, 2)->Select();
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(text(), "ontwo \r");
    EXPECT_EQ(sel().Start(), 1);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(sel().Start(), 4);
    ASSERT_EQ(doc->Revisions().Count(), 2);
    for (qint32 i : {1, 2}) {
        EXPECT_EQ(doc->Revisions().Item(i)->Type(), 2);
        EXPECT_EQ(doc->Revisions().Item(i)->Author(), "Bo Reviewer");
    }
    EXPECT_EQ(doc->Revisions().Item(1)->Range()->Text(), "n");
    EXPECT_EQ(doc->Revisions().Item(2)->Range()->Text(), "w");
    QTest::keyClicks(view, "ab");
    QTest::keyClick(view, Qt::Key_Backspace);
    EXPECT_EQ(text(), "ontwao \r");
    EXPECT_EQ(doc->Revisions().Count(), 3);
}

TEST_F(StoryViewEditing, TheWholeStorySelectedByItsKeyAndDeletedLeavesTheLastMark) {
    write("One.\r\r");
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(std::pair(sel().Start(), sel().End()), std::pair(0, 7));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(text(), "\r");
    // The caret is where the deletion ended, in front of the mark, and typing goes there.
    EXPECT_EQ(std::pair(sel().Start(), sel().End()), std::pair(0, 0));
    QTest::keyClicks(view, "Two.");
    EXPECT_EQ(text(), "Two.\r");
    // A selection put behind the mark types in front of it.
    doc->Range(5, 5)->Select();
    QTest::keyClicks(view, "!");
    EXPECT_EQ(text(), "Two.!\r");
}

TEST_F(StoryViewEditing, DeletingKeepsTheEndMarksOfATablesCells) {
    doc->AddTable(doc->Range(0, 0), 1, 2);
    doc->Range(1, 1)->InsertBefore("cd");
    doc->Range(0, 0)->InsertBefore("ab");
    const QString cells = QStringLiteral("ab\acd\a\a\r");
    ASSERT_EQ(doc->story().text(), cells);
    doc->Range(3, 3)->Select();
    QTest::keyClick(view, Qt::Key_Backspace);
    doc->Range(2, 2)->Select();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(doc->story().text(), cells);
    doc->Range(1, 4)->Select();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(doc->story().text(), QStringLiteral("a\ad\a\a\r"));
    EXPECT_EQ(doc->Tables().Count(), 1);
}

// What Delete takes is what the view draws selected, for every way of selecting, with
// revisions tracked or not; the next word stays, and typing goes in front of it.
TEST_F(StoryViewEditing, DeleteTakesExactlyTheSelectionTheViewDraws) {
    const QString report = QStringLiteral("The diagnosis is acute appendicitis and the course was smooth.");
    const qint32 acute = 17, appendicitis = 23;   // where "acute " starts, and the word after it
    struct Way {
        const char* name;
        qint32 caret;
        std::function<void()> select;
        QString selected;
    };
    const auto keys = [this](Qt::Key key, Qt::KeyboardModifiers modifiers, int times = 1) {
        return [=, this] {
            for (int i = 0; i < times; ++i) QTest::keyClick(view, key, modifiers);
        };
    };
    const Qt::KeyboardModifiers shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    const std::vector<Way> ways = {
        {"shift+right", acute, keys(Qt::Key_Right, Qt::ShiftModifier, 6), "acute "},
        {"shift+ctrl+right", acute, keys(Qt::Key_Right, shiftCtrl), "acute "},
        {"shift+ctrl+left", appendicitis, keys(Qt::Key_Left, shiftCtrl), "acute "},
        {"shift+ctrl+home", appendicitis, keys(Qt::Key_Home, shiftCtrl), report.left(appendicitis)},
        {"shift+ctrl+end", acute, keys(Qt::Key_End, shiftCtrl), report.mid(acute)},
        {"double-click", 0, [&] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(acute + 2)); }, "acute "},
        {"drag", 0,
         [&] {
             QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(acute));
             QMouseEvent move(QEvent::MouseMove, at(appendicitis), view->viewport()->mapToGlobal(at(appendicitis)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(view->viewport(), &move);
             QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(appendicitis));
         },
         "acute "},
        {"ctrl+a", acute, keys(Qt::Key_A, Qt::ControlModifier), report + QChar('\r')},
    };
    // The text as it reads: tracked deletions left out.
    const auto reads = [this] {
        QString out;
        for (qint32 p = 0; p < doc->story().length(); ++p)
            if (doc->story().formatAt(p).revision.type != RevisionType::Delete) out += doc->story().at(p);
        return out;
    };
    for (const bool tracked : {false, true}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (tracked ? " tracked" : ""));
            doc->SetTrackRevisions(false);
            doc->Range()->Delete();
            write(report);
            doc->SetTrackRevisions(tracked);
            doc->Range(way.caret, way.caret)->Select();
            QApplication::processEvents();
            way.select();
            const auto [anchor, active] = caret();
            const qint32 from = std::min(anchor, active), to = std::max(anchor, active);
            ASSERT_EQ(std::pair(sel().Start(), sel().End()), std::pair(from, to)) << "the selection drawn is the document's";
            ASSERT_EQ(doc->story().text(from, to), way.selected);
            QTest::keyClick(view, Qt::Key_Delete);
            // The story's last paragraph mark always stays.
            const QString left = QString(report + QChar(0x0D)).remove(from, std::min(to, qint32(report.size())) - from);
            EXPECT_EQ(reads(), left);
            if (tracked) {
                QString deleted;
                for (qint32 i = 1; i <= doc->Revisions().Count(); ++i) deleted += doc->Revisions().Item(i)->Range()->Text();
                EXPECT_EQ(deleted, way.selected.left(report.size() - from));
            }
            QTest::keyClicks(view, "severe ");
            EXPECT_EQ(reads(), QString(left).insert(from, "severe "));
        }
    }
}

TEST_F(StoryViewEditing, TheSelectionMovesAndExtendsByKeysAndMouse) {
    QString lines;
    for (int i = 1; i <= 40; ++i) lines += QStringLiteral("line %1 of the text\r").arg(i, 2, 10, QChar('0'));
    write(lines);
    const qint32 lineLength = 20;
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qint32 start, end;
    };
    // From a caret at 25 ("line 02 |of the text"), each key alone.
    const Case cases[] = {
        {"right", Qt::Key_Right, {}, 26, 26},
        {"shift right", Qt::Key_Right, Qt::ShiftModifier, 25, 26},
        {"ctrl right", Qt::Key_Right, Qt::ControlModifier, 28, 28},
        {"ctrl shift left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 20, 25},
        {"home", Qt::Key_Home, {}, 20, 20},
        {"shift end", Qt::Key_End, Qt::ShiftModifier, 25, 39},
        {"down", Qt::Key_Down, {}, 45, 45},
        {"shift up", Qt::Key_Up, Qt::ShiftModifier, 5, 25},
        {"ctrl home", Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {"ctrl end", Qt::Key_End, Qt::ControlModifier, 40 * lineLength, 40 * lineLength},
    };
    for (const Case& c : cases) {
        doc->Range(25, 25)->Select();
        QTest::keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(c.start, c.end)) << c.name;
    }
    // Page down moves by the view's height; page up comes back.
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_PageDown);
    const qint32 paged = sel().Start();
    EXPECT_GT(paged, 5 * lineLength);
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_LT(sel().Start(), paged - 5 * lineLength);
    EXPECT_EQ(sel().End(), paged);
    // Shift extends from the anchor, whichever side the active end is on.
    doc->Range(25, 25)->Select();
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(24, 25));
    EXPECT_EQ(caret(), std::make_pair(25, 24));

    view->verticalScrollBar()->setValue(0);
    // The mouse: a click places the caret, Shift+click and a drag extend, a double-click takes the word.
    click(3);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(3, 3));
    click(28, Qt::ShiftModifier);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(3, 28));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(45));
    QMouseEvent move(QEvent::MouseMove, at(41), view->viewport()->mapToGlobal(at(41)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(41));
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(41, 45));
    EXPECT_EQ(caret(), std::make_pair(45, 41));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(29));
    EXPECT_EQ(sel().Text(), "of ");
}

TEST_F(StoryViewEditing, UndoAndRedoTypingDeletionAndPasteOnTheDocumentsOneList) {
    write("alpha beta");
    doc->Range(5, 5)->Select();
    QTest::keyClicks(view, " and");
    QTest::keyClick(view, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(text(), "alpha  beta\r");
    QApplication::clipboard()->setText("gamma");
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "alpha gamma beta\r");

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "alpha  beta\r");
    EXPECT_EQ(sel().Start(), 6);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "alpha and beta\r");
    // The typed word is one step and the blank before it another, and the object model
    // undoes the same list.
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(text(), "alpha  beta\r");
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(text(), "alpha beta\r");
    EXPECT_EQ(view->shownText(), "alpha beta\n");
    EXPECT_FALSE(doc->Undo());
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text(), "alpha  beta\r");
    EXPECT_TRUE(doc->Redo(3));
    EXPECT_EQ(text(), "alpha gamma beta\r");
    EXPECT_EQ(sel().Start(), 11);
    // A tracked deletion undone leaves no revision behind.
    doc->SetTrackRevisions(true);
    QTest::keyClick(view, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(doc->Revisions().Count(), 1);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc->Revisions().Count(), 0);
    EXPECT_EQ(text(), "alpha gamma beta\r");
}

TEST_F(StoryViewEditing, PasteTakesTheSystemClipboardsRichTextOrTextAndCopyGivesBoth) {
    write("start end");
    QClipboard* clipboard = QApplication::clipboard();
    // Plain text of another program: its line ends become paragraphs, in the typing format.
    clipboard->setText("one\ntwo ");
    doc->Range(6, 6)->Select();
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), "start one\rtwo end\r");
    // Rich text of another program keeps its formats.
    auto* rich = new QMimeData;
    rich->setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 {\\b bold}\\par}");
    rich->setText("bold");
    clipboard->setMimeData(rich);
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(text().left(9), "boldstart");
    EXPECT_EQ(doc->Range(0, 4)->Bold(), -1);
    EXPECT_EQ(doc->Range(0, 4)->Font()->Name(), "Arial");

    // A copy goes out as text and rich text, and pastes with its formats into another document.
    doc->Range(0, 4)->Select();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "bold");
    EXPECT_TRUE(clipboard->mimeData()->data("text/rtf").contains("bold"));
    EXPECT_TRUE(clipboard->mimeData()->data("application/rtf").startsWith("{\\rtf"));
    const DocumentPtr other = app.Documents().Add();
    StoryView* otherView = other->ActiveWindow()->widget();
    otherView->resize(300, 200);
    otherView->show();
    QApplication::processEvents();
    doc->Activate();
    QTest::mouseClick(otherView->viewport(), Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_EQ(app.ActiveDocument(), other);
    QTest::keyClick(otherView, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(other->Range()->Text(), "bold\r");
    EXPECT_EQ(other->Range(0, 4)->Bold(), -1);
    // Cut takes the text away.
    other->Range(0, 2)->Select();
    QTest::keyClick(otherView, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(other->Range()->Text(), "ld\r");
    EXPECT_EQ(clipboard->text(), "bo");
}

TEST_F(StoryViewEditing, ABoundKeyRunsItsMacroInsteadOfTyping) {
    const QString attached = QStringLiteral("/templates/Shortcuts.dot");
    const QString normal = app.NormalTemplate()->FullName();
    doc->SetAttachedTemplate(attached);
    QStringList ran;
    registerMacro("PlayPause", [&](const QVariantList&) { ran << "PlayPause"; return QVariant(); });
    registerMacro("NormalOnly", [&](const QVariantList&) { ran << "NormalOnly"; return QVariant(); });
    registerMacro("Shadowed", [&](const QVariantList&) { ran << "Shadowed"; return QVariant(); });
    keyBindingsOf(attached).Add(2, "PlayPause", KeyCodeOf(Qt::Key_F4, {}));
    keyBindingsOf(attached).Add(2, "PlayPause", KeyCodeOf(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier));
    keyBindingsOf(normal).Add(2, "Shadowed", KeyCodeOf(Qt::Key_F4, {}));
    keyBindingsOf(normal).Add(2, "NormalOnly", KeyCodeOf(Qt::Key_J, {}));
    write("text");
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_F4);
    QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(view, Qt::Key_J);
    QTest::keyClick(view, Qt::Key_K);
    EXPECT_EQ(ran, QStringList({"PlayPause", "PlayPause", "NormalOnly"}));
    EXPECT_EQ(text(), "ktext\r");
    // A binding to a macro that is not there tells the user, and types nothing.
    keyBindingsOf(normal).Add(2, "Missing", KeyCodeOf(Qt::Key_M, {}));
    QTest::keyClick(view, Qt::Key_M);
    EXPECT_EQ(text(), "ktext\r");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "Unable to run the specified macro");

    keyBindingsOf(attached).ClearAll();
    keyBindingsOf(normal).ClearAll();
    for (const char* name : {"PlayPause", "NormalOnly", "Shadowed"}) unregisterMacro(name);
}

TEST_F(StoryViewEditing, AProtectedOrReadOnlyDocumentRefusesEveryEditWithItsMessage) {
    write("locked text");
    QApplication::clipboard()->setText("pasted");
    const auto tryEverything = [&] {
        doc->Range(3, 3)->Select();
        QTest::keyClicks(view, "x");
        QTest::keyClick(view, Qt::Key_Backspace);
        QTest::keyClick(view, Qt::Key_Delete);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        doc->Range(0, 6)->Select();
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    };
    doc->Protect(3);
    tryEverything();
    EXPECT_EQ(text(), "locked text\r");
    ASSERT_EQ(prompts.shown().size(), 6u);
    for (const auto& box : prompts.shown()) {
        EXPECT_EQ(box.text, "This method or property is not available because the document is protected.");
        EXPECT_EQ(box.title, app.Caption());
    }
    // Moving and copying still work.
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(sel().End(), 7);

    doc->Unprotect();
    prompts.clear();
    view->setReadOnly(true);
    tryEverything();
    EXPECT_EQ(text(), "locked text\r");
    ASSERT_EQ(prompts.shown().size(), 6u);
    EXPECT_EQ(prompts.shown()[0].text, "This command is not available because the document is read-only.");
}

TEST_F(StoryViewEditing, EveryKeyAndClickRaisesTheSelectionChange) {
    write("some words here");
    std::vector<std::pair<qint32, qint32>> seen;
    const auto subscription = app.WindowSelectionChange.subscribe([&](Selection& s) { seen.emplace_back(s.Start(), s.End()); });
    doc->Range(0, 0)->Select();
    seen.clear();
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Left);   // moves nothing, still the user's action
    QTest::keyClicks(view, "ab");
    click(8);
    click(8);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    const std::vector<std::pair<qint32, qint32>> expected{{1, 1}, {0, 0}, {0, 0}, {1, 1}, {2, 2}, {8, 8}, {8, 8}, {8, 9}};
    EXPECT_EQ(seen, expected);
    // A key the view does not take raises nothing.
    QTest::keyClick(view, Qt::Key_Shift);
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(StoryViewEditing, TheViewFollowsEachChangeWithoutRebuilding) {
    QString lines;
    for (int i = 1; i <= 60; ++i) lines += QStringLiteral("Paragraph %1 holds some words.\r").arg(i);
    write(lines);
    QTextDocument* shown = view->document();
    const QTextBlock far = shown->findBlockByNumber(50);
    const QTextLayout* farLayout = far.layout();
    // Edits of every kind: typed, deleted, tracked, hidden, formatted, undone.
    doc->Range(0, 0)->Select();
    QTest::keyClicks(view, "Re: ");
    doc->Range(10, 20)->Font()->SetHidden(true);
    doc->SetTrackRevisions(true);
    doc->Range(40, 45)->Delete();
    doc->Range(60, 64)->SetText("new\rparagraph");
    doc->Range(70, 72)->SetHighlightColorIndex(7);
    doc->SetTrackRevisions(false);
    doc->Range(80, 90)->Delete();
    doc->Undo();
    EXPECT_EQ(shown->findBlockByNumber(51).layout(), farLayout);
    // What it shows and where it shows each position match a view built afresh.
    StoryView fresh(*doc);
    fresh.resize(view->size());
    EXPECT_EQ(view->shownText(), fresh.shownText());
    for (qint32 p = 0; p <= doc->story().length(); p += 7)
        EXPECT_EQ(view->lineNumber(p), fresh.lineNumber(p)) << p;
    // A settings change rebuilds: the hidden and struck text go from the view.
    userOptions().DeletedTextMark = 0;
    doc->ActiveWindow()->refresh();
    userOptions().DeletedTextMark = 1;
    fresh.setSettings(view->settings());
    EXPECT_EQ(view->shownText(), fresh.shownText());
    EXPECT_FALSE(view->shownText().contains("Paragraph 1 holds"));
}

TEST_F(StoryViewEditing, AHighlightedRangeShowsInItsColourAndMovesWithTheHighlight) {
    write("first second third");
    const auto rectOf = [&](qint32 start, qint32 end) {
        const auto rect = view->screenRect(start, end);
        return QRect(view->viewport()->mapFromGlobal(rect->topLeft()), rect->size());
    };
    const QRect first = rectOf(0, 5), second = rectOf(6, 12);
    const QColor yellow(255, 255, 0), turquoise(0, 255, 255);
    EXPECT_EQ(share(view, first, is(yellow)), 0);
    doc->Range(0, 5)->SetHighlightColorIndex(7);
    EXPECT_GT(share(view, first, is(yellow)), 0.4);
    // The highlight moves on: the old word clears, the new one takes the colour given.
    doc->Range(0, 5)->SetHighlightColorIndex(0);
    doc->Range(6, 12)->SetHighlightColorIndex(3);
    EXPECT_EQ(share(view, first, is(yellow)), 0);
    EXPECT_GT(share(view, second, is(turquoise)), 0.4);
    // The spoken word's frame shows on the overlay, yellow over the paper.
    QWidget* overlay = view->highlightOverlay();
    const QRect third = rectOf(13, 18);
    overlay->setGeometry(third);
    overlay->show();
    EXPECT_GT(share(view, third, [](const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() < 200; }), 0.4);
}

TEST_F(StoryViewEditing, TypingWhileTrackingShowsMarkedAndReachesTheSavedFile) {
    testsupport::TempFolder folder;
    write("Seen today.");
    doc->SetTrackRevisions(true);
    app.SetUserName("mt.demo");
    doc->Range(11, 11)->Select();
    view->setFocus();
    QTest::keyClicks(view, " Stable");
    EXPECT_EQ(view->shownText(), "Seen today. Stable\n");
    ASSERT_EQ(doc->Revisions().Count(), 1);
    EXPECT_EQ(doc->Revisions().Item(1)->Author(), "mt.demo");
    EXPECT_EQ(caret(), std::make_pair(18, 18));
    // Marked as the options say: underlined in the insertion colour.
    QTextCursor shown(view->document());
    shown.setPosition(14);
    EXPECT_TRUE(shown.charFormat().fontUnderline());
    EXPECT_EQ(shown.charFormat().foreground().color(), QColor(Qt::red));
    doc->SaveAs(folder.file("Tracked.rtf"), SaveFormat::Rtf);
    const QByteArray saved = folder.read("Tracked.rtf");
    EXPECT_TRUE(saved.contains("\\revised")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Stable"));
    EXPECT_TRUE(saved.contains("mt.demo"));
}

TEST_F(StoryViewEditing, SelectedTextDraggedMovesAndOneUndoPutsItBack) {
    write("alpha beta gamma");
    doc->Range(6, 11)->Select();   // "beta "
    const QPoint from = at(7), to = at(16) + QPoint(3, 0);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(text(), "alpha gammabeta \r");
    EXPECT_EQ(sel().Start(), 11);
    EXPECT_EQ(sel().End(), 16);
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(text(), "alpha beta gamma\r");
    EXPECT_FALSE(doc->Undo()) << "the move was one step";

    // A press on the selection without a move is a click: the caret goes there.
    doc->Range(6, 11)->Select();
    click(8);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(8, 8));
    // Dragged onto itself, nothing moves; with the option off, a drag selects instead.
    userOptions().AllowDragAndDrop = false;
    doc->Range(6, 11)->Select();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    userOptions().AllowDragAndDrop = true;
    EXPECT_EQ(text(), "alpha beta gamma\r");
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(7, 16));
}

TEST_F(StoryViewEditing, TheObjectModelsSelectionMovesByLinesParagraphsAndScreensAsTheKeysDo) {
    QString lines;
    for (int i = 1; i <= 40; ++i) lines += QStringLiteral("line %1 of the text\r").arg(i, 2, 10, QChar('0'));
    write(lines);
    struct Case {
        const char* name;
        std::function<qint32()> move;
        qint32 start, end, moved;
    };
    const Case cases[] = {
        {"down a line", [&] { return sel().MoveDown(5, 1); }, 45, 45, 1},
        {"up two lines, extending", [&] { return sel().MoveUp(5, 2, 1); }, 5, 25, 1},
        {"down a paragraph", [&] { return sel().MoveDown(4, 2); }, 60, 60, 2},
        {"up to the paragraph's start", [&] { return sel().MoveUp(4, 1); }, 20, 20, 1},
        {"line end", [&] { sel().EndKey(5); return 0; }, 39, 39, 0},
        {"line start, extending", [&] { sel().HomeKey(5, 1); return 0; }, 20, 25, 0},
        {"story end", [&] { sel().EndKey(6); return 0; }, 800, 800, 0},
    };
    for (const Case& c : cases) {
        doc->Range(25, 25)->Select();
        EXPECT_EQ(c.move(), c.moved) << c.name;
        EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(c.start, c.end)) << c.name;
    }
    doc->Range(0, 0)->Select();
    sel().MoveDown(7, 1);
    const qint32 screen = sel().Start();
    QTest::keyClick(view, Qt::Key_PageUp);
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(sel().Start(), screen) << "a screen is what Page Down moves";
    EXPECT_GT(sel().MoveUp(5, 100), 0);
    EXPECT_LT(sel().Start(), 20) << "it stops at the first line";
    EXPECT_THROW(sel().MoveDown(3), rt::Error);
    const DocumentPtr hidden = app.Documents().Add({}, false);
    EXPECT_THROW(sel().MoveDown(5), rt::Error) << "no window, no lines";
}

TEST_F(StoryViewEditing, UndoTakesBackAWordAtATimeAndEachDeletionPasteAndAutoCorrectAlone) {
    write("Findings.");
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "The patient is well.");
    // Each Ctrl+Z takes back one word with its blank, the Return last.
    for (const char* expected : {"Findings.\rThe patient is \r", "Findings.\rThe patient \r", "Findings.\rThe \r",
                                 "Findings.\r\r", "Findings.\r"}) {
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), expected);
    }
    // Typing after a Redo, or after an Undo, joins no step it went over.
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text(), "Findings.\rThe \r");
    QTest::keyClicks(view, "old ");
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "Findings.\rThe \r");
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "Findings.\r\r");
    QTest::keyClicks(view, "X");
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "Findings.\r\r");

    // A deletion, a paste and an AutoCorrect replacement amid a word's typing are steps of their own.
    app.AutoCorrect().Entries().Add("teh", "the");
    QTest::keyClicks(view, "abc");
    QTest::keyClick(view, Qt::Key_Backspace);
    QApplication::clipboard()->setText("PASTE");
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(view, "d teh ");
    EXPECT_EQ(text(), "Findings.\rabPASTEd the \r");
    for (const char* expected : {"Findings.\rabPASTEd teh \r", "Findings.\rabPASTEd \r", "Findings.\rabPASTE\r", "Findings.\rab\r", "Findings.\rabc\r",
                                 "Findings.\r\r"}) {
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), expected);
    }
    app.AutoCorrect().Entries().Item("teh")->Delete();
}

// A run of Backspaces is one undo step, tracked or not, however many words it takes; a
// run broken by a move, or by typing, is the next step.
TEST_F(StoryViewEditing, ARunOfBackspacesIsOneUndoStep) {
    for (const bool tracked : {false, true}) {
        SCOPED_TRACE(tracked ? "tracked" : "untracked");
        doc->SetTrackRevisions(false);
        doc->Range()->Delete();
        write("The patient is well.");
        doc->SetTrackRevisions(tracked);
        const auto reads = [this] {
            QString out;
            for (qint32 p = 0; p < doc->story().length(); ++p)
                if (doc->story().formatAt(p).revision.type != RevisionType::Delete) out += doc->story().at(p);
            return out;
        };
        doc->Range(20, 20)->Select();
        for (int i = 0; i < 8; ++i) QTest::keyClick(view, Qt::Key_Backspace);
        EXPECT_EQ(reads(), "The patient \r");
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Backspace);
        QTest::keyClick(view, Qt::Key_Backspace);
        EXPECT_EQ(reads(), "The patie \r");
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(reads(), "The patient \r");
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(reads(), "The patient is well.\r");
        EXPECT_EQ(doc->Revisions().Count(), 0);
        QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(reads(), "The patient \r");
        // Typing between Backspaces parts them.
        QTest::keyClicks(view, "x");
        QTest::keyClick(view, Qt::Key_Backspace);
        QTest::keyClick(view, Qt::Key_Backspace);
        EXPECT_EQ(reads(), "The patient\r");
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(reads(), "The patient x\r");
    }
}

TEST_F(StoryViewEditing, WordsParagraphsAndCellsSelectAsAWordProcessorSelectsThem) {
    write("teh patient is well.\rSecond paragraph here.\rThird.");
    // Typing replaces exactly what is selected, the blank after a double-clicked or a
    // Shift+Ctrl+Right word too: a typist types the word with its blank, and a blank kept
    // would double it.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(1));
    ASSERT_EQ(sel().Text(), "teh ");
    QTest::keyClicks(view, "The ");
    EXPECT_EQ(text(), "The patient is well.\rSecond paragraph here.\rThird.\r");
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(6));
    QTest::keyClicks(view, "man ");
    EXPECT_EQ(text(), "The man is well.\rSecond paragraph here.\rThird.\r");
    doc->Range(8, 8)->Select();
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(sel().Text(), "is ");
    QTest::keyClicks(view, "was ");
    EXPECT_EQ(text(), "The man was well.\rSecond paragraph here.\rThird.\r");
    doc->Range(5, 8)->Select();   // "an " of "man "
    QTest::keyClicks(view, "e");
    EXPECT_EQ(text(), "The mewas well.\rSecond paragraph here.\rThird.\r");

    // The third click of a double click selects the paragraph with its mark; a click later is a click.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(20));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(20));
    EXPECT_EQ(sel().Text(), "Second paragraph here.\r");
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at(20));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(20), QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(sel().Start(), sel().End());

    // Tab in a table goes to the next cell and selects its text, Shift+Tab back; at the
    // last cell it stays; outside a table it types a tab.
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(text().left(5), "\tThe ");
    doc->UndoClear();
    doc->AddTable(doc->Range(0, 0), 2, 2);
    // Each cell's text goes in front of its end mark, the last cell first.
    for (const auto& [at, content] : {std::pair{4, "d"}, {3, "c"}, {1, "b"}, {0, "a"}}) doc->Range(at, at)->InsertBefore(content);
    ASSERT_EQ(doc->story().text().left(10), QStringLiteral("a\ab\a\ac\ad\a\a"));
    doc->Range(0, 0)->Select();
    for (const auto& [key, text] : {std::pair{Qt::Key_Tab, "b"}, {Qt::Key_Tab, "c"}, {Qt::Key_Tab, "d"}, {Qt::Key_Tab, "d"},
                                   {Qt::Key_Backtab, "c"}}) {
        QTest::keyClick(view, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(sel().Text(), text);
    }
    EXPECT_EQ(doc->story().text().left(10), QStringLiteral("a\ab\a\ac\ad\a\a"));
}

TEST_F(StoryViewEditing, CtrlBIAndUSwitchTheSelectionsWordsOrTheNextTypedText) {
    write("one two three");
    doc->Range(4, 8)->Select();
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(doc->Range(4, 8)->Font()->Bold(), -1);
    EXPECT_EQ(doc->Range(0, 4)->Font()->Bold(), 0);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(doc->Range(4, 8)->Font()->Bold(), 0);
    // A caret inside a word: the word, without its blank.
    doc->Range(9, 9)->Select();
    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(doc->Range(8, 13)->Font()->Italic(), -1);
    EXPECT_EQ(doc->Range(7, 8)->Font()->Italic(), 0);
    // At a word's end: what is typed there next, in the typing's own undo step.
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClicks(view, " four");
    EXPECT_EQ(text(), "one two three four\r");
    EXPECT_EQ(doc->Range(13, 18)->Font()->Underline(), 1);
    EXPECT_EQ(doc->Range(0, 13)->Font()->Underline(), 0);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "one two three\r");
    EXPECT_EQ(doc->Range(0, 13)->Font()->Underline(), 0);
}

// A search begun at the start ends at the document's end with the word processor's notice;
// begun further on, it asks there whether to go on from the start, up to where it began.
TEST_F(StoryViewEditing, FindAndReplaceByTheirKeysActOnTheDocument) {
    const QString finished = "Word has finished searching the document.",
                  reachedTheEnd = "Word has reached the end of the document. Do you want to continue searching at the beginning?";
    const auto boxes = [&] {
        QStringList texts;
        for (const auto& shown : prompts.shown()) texts << shown.text;
        prompts.clear();
        return texts;
    };
    write("The pulls is regular. Pulls ok.");
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    FindDialog* dialog = view->findDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Find");
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtReplaceWith")->isVisible());
    auto* what = dialog->findChild<QLineEdit*>("txtFindWhat");
    auto* next = dialog->findChild<QPushButton*>("cmdFindNext");
    auto* status = dialog->findChild<QLabel*>("lblFindStatus");
    QTest::keyClicks(what, "pulls");
    // Case is ignored unless asked; at the end the search says it is finished and stays.
    for (const auto& [start, end] : {std::pair{4, 9}, {22, 27}, {22, 27}}) {
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(start, end));
    }
    EXPECT_EQ(boxes(), QStringList{finished}) << "no question: the search began at the start";
    // The next Find Next is a new search, from the selection on: asked at the end, No stops it.
    prompts.answer(prompt::answer::No);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{reachedTheEnd});
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(22, 27));
    doc->Range(0, 0)->Select();
    what->setText("zebra");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(status->text(), "The search item was not found.");
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(0, 0));
    EXPECT_EQ(boxes(), QStringList{}) << "nothing found from the start: nothing to ask";
    doc->Range(22, 27)->Select();

    // Replace: the selected match is replaced and the next one found, Yes going on from the
    // start, up to where the search began; Replace All takes the rest in one undo step and
    // says how many.
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(dialog->windowTitle(), "Replace");
    EXPECT_EQ(what->text(), "Pulls");
    auto* with = dialog->findChild<QLineEdit*>("txtReplaceWith");
    ASSERT_TRUE(with->isVisible());
    with->setText("pulse");
    auto* replace = dialog->findChild<QPushButton*>("cmdReplace");
    prompts.answer(prompt::answer::Yes);
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_EQ(text(), "The pulls is regular. pulse ok.\r");
    EXPECT_EQ(boxes(), QStringList{reachedTheEnd});
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(4, 9));
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_EQ(text(), "The pulse is regular. pulse ok.\r");
    EXPECT_EQ(boxes(), QStringList{finished});
    doc->SetTrackRevisions(false);
    doc->Range(0, 0)->InsertBefore("Pulls. Pulls. ");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdReplaceAll"), Qt::LeftButton);
    EXPECT_EQ(text(), "pulse. pulse. The pulse is regular. pulse ok.\r");
    EXPECT_EQ(status->text(), "2 replacement(s) made.");
    doc->Undo();
    EXPECT_EQ(text(), "Pulls. Pulls. The pulse is regular. pulse ok.\r");
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

// Return after the words typed does what the dialog is for: Find Next in Find, Replace in
// Replace (the first Return finds the word, the next replaces it), never Close.
TEST_F(StoryViewEditing, ReturnInFindAndReplacePressesTheirOwnButton) {
    write("The pulls is regular.");
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier);
    FindDialog* dialog = view->findDialog();
    ASSERT_TRUE(dialog && dialog->isVisible());
    auto* what = dialog->findChild<QLineEdit*>("txtFindWhat");
    auto* with = dialog->findChild<QLineEdit*>("txtReplaceWith");
    QTest::keyClicks(what, "pulls");
    QTest::keyClicks(with, "pulse");
    prompts.answer(prompt::answer::No);
    QTest::keyClick(with, Qt::Key_Return);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(4, 9));
    QTest::keyClick(with, Qt::Key_Return);
    EXPECT_EQ(text(), "The pulse is regular.\r");
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(what, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(what, "regular");
    QTest::keyClick(what, Qt::Key_Return);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(13, 20));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StoryViewEditing, CtrlWithTheWheelZoomsTheViewWithinTheWordProcessorsBounds) {
    write("zoomed text");
    const auto shownSize = [&] { return view->document()->begin().begin().fragment().charFormat().font().pointSizeF(); };
    const double normal = shownSize();
    const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF at(20, 20);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    };
    View& settings = doc->ActiveWindow()->View();
    wheel(2, Qt::ControlModifier);
    EXPECT_EQ(settings.Zoom.Percentage, 120);
    EXPECT_DOUBLE_EQ(shownSize(), normal * 1.2);
    wheel(-1, Qt::ControlModifier);
    EXPECT_EQ(settings.Zoom.Percentage, 110);
    wheel(100, Qt::ControlModifier);
    EXPECT_EQ(settings.Zoom.Percentage, 500);
    wheel(-100, Qt::ControlModifier);
    EXPECT_EQ(settings.Zoom.Percentage, 10);
    // Without Ctrl the wheel scrolls and the zoom stays.
    wheel(-1, Qt::NoModifier);
    EXPECT_EQ(settings.Zoom.Percentage, 10);
}

TEST_F(StoryViewEditing, CtrlSSavesToTheDocumentsFileOrAsksForOneFirst) {
    testsupport::TempFolder folder;
    QStringList suggested;
    const FileNameAnswer previous = setFileNameAnswer([&](qint32, const QString& name) {
        suggested << name;
        return folder.file("Named.rtf");
    });
    write("First.");
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(suggested.size(), 1) << "a document without a file asks for its name";
    EXPECT_TRUE(folder.read("Named.rtf").contains("First."));
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(view, " Second.");
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(suggested.size(), 1) << "then it saves to that file without asking";
    EXPECT_TRUE(folder.read("Named.rtf").contains("First. Second."));
    EXPECT_TRUE(doc->Saved());
    setFileNameAnswer(previous);
}

