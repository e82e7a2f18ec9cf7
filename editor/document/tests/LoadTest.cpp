/*
 * Follows a dictation from the call that opens it to the loaded document, and through the ways in
 * which that can fail. editCall with true opens a file from disk; with false it starts a new
 * dictation from a template or a recognized draft. QuillonDocumentLoaded tells that a dictation is
 * ready, while DocumentLoaded also holds for the blank document left after a failure. Loading over
 * an open dictation may ask a question first, so tests that load repeatedly call
 * SetUnlockAndClose, which lasts for one load.
 */
#include "DocumentFixture.h"

#include "shared/trace/modAppTrace.h"

namespace {

TEST_F(DocumentFixture, AnExistingDictationLoadsThroughRetrieveExisting) {
    writeDocument("Local_124.doc", "The patient is well.");
    editCall("Local_124.doc", true);
    ASSERT_TRUE(document->QuillonDocumentLoaded()) << shownTexts().join("|").toStdString();
    EXPECT_EQ(text(), "The patient is well.\r");
    EXPECT_EQ(document->DocName(), "Local_124.doc");
    EXPECT_EQ(document->DocPathPlusName(), download("Local_124.doc"));
    EXPECT_EQ(document->CurQuillonDocName(), "Local_124.doc");
    EXPECT_TRUE(document->TimeDocWasLoaded());
    EXPECT_FALSE(document->LoadingDocument());
    EXPECT_FALSE(document->LoadProcessHidden());
    EXPECT_EQ(framer->top, 1200);   // right below the dialog area
    EXPECT_EQ(host.status, "Loaded: Local_124.doc");
    EXPECT_EQ(host.caption, " - Local_124.doc");
    EXPECT_TRUE(state.calls.contains("Prepare 124 0"));
    for (const char* call : {"Header Local_124.hd3", "InitAutoSave Local_124AutoSave.doc 5", "Tool 33 1", "Tool 31 0",
                             "SplitLabel 0 0 0", "SetupAudioProgress"})
        EXPECT_TRUE(host.calls.contains(call)) << call;
    // The blank document from SetUp made no session, so the one found here belongs to the load.
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0]->calls.contains("Setup 0  124"));
    // One, although the framer held a blank document before: the dictation takes its place.
    EXPECT_EQ(document->QuillonDocumentCount(), 1);
}

TEST_F(DocumentFixture, ANewDictationStartsFromItsTemplateOnlyWithoutAWordAlignment) {
    struct Case {
        bool templateFile;
        bool walFile;
        QString expected;
    };
    // The template's text is used in the second row alone. With a .wal file beside it, as in the
    // third, the document starts empty although the template exists. The ids run from 201 to 203,
    // so the rows share no files.
    const Case cases[] = {{false, false, "\r"}, {true, false, "Template text.\r"}, {true, true, "\r"}};
    qint32 id = 200;
    for (const Case& c : cases) {
        const QString name = QString("Local_%1.doc").arg(++id);
        if (c.templateFile) writeDocument(QString("Local_%1.tem").arg(id), "Template text.");
        // An empty file will do, as its presence is what counts here.
        if (c.walFile) QFile(download(QString("Local_%1.wal").arg(id))).open(QIODevice::WriteOnly);
        document->SetUnlockAndClose(true);
        editCall(name, false);
        ASSERT_TRUE(document->QuillonDocumentLoaded()) << id;
        EXPECT_EQ(text(), c.expected) << id;
        EXPECT_EQ(document->DocName(), name);
        EXPECT_TRUE(sessions.back()->calls.contains("ImportNewFile"));
    }
}

// Failures are counted across loads: the first three post a message and free the queue, and the
// fourth asks for a restart. Had the good load before attempt 3 reset the count, attempt 4 would
// be the second failure and no restart would come.
TEST_F(DocumentFixture, FailedOpensRetryThreeTimesAndTheFourthRestartsTheEditor) {
    writeDocument("Local_300.doc", "Between the failures.");
    for (qint32 attempt = 1; attempt <= 4; ++attempt) {
        if (attempt == 3) {   // a load that succeeds in between does not reset the count
            editCall("Local_300.doc", true);
            ASSERT_TRUE(document->QuillonDocumentLoaded());
            document->SetUnlockAndClose(true);
        }
        editCall("Local_missing.doc", true);
        EXPECT_TRUE(document->LoadProcessHidden()) << attempt;   // left covered for the next load
        EXPECT_TRUE(document->LoadingDocument());
    }
    // Delivers the posted messages to the command window's procedure; until then the list may
    // still be short.
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, std::vector<win::UINT>(3, win::WM_USER + 1));
    // The fourth failure does not free the queue, hence three entries for four attempts.
    EXPECT_EQ(queue.calls.count("Busy 0"), 3);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], std::make_tuple(0, false, true, true));
    EXPECT_TRUE(shownTexts().join("|").contains("Quillon has encountered an error which requires it to restart."));
}

TEST_F(DocumentFixture, TheCloseQuestionFollowsThePrivilegesAndTheRetrievalMode) {
    struct Case {
        qint32 privileges;
        WorkQueueModeType mode;
        bool unlockAndClose;
        bool asked;
    };
    // Row by row: 256 in RDR asks nothing, 256 in Normal asks, and the same with the unlock flag
    // does not. 255 asks even in RDR, so there the mode does not spare the question as it does at
    // 256. The last row shows that the flag spares it at 0 too.
    const Case cases[] = {
        {256, WorkQueueModeType::RDR, false, false},   {256, WorkQueueModeType::Normal, false, true},
        {256, WorkQueueModeType::Normal, true, false}, {255, WorkQueueModeType::RDR, false, true},
        {0, WorkQueueModeType::Normal, true, false},
    };
    writeDocument("Local_400.doc", "First.");
    writeDocument("Local_401.doc", "Second.");
    for (const Case& c : cases) {
        // Opens without a question: the first round starts from a blank document, the later ones
        // from the flag and mode set at the end of the round before. Privileges and mode change
        // after this load, so that they bear on the second one.
        editCall("Local_400.doc", true);
        ASSERT_TRUE(document->QuillonDocumentLoaded());
        settings.privileges = c.privileges;
        settings.mode = c.mode;
        document->SetUnlockAndClose(c.unlockAndClose);
        prompts.clear();
        // An answer is queued when a question is due. 6 lets the next dictation open, where 7 at
        // the end keeps the loaded one.
        if (c.asked) prompts.answer(6);
        editCall("Local_401.doc", true);
        const bool asked = !prompts.shown().empty() && prompts.shown()[0].text.contains("open the next?");
        EXPECT_EQ(asked, c.asked) << c.privileges << " " << qint32(c.mode);
        if (asked) {
            EXPECT_EQ(prompts.shown()[0].style, 4 | 4096);
            // The opening words turn on the same limit: 256 gets them and 255 does not.
            EXPECT_EQ(prompts.shown()[0].text.startsWith("You can only work"), c.privileges >= 256);
        }
        EXPECT_EQ(document->DocName(), "Local_401.doc");
        // Down again after the load even where the row had set it, so a caller has to set it anew
        // for the next one.
        EXPECT_FALSE(document->UnlockAndClose());
        document->SetUnlockAndClose(true);
        settings.mode = WorkQueueModeType::Normal;
    }

    // No keeps the loaded dictation and clears the status.
    document->SetUnlockAndClose(false);
    prompts.clear();
    prompts.answer(7);
    editCall("Local_400.doc", true);
    EXPECT_EQ(document->DocName(), "Local_401.doc");
    EXPECT_TRUE(document->QuillonDocumentLoaded());
    EXPECT_EQ(host.status, "");
}

TEST_F(DocumentFixture, AnAddinFailureAsksAndLeavesAnEmptyDocument) {
    sessionError = "No audio for this dictation.";
    // This answer accepts the offer of the next document and leads to the GetNext entry checked
    // below.
    prompts.answer(6);
    editCall("Local_500.doc", false);
    ASSERT_FALSE(prompts.shown().empty());
    const auto& box = prompts.shown().back();
    const QString question = box.text;
    EXPECT_TRUE(question.startsWith("Quillon MT was unable to initialize the current document (" + download("Local_500.doc") +
                                    "): \r\n"))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith("\r\n\r\nDo you want to load the next document in your queue?"));
    EXPECT_EQ(box.title, "Quillon MT");
    EXPECT_EQ(box.style, 4);
    EXPECT_FALSE(document->QuillonDocumentLoaded());
    // The dictation is not loaded, but a blank document is embedded in its place, so the framer
    // does not stay empty.
    EXPECT_TRUE(document->DocumentLoaded());
    EXPECT_EQ(text(), "\r");
    EXPECT_FALSE(document->LoadingDocument());
    EXPECT_FALSE(document->LoadProcessHidden());
    EXPECT_TRUE(queue.calls.contains("GetNext 0"));
    EXPECT_TRUE(dialogs.calls.contains("ShowDialog 0 1"));
}

TEST_F(DocumentFixture, ARefusedDictationIsNamedAndLeavesAnEmptyDocument) {
    state.refusal = "The dictation is no longer downloaded.";
    editCall("Local_501.doc", false);
    ASSERT_EQ(prompts.shown().size(), 1u) << shownTexts().join("\n|").toStdString();
    EXPECT_EQ(prompts.shown()[0].text, "Unable to load dictation 501: The dictation is no longer downloaded.");
    EXPECT_FALSE(document->QuillonDocumentLoaded());
    EXPECT_TRUE(document->DocumentLoaded());
    // The refusal comes before the add-in is set up, so no session is made.
    EXPECT_TRUE(sessions.empty());
}

TEST_F(DocumentFixture, APasswordProtectedTemplateIsNamedClosedAndTheLoadGoesOn) {
    writeDocument("Local_600.tem", "Protected template.");
    writeDocument("Local_601.tem", "Locked otherwise.");
    // Protects the template once it is open, so the file on disk needs no protection of its own.
    // The name check leaves other documents alone.
    framer->onOpen = [](const word::DocumentPtr& doc) {
        if (doc->Name() == "Local_600.tem") doc->Protect(1, "secret");
    };
    editCall("Local_600.doc", false);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown()[0].text,
              "Local_600.tem is a password protected template.\r\nPlease inform your administrator that Quillon cannot load "
              "password protected templates.\r\nPlease retrieve the next dictation in your workqueue.");
    EXPECT_EQ(prompts.shown()[0].title, "Quillon Warning");
    // The document went; the add-in then had none to set up.
    EXPECT_FALSE(document->QuillonDocumentLoaded());

    prompts.clear();
    // Without a password the load can lift the protection by itself; -1 below is the type of a
    // document that has none.
    framer->onOpen = [](const word::DocumentPtr& doc) { doc->Protect(1); };
    editCall("Local_601.doc", false);
    EXPECT_TRUE(document->QuillonDocumentLoaded());   // protected without a password: unprotected
    EXPECT_EQ(document->CurrentDoc()->ProtectionType(), -1);
}

TEST_F(DocumentFixture, TheDocumentTextIsLoggedBeforeEditingOnlyAtTheHeavyDebugLevel) {
    QFile(temp.file("LogDocBeforeEditing.flg")).open(QIODevice::WriteOnly);
    writeDocument("Local_700.doc", "Patient text.");
    auto summary = [] {
        QFile f(editor::editorContext().appTrace().summaryLogPath);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    };
    // The order of the levels matters: the log is read after each load, and text written at 4
    // first could still be found when 2 is checked. The flag file is there for both, so the level
    // makes the difference.
    for (qint32 level : {2, 4}) {
        editor::editorContext().appTrace().traceLevel = level;
        document->SetUnlockAndClose(true);
        editCall("Local_700.doc", true);
        ASSERT_TRUE(document->QuillonDocumentLoaded());
        EXPECT_EQ(summary().contains("Before document is been Changed by the User : Patient text."), level == 4) << level;
    }
}

}  // namespace

namespace {

TEST_F(DocumentFixture, ALaterSegmentOfASplitDictationLosesTheEarlierSegmentsText) {
    writeDocument("Local_1300.doc", "First segment. Second segment.");
    // The cut is given in characters: "First segment. " with its closing space is 15 long, so the
    // removal ends right before "Second".
    document->RetrieveExisting(download("Local_1300.doc"), 15, true, false, false);
    ASSERT_TRUE(document->QuillonDocumentLoaded()) << shownTexts().join("|").toStdString();
    // One space stands for the removed text, so that the new segment keeps its first format.
    EXPECT_EQ(text(), " Second segment.\r");

    // A segment that starts at the beginning removes nothing.
    document->SetUnlockAndClose(true);
    writeDocument("Local_1301.doc", "Whole text.");
    document->RetrieveExisting(download("Local_1301.doc"), 0, true, false, false);
    ASSERT_TRUE(document->QuillonDocumentLoaded());
    EXPECT_EQ(text(), "Whole text.\r");
}

}  // namespace

namespace {

TEST_F(DocumentFixture, ANewRecognizedLaterSegmentLosesTheTextOfTheAudioBeforeIt) {
    // The recognizer's draft; the session answers the text up to the segment's audio as
    // its first eleven characters.
    addin::setSessionFactory([this] {
        sessions.push_back(std::make_shared<FakeSession>());
        // "Draft one. " is eleven characters long with its space, so the cut ends before "The".
        sessions.back()->highlightEnd = 11;
        sessions.back()->draft = "Draft one. The rest.";
        return sessions.back();
    });
    // The word alignment file marks the text as recognized; the next test has none and its text
    // stays whole.
    QFile(download("Local_1401.wal")).open(QIODevice::WriteOnly);
    // A start above 0 makes this a later segment. The same value must reach the session as its
    // audio position.
    state.startOffset = 4000;
    editCall("Local_1401.doc", false);
    ASSERT_TRUE(document->QuillonDocumentLoaded());
    // Revisions are tracked: the cut is a deletion of exactly the earlier text.
    auto revisions = document->CurrentDoc()->Revisions();
    // One revision also means that nothing was inserted: a space put in for the removed text, as
    // in the test before, would be tracked as a second one.
    ASSERT_EQ(revisions.Count(), 1);
    EXPECT_EQ(revisions.Item(1)->Type(), 2);
    EXPECT_EQ(revisions.Item(1)->Range()->Text(), "Draft one. ");
    EXPECT_TRUE(sessions.back()->calls.contains("SetAudioPosition 4000"));
}

TEST_F(DocumentFixture, AFirstSegmentOrATemplateDocumentKeepsItsText) {
    addin::setSessionFactory([this] {
        sessions.push_back(std::make_shared<FakeSession>());
        // The session still offers a cut at eleven characters and the start is again 4000, so the
        // missing .wal file is what keeps the text.
        sessions.back()->highlightEnd = 11;
        return sessions.back();
    });
    writeDocument("Local_1402.tem", "Draft one. The rest.");   // no word alignment: not recognized
    state.startOffset = 4000;
    editCall("Local_1402.doc", false);
    ASSERT_TRUE(document->QuillonDocumentLoaded());
    EXPECT_EQ(document->CurrentDoc()->Revisions().Count(), 0);
    EXPECT_EQ(text(), "Draft one. The rest.\r");
}

}  // namespace
