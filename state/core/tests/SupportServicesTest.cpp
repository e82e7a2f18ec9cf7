// What the editor reads of the dictation being edited (its copy-to list and audio range),
// the productivity log's mouse hook, the problem-report form, the crash switch's box and
// the script-playback object the session holds for a test client.
#include "LoginChainFixture.h"

#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "recorder/clsPlayBackWrapper.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>

namespace QNMTState::testing {

namespace {

// Builds the copy-to part of a record file, one item per name. Each name is used for both saveAs
// and displayAs. An empty list still gives a PersonList with its type and time but no items, which
// is a different input from a record with no PersonLists at all.
QByteArray ccList(const QStringList& names) {
    QByteArray items;
    for (const QString& name : names)
        items += "<item><saveAs>" + name.toUtf8() + "</saveAs><displayAs>" + name.toUtf8() + "</displayAs></item>";
    return "<PersonLists><PersonList><type>50</type><updateTime>12/18/2026 10:00:00</updateTime>" + items +
           "</PersonList></PersonLists>";
}

// Puts dictation 100 under edit with chosen record fields, so that a test can vary one field and
// read what the state object makes of it. The fixture is new for each test, but editWith may run
// several times within one.
class EditedDictation : public Session {
protected:
    // Dictation 100 downloaded with the given record fields, and being edited.
    void editWith(const QByteArray& fields) {
        // Login happens once per test. A test that must look at the state before a dictation is
        // edited logs in by itself and sets loggedIn, which also skips the roaming options set up
        // here.
        if (!loggedIn) {
            initWithBatchLogin();
            tick(3);
            state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
            loggedIn = true;
        }
        folder.write("Downloads/Local_100.cfg", "<Row>\r\n    <utteranceID>100</utteranceID>\r\n    <documentVersion>1</documentVersion>\r\n" +
                                                    fields + "</Row>\r\n");
        for (const char* extension : {"wav", "aux", "off", "doc"}) folder.write(QByteArray("Downloads/Local_100.") + extension, "data");
        folder.write("Downloads/Local_100.hd3", "<Header/>");
        // Order matters: the files are written first, then the collection is reset so that the
        // rewritten record counts, and the dictation is selected last, from the renewed
        // collection.
        state->ResetDownloadsCollection();
        state->SetCurrentlyEditedUtterance(QStringLiteral("100"));
        // A failed ASSERT here leaves editWith only. The calling test carries on, so later
        // failures in it may merely follow from this one.
        ASSERT_NE(state->CurrentUtteranceObject(), nullptr) << errorsLog().toStdString();
    }
    bool loggedIn = false;
    QString errorsLog() const { return detailLog(); }  // errors are traced into the detail log too
};

}  // namespace

TEST_F(EditedDictation, TheCopyToListIsOneLinePerPersonUnderItsLabel) {
    struct Case {
        const char* name;
        QByteArray fields;
        QString expected;
    };
    // The first person follows "CC:" and two spaces. Each further one starts a new line with seven
    // spaces, and no line break follows the last. Without persons the label is left out too.
    const Case cases[] = {
        {"no copy-to list", "", ""},
        {"a list without persons", ccList({}), ""},
        {"one person", ccList({"Dr. Ames"}), "CC:  Dr. Ames"},
        {"three persons", ccList({"Dr. Ames", "Dr. Bell", "Dr. Cole"}), "CC:  Dr. Ames\r\n       Dr. Bell\r\n       Dr. Cole"},
    };
    initWithBatchLogin();
    tick(3);
    loggedIn = true;
    EXPECT_EQ(state->CurrentCCList(), QString()) << "no dictation being edited";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editWith(c.fields);
        EXPECT_EQ(state->CurrentCCList(), c.expected);
    }
}

TEST_F(EditedDictation, TheAudioRangeIsZeroWhenBlankAndLeavesWhatCannotBeRead) {
    initWithBatchLogin();
    tick(3);
    loggedIn = true;
    // Both values are passed in and out. Starting from 7 and 9 rather than 0 lets the test tell
    // "left alone" from "set to zero".
    qint32 start = 7, end = 9;
    EXPECT_FALSE(state->CurrentAudioOffsets(start, end).isValid());
    EXPECT_EQ(start, 7) << "no dictation being edited touches neither";
    EXPECT_EQ(end, 9);

    // The start tag holds blanks and the end tag is absent. Both come back as 0, replacing the 7
    // and 9 that were still in place.
    editWith("<StartingAudioOffset>   </StartingAudioOffset>");
    state->CurrentAudioOffsets(start, end);
    EXPECT_EQ(start, 0) << "blanks only are blank";
    EXPECT_EQ(end, 0);

    editWith("<StartingAudioOffset> 5000 </StartingAudioOffset><EndingAudioOffset>x12</EndingAudioOffset>");
    // Reset to -1 so that neither a zero nor a value from the call before can pass for a result. "
    // 5000 " is read with its blanks ignored, while "x12" fails and leaves the -1, without
    // spoiling the start offset.
    start = end = -1;
    state->CurrentAudioOffsets(start, end);
    EXPECT_EQ(start, 5000);
    EXPECT_EQ(end, -1) << "the offset that is no number stays as passed";
    EXPECT_TRUE(errorsLog().contains(QStringLiteral("clsStateMain.CurrentAudioOffsets"))) << errorsLog().toStdString();
    EXPECT_TRUE(prompts.shown().empty()) << "logged only";
}

// The lab's crash switch is read from LabTest.ini only while the default INI file exists:
// reading either INI file first shows the default one normal, and a missing one fails the
// read, which then gives the default (off).
TEST_F(EditedDictation, TheLabsCrashSwitchIsShownInABoxOnceItsReaderIsDone) {
    editWith("");
    folder.write("LabTest.ini", "[QuillonClientOptions]\r\nForceCrash=True\r\n");
    EXPECT_FALSE(state->ForceCrash()) << "no QuillonClient.ini: the switch reads as off";
    // Turns each unexpected box into a failure that carries its text, which a plain emptiness
    // check would not show.
    for (const auto& box : prompts.shown()) ADD_FAILURE() << box.text.toStdString();

    // This file has the section but no ForceCrash entry. Its presence alone lets the True in
    // LabTest.ini count.
    folder.write("QuillonClient.ini", "[QuillonClientOptions]\r\n");
    EXPECT_TRUE(state->ForceCrash());
    EXPECT_TRUE(prompts.shown().empty()) << "read while a dictation loads: the box waits for the load to end";
    // The box is posted to the event loop, so it appears once events are processed and not during
    // ForceCrash() itself.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("ForceCrash switch is on"));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Quillon MT"));
    folder.write("LabTest.ini", "[QuillonClientOptions]\r\nForceCrash=False\r\n");
    EXPECT_FALSE(state->ForceCrash());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.shown().size(), 1u) << "off shows nothing";
}

TEST_F(EditedDictation, TheProblemReportFormIsShownModelessAndOnceLoadedShownAgain) {
    initWithBatchLogin();
    qint32 hWnd = 0;
    state->ShowProblemReportForm(hWnd);
    EXPECT_NE(hWnd, 0);
    // QWidget::find resolves a window id within this process only, so a non-null result also shows
    // that the returned handle belongs to one of its own widgets.
    const QWidget* form = QWidget::find(WId(hWnd));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->parentWidget(), nullptr) << "no owner window";
    EXPECT_FALSE(form->isModal());
    qint32 again = 0;
    state->ShowProblemReportForm(again);
    EXPECT_EQ(again, hWnd) << "the loaded form is shown again";
}

TEST_F(EditedDictation, ThePlaybackObjectIsHeldUntilTheSessionEnds) {
    initWithBatchLogin();
    EXPECT_EQ(state->PlayBackWrapper(), nullptr);
    auto playBack = std::make_shared<recorder::clsPlayBackWrapper>();
    state->SetPlayBackWrapper(playBack);
    EXPECT_EQ(state->PlayBackWrapper(), playBack);
    state->SetPlayBackWrapper(nullptr);
    EXPECT_EQ(state->PlayBackWrapper(), nullptr) << "a missing object clears the member";
    // Set again because the null before it cleared the member, and ShutDownDBR needs something to
    // release.
    state->SetPlayBackWrapper(playBack);
    state->ShutDownDBR();
    EXPECT_EQ(state->PlayBackWrapper(), nullptr);
    // A count of 1 leaves the test's own pointer as the last owner, so the session has dropped its
    // share and not merely hidden it.
    EXPECT_EQ(playBack.use_count(), 1);
}

// Clicks go to the productivity log of the dictation current at the last reset, from the
// hand-over to the editor on, whatever the mouse-click option says.
TEST_F(LoginChain, TheMouseHookFollowsTheDictationFromTheHandOverOn) {
    makeChainState();
    QWidget window;
    window.setGeometry(300, 200, 500, 400);
    window.show();
    // Sends a press and a release straight to the window. sendEvent returns after delivery, so the
    // log can be read at once and the event may live on the stack. The positions agree with the
    // geometry: 300 + 212 = 512 and 200 + 184 = 384.
    const auto click = [&](Qt::MouseButton button) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's buttons() gives the state after the event, so a release of the one button
            // reports none held.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
            QMouseEvent event(type, QPointF(212, 184), QPointF(512, 384), button, held, Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        }
    };
    // Makes the named dictation current for this state's trace context and returns the path of its
    // log. It does not move the mouse hook, which keeps its log until ResetProductivityLog.
    const auto productivityLog = [&](const char* dictation) {
        trace::ContextScope scope(state->context());
        modAppTrace::WriteSessionStat(SESSION_STAT_TYPE::statCurrentDictation, QString::fromLatin1(dictation));
        return modAppTrace::CurrentProductivityLog();
    };

    // A file that can't be opened reads as empty, so an absence check on its own says little. The
    // later check that the same path does contain a click shows that the path is right.
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    initWithBatchLogin();
    state->ResetProductivityLog();  // before the hook: nothing to point anywhere
    const QString first = productivityLog("NoDictationLoaded");
    click(Qt::LeftButton);
    EXPECT_FALSE(contents(first).contains("\t49\t")) << "no hook before the hand-over";

    state->Options()->setLogMouseClicks(false);
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; })) << detailLog().toStdString();
    click(Qt::LeftButton);
    // The left click above came before this switch and the reset, so it belongs to the first log.
    // The right click after the reset goes to the log of 88. In these rows 49 stands for the left
    // click and 50 for the right, and the missing 49 in the second log shows that nothing was
    // carried over.
    const QString second = productivityLog("88");
    state->ResetProductivityLog();
    click(Qt::RightButton);
    EXPECT_TRUE(contents(first).contains("\t49\t")) << contents(first).toStdString();
    const QString moved = contents(second);
    EXPECT_TRUE(moved.contains("\t50\t")) << moved.toStdString();
    EXPECT_FALSE(moved.contains("\t49\t"));
}

}  // namespace QNMTState::testing
