// The dialogs' shared state: its first values, positions through the extender, the confirm
// flag with and without a current header form, and handlers that fail.
#include "dialogarea/qareview/clsIDialogImpl.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/forms/Control.h"
#include "platform/runtime/Error.h"

#include <QWidget>
#include <vector>

namespace qareview {
namespace {

// Stands in for the header form: a rebuild derives the flag from the warning text, so an empty
// warning means nothing waits. The impl pointer must be set before the first rebuild, as it is
// used unchecked.
struct FakeHeader : ConfirmingHeader {
    void ReconstructConfirmWarning() override {
        ++rebuilt;
        impl->setWaitingForConfirm(!warning.isEmpty());
        impl->setWaitingForConfirmWarning(warning);
    }
    clsIDialogImpl* impl = nullptr;
    QString warning;
    int rebuilt = 0;
};

class IDialogImplTest : public editortest::EditorTest {
protected:
    FakeHeader header;
    bool headerCurrent = false;
    // The lambda reads headerCurrent at each call, so a test can make the header come and go after
    // the dialog objects were built with this source.
    CurrentHeaderSource source = [this]() -> ConfirmingHeader* { return headerCurrent ? &header : nullptr; };
};

TEST_F(IDialogImplTest, ANewObjectIsHiddenWaitsForNothingAndHasNoPlace) {
    clsIDialogImpl impl(source);
    EXPECT_EQ(impl.DialogType(), 0);
    EXPECT_FALSE(impl.WaitingForConfirm());
    EXPECT_EQ(impl.WaitingForConfirmWarning(), "");
    EXPECT_EQ(impl.ControlExtender(), nullptr);
    // With no extender there is no position to read or set. Each of these calls must raise error
    // 91 instead of returning a zero that would look like a real place.
    for (const auto& read : std::vector<std::function<void()>>{[&] { impl.Left(); }, [&] { impl.Top(); },
                                                                [&] { impl.Width(); }, [&] { impl.Height(); },
                                                                [&] { impl.setTop(50); }}) {
        try {
            read();
            // ADD_FAILURE records the failure without throwing, so the catch below cannot swallow
            // it and the loop goes on to the next call.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 91);
        }
    }
}

TEST_F(IDialogImplTest, PositionsAreTheExtendersOwn) {
    QWidget host;
    auto* widget = new QWidget(&host);
    forms::Control extender("ctl", "UserControl", widget);
    extender.setLeft(50);
    extender.setTop(150);
    extender.setWidth(9000);
    extender.setHeight(1200);
    clsIDialogImpl impl(source);
    impl.SetExtender(&extender);
    EXPECT_EQ(impl.ControlExtender(), &extender);
    // Left and top must come back exactly, although 50 twips is no whole number of pixels at 96
    // dpi. Width and height may be off by one pixel, 15 twips.
    EXPECT_EQ(impl.Left(), 50.0f);
    EXPECT_EQ(impl.Top(), 150.0f);
    EXPECT_NEAR(impl.Width(), 9000.0f, 15.0f);
    EXPECT_NEAR(impl.Height(), 1200.0f, 15.0f);
    impl.setTop(-20000);
    EXPECT_EQ(extender.Top(), -20000.0);
}

TEST_F(IDialogImplTest, AnotherDialogKeepsItsOwnFlagWhileTheHeaderIsRebuilt) {
    clsIDialogImpl headerImpl(source), contact(source);
    header.impl = &headerImpl;
    headerImpl.setDialogType(1);
    contact.setDialogType(3);
    contact.setWaitingForConfirm(true);
    contact.setWaitingForConfirmWarning("Save the list before you <action>.");

    headerCurrent = true;
    header.warning = "Confirm the header before you <action>.";
    // Asking any dialog for its flag first rebuilds the current header's warning, here once. The
    // contact dialog still answers from its own flag, and the header's object gets its new text as
    // a side effect.
    EXPECT_TRUE(contact.WaitingForConfirm());
    EXPECT_EQ(header.rebuilt, 1);
    EXPECT_TRUE(headerImpl.WaitingForConfirmWarning().startsWith("Confirm"));
    header.warning.clear();
    // This is the second rebuild, and with the warning now empty it clears the header's flag.
    // Reading a warning text does not rebuild, which is why the count ends at 2.
    EXPECT_FALSE(headerImpl.WaitingForConfirm());

    // No header form: the dialog's changes still wait, and its warning stays to be shown.
    headerCurrent = false;
    EXPECT_TRUE(contact.WaitingForConfirm());
    EXPECT_EQ(contact.WaitingForConfirmWarning(), "Save the list before you <action>.");
    EXPECT_EQ(header.rebuilt, 2);
}

TEST_F(IDialogImplTest, EventsReachTheDialogAndAFailingHandlerIsOnlyLogged) {
    logToAppFolder();
    clsIDialogImpl impl(source);
    impl.setDialogType(10);
    QStringList seen;
    auto hide = impl.HideDialog.subscribe([&] { seen << "hide"; });
    auto enable = impl.Enabled.subscribe([&](bool& b) { seen << QString("enabled %1").arg(b); });
    // The handler raises on purpose. Fire_SetFocus must not let the error out to its caller; it
    // goes to the log with class and method name, and no box appears.
    auto focus = impl.SetFocus.subscribe([&] { rt::raise(5, "focus went wrong"); });
    impl.Fire_HideDialog();
    impl.Fire_Enabled(false);
    impl.Fire_SetFocus();
    EXPECT_EQ(seen, QStringList({"hide", "enabled 0"}));
    EXPECT_TRUE(errorsLogs().contains("focus went wrong"));
    EXPECT_TRUE(errorsLogs().contains("IDialogImpl") && errorsLogs().contains("Fire_SetFocus"));
    EXPECT_TRUE(boxTexts().isEmpty());
}

}  // namespace
}  // namespace qareview
