// A day's work of each role, by hand: scripts/run started as that role's demo user on the
// sample dictations of every state, driven by keys (and clicks on what the editor reports
// it shows), and checked at the servlet, where what the person did is stored.
#include "ByHandFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace byhand;

// The transcriptionist pends the urgent dictation Get Next opens first: the pending-note
// dialog by its key, the note typed and taken with OK, then the upload. The servlet holds
// the dictation pending with the note behind the one the editor adds for the audio not
// heard.
TEST_F(ByHand, ATranscriptionistPendsADictationWithANote) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("108")) << "the urgent dictation comes first";
    ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
    const QString note = x->waitForWindow(QStringLiteral("^Pending note for dictation 108$"), 20000, {window});
    ASSERT_FALSE(note.isEmpty()) << "no pending-note dialog";
    ASSERT_TRUE(x->activate(note));
    ASSERT_TRUE(x->type(QStringLiteral("Waiting for the lab result")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    ASSERT_TRUE(waitFor([&] { return x->waitForWindow(QStringLiteral("^Pending note for"), 100, {window}).isEmpty(); }, 10000))
        << "OK left the dialog open";
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), QStringLiteral("alt+y")));

    const QString queue = data() + QStringLiteral("/queue/108/");
    ASSERT_TRUE(waitFor([&] { return readAll(queue + QStringLiteral("status.txt")) == "Pending"; }, 30000))
        << "not checked in pending: " << readAll(queue + QStringLiteral("status.txt")).toStdString();
    const QByteArray held = readAll(queue + QStringLiteral("holdNote.txt"));
    EXPECT_TRUE(held.contains("<text><![CDATA[Waiting for the lab result]]></text>")) << held.toStdString();
    EXPECT_LT(held.indexOf("without listening"), held.indexOf("Waiting for the lab result")) << held.toStdString();
    EXPECT_FALSE(uploadedRtf(id).isEmpty()) << "the document went with it";
}

}  // namespace
