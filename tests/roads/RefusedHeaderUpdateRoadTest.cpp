// A header value the servlet refused once, by hand: the MRN confirmed and refused, then the
// patient's name confirmed by the upload and taken. The servlet's header then holds both
// values: the refused one went up with the next update.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

TEST_F(Road, AHeaderValueTheServletRefusedGoesUpWithTheNextUpdate) {
    const QString id = QStringLiteral("101");
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), id);
    // Planned before the first confirm and limited by times=1, so the refusal falls on the MRN's
    // update and the later one, sent with the upload, goes through.
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=222&kind=status&status=500&message=The header could not be stored.&times=1")));
    // The pattern wants two full stops and two spaces after 101, just as the message is put
    // together.
    expectError(2, QStringLiteral("^An error occurred while attempting to update header information for dictation 101\\.\\.  The header could not be stored\\."));
    ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
    // Selects the field's old text, so that the typing replaces it instead of adding to it.
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("M99999")));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^C&onfirm$"), QStringLiteral("QPushButton")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"),
                                   QStringLiteral("^The header changes of dictation 101 were not sent to the server\\."),
                                   QStringLiteral("alt+o")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "the box stayed";
    // Without this check, an M99999 found at the end could be left over from the first attempt.
    EXPECT_FALSE(readAll(queueFile(id, QStringLiteral("header.xml"))).contains("M99999")) << "the refused update was kept";

    ASSERT_NO_FATAL_FAILURE(clickOn(kPatientNameField));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(x->type(QStringLiteral("Roe, Jane")));
    // The name is typed but not confirmed, so the upload stops to ask about it first.
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    // This box's title has an underscore where the others have a space; the anchored patterns tell
    // them apart.
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon_MT$"),
                                   QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\."),
                                   QStringLiteral("alt+y")));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 60000)) << "nothing uploaded: " << whatShows();
    // Read only once the uploaded text is there, since the header could still be the old one
    // before that.
    const QByteArray header = readAll(queueFile(id, QStringLiteral("header.xml")));
    // The MRN was not typed again after its refusal.
    EXPECT_TRUE(header.contains("M99999")) << header.toStdString();
    EXPECT_TRUE(header.contains("Roe, Jane")) << header.toStdString();
}

}  // namespace
