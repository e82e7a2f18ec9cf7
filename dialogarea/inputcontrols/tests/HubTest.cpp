// The hub between an input control and its owner.
#include "InputFakes.h"
#include "platform/runtime/Error.h"

namespace inputtest {
namespace {

// Tests the hub with no real input control behind it: lambdas take the control's part and the
// recording owner takes the owner's. Calls on the hub come out as events to one side or the other,
// and the tests check their order, the change flag and the Confirm button.
class HubTest : public InputTest {
protected:
    IInputControlImpl hub;
    RecordingOwner owner;
    clsFieldValStrings values() {
        clsFieldValStrings v;
        v.Add("x", FieldValueType::Default);
        return v;
    }
};

TEST_F(HubTest, EditReportsDuringValueInitializationAreLost) {
    auto sub = hub.ValueInitialized.subscribe([this](qint32 type, const QString& value) {
        calls.add(QStringLiteral("shown %1 %2").arg(type).arg(value));
        // Stands for a control whose change handler fires while a value is being loaded. The hub
        // must drop this report, or each loaded value would look like a user's edit.
        hub.setChangeInProcess(true);
    });
    hub.InitValue(1, "Smith");
    EXPECT_FALSE(hub.ChangeInProcess());
    EXPECT_EQ(calls.list, QStringList{"shown 1 Smith"});
    hub.setChangeInProcess(true);
    EXPECT_TRUE(hub.ChangeInProcess());

    // A failing control still ends the initialization.
    auto failing = hub.ValueInitialized.subscribe([](qint32, const QString&) { rt::raise(13); });
    // An error in a control's listener passes through InitValue to the caller, whereas
    // Fire_ValueChanged below logs it and returns.
    EXPECT_THROW(hub.InitValue(0, "a"), rt::Error);
    hub.setChangeInProcess(false);
    EXPECT_FALSE(hub.ChangeInProcess());
}

TEST_F(HubTest, ValueChangedEnablesConfirmOnlyWhenAsked) {
    owner.listen(hub, calls);
    hub.setChangeInProcess(true);
    hub.Fire_ValueChanged(values(), false);
    EXPECT_FALSE(confirmEnabled());
    // Handing the value over ends the edit, whether or not Confirm is to be enabled.
    EXPECT_FALSE(hub.ChangeInProcess());
    EXPECT_EQ(calls.list, QStringList{"ValueChanged [x]"});

    hub.Fire_ValueChanged(values(), true);
    EXPECT_TRUE(confirmEnabled());

    // A listener's failure is logged and stops the hand-over there.
    setConfirm(false);
    hub.setChangeInProcess(true);
    // Subscribed after the owner. It sets the flag before raising, so a hub that went on to clear
    // the flag after the failure would be caught below.
    auto failing = hub.ValueChanged.subscribe([this](const clsFieldValStrings&) {
        hub.setChangeInProcess(true);
        rt::raise(5);
    });
    hub.Fire_ValueChanged(values(), true);
    EXPECT_FALSE(confirmEnabled());
    EXPECT_TRUE(hub.ChangeInProcess());
    EXPECT_TRUE(errorsLogs().contains("<member>Fire_ValueChanged</member>"));
}

TEST_F(HubTest, ResetRecalculatesConfirmAfterEveryListener) {
    owner.listen(hub, calls);
    auto second = hub.Reset.subscribe([this] { calls.add("second Reset"); });
    hub.Fire_Reset();
    // The recalculation must come last, since a listener may still change what it depends on.
    EXPECT_EQ(calls.list, (QStringList{"Reset", "second Reset", "RecalculateConfirmState"}));
}

TEST_F(HubTest, ControlSideEventsReachTheControl) {
    QStringList seen;
    auto v = hub.Visible.subscribe([&](bool b) { seen << (b ? "shown" : "hidden"); });
    auto f = hub.ChangeFontEvent.subscribe([&](bool bold, qint32 colour) { seen << QStringLiteral("font %1 %2").arg(bold).arg(colour); });
    auto s = hub.SetFocus.subscribe([&] { seen << "focus"; });
    auto a = hub.CurrentValueApplied.subscribe([&] { seen << "applied"; });
    hub.Show();
    hub.Hide();
    hub.ChangeFont(true, 255);
    hub.Fire_SetFocus();
    hub.ApplyCurrentValue();
    EXPECT_EQ(seen, (QStringList{"shown", "hidden", "font 1 255", "focus", "applied"}));
    // Through the header area's own view of the hub.
    static_cast<dialogarea::IInputControlImpl&>(hub).Fire_SetFocus();
    // The last entry was "applied" before this call, so "focus" here proves that the call through
    // the base reached the same listener.
    EXPECT_EQ(seen.last(), "focus");
}

TEST_F(HubTest, PlaceNeedsTheControl) {
    EXPECT_FALSE(hub.IsGridOverrideControl());
    try {
        (void)hub.Left();
        FAIL() << "Left before Init";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_THROW(hub.Move(), rt::Error);
    forms::Control& box = form.Add("TextBox", "txtPlace");
    // The second argument marks the control as a grid override, which IsGridOverrideControl
    // reports below. From here on the place can be read and set.
    hub.Init(&box, true);
    hub.setLeft(120);
    hub.setWidth(900);
    hub.Move();
    EXPECT_EQ(hub.Left(), 120);
    EXPECT_EQ(hub.Width(), 900);
    EXPECT_TRUE(hub.IsGridOverrideControl());
}

}  // namespace
}  // namespace inputtest
