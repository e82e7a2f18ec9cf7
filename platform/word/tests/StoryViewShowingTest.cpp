// The story view as a person sees it: a bound key's macro, a protected document's refusals,
// the selection change raised, the view following each change, highlights and tracked text in
// the view's pixels, and a dragged selection.
#include "StoryViewEditing.h"

using namespace storyviewtest;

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
