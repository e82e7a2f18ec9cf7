// The header area against the development servlet: the institution's definitions come as
// the answer to request 402, a dictation's header as the answer to request 221, written as
// the request server writes it; the header is then chosen, changed and written back.
#include "HeaderFakes.h"
#include "HeaderTestSupport.h"
#include "devserver/DevServer.h"
#include "devserver/tests/HttpCall.h"
#include "editor/header/clsFieldValue.h"
#include "editor/header/clsHeaderDialog.h"
#include "platform/prompt/Prompt.h"
#include "requestserver/dispatch/handlers/AnswerFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <gtest/gtest.h>

using headertest::FakeHost;
using headertest::HeaderFolder;

namespace {

// Only header 4 carries a condition: field 30 must equal OP. Header 3's usage element has no test,
// so it is the one left for other work types such as CN. Both codes are in the WorkTypes list,
// which lets the test move from one header to the other.
const QByteArray kDefinitions =
    "<InfoResponse>"
    "<header><institutionHeaderID>3</institutionHeaderID><frame><region><fieldTypeID>30</fieldTypeID>"
    "<treeNodeName>WorkTypes</treeNodeName><rowNodeName>WorkType</rowNodeName><keyFieldName>workTypeCode</keyFieldName>"
    "<descriptionFieldName>workTypeDescription</descriptionFieldName></region></frame></header>"
    "<header><institutionHeaderID>4</institutionHeaderID></header>"
    "<usageElement><institutionHeaderID>4</institutionHeaderID><usageTest><fieldTypeID>30</fieldTypeID><operator>1</operator>"
    "<fieldValue>OP</fieldValue></usageTest></usageElement>"
    "<usageElement><institutionHeaderID>3</institutionHeaderID></usageElement>"
    "<WorkTypes><WorkType><workTypeCode>CN</workTypeCode><workTypeDescription>Consultation</workTypeDescription></WorkType>"
    "<WorkType><workTypeCode>OP</workTypeCode><workTypeDescription>Operative Note</workTypeDescription></WorkType></WorkTypes>"
    "</InfoResponse>";

// Field 30 has a display value and a key, and the usage test compares with the key's text. Field 1
// has a value only, with two-byte UTF-8 letters, so a wrong decoding on the way in or out changes
// the name and is noticed.
const QByteArray kHeader =
    "<InfoResponse><dictation><utteranceID>12</utteranceID>"
    "<fieldValuePair><fieldTypeID>30</fieldTypeID><value>Operative Note</value><key>OP</key></fieldValuePair>"
    "<fieldValuePair><fieldTypeID>1</fieldTypeID><value>J\xc3\xbcrgen M\xc3\xbcller</value></fieldValuePair>"
    "</dictation><searchResults/></InfoResponse>";

TEST(HeaderServlet, DefinitionsAndAHeaderFromTheServletLoadAndWriteBack) {
    HeaderFolder folder;
    testsupport::TempFolder serverFolder;
    devserver::ServerOptions options;
    options.dataFolder = serverFolder.file("data");
    devserver::DevServer server(options);
    server.data().addUser("mt1", "pass");
    // Both answer files are in place before the server starts, so the first request can already be
    // answered.
    devserver::DataFolder::writePrivateFile(server.data().path("lists/Lists.xml"), kDefinitions);
    devserver::DataFolder::writePrivateFile(server.data().path("answers/221.xml"), kHeader);
    server.start();
    // EXPECT is used because the ASSERT macros return without a value and would not compile in a
    // lambda that returns the body. A wrong status is therefore recorded and the test goes on.
    auto post = [&](std::initializer_list<std::pair<const char*, QString>> fields) {
        devserver::testing::HttpCall call{.url = server.servletUrl(), .body = devserver::testing::formBody(fields),
                                          .login = "mt1", .password = "pass"};
        const auto result = devserver::testing::perform(call);
        EXPECT_EQ(result.status, 200);
        return result.body;
    };

    // The dialog reads the path built here, while the answer is saved under a literal name in the
    // test folder. Both must name the same file, or the dialog finds no definitions.
    const QString definitions = modQuillonClientUtils::sfnSearchListXML(modAppTrace::AppPath(), "1", "2");
    folder.write("SearchLists_1_2.xml", post({{"request", "402"}, {"datatypeList", "NNY"}, {"institutionID", "1"}}));
    ReqServer::answerfiles::writeTextLine(folder.path("Downloads/Local_12.hd3"),
                                          QString::fromUtf8(post({{"request", "221"}, {"utteranceID", "12"}})));

    FakeHost host;
    prompt::Scripted boxes;
    // In place before the dialog exists, so that a message box raised during loading is recorded
    // in boxes, where the test checks that there was none.
    prompt::ServiceOverride useBoxes(boxes);
    clsHeaderDialog dialog(host);
    dialog.Init(definitions);
    dialog.InitializeHeaderInstance(folder.path("Downloads/Local_12.hd3"));
    EXPECT_EQ(dialog.CurrentHeaderInstance()->HeaderID(), "4") << "the operative note's key chose the header";
    EXPECT_EQ(dialog.headerState()->FieldValue(1), QString::fromUtf8("J\xc3\xbcrgen M\xc3\xbcller"));
    EXPECT_TRUE(boxes.shown().empty());

    // A field value changed through the current header is written back at once, in UTF-8.
    clsFieldValue workType(&dialog);
    workType.setFieldTypeID(30);
    // The field is uploaded by key, which is why the test later looks for both a new key and the
    // original one.
    workType.setUploadValueType(FieldValueType::Key);
    workType.InitValue(dialog.headerState()->XMLDoc().RetrieveNode("InfoResponse/dictation/fieldValuePair[fieldTypeID='30']"),
                       FieldValueType::Default);
    // Only the beginning of "Consultation" is given. The lookup has to find CN from it, as the key
    // expected in the file below shows.
    QString description = "Consul";
    // Description and key are updated separately; the key is the part that the usage test of
    // header 4 looks at.
    workType.UpdateFieldValue("Consultation", FieldValueType::Default);
    workType.UpdateFieldValue(dialog.KeyNodeValue("WorkTypes", description, false), FieldValueType::Key);
    // The file is read with no save call in between, so what it holds was put there by the two
    // updates.
    const QByteArray written = folder.read("Downloads/Local_12.hd3");
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<InfoResponse>\r\n"));
    EXPECT_TRUE(written.contains("<value>J\xc3\xbcrgen M\xc3\xbcller</value>"));
    EXPECT_TRUE(written.contains("<key>CN</key>"));
    EXPECT_TRUE(written.contains("<originalKey>OP</originalKey>"));
    EXPECT_TRUE(written.contains("    <changed>y</changed>\r\n</InfoResponse>"));
    // Header 4 is still current, but its test wants OP and the key is now CN, so it no longer fits
    // the dictation.
    EXPECT_TRUE(dialog.NewHeaderRequired()) << "a consultation calls for the other header";
}

}  // namespace
