// The header area's module: its references and the key rules.
#include "DialogFakes.h"
#include "dialogarea/modCaseHeader.h"

namespace dialogtest {
namespace {

using namespace modCaseHeader;

class KeyRulesTest : public AreaTest {};

TEST_F(KeyRulesTest, ClassifiesKeys) {
    struct Case {
        const char* rule;
        bool (*test)(qint16, qint16);
        qint16 key, shift;
        bool expected;
    };
    const auto scroll = [](qint16 k, qint16 s) { return IsScrollKey(k, s); };
    const auto digit = [](qint16 k, qint16 s) { return IsControlDigit(k, s); };
    const auto ctrlV = [](qint16 k, qint16 s) { return IsControlV(k, s); };
    const auto enter = [](qint16 k, qint16) { return IsEnterKey(k); };
    const auto launch = [](qint16 k, qint16) { return IsDialogLaunchKey(k); };
    const auto erase = [](qint16 k, qint16) { return EraseKeyCode(k) || RetrieveValue(k); };
    const Case cases[] = {
        {"scroll", scroll, 36, 0, false}, {"scroll", scroll, 36, 2, true}, {"scroll", scroll, 35, 3, true},
        {"scroll", scroll, 33, 0, true},  {"digit", digit, 57, 2, false},  {"digit", digit, 48, 2, false},
        {"digit", digit, 104, 2, true},   {"digit", digit, 49, 6, true},   {"digit", digit, 49, 0, false},
        {"ctrlV", ctrlV, 86, 3, true},    {"ctrlV", ctrlV, 86, 1, false},  {"enter", enter, 45, 0, true},
        {"enter", enter, 13, 0, true},    {"launch", launch, 17, 0, true}, {"launch", launch, 9, 0, false},
        {"launch", launch, 16, 0, false}, {"launch", launch, 27, 0, false}, {"launch", launch, 114, 0, false},
        {"erase", erase, 114, 0, true},   {"erase", erase, 27, 0, true},   {"erase", erase, 13, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(c.key, c.shift), c.expected) << c.rule << " " << c.key << "/" << c.shift;
    EXPECT_EQ(ShiftType(7), "ALT-CTRL-SHIFT-");
    EXPECT_EQ(ShiftType(0), "");
}

TEST_F(KeyRulesTest, ShortcutsAskTheHeaderOnlyForShiftAlone) {
    start();
    headerDialog->form.shortcutID = 3;
    EXPECT_FALSE(isShortCut(65, 0));
    EXPECT_FALSE(isShortCut(17, 2));
    EXPECT_TRUE(isShortCut(65, 4));
    EXPECT_TRUE(isShortCut(65, 2));
    EXPECT_TRUE(calls.list.isEmpty());
    EXPECT_TRUE(isShortCut(65, 1));
    EXPECT_EQ(calls.list, QStringList{"ShortCutID 65 1"});

    HandleShortCut(18, 4);
    HandleShortCut(18, 0);
    HandleShortCut(65, 4);
    EXPECT_EQ(calls.list.filter("HandleShortCut"), QStringList{"HandleShortCut 65 4"});

    headerDialog->hasForm = false;
    EnableConfirmButton();
    RecalculateConfirmState();
    EXPECT_THROW(isShortCut(65, 1), rt::Error);
}

TEST_F(KeyRulesTest, ReferencesLiveFromInitToTearDown) {
    EXPECT_EQ(StateMain(), nullptr);
    start();
    EXPECT_EQ(&DialogController(), &controller);
    EXPECT_EQ(&CurrentDialog(), controller.Dialog());
    EXPECT_EQ(ContainerForm(), controller.ContainerForm());
    EXPECT_EQ(KeyCodes().sfnSendKeyStringFromKeyCode(13), QStringLiteral("{ENTER}"));
    controller.TearDown();
    EXPECT_EQ(StateMain(), nullptr);
    EXPECT_THROW(CurrentDialog(), rt::Error);
    EXPECT_EQ(HeaderDialog(), nullptr);
}

TEST_F(KeyRulesTest, KeystrokesReachTheTraceOnlyAtHeavyDebug) {
    const auto logs = [this] {
        return QString::fromUtf8(readApp("Logs/detail.log"));
    };
    editor::editorContext().appTrace().traceLevel = 2;
    LogKeyStroke("txtField_KeyUp", 74, 1);
    EXPECT_FALSE(logs().contains("KeyCode = 74"));
    editor::editorContext().appTrace().traceLevel = 4;
    LogKeyStroke("txtField_KeyUp", 74, 1);
    LogKeyStroke("txtField_KeyUp", 17, 2);
    LogKeyStroke("txtField_KeyUp", 16, 1);
    const QString all = logs();
    EXPECT_TRUE(all.contains("KeyCode = 74.  SHIFT-J")) << all.toStdString();
    EXPECT_TRUE(all.contains("Keycode = 17.  Shift = CTRL-"));
    EXPECT_TRUE(all.contains("KeyCode = 16.  SHIFT-"));
}

}  // namespace
}  // namespace dialogtest
