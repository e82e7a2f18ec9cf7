// The document-state refresh, the unlock check and the leftover files of a session.
#include "SessionFixture.h"
#include "WorkInMode.h"

#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "state/settings/clsSettings.h"

#include <QFile>

namespace QNMTState::testing {

namespace {

// Checks the session's helpers around downloaded dictations: the variables handed to the document,
// the questions before an unlock, leftover files, the printer list and the machine's name. The
// fixture writes a dictation as a group of files in Downloads, and startWith() logs in and has the
// state object turn the config files found there into records. The tests then call the state
// object directly and read the result from its getters, from the recorded message boxes, from the
// detail log or from the folder. Files that start-up itself has to judge must be written before
// startWith().
constexpr qint32 kYes = 6, kNo = 7;

class SessionUtilities : public Session {
protected:
    // Writes the record file and its companions for one id. Later tests rely on the values set
    // here: document version 2 and the audio range 1000 to 4000 in the .off file. The extra text
    // goes inside the Row element, so it has to be complete elements.
    void writeDictation(const QString& id, const QByteArray& extra = {}) {
        folder.write("Downloads/Local_" + id + ".cfg", "<Row>\r\n    <utteranceID>" + id.toUtf8() +
                                                           "</utteranceID>\r\n    <documentVersion>2</documentVersion>\r\n" + extra +
                                                           "</Row>\r\n");
        for (const char* extension : {"wav", "aux", "doc"}) folder.write("Downloads/Local_" + id + "." + extension, "data");
        folder.write("Downloads/Local_" + id + ".hd3", "<Header/>");
        folder.write("Downloads/Local_" + id + ".off", "<InfoResponse><audioStart>1000</audioStart><audioEnd>4000</audioEnd></InfoResponse>");
    }
    // Logs in first and writes the dictations afterwards, so start-up does not see them. With an
    // empty list it still reads whatever config files are already in the folder.
    void startWith(const QStringList& ids) {
        initWithBatchLogin();
        tick(3);
        state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
        for (const QString& id : ids) writeDictation(id, "    <institutionName>Mercy</institutionName>\r\n");
        // The files were added behind the running session's back; this call makes records of them,
        // and without it the download collection would not hold the new ids.
        state->ReadConfigFilesToObjectCollection();
    }
};

}  // namespace

TEST_F(SessionUtilities, TheRefreshCarriesTheSessionValuesAndKeepsAVersionItCannotRead) {
    startWith({QStringLiteral("100")});
    trace::ContextScope scope(state->context());
    auto& options = *state->Options();
    options.setCommPort(QStringLiteral("NoNe"));
    options.setPreviousAudioSpeed(120);
    options.setPreviousAudioVolume(7);
    options.setWordsInRect(5);
    options.setShowRectangle(false);
    options.setWordZoom(150);
    options.setHighlightType(App_RangeHighlightType(1));
    const auto vars = state->DocStateVars();
    ASSERT_NE(vars, nullptr);
    // Both variables get a value beforehand to tell overwriting from leaving alone: COM1 must be
    // replaced by an empty port, while the version must survive a refresh that has no record to
    // read it from.
    vars->setCommPort(QStringLiteral("COM1"));
    vars->setCurrentDocumentVersion(QStringLiteral("kept"));

    // No dictation being edited: offsets 0, no institution, the version kept.
    state->RefreshDocStateVars();
    EXPECT_EQ(vars->AudioStartOffset(), 0);
    EXPECT_EQ(vars->AudioEndOffset(), 0);
    EXPECT_EQ(vars->CommPort(), QString()) << "NONE in any case is no port";
    EXPECT_EQ(vars->CurrentUtteranceInstitution(), QString());
    EXPECT_EQ(vars->CurrentDocumentVersion(), QStringLiteral("kept"));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("The current UtteranceObject is nothing cannot retrieve the DocumentVersion")));

    // The refresh takes its values from the current record, so the dictation is selected first,
    // then its offsets are loaded and the work mode set. Version 2, the institution Mercy and the
    // offsets 1000 and 4000 all go back to the files startWith() wrote.
    state->SetCurrentlyEditedUtterance(QStringLiteral("100"));
    state->InitAudioOffsets(*state->CurrentUtteranceObject());
    workIn(*state, WorkQueueModeType::MTReviewCurrent);
    state->RefreshDocStateVars();
    EXPECT_EQ(vars->AudioStartOffset(), 1000);
    EXPECT_EQ(vars->AudioEndOffset(), 4000);
    EXPECT_EQ(vars->CurrentlyEditedUtterance(), QStringLiteral("100"));
    EXPECT_EQ(vars->CurrentUtteranceInstitution(), QStringLiteral("Mercy"));
    EXPECT_EQ(vars->PreviousAudioSpeed(), 120);
    EXPECT_EQ(vars->PreviousAudioVolume(), 7);
    EXPECT_EQ(vars->WordsInRect(), 5);
    EXPECT_FALSE(vars->ShowRectangle());
    EXPECT_FALSE(vars->ForceCrash());
    // The mode set by workIn() reaches the document variables as a plain number, 4 for
    // MTReviewCurrent.
    EXPECT_EQ(vars->WorkqueueMode(), 4);
    EXPECT_EQ(vars->WordZoom(), 150);
    EXPECT_EQ(vars->RangeHighlightType(), App_RangeHighlightType(1));
    EXPECT_EQ(vars->CurrentDocumentVersion(), QStringLiteral("2"));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Retrieving Word zoom = 150")));
    // Reports a box by its text, which tells more than a wrong count would. The refresh is
    // expected to show none.
    for (const auto& box : prompts.shown()) ADD_FAILURE() << box.text.toStdString();
}

TEST_F(SessionUtilities, TheUnlockCheckAsksWhereTheUserStillMeansToWork) {
    // The four flags describe where the dictation stands, answers holds the replies in the order
    // the boxes will take them, and the last two fields are the expected decision and number of
    // boxes.
    struct Case {
        const char* name;
        bool inOwnQueue, downloaded, uploadPending, loaded;
        std::vector<qint32> answers;
        bool doUnlock;
        std::size_t questions;
    };
    // One No is enough to keep the lock, and a No to the first question does not spare the user
    // the second: No then Yes still gives two boxes and no unlock. A pending upload ends the check
    // after one Yes, also without an unlock. A dictation already opened in this session is
    // unlocked without a question.
    const Case cases[] = {
        {"neither queued nor downloaded", false, false, false, false, {}, true, 0},
        {"both, Yes then No", true, true, false, false, {kYes, kNo}, false, 2},
        {"both, No then Yes", true, true, false, false, {kNo, kYes}, false, 2},
        {"upload pending after a Yes", true, true, true, false, {kYes}, false, 1},
        {"downloaded and already opened", false, true, false, true, {}, true, 0},
        {"downloaded, unopened, Yes", false, true, false, false, {kYes}, true, 1},
    };
    startWith({QStringLiteral("100")});
    // The key is the letter U before the id, and the version must be the 2 from the config file.
    const auto record = state->CurrentDownloadCollection()->Item(QStringLiteral("U100"), QStringLiteral("2"));
    ASSERT_NE(record, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        for (const qint32 answer : c.answers) prompts.answer(answer);
        auto own = state->NewUtteranceCollection(DBRQUEUE::qNormal);
        if (c.inOwnQueue) own->AddCompleteObject(record, record->ConfigFile());
        state->SetUserSpecifiedQueue(own);
        // The same record serves the whole table, so status and loaded mark are set again on each
        // pass; otherwise the pending upload of one row would decide the next.
        record->SetStatusCode(c.uploadPending ? UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED : UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
        record->SetLoadedDuringThisSession(c.loaded);
        // Starts as false, so a true afterwards must have been set by the call through its
        // reference parameter.
        bool doUnlock = false;
        // Id 555 has no record, which plays the dictation that was not downloaded while 100 stays
        // in the collection.
        state->CheckQueueBeforeUnlocking(c.downloaded ? QStringLiteral("100") : QStringLiteral("555"), doUnlock, QStringLiteral("2"));
        EXPECT_EQ(doUnlock, c.doUnlock);
        EXPECT_EQ(prompts.shown().size(), c.questions);
        // Takes the user's queue away again so the next row starts without it.
        state->SetUserSpecifiedQueue(nullptr);
    }
}

TEST_F(SessionUtilities, OrphanedSubDocumentsGoAtStartAndSavedCopiesComeBack) {
    // The clean-up runs during start-up, so these files must exist before startWith(). The config
    // file of 1234 is what keeps its two sub-documents; 77 and 78 have none and go, whatever the
    // case of their names.
    writeDictation(QStringLiteral("1234"));
    folder.write("Downloads/Quillon Document 1234.doc", "header");
    folder.write("Downloads/Quillon Document 1234 CCLIST.doc", "cc");
    folder.write("Downloads/Quillon Document 77.doc", "orphan");
    folder.write("Downloads/quillon document 78 cclist.doc", "orphan in lower case");
    folder.write("Temp/Local_1234.sav", "saved edit");
    startWith({});
    EXPECT_TRUE(QFile::exists(folder.file("Downloads/Quillon Document 1234.doc")));
    EXPECT_TRUE(QFile::exists(folder.file("Downloads/Quillon Document 1234 CCLIST.doc")));
    EXPECT_FALSE(QFile::exists(folder.file("Downloads/Quillon Document 77.doc")));
    EXPECT_FALSE(QFile::exists(folder.file("Downloads/quillon document 78 cclist.doc")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Deleting QUILLON DOCUMENT 77.DOC")));

    // The saved copy replaces the text "data" in the document, and the .sav file is gone
    // afterwards, so a second restore has nothing to work on.
    state->RestoreTempFile(QStringLiteral("1234"));
    EXPECT_EQ(folder.read("Downloads/Local_1234.doc"), "saved edit");
    EXPECT_FALSE(QFile::exists(folder.file("Temp/Local_1234.sav")));
    state->RestoreTempFile(QStringLiteral("1234"));  // nothing saved any more: nothing happens
    EXPECT_EQ(folder.read("Downloads/Local_1234.doc"), "saved edit");

    folder.write("Temp/Local_9.sav", "left");
    folder.write("UploadSaves/Local_9.xrn", "saved upload");
    EXPECT_TRUE(state->UploadSavesExist(QStringLiteral("Local_9.xrn")));
    // Followed from UploadSaves, this path leads to a file that does exist. The answer must still
    // be false, since the name points outside that folder.
    EXPECT_FALSE(state->UploadSavesExist(QStringLiteral("../Temp/Local_9.sav")));
    state->ShutDown();
    // The leftover copy need not be gone when ShutDown() returns, so transfers are run until it
    // is.
    ASSERT_TRUE(runTransfersUntil([&] { return !QFile::exists(folder.file("Temp/Local_9.sav")); }));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

TEST_F(SessionUtilities, ThePrintersAreReadOnceAndAMissingListIsAnError) {
    // The state object exists but has not been initialized, so there is no server to take an
    // address from. startWith() then initializes this same object.
    makeState();
    EXPECT_EQ(state->DatabaseURL(), QString()) << "no server set up yet";
    startWith({});
    // The name is built from the institution and location ids, so it can be put together once the
    // login has supplied them.
    const QString file = QStringLiteral("SearchLists_") + state->InstitutionID() + QLatin1Char('_') + state->LocationID() +
                         QStringLiteral(".xml");
    EXPECT_THROW(state->InstitutionPrinterList(), rt::Error) << "no search-list file yet";
    folder.write(file, "<InfoResponse><other/></InfoResponse>");
    EXPECT_FALSE(state->InstitutionPrinterList()) << "none in the file: asked again next time";
    folder.write(file, "<InfoResponse><institutionPrinter><printer>Ward 3</printer></institutionPrinter></InfoResponse>");
    // Once a list has been found it is kept. The file is rewritten below, yet the next call must
    // still answer Ward 3; the empty result before was not kept, or this call would have returned
    // it.
    const xml::Node first = state->InstitutionPrinterList();
    ASSERT_TRUE(first);
    folder.write(file, "<InfoResponse><institutionPrinter><printer>Changed</printer></institutionPrinter></InfoResponse>");
    EXPECT_EQ(state->InstitutionPrinterList().text(), QStringLiteral("Ward 3"));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

TEST_F(SessionUtilities, TheMachineIdentityIsKeptAndLocksElsewhereAreListed) {
    startWith({});
    const QString computer = modQuillonClientUtils::sfnMachineID();
    EXPECT_EQ(state->MachineID(), computer);
    EXPECT_EQ(state->ComputerName(), computer);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Initializing MachineName entry in xml on this machine.")));
    {
        trace::ContextScope scope(state->context());
        clsAppMachineInfo info;
        info.Init(folder.path(), QStringLiteral("5"));
        // Stores a foreign name where start-up had just written this computer's own. The next
        // InitializeMachineID() has to notice the difference, log the old name and store the
        // current one.
        info.setMachineName(QStringLiteral("OLDBOX"));  // the folder came from another workstation
    }
    state->InitializeMachineID();
    EXPECT_EQ(state->MachineID(), computer);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("OLDBOX is now obsolete on this machine.  Creating MachineID")));

    auto locks = state->NewUtteranceCollection(DBRQUEUE::qNormal);
    locks->Add(12, 1, QStringLiteral("8"), QString(), QStringLiteral("1"));
    auto elsewhere = state->NewUtteranceCollection(DBRQUEUE::qNormal);
    // Record 13 names the machine holding its lock and 14 does not, so 14 must be listed with
    // "Unknown machine".
    elsewhere->Add(13, 1, QStringLiteral("8"), QString(), QStringLiteral("1"))->SetMachineID(QStringLiteral("WARD-PC"));
    elsewhere->Add(14, 1, QStringLiteral("8"), QString(), QStringLiteral("1"));
    state->SetMachineID(QString());
    // Drops earlier boxes, because the checks below address the list by index.
    prompts.clear();
    state->WarnAboutLocksWithNoDownloads(locks);
    state->WarnAboutLockOnOtherMachines(elsewhere);
    // A missing collection must be accepted without a box: three calls, two boxes.
    state->WarnAboutLockOnOtherMachines(nullptr);
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("The following dictations are locked to mt1 but not downloaded on this machine:\r\n\r\n12"));
    EXPECT_EQ(prompts.shown()[1].text, QStringLiteral("The following dictations are locked to mt1 on a different machine:\r\n"
                                                      "\r\n13 ( locked on: WARD-PC)\r\n14 ( locked on: Unknown machine)"));
    EXPECT_EQ(prompts.shown()[1].title, QStringLiteral("Quillon MT Warning"));
}

}  // namespace QNMTState::testing
