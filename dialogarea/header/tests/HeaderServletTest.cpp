// The header area against the development servlet: the institution's definitions come as
// the answer to request 402, a dictation's header as the answer to request 221, written as
// the request server writes it; the header is then chosen, changed and written back.
#include "HeaderFakes.h"
#include "HeaderTestSupport.h"
#include "devserver/seed/DemoInstitution.h"
#include "devserver/DevServer.h"
#include "devserver/tests/HttpCall.h"
#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/header/clsHeaderDialog.h"
#include "platform/prompt/Prompt.h"
#include "requestserver/dispatch/handlers/AnswerFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <gtest/gtest.h>

using headertest::FakeHost;
using headertest::HeaderFolder;

namespace {

// Header 4 has a usage test on field 30 with the value OP, header 3 has a usage element without a
// test. A dictation with key OP therefore gets header 4, and one with CN calls for header 3. The
// region's treeNodeName, rowNodeName and field names must match the elements of the WorkTypes list
// at the end, since that is where its pick list entries stand.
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

// The umlauts are spelled as their UTF-8 bytes, so the result doesn't depend on the source file's
// encoding. A hex escape takes in as many hex digits as follow; here r and l end it, but a letter
// from a to f right after it would be swallowed.
const QByteArray kHeader =
    "<InfoResponse><dictation><utteranceID>12</utteranceID>"
    "<fieldValuePair><fieldTypeID>30</fieldTypeID><value>Operative Note</value><key>OP</key></fieldValuePair>"
    "<fieldValuePair><fieldTypeID>1</fieldTypeID><value>J\xc3\xbcrgen M\xc3\xbcller</value></fieldValuePair>"
    "</dictation><searchResults/></InfoResponse>";

// The servlet on loopback, with one user, its data in a folder of its own.
struct TestServlet {
    // Static because it runs while server is still being built. folder is declared before server
    // for the same reason: its path has to exist when the options are made, and it outlives the
    // server that uses it.
    static devserver::ServerOptions in(const testsupport::TempFolder& folder) {
        devserver::ServerOptions options;
        options.dataFolder = folder.file("data");
        return options;
    }
    TestServlet() { server.data().addUser("mt1", "pass"); }
    QByteArray post(const QByteArray& body) {
        devserver::testing::HttpCall call{.url = server.servletUrl(), .body = body, .login = "mt1", .password = "pass"};
        const auto result = devserver::testing::perform(call);
        // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
        // value; on a bad status the body is still handed back.
        EXPECT_EQ(result.status, 200) << body.constData();
        return result.body;
    }
    testsupport::TempFolder folder;
    devserver::DevServer server{in(folder)};
};

TEST(HeaderServlet, DefinitionsAndAHeaderFromTheServletLoadAndWriteBack) {
    HeaderFolder folder;
    TestServlet servlet;
    devserver::DevServer& server = servlet.server;
    // The lists and the canned answer are in the data folder before the server starts and the
    // first request is posted.
    devserver::DataFolder::writePrivateFile(server.data().path("lists/Lists.xml"), kDefinitions);
    devserver::DataFolder::writePrivateFile(server.data().path("answers/221.xml"), kHeader);
    server.start();
    auto post = [&](std::initializer_list<std::pair<const char*, QString>> fields) {
        return servlet.post(devserver::testing::formBody(fields));
    };

    // This is the path the client works out for the definitions. The answer is written below as
    // SearchLists_1_2.xml, and both have to name the same file, as dialog.Init opens this path.
    const QString definitions = modQuillonClientUtils::sfnSearchListXML(modAppTrace::AppPath(), "1", "2");
    folder.write("SearchLists_1_2.xml", post({{"request", "402"}, {"datatypeList", "NNY"}, {"institutionID", "1"}}));
    ReqServer::answerfiles::writeTextLine(folder.path("Downloads/Local_12.hd3"),
                                          QString::fromUtf8(post({{"request", "221"}, {"utteranceID", "12"}})));

    FakeHost host;
    prompt::Scripted boxes;
    // Takes effect before the dialog is built, so a box raised during set-up is recorded in boxes
    // and can be checked. Being declared later, the dialog is destroyed first and the override
    // goes before the boxes it points to.
    prompt::ServiceOverride useBoxes(boxes);
    clsHeaderDialog dialog(host);
    dialog.Init(definitions);
    dialog.InitializeHeaderInstance(folder.path("Downloads/Local_12.hd3"));
    EXPECT_EQ(dialog.CurrentHeaderInstance()->HeaderID(), "4") << "the operative note's key chose the header";
    EXPECT_EQ(dialog.headerState()->FieldValue(1), QString::fromUtf8("J\xc3\xbcrgen M\xc3\xbcller"));
    EXPECT_TRUE(boxes.shown().empty());

    // A field value changed through the current header is written back at once, in UTF-8.
    clsFieldValue workType(&dialog);
    // The field value is told its type and that its key is what gets uploaded, then bound to the
    // node of field 30 in the loaded document. Later updates go through this node.
    workType.setFieldTypeID(30);
    workType.setUploadValueType(FieldValueType::Key);
    workType.InitValue(dialog.headerState()->XMLDoc().RetrieveNode("InfoResponse/dictation/fieldValuePair[fieldTypeID='30']"),
                       FieldValueType::Default);
    QString description = "Consul";
    workType.UpdateFieldValue("Consultation", FieldValueType::Default);
    // The text Consul is enough to find Consultation in the pick list, and the lookup gives its
    // key CN. Text and key are updated in separate steps; the key's former value OP is kept as
    // originalKey.
    workType.UpdateFieldValue(dialog.KeyNodeValue("WorkTypes", description, false), FieldValueType::Key);
    const QByteArray written = folder.read("Downloads/Local_12.hd3");
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<InfoResponse>\r\n"));
    EXPECT_TRUE(written.contains("<value>J\xc3\xbcrgen M\xc3\xbcller</value>"));
    EXPECT_TRUE(written.contains("<key>CN</key>"));
    EXPECT_TRUE(written.contains("<originalKey>OP</originalKey>"));
    EXPECT_TRUE(written.contains("    <changed>y</changed>\r\n</InfoResponse>"));
    // CN no longer meets header 4's usage test. The dialog reports that another header is needed.
    EXPECT_TRUE(dialog.NewHeaderRequired()) << "a consultation calls for the other header";
}

// The demo institution's lists as the demo seeds them: the header they define is built and
// chosen for every dictation, and each work type of the samples is on the pick list.
TEST(HeaderServlet, TheDemoListsGiveEachDictationItsHeader) {
    HeaderFolder folder;
    TestServlet servlet;
    devserver::DevServer& server = servlet.server;
    devserver::seedDemoLists(server.data());
    // A null key leaves out the key element, as for the fields that have just a value.
    const auto pair = [](const char* type, const char* value, const char* key = nullptr) {
        return QByteArray("<fieldValuePair><fieldTypeID>") + type + "</fieldTypeID><value>" + value + "</value>" +
               (key ? QByteArray("<key>") + key + "</key>" : QByteArray()) + "</fieldValuePair>";
    };
    const struct { const char* id; const char* workType; const char* key; } cases[] = {
        {"103", "Operative Report", "OR"}, {"101", "Clinic Note", "CN"}, {"104", "History and Physical", "HP"}};
    for (const auto& c : cases) {
        // The dictation is added before its header text is stored. Unlike the canned answer above,
        // each ID has a text of its own here, and request 221 asks for it by that ID.
        server.data().addDictation(c.id);
        server.data().setDictationText(c.id, "header.xml",
                                       "<InfoResponse><dictation>" + pair("10", "Okafor, Sam") + pair("11", "M33107") +
                                           pair("20", "Dr. Ivo Brandt", "IB") + pair("30", c.workType, c.key) +
                                           "</dictation><searchResults><resultRow><isSelected>Y</isSelected>" +
                                           pair("12", "V103") + pair("81", "O103") + "</resultRow></searchResults></InfoResponse>");
    }
    server.start();
    const auto post = [&](const QByteArray& body) { return servlet.post(body); };
    const QString definitions = modQuillonClientUtils::sfnSearchListXML(modAppTrace::AppPath(), "1", "1");
    folder.write("SearchLists_1_1.xml", post("request=402&datatypeList=NNY&institutionID=1"));

    FakeHost host;
    prompt::Scripted boxes;
    prompt::ServiceOverride useBoxes(boxes);
    clsHeaderDialog dialog(host);
    // The definitions are loaded once, and the same dialog then takes the three dictations in
    // turn, so a header or state left from one must not disturb the next.
    dialog.Init(definitions);
    for (const auto& c : cases) {
        const QString file = folder.path(QStringLiteral("Downloads/Local_%1.hd3").arg(c.id));
        ReqServer::answerfiles::writeTextLine(file, QString::fromUtf8(post("request=221&utteranceID=" + QByteArray(c.id))));
        dialog.InitializeHeaderInstance(file);
        // A fatal check, since the next line follows the pointer and a null would end the whole
        // test program.
        ASSERT_NE(dialog.CurrentHeaderInstance(), nullptr) << c.id;
        EXPECT_EQ(dialog.CurrentHeaderInstance()->HeaderID(), "1") << c.workType;
        EXPECT_EQ(dialog.headerState()->FieldValue(10), "Okafor, Sam") << c.id;
        QString description = QString::fromLatin1(c.workType);
        EXPECT_EQ(dialog.KeyNodeValue("WorkTypes", description, false), c.key) << "the work type is on the demo's list";
    }
    // The message after << is evaluated just when the check fails, that is, when there is at least
    // one box. On success front() isn't called on the empty list.
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text.toStdString();
}

}  // namespace
