/*
 * Tests the document-state object as a client meets it: created by name through the registered
 * factory, then read, written and listened to. Each test calls created() for its own object, so
 * none relies on values left by another. The firing tests pass a string by reference and check
 * what comes back in it.
 */
#include "components/QNMTDocState/Registration.h"
#include "components/QNMTDocState/clsQNMTDocStateVars.h"

#include "platform/com/Factory.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {
// Registers on each call, so a test needs no earlier test to have run.
std::shared_ptr<clsQNMTDocStateVars> created() {
    QNMTDocState::RegisterClasses();
    return com::create<clsQNMTDocStateVars>(QStringLiteral("QNMTDocStateV10.clsQNMTDocStateVars"));
}
}  // namespace

TEST(DocStateVars, NewInstanceHoldsEmptyValuesAndStoresAnyValueUnchanged) {
    auto vars = created();
    EXPECT_TRUE(vars->CommPort().isEmpty());
    EXPECT_EQ(vars->WordZoom(), 0);
    EXPECT_FALSE(vars->ForceCrash());
    EXPECT_EQ(qint32(vars->TemplateInterface()), 0);  // no member: the version-8 chooser is used
    EXPECT_TRUE(vars->CurrentDocumentVersion().isEmpty());

    vars->setWordZoom(1000);
    vars->setWorkqueueMode(7);
    // The cast puts a plain 9 into the enumeration, which must come back without a range check.
    vars->setRangeHighlightType(App_RangeHighlightType(9));
    vars->setPreviousAudioSpeed(20);
    EXPECT_EQ(vars->WordZoom(), 1000);
    EXPECT_EQ(vars->WorkqueueMode(), 7);
    EXPECT_EQ(qint32(vars->RangeHighlightType()), 9);
    EXPECT_EQ(vars->PreviousAudioSpeed(), 20);

    vars->setPreviousUploaderName(QStringLiteral("a"));
    vars->setCurrentTranscriptionistName(QStringLiteral("b"));
    EXPECT_EQ(vars->PreviousUploaderName(), QStringLiteral("a"));
    EXPECT_EQ(vars->CurrentTranscriptionistName(), QStringLiteral("b"));
}

TEST(DocStateVars, NewCommPortReachesTheListenerWhoseChangeComesBack) {
    auto vars = created();
    vars->setCommPort(QStringLiteral("COM1"));
    QStringList heard;
    auto subscription = vars->NewCommPort.subscribe([&](QString& port) {
        heard << port;
        port = QStringLiteral("USB PORT");
    });
    QString device = QStringLiteral("COM3");
    vars->Fire_NewCommPort(device);
    EXPECT_EQ(heard, QStringList{QStringLiteral("COM3")});
    EXPECT_EQ(device, QStringLiteral("USB PORT"));
    // The listener's change went to device alone; the stored port keeps its earlier value.
    EXPECT_EQ(vars->CommPort(), QStringLiteral("COM1"));

    // A null string is fired like any other, so the listener hears a second entry.
    QString none;
    vars->Fire_NewCommPort(none);
    EXPECT_EQ(heard.size(), 2);
    EXPECT_EQ(heard.last(), QString());
}

TEST(DocStateVars, FiringWithoutListenersOrWithAFailingOneReturnsNormally) {
    auto vars = created();
    QString port = QStringLiteral("COM2");
    vars->Fire_NewCommPort(port);
    EXPECT_EQ(port, QStringLiteral("COM2"));

    // The raised error must end inside Fire_NewCommPort.
    auto failing = vars->NewCommPort.subscribe([](QString&) { rt::raise(-1, QStringLiteral("listener failed")); });
    EXPECT_NO_THROW(vars->Fire_NewCommPort(port));
}
