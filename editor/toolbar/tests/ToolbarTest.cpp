// The toolbar: the document test of the checked routes, the mode guard, the play-silence
// pair, the tools hidden for their shortcuts, the focus-dependent tools and the tools' keys.
#include "editor/commands/modContainerWndProc.h"
#include "editor/tests/EditorTestContext.h"
#include "editor/toolbar/EditorToolbar.h"
#include "editor/toolbar/ToolKeys.h"
#include "editor/toolbar/ToolTable.h"
#include "platform/forms/Toolbar.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace {

using namespace editor;
// Command numbers are written relative to this base, so the expected texts below stay short: the
// message kUser + 11 with wParam 0 reads "+11 0".
constexpr win::UINT kUser = win::WM_USER;

// D and S differ only in the document test before the send, so both count here. A, P and Focus
// tools speak to the add-in's window instead and are left out of the checks on ContainerCommand
// rows.
bool postsToTheCommandWindow(const toolbar::ToolRow& tool) {
    return tool.route == toolbar::Route::D || tool.route == toolbar::Route::S;
}

// A plain scan, which returns the first match; that is the only one as long as the ids are unique,
// as a test below demands. Null means the id has no row, and the caller has to check for it.
const toolbar::ToolRow* toolOf(qint32 id) {
    for (qint32 i = 0; i < toolbar::kToolCount; ++i)
        if (toolbar::kTools[i].id == id) return &toolbar::kTools[i];
    return nullptr;
}

// Places a bar between two recording windows. What reaches the command window is written to
// received, what reaches the add-in's window to posted, and the host's answers come from plain
// members. The lambdas read those members when called, so a test can change loaded, mode or focus
// between two clicks without building a new bar.
class Toolbar : public editortest::EditorTest {
protected:
    Toolbar() {
        modContainerWndProc::SetPrevWndProc(command.hWnd());
        // Every command of the table answers, so a tool's post of a new one is seen too.
        for (const ContainerCommand::Row& row : ContainerCommand::kRows)
            modContainerWndProc::SetCommandRow(row.message, [this, n = row.message - kUser](win::WPARAM w) {
                // The number is captured by value for each row, since the loop variable is gone
                // when the command arrives. The wParam is recorded too, because some tools differ
                // in nothing else: tool 7 gives "+38 3" and tool 8 would give "+38 1".
                received << QStringLiteral("+%1 %2").arg(n).arg(w);
            });
        // Tool 174 carries the message 0, which lies below kUser and can't be written as an offset
        // from it, so it gets a handler and a text of its own.
        modContainerWndProc::SetCommandRow(0, [this](win::WPARAM) { received << "0"; });
        addin = win::CreateWindowEx(0, QStringLiteral("Static"), QStringLiteral("add-in"), 0, {}, 0, {});
        win::SetWindowProc(addin, [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
            // The range takes in every add-in message of the table, 1105 to 1124, and keeps the
            // window's ordinary messages out of the log. All messages still go on to the default
            // procedure, which the window needs for its own handling.
            if (m >= 1100 && m < 1130) posted << m;
            return win::DefWindowProc(h, m, w, l);
        });
        ToolbarHost host;
        host.documentLoaded = [this] { return loaded; };
        host.workQueueMode = [this] { return mode; };
        host.commandWindow = [this] { return command.hWnd(); };
        host.addinWindow = [this] { return addin; };
        host.containerHasFocus = [this] { return focus; };
        host.setFocusAction = [this](qint32 a) { focusActions << a; };
        host.setFocusOnDoc = [this] { ++focusGiven; };
        host.createHasShortcut = [this] { return createShortcut; };
        host.splitHasShortcut = [this] { return splitShortcut; };
        // Built last, when both windows and all the handlers its host refers to are in place.
        bar = std::make_unique<QNctrl>(host);
    }
    ~Toolbar() override {
        // The bar goes first, while the windows it may post to still exist; left to the member
        // destructors, it would outlive the add-in's window destroyed below.
        bar.reset();
        // The handlers hold this fixture's this pointer and are registered outside it, so they are
        // emptied here. A command arriving during a later test would otherwise call into a
        // destroyed object.
        for (const ContainerCommand::Row& row : ContainerCommand::kRows) modContainerWndProc::SetCommandRow(row.message, {});
        modContainerWndProc::SetCommandRow(0, {});
        win::DestroyWindow(addin);
    }
    void click(qint32 id) {
        // Tools() looks a tool up by text, so the id is passed as a decimal string. The handler is
        // called directly, without a mouse event.
        bar->ActiveBar31_ToolClick(bar->ActiveBar31().Tools(QString::number(id)));
        // A posted message arrives only when the event queue is worked off. Both calls run before
        // the method returns, so a test can compare the logs right after a click, and an empty log
        // really means that nothing was sent.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Reads the tool's own flag. The fixture never shows the bar as a window, so this says nothing
    // about what is on the screen.
    bool shown(qint32 id) { return bar->ActiveBar31().Tools(QString::number(id)).Visible(); }

    modContainerWndProc::frmSubClass command;
    win::HWND addin = 0;
    std::unique_ptr<QNctrl> bar;
    QStringList received;
    QList<win::UINT> posted;
    QList<qint32> focusActions;
    int focusGiven = 0;
    // The start state is no dictation, the focus inside the container and neither shortcut option
    // set. Tests of the checked routes have to set loaded first.
    bool loaded = false, focus = true, createShortcut = false, splitShortcut = false;
    qint32 mode = 0;
};

TEST_F(Toolbar, CheckedRoutesRefuseWithoutADocumentAndPlainRoutesAct) {
    // Both checked routes are covered: 28, 33 and 174 have D, 1 and 12 have A. The prompts are
    // cleared in each round, so every tool has to raise exactly one box of its own.
    for (const qint32 id : {28, 33, 1, 12, 174}) {
        prompts.clear();
        click(id);
        EXPECT_EQ(boxTexts(), QStringList{"This action is unavailable when no Quillon MT document is loaded"}) << id;
    }
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(posted.isEmpty());
    // Still without a dictation, one tool of each plain route acts: 26 (S) reaches the command
    // window and 57 (P) the add-in's.
    click(26);
    click(57);
    EXPECT_EQ(received, QStringList{"+1 0"});
    EXPECT_EQ(posted, QList<win::UINT>{1120});
    loaded = true;
    received.clear();
    posted.clear();
    // With a dictation the same routes go through. Tool 7 shows that the row's wParam travels
    // along, 174 arrives as the bare "0", and 1 is absent from received because its command goes
    // to the other window.
    click(28);
    click(7);
    click(174);
    click(1);
    EXPECT_EQ(received, (QStringList{"+11 0", "+38 3", "0"}));
    EXPECT_EQ(posted, QList<win::UINT>{1105});
}

TEST_F(Toolbar, TheModeGuardRefusesSixToolsInTheReviewModesAndTheCreatorsInRetrieval) {
    // A loaded dictation takes the document test out of play, so a refusal in the loop can only
    // come from the mode.
    loaded = true;
    const QList<qint32> guarded{20, 22, 29, 30, 31, 34};
    struct Case {
        qint32 mode;
        QList<qint32> refused;
    };
    // Modes 0 and 1 refuse nothing, 2 and 4 all six tools, and 3 only the two that create a
    // document.
    for (const Case& c : {Case{0, {}}, Case{1, {}}, Case{2, guarded}, Case{4, guarded}, Case{3, {29, 30}}}) {
        mode = c.mode;
        for (const qint32 id : guarded) {
            prompts.clear();
            received.clear();
            click(id);
            // Compares two truth values, so it fails both when a refused tool still sends its
            // command and when an allowed one sends nothing.
            EXPECT_EQ(c.refused.contains(id), received.isEmpty()) << "mode " << c.mode << " tool " << id;
            if (c.refused.contains(id)) {
                ASSERT_EQ(boxTexts().size(), 1);
                EXPECT_TRUE(boxTexts()[0].endsWith(c.mode == 3 ? "Reviewed Dictation Retrieval mode" : "MT Review mode"));
            }
        }
    }
    // Now both reasons to refuse apply at once. The single box has to be the mode's, with the
    // action text from the row of tool 20.
    loaded = false;
    mode = 2;
    prompts.clear();
    click(20);
    EXPECT_EQ(boxTexts(), QStringList{"This action (inserting a contact into the document) is disabled when working in MT Review mode"})
        << "the guard comes before the document test";
}

TEST_F(Toolbar, ThePlaySilencePairShowsOneOfItsTwo) {
    EXPECT_TRUE(shown(9));
    EXPECT_FALSE(shown(10));
    // The click does two things: it posts the pair's shared message 1117 and then swaps which of
    // the two is shown.
    click(9);
    EXPECT_EQ(posted, QList<win::UINT>{1117});
    EXPECT_FALSE(shown(9));
    EXPECT_TRUE(shown(10));
    // With true, the named tool is the one to show: 9 here, then 10. Without it the other one is
    // shown, so the last call with 10 brings back 9, just as a click on 10 would.
    bar->SetPlaySilenceButtons(9, true);
    EXPECT_TRUE(shown(9));
    EXPECT_FALSE(shown(10));
    bar->SetPlaySilenceButtons(10, true);
    EXPECT_FALSE(shown(9));
    bar->SetPlaySilenceButtons(10);
    EXPECT_TRUE(shown(9));
    EXPECT_FALSE(shown(10));
}

TEST_F(Toolbar, ToolsWithShortcutsAreHiddenByTheOptions) {
    const QList<qint32> all{106, 110, 121, 28, 27, 25, 26, 34, 32, 35, 22, 31, 24, 33};
    struct Case {
        bool create, split;
        QList<qint32> hidden;
    };
    // With neither option set, every tool but 33 is hidden. The create option leaves the dictation
    // tools 28, 27, 25, 26 and 34 shown, and the split option decides about 33 alone.
    for (const Case& c : {Case{false, false, {106, 110, 121, 28, 27, 25, 26, 34, 32, 35, 22, 31, 24}},
                          Case{true, false, {106, 110, 121, 32, 35, 22, 31, 24}},
                          Case{true, true, {106, 110, 121, 32, 35, 22, 31, 24, 33}}}) {
        // Tools hidden by the previous case would stay hidden and blur the result, so each case
        // starts with all of them shown.
        for (const qint32 id : all) bar->SetToolVisible(id, true);
        createShortcut = c.create;
        splitShortcut = c.split;
        bar->HideButtonsWithShortCuts();
        for (const qint32 id : all) EXPECT_EQ(shown(id), !c.hidden.contains(id)) << id;
    }
}

TEST_F(Toolbar, AutoCorrectWaitsForTheFocusOutsideTheWindow) {
    click(61);
    EXPECT_EQ(posted, QList<win::UINT>{1123});
    // With the focus outside the container nothing is posted at once. The action number 2 from the
    // row of tool 63 is stored and the document is given the focus, so posted still holds only the
    // 1123 of the first click.
    focus = false;
    click(63);
    EXPECT_EQ(focusActions, QList<qint32>{2});
    EXPECT_EQ(focusGiven, 1);
    EXPECT_EQ(posted.size(), 1);
}

TEST_F(Toolbar, TheButtonCollectionHoldsOnlyTaggedTools) {
    EXPECT_NE(bar->getTool(57), nullptr);
    EXPECT_EQ(bar->getTool(10), nullptr) << "the normal-speed tool has no tag";
    // EnableButton is given only the id, and the change shows on the tool that getTool returns.
    bar->EnableButton(57, false);
    EXPECT_FALSE(bar->getTool(57)->Enabled());
}

// The tools' keys, pressed in another widget of the window, hidden tools too.
TEST_F(Toolbar, TheToolsKeysRunThemFromAnywhereInTheWindow) {
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    // Only the command window is set, so the unset documentLoaded answers false and the checked
    // tools are refused. The window owns this bar, which is separate from the fixture's.
    auto* inWindow = new QNctrl(ToolbarHost{.commandWindow = [this] { return command.hWnd(); }}, &window);
    // Tool 26 is hidden so that Alt+N below proves that a key doesn't depend on its tool being
    // shown.
    inWindow->SetToolVisible(26, false);
    window.show();
    window.activateWindow();
    elsewhere->setFocus();
    // Shortcuts work only in the active window; without this wait the keys could be pressed too
    // early and the test would fail by chance.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(elsewhere, key, modifiers);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    press(Qt::Key_N, Qt::AltModifier);
    press(Qt::Key_U, Qt::AltModifier | Qt::ShiftModifier);
    press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(received, (QStringList{"+1 0", "+7 0"})) << "the upload needs a loaded dictation; the others go";
    EXPECT_EQ(boxTexts(), QStringList{"This action is unavailable when no Quillon MT document is loaded"});
    EXPECT_TRUE(elsewhere->text().isEmpty()) << "a tool's key is not typed";
    // Tools 138 and 142 share this key and both need a dictation, so each run raises one box. A
    // total of two, one of them from the upload above, means that exactly one tool ran.
    press(Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(boxTexts().size(), 2) << "the key both instruction tools name runs one of them";
    inWindow->EnableButton(25, false);
    press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(received.size(), 2) << "a disabled tool's key does nothing";
}

// Every tool's key runs its tool's command, pressed in another widget of the window with a
// dictation loaded: keys that Shift makes as the X keyboard reports them (without Shift), and
// the create and split keys marked as a shortcut's request.
TEST_F(Toolbar, EachToolKeyRunsItsCommand) {
    loaded = true;
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    ToolbarHost host{.documentLoaded = [this] { return loaded; },
                     .workQueueMode = [this] { return mode; },
                     .commandWindow = [this] { return command.hWnd(); },
                     .addinWindow = [this] { return addin; },
                     .containerHasFocus = [this] { return focus; },
                     .setFocusAction = {},
                     .setFocusOnDoc = {},
                     .createHasShortcut = {},
                     .splitHasShortcut = {}};
    auto* inWindow = new QNctrl(host, &window);
    window.show();
    window.activateWindow();
    elsewhere->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    constexpr auto Alt = Qt::AltModifier, Shift = Qt::ShiftModifier, Ctrl = Qt::ControlModifier;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString command;  // "+n w" to the command window, or the add-in's message
    };
    // Alt+Shift+6, 7 and 8 expect wParam 1, where a click on the same tools sends 0. Keys such as
    // the colon stand twice, with and without Shift, and both forms must run the same tool.
    const Case cases[] = {
        {Qt::Key_A, Alt, "1105"}, {Qt::Key_P, Alt, "1107"}, {Qt::Key_D, Alt, "1108"}, {Qt::Key_G, Alt, "1106"},
        {Qt::Key_F, Alt, "1109"}, {Qt::Key_1, Alt, "+38 0"}, {Qt::Key_S, Alt, "1117"},
        {Qt::Key_Colon, Alt | Shift, "1110"}, {Qt::Key_Colon, Alt, "1110"}, {Qt::Key_Period, Alt, "1112"},
        {Qt::Key_Comma, Alt, "1111"}, {Qt::Key_L, Alt, "1113"}, {Qt::Key_L, Alt | Shift, "1114"},
        {Qt::Key_K, Alt, "1116"}, {Qt::Key_K, Alt | Shift, "1115"}, {Qt::Key_I, Alt, "+27 0"}, {Qt::Key_M, Alt, "1118"},
        {Qt::Key_Q, Alt, "+7 0"}, {Qt::Key_N, Alt, "+1 0"}, {Qt::Key_U, Alt, "+2 0"}, {Qt::Key_U, Alt | Shift, "+11 0"},
        {Qt::Key_A, Alt | Shift, "+21 0"}, {Qt::Key_Exclam, Alt | Shift, "+26 0"}, {Qt::Key_Exclam, Alt, "+26 0"},
        {Qt::Key_W, Alt | Shift, "+57 0"}, {Qt::Key_F, Alt | Shift, "+58 0"}, {Qt::Key_Y, Alt, "+13 0"},
        {Qt::Key_X, Alt, "+12 0"}, {Qt::Key_O, Alt, "+8 0"}, {Qt::Key_Greater, Alt | Shift, "+9 0"},
        {Qt::Key_Greater, Alt, "+9 0"}, {Qt::Key_6, Alt | Shift, "+3 1"}, {Qt::Key_7, Alt | Shift, "+15 1"},
        {Qt::Key_8, Alt | Shift, "+16 1"}, {Qt::Key_Q, Alt | Shift, "+22 0"}, {Qt::Key_Backslash, Alt, "+60 0"},
        {Qt::Key_Backslash, Alt | Shift, "+61 0"}, {Qt::Key_C, Alt | Shift, "+62 0"},
        {Qt::Key_Greater, Ctrl | Shift, "+63 0"}, {Qt::Key_Greater, Ctrl, "+63 0"}, {Qt::Key_Less, Ctrl | Shift, "+64 0"},
        {Qt::Key_Less, Ctrl, "+64 0"}, {Qt::Key_Question, Ctrl | Shift, "+65 0"}, {Qt::Key_Question, Ctrl, "+65 0"},
        {Qt::Key_H, Alt | Shift, "+67 0"}, {Qt::Key_BracketRight, Alt | Shift, "+68 0"},
        {Qt::Key_BracketLeft, Alt | Shift, "+69 0"}, {Qt::Key_M, Alt | Shift, "+70 0"}, {Qt::Key_0, Alt | Shift, "+71 0"},
        {Qt::Key_X, Alt | Shift, "0"}, {Qt::Key_V, Alt | Shift, "+72 0"}, {Qt::Key_N, Alt | Shift, "+73 0"},
        {Qt::Key_P, Alt | Shift, "+74 0"}, {Qt::Key_B, Alt | Shift, "+75 0"}, {Qt::Key_BracketRight, Alt, "+76 0"},
        {Qt::Key_BracketLeft, Alt, "+77 0"}, {Qt::Key_J, Alt | Shift, "+78 0"}, {Qt::Key_G, Alt | Shift, "+79 0"},
    };
    for (const Case& c : cases) {
        received.clear();
        posted.clear();
        QTest::keyClick(elsewhere, c.key, c.modifiers);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Both logs are joined into one list and compared with a single entry, so a key that runs
        // two tools, or the right tool through the wrong window, fails too.
        QStringList ran = received;
        for (win::UINT m : posted) ran << QString::number(m);
        EXPECT_EQ(ran, QStringList{c.command}) << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
    EXPECT_TRUE(elsewhere->text().isEmpty()) << "a tool's key is not typed";
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    // A tool with a key for a command of the command window has its case here.
    for (const toolbar::ToolKey& key : toolbar::kToolKeys) {
        const toolbar::ToolRow* tool = toolOf(key.tool);
        ASSERT_NE(tool, nullptr) << "editor/toolbar/ToolKeys.h names tool " << key.tool << ", which editor/toolbar/ToolTable.cpp lacks";
        if (!postsToTheCommandWindow(*tool)) continue;
        // As the fixture's command rows write what they receive: "+n w" from WM_USER on, else the message.
        const win::UINT message = win::UINT(tool->message);
        const auto runsIt = [&](const Case& c) {
            // The blank after the number is part of the prefix: "+1 " matches "+1 0" but not "+11
            // 0" or "+12 0". The wParam is left open here, as the loop above has already checked
            // it.
            return message >= kUser ? c.command.startsWith(QStringLiteral("+%1 ").arg(message - kUser)) : c.command == QString::number(message);
        };
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), runsIt))
            << "tool " << tool->id << " (" << tool->name << ") has the key " << key.key << " in editor/toolbar/ToolKeys.h but no row of "
            << "cases in editor/toolbar/tests/ToolbarTest.cpp (Toolbar.EachToolKeyRunsItsCommand) presses it";
    }
    // The play-silence key runs the shown tool of the pair: the pair changes places each time.
    const bool rapidShown = inWindow->ActiveBar31().Tools("9").Visible();
    // Alt+S was pressed once in the cases above and swapped the pair then, so the state is read
    // beforehand instead of assumed.
    QTest::keyClick(elsewhere, Qt::Key_S, Alt);
    EXPECT_EQ(inWindow->ActiveBar31().Tools("9").Visible(), !rapidShown);
    EXPECT_EQ(inWindow->ActiveBar31().Tools("10").Visible(), rapidShown);
}

// A tool's caption tells the user its key: each key a caption names, in parentheses of its own
// with "+" or "-" between its parts ("Get Next Dictation (Alt+N)", "Split Dictation (Alt+Shift+6)
// (WorkWatch Option)", "... at Normal Speed  (Alt-S)"), is the tool's key, and no tool has a
// key its caption does not name.
TEST(ToolKeys, EachCaptionNamesTheKeysOfItsTool) {
    // The closing parenthesis must follow the key directly, apart from blanks. "( Alt+1)"
    // therefore counts, while "( Alt+3 = Softer, Alt+4= Louder)" and "(WorkWatch Option)" don't,
    // and tools 7 and 8 need no row in kToolKeys.
    static const QRegularExpression named(QStringLiteral("\\(\\s*((?:(?:Alt|Ctrl|Shift)[+-])+)([^\\s)])\\s*\\)"));
    for (qint32 i = 0; i < toolbar::kToolCount; ++i) {
        const toolbar::ToolRow& tool = toolbar::kTools[i];
        QStringList told, bound;
        for (auto it = named.globalMatch(QString::fromUtf8(tool.caption)); it.hasNext();) {
            const QRegularExpressionMatch key = it.next();
            // Only the modifier part has its "-" turned into "+", so "Alt-S" becomes "Alt+S" and a
            // key that is itself a minus would be kept.
            told << QString(key.captured(1)).replace(u'-', u'+') + key.captured(2);
        }
        for (const toolbar::ToolKey& key : toolbar::kToolKeys)
            if (key.tool == tool.id) bound << QString::fromUtf8(key.key);
        // Whole lists are compared, so a tool with no key passes only if its caption names none.
        EXPECT_EQ(bound, told) << "tool " << tool.id << " (" << tool.name << "): its caption \"" << tool.caption
                               << "\" names the keys on the right, editor/toolbar/ToolKeys.h binds those on the left";
    }
}

// The bar finds a tool by its id and by its name: each is one tool's.
TEST(ToolTable, EachToolHasAnIdAndANameOfItsOwn) {
    // With j below i each pair is compared once and no row with itself.
    for (qint32 i = 0; i < toolbar::kToolCount; ++i)
        for (qint32 j = 0; j < i; ++j) {
            const toolbar::ToolRow &tool = toolbar::kTools[i], &earlier = toolbar::kTools[j];
            EXPECT_NE(tool.id, earlier.id) << "the tools " << earlier.name << " and " << tool.name << " of editor/toolbar/ToolTable.cpp "
                                           << "share the id " << tool.id << ": give the new one a number no tool has";
            // Compares the characters, not the pointers. "Highlight Next Revision" of tool 151 and
            // the same words with a trailing blank of tool 168 count as different.
            EXPECT_STRNE(tool.name, earlier.name) << "two tools of editor/toolbar/ToolTable.cpp are named \"" << tool.name << "\" ("
                                                  << earlier.id << " and " << tool.id << "): the bar finds a tool by its name, and one of another band that "
                                                  << "shares it takes a trailing blank";
        }
}

// A command a tool asks for has a tool that posts it to the command window, and a tool posts
// only such commands.
TEST(ToolTable, EachCommandAToolAsksForHasItsTool) {
    using ContainerCommand::Asker;
    for (const ContainerCommand::Row& row : ContainerCommand::kRows) {
        bool tooled = false;
        for (qint32 i = 0; i < toolbar::kToolCount; ++i) {
            const toolbar::ToolRow& tool = toolbar::kTools[i];
            tooled = tooled || (postsToTheCommandWindow(tool) && win::UINT(tool.message) == row.message);
        }
        // The two checks look at opposite faults: a command marked as asked for by a tool that no
        // row sends, and one marked as having no tool that some row does send. A row whose asker
        // is neither value passes either way.
        if (row.asker == Asker::Tool && !tooled)
            ADD_FAILURE() << "ContainerCommand::" << row.name << " is asked for by a tool (shared/editorutil/ContainerCommands.h) "
                          << "but no row of editor/toolbar/ToolTable.cpp posts it";
        if (row.asker == Asker::NoTool && tooled)
            ADD_FAILURE() << "a row of editor/toolbar/ToolTable.cpp posts ContainerCommand::" << row.name
                          << ", which shared/editorutil/ContainerCommands.h says no tool asks for";
    }
}

}  // namespace
