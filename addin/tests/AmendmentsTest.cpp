#include "AddinFixture.h"

#include "addin/AddinWndProc.h"
#include "platform/word/Range.h"

#include <QCoreApplication>

struct AmendmentsTest : AddinFixture {
    addin::clsQuillonDoc& doc() { return *connector->document(); }
    QString templateUrl;
    com::Subscription urlSink;
    void SetUp() override {
        AddinFixture::SetUp();
        makeContainer();
        urlSink = connector->RetrieveTemplateURL.subscribe([this](QString& url) { url = templateUrl; });
    }
    std::vector<std::pair<win::UINT, win::WPARAM>> delivered() {
        QCoreApplication::processEvents();
        auto got = posted;
        posted.clear();
        return got;
    }
    // A document file holding the text, written as the word processor writes one.
    QString documentFile(const QString& name, const QString& text) {
        auto other = app->Documents().Add({}, false);
        other->Range(0, 0)->InsertBefore(text);
        other->SaveAs(temp.file(name), word::SaveFormat::Rtf);
        other->Close();
        return temp.file(name);
    }
};
using P = std::pair<win::UINT, win::WPARAM>;

TEST_F(AmendmentsTest, AnAmendedDocumentIsSavedUnderItsIdentifierAndLaterSavesKeepIt) {
    auto d = newDocument();
    ASSERT_EQ(load(d), "");
    connector->SaveAsAmendedDocument("12345");
    EXPECT_EQ(property(d, "DictationName"), "Local_12345.doc");
    EXPECT_EQ(doc().Name(), "Local_12345.doc");
    EXPECT_TRUE(QFile::exists(download("Local_12345.doc")));
    connector->SaveQuillonDoc();
    EXPECT_TRUE(QFile::exists(download("Local_12345.rtf")));
    EXPECT_TRUE(QFile::exists(download("Local_12345.xrn")));

    // An identifier that is not digits names no file.
    EXPECT_THROW(connector->SaveAsAmendedDocument("../x"), rt::Error);
    EXPECT_EQ(doc().Name(), "Local_12345.doc");
}

TEST_F(AmendmentsTest, AnAmendmentGoesBeforeTheTextAndAFileAtTheCursor) {
    auto d = newDocument("The patient is well.");
    ASSERT_EQ(load(d), "");
    const QString earlier = documentFile("earlier.rtf", "Earlier report. ");
    const QString insert = documentFile("insert.rtf", "very ");
    app->Selection().SetRange(15, 15);
    connector->InsertAmendment(earlier);
    EXPECT_TRUE(d->Range()->Text().startsWith("Earlier report. The patient is well.")) << d->Range()->Text().toStdString();
    app->Selection().SetRange(31, 31);
    connector->InsertFileAtCursor(insert);
    EXPECT_TRUE(d->Range()->Text().startsWith("Earlier report. The patient is very well."));

    // A missing file reaches the caller of an amendment, and the user at the cursor.
    EXPECT_THROW(connector->InsertAmendment(temp.file("missing.rtf")), rt::Error);
    connector->InsertFileAtCursor(temp.file("missing.rtf"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("missing.rtf"));
}

TEST_F(AmendmentsTest, WithoutAReadyDocumentAmendmentsAreRefused) {
    try {
        connector->SaveAsAmendedDocument("12345");
        FAIL() << "no refusal";
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().startsWith("Unable to access data necessary to amend this document."));
    }
    EXPECT_THROW(connector->InsertAmendment(temp.file("x.rtf")), rt::Error);
    EXPECT_FALSE(QFile::exists(download("Local_12345.doc")));
}

TEST_F(AmendmentsTest, TemplatesGoToTheChooserOrTheOlderBrowserWithTheRequestCredentials) {
    doc().InsertTemplate(false);
    EXPECT_EQ(messages, QStringList{"You may only insert a template when an Quillon MT document is loaded."});
    EXPECT_TRUE(delivered().empty());

    state.setTemplateInterface(TemplateInterfaceType::V8Interface);
    ASSERT_EQ(load(newDocument()), "");
    delivered();
    connector->SetTemplateRequestInfo("mt1", QStringLiteral("pw1"));
    templateUrl = "https://templates.example/list";
    doc().InsertTemplate(false);
    EXPECT_EQ(delivered(), (std::vector<P>{{0x400 + 47, 0}}));
    // The editor's message 1118 with wParam 1: its browser failed.
    win::PostMessage(win::HWND(connector->SetWndProc()), 1118, 1, 0);
    EXPECT_TRUE(delivered().empty());
    EXPECT_EQ(sessions[0]->calls.last(), "ShowTemplateForm https://templates.example/list mt1 pw1 3");

    connector->CloseQuillonDoc(false);
    state.setTemplateInterface(TemplateInterfaceType::V6Interface);
    ASSERT_EQ(load(newDocument()), "");
    doc().InsertTemplate(false);
    EXPECT_EQ(sessions[1]->calls.last(), "ShowTemplateForm https://templates.example/list mt1 pw1 3");
}

TEST_F(AmendmentsTest, ThePausePostsAlwaysAndTheHeaderSummaryOnlyWithADocument) {
    doc().PauseApplication();
    doc().ShowHeaderSummary();
    EXPECT_EQ(delivered(), (std::vector<P>{{0x400 + 23, 0}}));
    EXPECT_EQ(messages, QStringList{"This action is unavailable when no Quillon MT document is loaded"});
    connector->HideAllWindows(true);   // no session: nothing
    ASSERT_EQ(load(newDocument()), "");
    delivered();
    doc().ShowHeaderSummary();
    EXPECT_EQ(delivered(), (std::vector<P>{{0x400 + 24, 0}}));
    connector->HideAllWindows(true);
    connector->HideAllWindows(false);
    EXPECT_EQ(sessions[0]->calls.mid(sessions[0]->calls.size() - 2), QStringList({"HideAllWindows 1", "HideAllWindows 0"}));
}

TEST_F(AmendmentsTest, TheProductivityLogsAreListedForUpload) {
    const QString params = "Logs/UploadParamFiles/Test.xml";
    ASSERT_TRUE(QFile::exists(temp.file(params)));
    EXPECT_TRUE(temp.read(params).contains(temp.file("Logs/Test_NoDictationLoaded.log").toUtf8()));
    ASSERT_EQ(load(newDocument()), "");
    EXPECT_TRUE(temp.read(params).contains(temp.file("Logs/Test_123.log").toUtf8()));
}
