/*
 * Raises runtime errors inside nested trace::Procedure scopes and checks what the outermost one
 * reports. An inner scope adds its location and passes the error on; topLevel shows it in a box,
 * while logged ends it without one.
 */
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "platform/prompt/Prompt.h"
#include "tests/support/TempFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using trace::Procedure;

namespace {
// The error leaves through inner, which adds "Raised at line ..." for this procedure before middle
// sees it.
void innermost() {
    Procedure proc("modInner.Innermost");
    proc.inner([&] {
        proc.step();
        rt::raise(13);
    });
}
void middle() {
    Procedure proc("modMiddle.Middle");
    proc.inner([&] {
        proc.step();
        innermost();
    });
}
}  // namespace

TEST(Procedure, ThreeLevelsKeepTheNumberAndChainTheLocations) {
    testsupport::TempFolder temp;
    trace::Context component("QNMTStateExeV10", "QNMTStateExe");
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);

    // Only the top procedure is given the component, yet the expected text has its name before the
    // inner procedures too.
    Procedure top(component, "clsStateMain.Init");
    top.topLevel([&] {
        top.step();
        middle();
    });

    ASSERT_EQ(prompts.shown().size(), 1u);
    const QString text = prompts.shown()[0].text;
    // The box wraps the top-level text, which ends it.
    const QRegularExpression expected(
        "\r\nProblem details sent to Kestrel \\| Norvane: \r\n"
        "Error 13: Type mismatch\r\n"
        "Raised at line \\d+ in QNMTStateExeV10\\.modInner\\.Innermost\r\n"
        "Raised at line \\d+ in QNMTStateExeV10\\.modMiddle\\.Middle\r\n"
        "in QNMTStateExeV10\\.clsStateMain\\.Init\\.\r\n"
        "The error occured at line: \\d+$");
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(prompts.shown()[0].title, "Quillon Warning Message");
}

TEST(Procedure, TopLevelGivesTheDefaultResultAndStepsMoveTheLine) {
    testsupport::TempFolder temp;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);
    Procedure proc("modX.sfnValue");
    const qint32 first = proc.line();
    proc.step();
    EXPECT_GT(proc.line(), first);
    // The body never returns a value, so logged hands back a default QString, which is empty.
    const QString value = proc.logged([&]() -> QString { rt::raise(5); });
    EXPECT_TRUE(value.isEmpty());
    EXPECT_TRUE(prompts.shown().empty());
}
