// The editing commands on a plain document (no dictation: nothing to re-highlight).
#include "transcription/session/cQuillon.h"

#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"

#include <gtest/gtest.h>

namespace {

class Punctuation : public ::testing::Test {
protected:
    Punctuation() {
        session->setWordApp(&app);
        session->setWordDoc(doc);
    }
    ~Punctuation() override { session->setWordDoc(nullptr); }
    void type(const QString& text, qint32 cursor) {
        doc = app.Documents().Add();
        session->setWordDoc(doc);
        doc->Range(0, 0)->InsertBefore(text);
        doc->Range(cursor, cursor)->Select();
    }
    QString text() const {
        const QString all = doc->Range()->Text();
        return all.endsWith(QChar(13)) ? all.chopped(1) : all;
    }

    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    std::shared_ptr<cQuillon> session = std::make_shared<cQuillon>();
};

TEST_F(Punctuation, APeriodAtTheStartOfAWordEndsThePreviousOneAndCapitalizesThisOne) {
    const struct {
        QString text;
        qint32 cursor;
        bool oneSpace;
        QString result;
    } cases[] = {
        {"The patient had", 12, false, "The patient.  Had"},
        {"The patient had", 12, true, "The patient. Had"},
        {"The patient had", 0, false, "The.  Patient had"},  // the start of the body: after its first word
        {"The patient  had", 13, false, "The patient.  Had"},  // two spaces there: only the mark
    };
    for (const auto& c : cases) {
        type(c.text, c.cursor);
        session->setInsertOneSpaceAfterPeriod(c.oneSpace);
        session->InsertColonOrPeriod(".");
        EXPECT_EQ(text(), c.result) << c.text.toStdString() << " at " << c.cursor;
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(Punctuation, ACommaFollowsTheCurrentWordOrStepsOverOneAlreadyThere) {
    const struct {
        QString text;
        qint32 cursor;
        QString result;
    } cases[] = {
        {"The patient had pain", 5, "The patient, had pain"},
        {"The patient, had pain", 5, "The patient, had pain"},
        {"The patient had pain", 20, "The patient had pain"},  // only the paragraph mark after it
    };
    for (const auto& c : cases) {
        type(c.text, c.cursor);
        session->InsertComma();
        EXPECT_EQ(text(), c.result) << c.text.toStdString();
    }
}

TEST_F(Punctuation, CapitalizeAllChangesTheWordsCaseEverywhereAndKeepsTheSelection) {
    type("the patient saw the PATIENT patient today", 6);
    session->CapitalizeAll(false);
    EXPECT_EQ(text(), "the Patient saw the PATIENT Patient today");
    EXPECT_EQ(app.Selection().Start(), 6);
    session->CapitalizeAll(true);
    EXPECT_EQ(text(), "the patient saw the PATIENT patient today");
}

// Under tracked changes the old form of each word stays, struck: the way back finds the new
// form as it reads, and no word is replaced twice.
TEST_F(Punctuation, CapitalizeAllAndBackUnderTrackedChanges) {
    type("the patient saw the patient", 6);
    doc->SetTrackRevisions(true);
    app.SetUserName("mt");
    const auto reading = [&] {
        QString shown;
        for (qint32 p = 0; p < doc->story().length() - 1; ++p)
            if (doc->story().formatAt(p).revision.type != word::RevisionType::Delete) shown += doc->story().at(p);
        return shown;
    };
    session->CapitalizeAll(false);
    EXPECT_EQ(reading(), "the Patient saw the Patient");
    EXPECT_EQ(text(), "the patientPatient saw the patientPatient");
    session->CapitalizeAll(true);
    EXPECT_EQ(reading(), "the patient saw the patient");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(Punctuation, AProtectedPlaceGetsTheHeaderOrFooterBox) {
    type("The patient had", 12);
    doc->Protect(3);
    session->InsertColonOrPeriod(".");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text,
              "You may not use this function in the header or footer portions of the document: they cannot be edited directly.");
    EXPECT_EQ(prompts.shown()[0].title, "Quillon");
    doc->Unprotect();
    EXPECT_EQ(text(), "The patient had");
}

}  // namespace
