/*
 * Drives a dictation to its end: closing with and without upload or save, failed opens and
 * creates, a crashed or still occupied word processor, and the deletion of files no longer wanted.
 * A typical test writes a file, loads it with editCall, changes it through CurrentDoc and calls
 * SaveAndCloseQNMTDoc, whose first argument asks for an upload and whose second asks for a save.
 * Results are read from the fakes' call lists and from the bytes left on disk. A close leaves the
 * framer empty, so EmbedNewDoc puts a blank document in before the next load.
 */
#include "DocumentFixture.h"

#include "platform/word/DocumentFiles.h"

namespace {

TEST_F(DocumentFixture, SavingReportsVolumeSpeedGraphicsAndCloseTimeAndKeepsTheZoomInRange) {
    struct Case {
        qint32 zoom;
        qint16 kept;
        int stores;  // a zoom already stored is not stored again
    };
    // A zoom outside 25 to 500 is brought to the nearer end: 10 becomes 25 and 600 becomes 500.
    // The rows depend on their order, as state.zoom lives on between them: the third stores 150,
    // and the fourth finds 150 already there and stores nothing.
    const Case cases[] = {{10, 25, 1}, {600, 500, 1}, {150, 150, 1}, {150, 150, 0}};
    qint32 id = 800;
    for (const Case& c : cases) {
        const QString name = QString("Local_%1.doc").arg(++id);
        writeDocument(name, "To be saved.");
        // Lets the load proceed without the question about an open dictation. A load uses the flag
        // up, so it is set again in every round.
        document->SetUnlockAndClose(true);
        editCall(name, true);
        ASSERT_TRUE(document->QuillonDocumentLoaded());
        document->CurrentDoc()->Range()->InsertAfter(" More.");
        app->ActiveWindow()->View().Zoom.Percentage = c.zoom;
        // The load makes calls of its own; clearing them here lets the close be compared with an
        // exact list, order included.
        state.calls.clear();
        state.zoomStores = 0;
        EXPECT_EQ(document->SaveAndCloseQNMTDoc(true, true), name);
        EXPECT_EQ(state.calls, QStringList({"PreviousAudioVolume 80", "ContainsGraphics 0", "RecordClose 120"}));
        EXPECT_EQ(state.zoom, c.kept) << c.zoom;
        EXPECT_EQ(state.zoomStores, c.stores) << c.zoom;
        EXPECT_FALSE(document->QuillonDocumentLoaded());
        // No blank document has taken the dictation's place yet, unlike after a failed add-in
        // set-up, where DocumentLoaded stays true.
        EXPECT_FALSE(document->DocumentLoaded());
        EXPECT_FALSE(document->TimeDocWasLoaded());
        EXPECT_EQ(document->CurQuillonDocName(), "");
        EXPECT_EQ(host.caption, "Quillon MT");
        EXPECT_TRUE(host.calls.contains("TearDownAudioProgress"));
        EXPECT_TRUE(word::readAttachedTemplate(download(name)).endsWith("Normal.dot"));
        EXPECT_TRUE(QFile::exists(download(name)));
        QFile saved(download(name));
        saved.open(QIODevice::ReadOnly);
        EXPECT_TRUE(saved.readAll().contains("More.")) << name.toStdString();
        EXPECT_TRUE(document->EmbedNewDoc(true));
    }
}

TEST_F(DocumentFixture, AnUnsavedCloseClearsTheCurrentDictationAndReviewModesSaveTheirGrids) {
    writeDocument("Local_900.doc", "Kept as it was.");
    settings.mode = WorkQueueModeType::RDR;
    editCall("Local_900.doc", true);
    ASSERT_TRUE(document->QuillonDocumentLoaded());
    document->CurrentDoc()->Range()->InsertAfter(" Changed.");
    state.calls.clear();
    // With the save argument false the typed text is dropped, so the file on disk must still lack
    // it.
    EXPECT_EQ(document->SaveAndCloseQNMTDoc(false, false), "Local_900.doc");
    EXPECT_TRUE(state.calls.contains("ClearCurrentUtterance"));
    EXPECT_TRUE(state.calls.contains("RDREndView 1"));   // the record taken before the close
    EXPECT_FALSE(dialogs.calls.contains("SaveMTReviewXML"));   // an ungraded version
    QFile file(download("Local_900.doc"));
    file.open(QIODevice::ReadOnly);
    EXPECT_FALSE(file.readAll().contains("Changed."));

    // A graded version (her revision of the score): its grids are saved and its viewing goes on,
    // its files kept for the upload or the exit's question.
    EXPECT_TRUE(document->EmbedNewDoc(true));
    editCall("Local_900.doc", true);
    // The state's answer and the record's flag are separate in the fakes, so both are set.
    // ClearCurrentUtterance resets the first but not the second, which is why the flag is put back
    // by hand below.
    state.graded = true;
    state.record->SetIsVersionGraded(true);
    state.calls.clear();
    document->SaveAndCloseQNMTDoc(false, true);
    EXPECT_TRUE(dialogs.calls.contains("SaveMTReviewXML"));
    EXPECT_FALSE(state.calls.contains("RDREndView 1")) << "the revised review was released at its close";
    state.record->SetIsVersionGraded(false);

    // Nothing in the framer: nothing asked.
    state.calls.clear();
    EXPECT_EQ(document->SaveAndCloseQNMTDoc(false, true), "");
    EXPECT_TRUE(state.calls.isEmpty());

    EXPECT_TRUE(document->EmbedNewDoc(true));
    // In this mode, with qaInterface at 1, the close saves the QA grid.
    settings.mode = WorkQueueModeType::MTReviewCurrent;
    settings.qaInterface = 1;
    document->SetUnlockAndClose(true);
    editCall("Local_900.doc", true);
    document->SaveAndCloseQNMTDoc(false, true);
    EXPECT_TRUE(dialogs.calls.contains("SaveQAReviewXML"));
}

TEST_F(DocumentFixture, FeatureInstallComesBackWhenOpeningAFileFails) {
    app->FeatureInstall = 2;
    // The hook runs once the framer has opened the document, so this failure comes late, with a
    // document already active. The second failure below has no file at all; FeatureInstall must be
    // back at 2 after both.
    framer->onOpen = [](const word::DocumentPtr&) { rt::raise(5174, "This file could not be found."); };
    writeDocument("Local_950.doc", "Text.");
    EXPECT_THROW(document->EmbedExistingDoc(download("Local_950.doc"), false), rt::Error);   // inside the framer
    EXPECT_EQ(app->FeatureInstall, 2);
    framer->onOpen = {};
    EXPECT_THROW(document->EmbedExistingDoc(download("Local_none.doc"), false), rt::Error);
    EXPECT_EQ(app->FeatureInstall, 2);
}

TEST_F(DocumentFixture, AFramerThatCannotCreateRestartsTheWordProcessorOnce) {
    // The first CreateNew raises an error and brings the counter to 0, so the repetition succeeds
    // after the host was asked to end the word processor.
    framer->createFailures = 1;
    EXPECT_TRUE(document->EmbedNewDoc(false));
    EXPECT_EQ(host.calls.count("TerminateLastInstanceOfWord"), 1);

    // Two failures use up the attempt and its one repetition, so the embedding gives up and
    // returns false instead of throwing.
    framer->createFailures = 2;
    const qint32 count = document->QuillonDocumentCount();
    EXPECT_FALSE(document->EmbedNewDoc(false));
    EXPECT_FALSE(document->DocumentLoaded());
    EXPECT_EQ(document->QuillonDocumentCount(), count - 1);   // the close of the one before
}

TEST_F(DocumentFixture, AfterACrashTheNextEmbeddingTakesTheWordProcessorAgain) {
    app->Kill();
    document->HandleWordCrash();
    EXPECT_FALSE(document->QuillonDocumentLoaded());
    EXPECT_FALSE(document->DocumentLoaded());
    EXPECT_TRUE(host.calls.contains("UnlockWord"));
    app = std::make_unique<word::Application>();
    app->Start();
    // TestFramer keeps a reference to its application, so a new application needs a new framer,
    // and Init must hand that framer to the document before anything is embedded.
    framer = std::make_unique<TestFramer>(*app);
    document->Init(framer.get(), &state, "Placeholder");
    ASSERT_TRUE(document->EmbedNewDoc(false));
    ASSERT_TRUE(document->WordAppObject());
    EXPECT_EQ(document->WordAppObject()->Application(), app.get());
    EXPECT_TRUE(document->WordAppObject()->Addin());
}

TEST_F(DocumentFixture, AnEmbeddingThatFindsADictationInTheRunningWordProcessorEndsIt) {
    // Makes the document let go of the word processor while the application itself goes on
    // running.
    document->HandleWordCrash();
    writeDocument("Local_990.doc", "Held by an earlier framer.");
    // Opened straight in the application, past the framer, so the next embedding meets a dictation
    // that it did not load.
    app->Documents().Open(download("Local_990.doc"));
    document->Init(framer.get(), &state, "Placeholder");
    ASSERT_TRUE(app->alive());
    EXPECT_FALSE(document->EmbedNewDoc(false));
    EXPECT_FALSE(app->alive());
}

TEST_F(DocumentFixture, TearDownDeletesTheLinkedDocumentsThatAreStillThere) {
    // The temporary QFile creates an empty file and closes it at the end of the statement. b.doc
    // is marked below but never created, so the clean-up must pass over a missing file and still
    // reach c.doc.
    QFile(temp.file("a.doc")).open(QIODevice::WriteOnly);
    QFile(temp.file("c.doc")).open(QIODevice::WriteOnly);
    document->MarkLinkDocForCleanup(temp.file("a.doc"));
    document->MarkLinkDocForCleanup(temp.file("b.doc"));
    document->MarkLinkDocForCleanup(temp.file("c.doc"));
    ASSERT_TRUE(QFile::exists(temp.file("a.doc")) && QFile::exists(temp.file("c.doc")));
    document->TearDown();
    EXPECT_FALSE(QFile::exists(temp.file("a.doc")));
    EXPECT_FALSE(QFile::exists(temp.file("c.doc")));
    EXPECT_FALSE(document->WordAppObject());
}

}  // namespace

// A dictation built from its draft and closed without a change leaves no document file
// behind (nor an auto-saved copy), so it counts as untouched, as it was downloaded. Any
// change keeps the file with it: typing (also once saved), a header changed on disk, an
// upload, and a document that was already there when it was opened.
TEST_F(DocumentFixture, ADraftClosedUnchangedLeavesNoDocumentFileAndAnyChangeKeepsIt) {
    // The flag existed decides whether a file is written first and is also passed to editCall; act
    // is the change made while the dictation is open, empty for none; kept tells whether the file
    // must remain after the close.
    struct Case {
        const char* name;
        bool existed;
        std::function<void(const QString& id)> act;
        bool upload;
        bool kept;
    };
    const auto type = [this](const QString&) { document->CurrentDoc()->Range()->InsertAfter(" More."); };
    const Case cases[] = {
        {"only opened", false, {}, false, false},
        {"typed", false, type, false, true},
        {"typed and saved",
         false,
         [&](const QString& id) {
             // After the save there are no unsaved changes, so a close that looked at those alone
             // would take this row for untouched and delete typed text.
             type(id);
             document->CurrentDoc()->Save();
         },
         false, true},
        {"formatted", false, [this](const QString&) { document->CurrentDoc()->Range()->SetBold(true); }, false, true},
        {"header changed", false,
         [this](const QString& id) {
             // Changes the header file while the document's text stays as loaded; the document
             // file has to be kept all the same.
             QFile header(download("Local_" + id + ".hd3"));
             ASSERT_TRUE(header.open(QIODevice::WriteOnly));
             header.write("<Header changed=\"1\"/>");
         },
         false, true},
        {"uploaded", false, {}, true, true},
        {"opened again", true, {}, false, true},
    };
    qint32 id = 960;
    for (const Case& c : cases) {
        const QString number = QString::number(++id), name = "Local_" + number + ".doc";
        if (c.existed) writeDocument(name, "Typed before.");
        document->SetUnlockAndClose(true);
        editCall(name, c.existed);
        ASSERT_TRUE(document->QuillonDocumentLoaded()) << c.name;
        ASSERT_TRUE(QFile::exists(download(name))) << c.name << ": the set-up saves the document";
        // The auto-saved copy is made by hand, since the fake host records InitAutoSave without
        // writing a file.
        QFile(download("Local_" + number + "AutoSave.doc")).open(QIODevice::WriteOnly);
        if (c.act) c.act(number);
        document->SaveAndCloseQNMTDoc(c.upload, true);
        EXPECT_EQ(QFile::exists(download(name)), c.kept) << c.name;
        if (!c.kept) { EXPECT_FALSE(QFile::exists(download("Local_" + number + "AutoSave.doc"))) << c.name; }
        EXPECT_TRUE(document->EmbedNewDoc(true));
    }
}
