// The header form's links bound to a real input-control hub.
#include "editor/header/HeaderFormBindings.h"
#include "editor/inputcontrols/IInputControlImpl.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Calls three methods of the binding and checks that each raises its matching event on the hub it
// was built on, with arguments and order kept.
TEST(HeaderFormBindings, TheHubBindingRaisesTheHubsEvents) {
    inputcontrols::IInputControlImpl hub;
    QStringList raised;
    // The flag is formatted as a number, so true and 255 are noted as "font 1 255".
    auto font = hub.ChangeFontEvent.subscribe([&](bool bold, qint32 colour) { raised << QStringLiteral("font %1 %2").arg(bold).arg(colour); });
    auto applied = hub.AppliedInputToSearch.subscribe([&] { raised << "applied"; });
    auto focus = hub.SetFocus.subscribe([&] { raised << "focus"; });
    header::InputControlHubBinding binding(hub);
    binding.ChangeFont(true, 255);
    binding.Fire_AppliedInputToSearch();
    binding.Fire_SetFocus();
    EXPECT_EQ(raised, (QStringList{"font 1 255", "applied", "focus"}));
}

}  // namespace
