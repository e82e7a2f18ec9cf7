// The framer's file menu, the word processor outside the window and the focus sink.
#include "ShutdownFixture.h"

using namespace shutdowntest;

namespace {

class FileMenu : public Shutdown {
protected:
    FileMenu() {
        previousDialogs = word::setDialogAnswer([this](qint32 dialog) {
            dialogsShown << dialog;
            return 0;
        });
    }
    ~FileMenu() override { word::setDialogAnswer(previousDialogs); }
    // The framer's menu item, as the user chooses it.
    void choose(qint32 item) {
        for (QAction* action : container->Framer().findChildren<QAction*>())
            if (action->data().toInt() == item && !action->menu()) return action->trigger();
        ADD_FAILURE() << "no item " << item;
    }
    // The outside word processor, started with the add-in by the window's File New.
    std::shared_ptr<word::Application> openOutsideWord() {
        std::shared_ptr<word::Application> outside;
        container->makeOutsideWord = [&outside] { return outside = startedWord(); };
        container->ShowWordFileNewDialog();
        container->makeOutsideWord = nullptr;
        EXPECT_TRUE(outside);
        return outside;
    }
    word::DialogAnswer previousDialogs;
    QList<qint32> dialogsShown;
};

}  // namespace

TEST_F(FileMenu, TheWindowTakesNewOpenCloseAndSaveAsAndLeavesTheRestToTheFramer) {
    login();
    auto outside = std::make_shared<word::Application>();
    container->makeOutsideWord = [&] { return outside; };
    QList<qint32> framerDialogs;
    container->Framer().showDialog = [&](qint32 type) { framerDialogs << type; };
    struct Case {
        qint32 item;
        bool cancelled;
    };
    for (const Case c : {Case{0, true}, {1, true}, {3, true}, {4, true}, {5, false}, {6, false}, {8, false}}) {
        SCOPED_TRACE(c.item);
        qint32 item = c.item;
        bool cancel = false;
        container->Framer().OnFileCommand.fire(item, cancel);
        EXPECT_EQ(cancel, c.cancelled);
    }
    EXPECT_EQ(dialogsShown, (QList<qint32>{79, 80})) << "File New and File Open of the outside word processor";
    EXPECT_TRUE(outside->Visible());
    EXPECT_EQ(framerDialogs, QList<qint32>{2}) << "save as is the framer's own dialog, asked for by the window";

    framerDialogs.clear();
    choose(5);
    EXPECT_EQ(framerDialogs, QList<qint32>{4}) << "print is carried out by the framer";
    container->Framer().Invoke(editor::DSOFramer::kDispEnableFileCommand, {5, false});
    choose(5);
    EXPECT_EQ(framerDialogs, QList<qint32>{4}) << "a switched-off command does nothing";
}

TEST_F(FileMenu, CloseAsksAboutALoadedDictationAndSaysSoWithoutOne) {
    login();
    choose(2);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "There is no Quillon document open right now, so File->Close has no effect.");
    EXPECT_TRUE(fakes.document.calls.isEmpty());

    fakes.document.loaded = true;
    container->StatusBar1().panels().Item(1).setText("hint");
    prompts.clear();
    prompts.answer(prompt::answer::No);
    choose(2);
    EXPECT_EQ(boxTexts(), QStringList{"You currently have an Quillon document loaded.  Are you sure you want to close it?"});
    EXPECT_TRUE(fakes.document.calls.isEmpty()) << "No keeps it";
    prompts.answer(prompt::answer::Yes);
    choose(2);
    EXPECT_EQ(fakes.document.calls, (QStringList{"SaveAndCloseQNMTDoc 0 1", "EmbedNewDoc 1"}));
    EXPECT_EQ(container->StatusBar1().panels().Item(1).Text(), "");
}

TEST_F(FileMenu, SaveByItsKeyWritesTheDictationsAutoSaveCopyAndSaysWhatItDid) {
    win::TimerOverride clock;
    login();
    const auto status = [&] { return container->StatusBar1().panels().Item(1).Text(); };
    choose(3);
    EXPECT_EQ(status(), "There is no Quillon document open right now, so File->Save has no effect.");
    fakes.document.loaded = true;
    choose(3);
    EXPECT_EQ(status(), "Auto-save is off: the dictation is saved when it is uploaded or pended.");

    container->Framer().contents = [](const QString&) { return QByteArrayLiteral("{\\rtf1 typed}"); };
    modAutoSave::InitAutoSave(appFile("Downloads/Local_7AutoSave.doc"), 5);
    word::StoryView* view = container->Framer().ActiveDocument()->ActiveWindow()->widget();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readApp("Downloads/Local_7AutoSave.doc"), "{\\rtf1 typed}");
    EXPECT_EQ(status(), "Saved the dictation's auto-save copy. The dictation is saved when it is uploaded or pended.");
    EXPECT_TRUE(dialogsShown.isEmpty()) << "the framer's Save, not the word processor's own";
    modAutoSave::StopAutoSave();
}

TEST_F(FileMenu, OpenAndNewCommandsUseTheOutsideWordProcessorAgainOnceClosedByHand) {
    login();
    std::vector<std::shared_ptr<word::Application>> started;
    container->makeOutsideWord = [&] { return started.emplace_back(startedWord()); };
    prompts.answer(prompt::answer::Yes);
    win::SendMessage(container->CommandWindow(), win::WM_USER + 32, 0, 0);
    EXPECT_EQ(dialogsShown, QList<qint32>{80});
    EXPECT_TRUE(detailLog().contains("Set CBT hook on outside instance of Word")) << "the outside instance has the add-in";
    ASSERT_EQ(started.size(), 1u);
    started.front()->Quit();
    prompts.answer(prompt::answer::Yes);
    win::SendMessage(container->CommandWindow(), win::WM_USER + 33, 0, 0);
    EXPECT_EQ(dialogsShown, (QList<qint32>{80, 79}));
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(detailLog().contains("Original WordOutSideContainer has exited.  Make a new one"));
}

TEST_F(FileMenu, TheEditorsEndReleasesTheOutsideWordProcessorAndQuitsItWhenItHoldsNoDocuments) {
    login();
    const auto outside = openOutsideWord();
    EXPECT_TRUE(closeBox());
    EXPECT_TRUE(detailLog().contains("Released CBT hook on outside instance of Word"));
    EXPECT_FALSE(outside->alive());
}

TEST_F(FileMenu, AnOutsideWordProcessorWithTheUsersDocumentIsLeftRunningAndOneClosedByHandIsLetGo) {
    login();
    const auto keeping = openOutsideWord();
    keeping->Documents().Add({}, true);
    EXPECT_TRUE(closeBox());
    EXPECT_TRUE(detailLog().contains("Released CBT hook on outside instance of Word"));
    EXPECT_TRUE(keeping->alive());
    keeping->Quit();

    container.reset();
    login();
    openOutsideWord()->Quit();
    EXPECT_TRUE(closeBox());
    EXPECT_FALSE(summaryLog().contains("CleanupOutsideContainerWordApp")) << "nothing logged";
}

// A document the user typed into in the outside word processor ends with the editor: the
// exit asks about it first. Cancel stops the exit; Yes saves it under the name chosen and
// the exit goes on.
TEST_F(FileMenu, AChangedDocumentOfTheOutsideWordProcessorIsAskedAboutAtTheExitAndCancelStopsIt) {
    login();
    const auto outside = openOutsideWord();
    const word::DocumentPtr typed = outside->Documents().Add({}, true);
    typed->ActiveWindow()->SetVisible(true);   // as File > New shows it: in a window of its own
    typed->Range(0, 0)->InsertBefore("Typed by the user.");
    prompts.answer(prompt::answer::Cancel);
    EXPECT_FALSE(closeBox());
    EXPECT_EQ(boxTexts(), QStringList{"Do you want to save the changes to " + typed->Name() + "?"});
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(outside->Documents().Count(), 1);

    prompts.clear();
    prompts.answer(prompt::answer::Yes);
    const word::FileNameAnswer previous = word::setFileNameAnswer([&](qint32, const QString&) { return appFile("Typed"); });
    EXPECT_TRUE(closeBox());
    word::setFileNameAnswer(previous);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(word::rtf::toText(readApp("Typed.rtf")), "Typed by the user.");
}

TEST_F(FileMenu, TheFramerTellsOfEachDocumentItTakesInAndLetsGo) {
    login();
    QStringList events;
    auto opened = container->Framer().OnDocumentOpened.subscribe(
        [&](QString& file, word::DocumentPtr& document) { events << "opened " + file + (document ? " with document" : ""); });
    auto closed = container->Framer().OnDocumentClosed.subscribe([&] { events << "closed"; });
    container->Framer().Close();
    container->Framer().CreateNew({});
    container->Framer().Close();
    container->Framer().Close();
    EXPECT_EQ(events, (QStringList{"closed", "opened  with document", "closed"})) << "the dummy document went first";
}

TEST_F(FileMenu, TheFocusSinkPassesTheFocusToWhereTheUserWas) {
    login();
    QList<qint32> cycled;
    qint32 dialogType = 1;
    container->currentDialogType = [&] { return dialogType; };
    container->cycleDialogToFirstTab = [&](qint32 type) { cycled << type; };
    const auto sinkGetsFocus = [&] { container->Dummy1().GotFocus.fire(); };

    container->oFramer_GotFocus();
    sinkGetsFocus();
    EXPECT_TRUE(detailLog().contains("Container had focus.  Resetting focus to container."));
    EXPECT_TRUE(cycled.isEmpty());

    container->oFramer_LostFocus();
    for (const qint32 type : {1, 3, 2, 0}) {
        dialogType = type;
        sinkGetsFocus();
    }
    EXPECT_EQ(cycled, (QList<qint32>{1, 3})) << "the header and the contact list; the document for any other";
    EXPECT_EQ(detailLog().count("ContainerHasFocus = False"), 4);

    EXPECT_FALSE(container->Dummy1().TabStop()) << "the document object turned it off as it embedded";
    EXPECT_GT(container->Dummy1().y(), container->height()) << "below the visible area";
}
