// The story view as a person edits in it: typing, deleting, the selection by keys and mouse,
// undo and redo, and the clipboard, checked on the story, its revisions and the selection.
#include "StoryViewEditing.h"

using namespace storyviewtest;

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
