// The audio progress and MT-instruction panels on the main window: made hidden, the key
// bindings read at the client's start, the audio rows +37 to +40, the panel in the layout
// pass, its Escape, the document's instruction text and form, and +57 with the
// instruction panel in the layout pass.
#include "MainWindowFixture.h"

#include "editor/commands/tests/CommandFakes.h"
#include "editor/document/DocumentHost.h"
#include "editor/framer/DSOFramer.h"
#include "editor/links/StateMainLink.h"
#include "editor/panels/ctlAudioProgress.h"
#include "editor/panels/ctlMTInstruction.h"
#include "editor/toolbar/EditorToolbar.h"
#include "editor/word/tests/WordFakes.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "platform/win/Windows.h"
#include "transcription/session/AddinSession.h"
#include "transcription/session/cQuillon.h"

#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {

using editortest::MainWindow;

class Panels : public MainWindow {
protected:
    // Unlike start, this gives the window its command targets before Init and then fires the
    // client's initialised event, which is when the audio panel gets its key bindings. Calling it
    // again replaces the window.
    void login() {
        container = std::make_unique<editor::frmContainer>(parts());
        container->SetCommandTargets(fakes.targets());
        container->Init(0, QStringLiteral("10.0.7.1"), QStringLiteral("Dec19_0511"));
        state->QuillonClientInitialized.fire();
    }
    void command(qint32 n, win::WPARAM wParam = 0) { win::SendMessage(container->CommandWindow(), win::WM_USER + n, wParam, 0); }
    // Looks the panel up on every call, because a test may replace the container and a kept
    // reference would then dangle.
    editor::panels::ctlAudioProgress& audio() { return container->AudioProgressControl(); }

    editortest::CommandFakes fakes;
    // The fixture's own session, passed to the window directly, so the audio panel can be tested
    // without an open dictation.
    std::shared_ptr<transcription::AddinSession> session = std::make_shared<transcription::AddinSession>();
};

TEST_F(Panels, ThePanelsAreMadeHiddenAndTheKeyBindingsAreReadAtTheClientsStartAndAfterARestart) {
    container = std::make_unique<editor::frmContainer>(parts());
    // isVisible is false for every child of a window that is not shown, so the panels are asked
    // whether they would be visible once the window is.
    EXPECT_FALSE(audio().isVisibleTo(container.get()));
    EXPECT_FALSE(container->MTInstructionControl().isVisibleTo(container.get()));
    EXPECT_EQ(container->MTInstructionControl().geometry(),
              QRect(forms::toPixels(0), forms::toPixels(5040), forms::toPixels(14055), forms::toPixels(1095)));
    EXPECT_EQ(audio().KeyBindings(), nullptr) << "no Init before the client is initialised";
    // Without this, login would build the second window while the first still exists, since
    // assigning to the pointer destroys the old object last.
    container.reset();

    login();
    ASSERT_NE(audio().KeyBindings(), nullptr);
    EXPECT_EQ(audio().KeyBindings()->Count(), 0) << "no KeyBindings.xml: an empty collection";

    // Written only after the start, so the count of 0 above and the 1 below differ through the new
    // read alone.
    writeApp("KeyBindings.xml", "<KeyBindings><Binding><Command>GetNext</Command><ShortCut>Alt+P</ShortCut>"
                                "<Message>1025</Message><SetFocusOnWord>False</SetFocusOnWord>"
                                "<AddinMessage>False</AddinMessage></Binding></KeyBindings>");
    container->ReinitializeWord(false);
    ASSERT_NE(audio().KeyBindings(), nullptr);
    EXPECT_EQ(audio().KeyBindings()->Count(), 1) << "read again after a word-processor restart";
}

TEST_F(Panels, TheAudioRowsShowMoveAndHideThePanelOverTheRealSession) {
    login();
    // The value packs two 16-bit numbers: 50 percent in the high word and 125 seconds in the low
    // one. The same message is sent again once the panel is shown, where 125 seconds must read as
    // 02:05.
    command(37, (50u << 16) | 125u);
    EXPECT_EQ(audio().sldAudioProgress()->value(), 0) << "hidden: +37 does nothing";

    command(38, 0);
    EXPECT_TRUE(detailLog().contains("Could not retrieve cQuillon object")) << "no dictation: no session";
    EXPECT_TRUE(detailLog().contains("Container had focus when we entered audio control: "));
    EXPECT_FALSE(audio().isVisible());

    // Takes the session as an argument and so gets round the lookup that failed for +38 above.
    container->DisplayAudioProgress(session, 0);
    ASSERT_TRUE(audio().isVisible()) << "the layout pass places the panel";
    EXPECT_TRUE(container->AudioProgressDisplayed());
    EXPECT_EQ(audio().y(), forms::toPixels(50)) << "50 twips below the dialog of height 0";
    // The panel begins at 50, so its bottom edge is its height plus 50. The sum is made in twips
    // and converted once, so that rounding matches the layout's.
    EXPECT_EQ(container->Framer().y(), forms::toPixels(forms::toTwips(audio().height()) + 50))
        << "the document starts at the panel's bottom edge";

    command(37, (50u << 16) | 125u);
    EXPECT_EQ(audio().sldAudioProgress()->value(), 50) << "percent in the high word";
    EXPECT_EQ(audio().lblAudioPlayed()->text(), "02:05") << "seconds in the low word";
    // Read as signed, 0xFFFF would be -1 and the slider would stop at its minimum; read as 65535
    // it stops at its maximum.
    command(37, (0xFFFFu << 16) | 0xFFFFu);
    EXPECT_EQ(audio().sldAudioProgress()->value(), audio().sldAudioProgress()->maximum())
        << "the words are unsigned, the slider clamps them";

    // Session and slider are both moved away from the normal speed first, so the 100 read back
    // shows that +40 had an effect.
    session->session().SetAudioSpeedFromDialog(150);
    audio().sldAudioSpeed()->setValue(-150);
    command(40);
    EXPECT_EQ(session->session().AudioSpeed(), 100);
    EXPECT_TRUE(summaryLog().contains("INITIAL ACTION: Setting audio speed to normal."));

    command(39);
    EXPECT_FALSE(audio().isVisible());
    EXPECT_FALSE(container->AudioProgressDisplayed());
    EXPECT_EQ(container->Framer().y(), forms::toPixels(50)) << "the document moves up again";
    EXPECT_TRUE(summaryLog().contains("INITIAL ACTION: Hide Audio Progress Control"));
}

TEST_F(Panels, EscapeOnThePanelHidesItThroughTheWindow) {
    login();
    container->DisplayAudioProgress(session, 0);
    ASSERT_TRUE(audio().isVisible());
    // Key code 27 is Escape. The handler is called directly, so the result does not depend on
    // which control has the focus.
    audio().UserControl_KeyDown(27, 0);
    EXPECT_FALSE(audio().isVisible());
    EXPECT_FALSE(container->AudioProgressDisplayed()) << "the window's flag follows the panel's Hide";
    EXPECT_EQ(container->Framer().y(), forms::toPixels(50));
}

TEST_F(Panels, TheDocumentsInstructionsReachThePanelAndTheForm) {
    login();
    // documentState exists only once the window has asked for its document, so this line relies on
    // login having brought the start-up that far.
    editor::DocumentHost& host = container->DocumentHosting(&documentState->Manager());
    host.SetPanelInstruction(true, QStringLiteral("NEW Use the clinic's letterhead!"));
    const auto& panel = container->MTInstructionControl();
    EXPECT_TRUE(panel.IsNewInstruction());
    EXPECT_TRUE(panel.HasInstructions());
    EXPECT_TRUE(panel.RTBInstruction()->Text().contains("letterhead"));
    // The panel itself is still hidden, so the label is asked for its visibility relative to the
    // panel.
    EXPECT_TRUE(panel.LblNew()->isVisibleTo(&panel)) << "the flag is set before the text";
    EXPECT_EQ(panel.WidthTwips(), qint32(forms::toTwips(container->width())) - 200) << "as wide as the window";

    host.ResetMTInstructionsCtlDisplayed(true);
    host.ResetMTInstructionsFrmDisplayed(true);
    EXPECT_TRUE(host.MTInstructionCtlDisplayed());
    EXPECT_TRUE(host.MTInstructionFrmDisplayed());

    host.ShowInstructionsForm(QStringLiteral("Instructions for document d1"), QStringLiteral("Use the letterhead."));
    EXPECT_TRUE(detailLog().contains("form modally (Instructions for document d1)"));
}

TEST_F(Panels, PlusFiftySevenOpensAndClosesTheInstructionPanelOnlyWithInstructionsInUse) {
    login();
    FakeSettings settings;
    // Replaces the window's source of settings with a local object, so the test can change
    // instructionInterface between commands.
    container->sessionSettings = [&settings] { return &settings; };
    const auto& panel = container->MTInstructionControl();
    const auto tool = [this](qint32 id) {
        return container->QNctrl1().ActiveBar31().Tools(QString::number(id)).Visible();
    };

    command(57, 3);
    EXPECT_FALSE(panel.isVisible()) << "the dictation has no instructions";
    EXPECT_TRUE(summaryLog().contains("INITIAL ACTION: Display MT Instruction  Control (action = 3)"));

    // The flag and the text are both set before +57 is sent again; without them the first send
    // opened nothing.
    container->DocumentHosting(&documentState->Manager()).ResetMTInstructionsIconDisplayed(true);
    container->MTInstructionControl().setInstruction(QStringLiteral("Use the letterhead."));
    command(57);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_TRUE(container->MTInstructionCtlDisplayed());
    EXPECT_EQ(panel.y(), forms::toPixels(-8)) << "8 twips over the top the pass reached (no dialog: 0)";
    EXPECT_EQ(panel.height(), forms::toPixels(950));
    // The panel's own offset of -8 does not count here: the document starts at the top of 0 plus
    // the panel's 950 plus the usual gap of 50, which is 1000.
    EXPECT_EQ(container->Framer().y(), forms::toPixels(950 + 50)) << "the document starts below the panel";
    // Tool 142 shows while the panel is open, 138 and 139 while it is closed, so they must change
    // places on each toggle.
    EXPECT_TRUE(tool(142));
    EXPECT_FALSE(tool(138));
    EXPECT_FALSE(tool(139));

    command(57);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(container->MTInstructionCtlDisplayed());
    EXPECT_EQ(container->Framer().y(), forms::toPixels(50));
    EXPECT_FALSE(tool(142));
    EXPECT_TRUE(tool(138)) << "the icon stays: the panel can be opened again";
    EXPECT_TRUE(tool(139));

    // The flag and the text are still set and the panel is closed, so the setting alone is what
    // keeps +57 from opening it.
    settings.instructionInterface = 2;
    command(57);
    EXPECT_FALSE(panel.isVisible()) << "instructions not in use";
}

TEST_F(Panels, TheInstructionIconFollowsTheFlagsAndAClickOnItOpensTheForm) {
    login();
    FakeSettings settings;
    container->sessionSettings = [&settings] { return &settings; };
    // Panels count from 1: the status line, the panel that gives up width to the icon, and the
    // icon.
    forms::Panel& status = container->StatusBar1().panels().Item(1);
    forms::Panel& panel2 = container->StatusBar1().panels().Item(2);
    forms::Panel& icon = container->StatusBar1().panels().Item(3);
    EXPECT_FALSE(icon.widget()->isVisible()) << "no icon before a dictation brings instructions";

    editor::DocumentHost& host = container->DocumentHosting(&documentState->Manager());
    host.ResetMTInstructionsNewIconDisplayed(true);
    host.SetPanelInstruction(true, QStringLiteral("NEW Use the clinic's letterhead!"));
    const double wideStatus = panel2.Width();
    command(57);  // the panel opens; the layout pass shows the icon, whose picture is missing
    ASSERT_TRUE(icon.widget()->isVisible());
    EXPECT_EQ(icon.Text(), "");
    EXPECT_DOUBLE_EQ(icon.Width(), 400);
    EXPECT_DOUBLE_EQ(panel2.Width(), wideStatus) << "without its picture the icon narrows nothing";
    EXPECT_TRUE(summaryLog().contains("File not found: "));

    settings.instructionInterface = 2;
    container->ShowInstructionIcon(true, true);
    EXPECT_FALSE(icon.widget()->isVisible()) << "instructions not in use";
    // With the icon hidden, panel 2 takes all the width the status line leaves, measured on the
    // window with its frame. The later widths are checked against this value.
    const double hiddenWidth = forms::toTwips(container->frameGeometry().width()) - status.Width();
    EXPECT_DOUBLE_EQ(panel2.Width(), hiddenWidth);

    // The picture arrives only now, so the first half of the test runs without it. QFile::copy
    // does not overwrite, so the assertion also fails if the file is already there.
    ASSERT_TRUE(QFile::copy(testsupport::binaryFolder() + "/info.GIF", folder.file("info.GIF")));
    settings.instructionInterface = 1;
    command(57);  // the panel closes; the pass shows the icon again
    ASSERT_TRUE(icon.widget()->isVisible());
    EXPECT_EQ(icon.Text(), "NEW!");
    EXPECT_DOUBLE_EQ(icon.Width(), 800);
    EXPECT_EQ(icon.ToolTipText(), "Click to display the Instructions pop-up");
    EXPECT_FALSE(icon.Picture().isNull());
    EXPECT_DOUBLE_EQ(panel2.Width(), hiddenWidth - 800);
    // A second narrowing would leave hiddenWidth - 1600. The width must stay at hiddenWidth - 800,
    // which is what showing the icon once takes.
    command(57);  // shown while visible: panel 2 is not narrowed again
    EXPECT_DOUBLE_EQ(panel2.Width(), hiddenWidth - 800);

    // The click on the status line comes first, while the list of calls is still empty, so the one
    // entry found afterwards can only come from the icon.
    QTest::mouseClick(status.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(fakes.document.calls.isEmpty()) << "a click on the status line only traces";
    QTest::mouseClick(icon.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(fakes.document.calls, QStringList({"ShowInstructionDialog"}));
    EXPECT_TRUE(detailLog().contains(" Panel.Index 3"));

    // The flag is cleared first, and then a reported dialog height of 0 brings on the layout pass
    // after which the icon must be gone.
    host.ResetMTInstructionsNewIconDisplayed(false);
    container->m_objDialogController_CurrentDialogHeight(0);
    EXPECT_FALSE(icon.widget()->isVisible()) << "the next dictation has none";
}

}  // namespace
