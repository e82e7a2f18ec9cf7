// Dictation parts as request 203 (form text or multipart) and whole files as request 3.
#include "ChannelFixture.h"

#include "platform/runtime/Error.h"

#include <QDir>
#include <gtest/gtest.h>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::Fields;
using clientlib::testing::kPassword;

namespace {

// A test makes its own object, so the lock, the cut-off and the recorded requests start afresh.
struct Uploads : Channel {
    Uploads() {
        QDir().mkpath(temp.file("Up"));
        handler->SetCutoffForRTFTextUpload(1);  // 1024 bytes
        server->data().setLock("12", kLogin);  // what it uploads is checked out to it
    }
    // The type decides which file beside the others in Up is read: 12 takes Local_12.xrn, 11
    // Local_12.rtf and 13 Local_12.Markup.RTF. The other arguments are fixed, so the tests can
    // expect them word for word in the request's fields.
    void put(qint32 type) {
        form().putFile(url(), 3, 12, "77", temp.file("Up"), kLogin, kPassword, "10.0.7", "1.5", "300", type, "2", 1);
        settle();
    }
    // Writes the record beside the document. In the cases below "True" sends a small RTF as
    // multipart, while "False" and "yes" leave it as form text.
    void record(const char* graphics) {
        temp.write("Up/Local_12.cfg", QByteArray("<Row><RTFContainsGraphics>") + graphics + "</RTFContainsGraphics></Row>");
    }
};

// Holds the characters that form encoding must escape (&, +, =, %), a two-byte UTF-8 character and
// a line break; losing or splitting at one of them would change the fields compared below.
const QByteArray kText = "Dictated text & more = 100% \xC3\xA9\r\nline two?";

}  // namespace

TEST(Uploads, TranscriptionTextGoesAsFormText) {
    Uploads c;
    c.temp.write("Up/Local_12.xrn", kText);
    c.put(12);
    EXPECT_EQ(c.last().fields,
              (Fields{{"request", "203"}, {"locationID", "3"}, {"utteranceID", "12"}, {"linkedDocument", "77"},
                      {"transcriptionistLogin", kLogin}, {"version", "10.0.7"}, {"fileContent", QString::fromUtf8(kText)},
                      {"audioSpeed", "1.5"}, {"transcriptionDuration", "300"}, {"documentVersion", "2"}, {"mode", "1"}}));
    EXPECT_EQ(c.completes.size(), 1);
    // The summary log puts the file's path where the text would stand.
    EXPECT_TRUE(c.summaryLog().contains("&fileContent=<Content Of " + c.temp.file("Up/Local_12.xrn") + ">&audioSpeed="));
    EXPECT_FALSE(c.detailLog().contains("Dictated text")) << "document text reaches the logs only at heavy debug";
}

TEST(Uploads, RtfPartsGoAsFormTextOrMultipart) {
    const QByteArray small = "{\\rtf1 small & plain}";
    // 7 + 1100 + 1 = 1108 bytes, over the cut-off of 1024.
    const QByteArray large = "{\\rtf1 " + QByteArray(1100, 'x') + "}";
    struct Case {
        const char* name;
        qint32 type;
        QByteArray content;
        const char* graphics;  // nullptr: no record file
        bool multipart;
    } cases[] = {
        {"small RTF", 11, small, "False", false},
        {"small markup", 13, small, nullptr, false},
        {"exactly the cut-off", 11, QByteArray(1024, 'r'), "yes", false},
        {"one byte over", 11, QByteArray(1025, 'r'), "False", true},
        {"small with pictures", 11, small, "True", true},
        {"large markup", 13, large, nullptr, true},
    };
    for (const Case& k : cases) {
        Uploads c;
        // Without this a file over the cut-off is not sent at all, as
        // AnRtfPartThatCannotBeSentIsAFailedUpload shows.
        c.handler->SetBinaryRTFUploadsImplemented(true);
        const QString extension = k.type == 11 ? ".rtf" : ".Markup.RTF";
        c.temp.write("Up/Local_12" + extension, k.content);
        if (k.graphics) c.record(k.graphics);
        c.put(k.type);
        const devserver::LoggedRequest r = c.last();
        EXPECT_EQ(c.completes.size(), 1) << k.name;
        if (!k.multipart) {
            // The comparison includes the order of the fields. Form text carries the document in
            // fileContent and, unlike multipart, no audioSpeed; neither form of an RTF upload
            // carries the linked document "77" that put() passes.
            Fields expected{{"request", "203"}, {"locationID", "3"}, {"utteranceID", "12"}, {"transcriptionistLogin", kLogin},
                            {"version", "10.0.7"}, {"rtf", "Y"}};
            if (k.type == 13) expected.append(std::pair<QString, QString>{"QAReview", "Y"});
            expected.append(Fields{{"fileContent", QString::fromLatin1(k.content)}, {"documentVersion", "2"}, {"mode", "1"},
                             {"transcriptionDuration", "300"}});
            EXPECT_EQ(r.fields, expected) << k.name;
            continue;
        }
        Fields expected{{"request", "203"}, {"locationID", "3"}, {"utteranceID", "12"}, {"transcriptionistLogin", kLogin},
                        {"version", "10.0.7"}, {"audioSpeed", "1.5"}};
        // Here QAReview comes before rtf, in form text after it.
        if (k.type == 13) expected.append(std::pair<QString, QString>{"QAReview", "Y"});
        expected.append(Fields{{"rtf", "Y"}, {"transcriptionDuration", "300"}, {"documentVersion", "2"}, {"mode", "1"}});
        EXPECT_EQ(r.fields, expected) << k.name;
        EXPECT_TRUE(r.contentType.startsWith("multipart/form-data; boundary=")) << k.name;
        // Stops the test when there is no file, since files[0] is read next.
        ASSERT_EQ(r.files.size(), 1) << k.name;
        EXPECT_EQ(r.files[0].content, k.content) << k.name;
        EXPECT_EQ(r.files[0].fileName, "Local_12" + extension) << "no local folders travel";
    }
}

TEST(Uploads, ACutoffOutsideTheRangeOverflowsAndKeepsThePreviousOne) {
    Uploads c;
    c.handler->SetBinaryRTFUploadsImplemented(true);
    // The cut-off in bytes must fit 32 bits: 2^21 * 1024 = 2^31 is one too many, and (-2^21 - 1) *
    // 1024 lies 1024 below the least value.
    for (qint32 kilobytes : {1 << 21, -(1 << 21) - 1}) {
        try {
            c.handler->SetCutoffForRTFTextUpload(kilobytes);
            ADD_FAILURE() << kilobytes << " was taken";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), rt::err::Overflow) << kilobytes;
        }
    }
    // One byte over 1 KB, so it travels as a file only if the refused calls left the cut-off
    // alone.
    c.temp.write("Up/Local_12.rtf", QByteArray(1025, 'r'));
    c.put(11);
    EXPECT_EQ(c.last().files.size(), 1) << "the cut-off of 1 KB still holds";
    // Both ends of the range are taken, as an error thrown here would fail the test: -2^21 * 1024
    // is exactly -2^31, and (2^21 - 1) * 1024 = 2147482624 still fits. The second call replaces
    // the first before the upload.
    c.handler->SetCutoffForRTFTextUpload(-(1 << 21));
    c.handler->SetCutoffForRTFTextUpload((1 << 21) - 1);
    c.put(11);
    EXPECT_TRUE(c.last().files.isEmpty()) << "the largest cut-off that fits is taken";
}

TEST(Uploads, AnRtfPartThatCannotBeSentIsAFailedUpload) {
    Uploads c;
    // 7 + 2000 + 1 = 2008 bytes, the size the message quotes. Binary uploads stay switched off in
    // this test, so a text over the cut-off has no way to go.
    c.temp.write("Up/Local_12.rtf", "{\\rtf1 " + QByteArray(2000, 'x') + "}");
    const qsizetype before = c.received();
    c.put(11);
    EXPECT_EQ(c.received(), before) << "nothing is sent";
    EXPECT_TRUE(c.completes.isEmpty()) << "never reported as accepted";
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_TRUE(c.errors[0].startsWith("Error uploading utterance 12.  Unable to upload "));
    EXPECT_TRUE(c.errors[0].contains("because BinaryUpload is not implemented and the file is too large:2008"));
}

TEST(Uploads, AMissingPartIsAnErrorAndStartsNoMonitor) {
    Uploads c;
    c.put(12);
    ASSERT_EQ(c.errors.size(), 1);
    // The line number between the two checked ends of the message is left open.
    EXPECT_TRUE(c.errors[0].startsWith("Error uploading utterance 12.  Error 53 at line "));
    EXPECT_TRUE(c.errors[0].endsWith("Local_12.xrn: File not found"));
    EXPECT_FALSE(c.watch.timerEnabled());
}

TEST(Uploads, BinaryFileUploadWithABoundaryNotInTheContent) {
    Uploads c;
    // The literal macro keeps the zero byte and what follows it, where a plain C string would end
    // there. The second line is a complete delimiter for the boundary gff6x607k491351, which would
    // cut the part short if that boundary were used.
    const QByteArray content = QByteArrayLiteral("bytes\r\n--gff6x607k491351\r\nmore\0bytes");
    c.temp.write("Up/report.bin", content);
    c.form().putBinaryFile(c.url(), 3, "box 1", c.temp.file("Up/report.bin"), "application/octet-stream", kLogin,
                           kPassword, "inst & co", "mt 9");
    c.settle();
    const devserver::LoggedRequest r = c.last();
    // The transcriptionistLogin field carries the last argument, "mt 9", and not kLogin.
    EXPECT_EQ(r.fields, (Fields{{"request", "3"}, {"locationID", "3"}, {"fileTypeID", "15"}, {"transcriptionistLogin", "mt 9"},
                                {"clientMachine", "box 1"}, {"institution", "inst & co"}}));
    ASSERT_EQ(r.files.size(), 1);
    EXPECT_EQ(r.files[0].content, content);
    EXPECT_FALSE(r.contentType.endsWith("boundary=gff6x607k491351")) << "a boundary found in the content is not used";
    EXPECT_EQ(c.completes.size(), 1);

    // The error is expected without settle(), so it must be reported during the call itself. A
    // count of one also shows that the first upload raised none.
    c.form().putBinaryFile(c.url(), 3, "box", c.temp.file("Up/none.bin"), "text/plain", kLogin, kPassword, "i", "t");
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0], "Error uploading file " + c.temp.file("Up/none.bin") + ".  File not found.");
}
