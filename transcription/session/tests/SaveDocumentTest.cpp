// The rich-text and plain-text saves beside the dictation's files.
#include "transcription/session/cQuillon.h"

#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class SaveDocument : public ::testing::Test {
protected:
    SaveDocument() {
        QDir(folder.path()).mkpath("Downloads");
        doc->Range(0, 0)->InsertBefore(QString::fromUtf8("Caf\xc3\xa9 patient, seen today."));
        doc->SaveAs(folder.file("Downloads/Local_48213.doc"));
        session->setWordApp(&app);
        session->setWordDoc(doc);
    }
    ~SaveDocument() override { session->setWordDoc(nullptr); }

    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    std::shared_ptr<cQuillon> session = std::make_shared<cQuillon>();
};

TEST_F(SaveDocument, RichTextFollowsACrashDiagnosisCopyAndTheSessionFollowsTheNewName) {
    QDir(folder.path()).mkpath("CrashDiag");
    session->SaveAsRTF("Local_48213.DOC");
    EXPECT_TRUE(QFile::exists(folder.file("CrashDiag/Local_48213.doc")));
    EXPECT_TRUE(QFile::exists(folder.file("Downloads/Local_48213.rtf")));
    ASSERT_NE(session->WordDoc(), nullptr);
    EXPECT_EQ(session->WordDoc()->Name(), "Local_48213.rtf");
}

TEST_F(SaveDocument, WithoutTheCrashDiagnosisFolderTheSaveFailsAndTheDocumentStays) {
    try {
        session->SaveAsRTF("Local_48213.doc");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.description().contains("Raised at line")) << e.description().toStdString();
    }
    ASSERT_NE(session->WordDoc(), nullptr);
    EXPECT_EQ(session->WordDoc()->Name(), "Local_48213.doc");
}

TEST_F(SaveDocument, PlainTextIsWrittenInCodePage1252WithTheAlertsBackOn) {
    for (qint16 version : {9, 11}) {
        const QString name = QStringLiteral("Local_48213_%1.txt").arg(version);
        session->SaveAsXRN(name, version);
        QFile file(folder.file("Downloads/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << version;
        EXPECT_TRUE(file.readAll().startsWith("Caf\xe9 patient, seen today."));
        if (version >= 10) { EXPECT_EQ(app.DisplayAlerts(), -1); }
        EXPECT_EQ(session->WordDoc(), doc);  // a text copy leaves the document under its name
    }
}

}  // namespace
