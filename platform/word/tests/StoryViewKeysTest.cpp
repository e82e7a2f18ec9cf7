// The story view's keys as a word processor's: the selection's moves by lines, paragraphs and
// screens, undo a word at a time, selecting words, paragraphs and cells, the character formats,
// find and replace, the zoom by the wheel and the save.
#include "StoryViewEditing.h"
#include "platform/keyboard/CaretPlace.h"

using namespace storyviewtest;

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
    // Closed by a click on Close, which took the keyboard: open again, Return still finds.
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    doc->Range(0, 0)->Select();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(what, Qt::Key_Return);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(13, 20));
    EXPECT_TRUE(dialog->isVisible()) << "Return pressed Close";
}

// The keyboard's rule puts back the caret the view had as Find opened over it, once Find has
// gone: the match the search left selected stays drawn, where her next key acts.
TEST_F(StoryViewEditing, TheLastMatchStaysDrawnWhenTheCaretReadBeforeFindIsPutBack) {
    write("The pulls is regular.");
    doc->Range(0, 0)->Select();
    const std::optional<forms::CaretPlace> before = forms::caretPlaceOf(*view);
    ASSERT_TRUE(before);
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    FindDialog* dialog = view->findDialog();
    QTest::keyClicks(dialog->findChild<QLineEdit*>("txtFindWhat"), "pulls");
    auto* next = dialog->findChild<QPushButton*>("cmdFindNext");
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(prompts.shown().size(), 1u) << "the search did not say it has finished";
    dialog->reject();
    forms::putCaretBack(*before);
    EXPECT_EQ(std::make_pair(sel().Start(), sel().End()), std::make_pair(4, 9));
    EXPECT_EQ(caret(), std::make_pair(4, 9)) << "the view draws another caret than the selection";
    // The view's own moves of its caret stay its own: a key moves the selection, and the caret with it.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(caret(), std::make_pair(9, 9));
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
