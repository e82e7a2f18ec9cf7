// The commands on the selected rows: what a download, a lock change and the average-grade
// request carry, and the checks and questions before a download.
#include "WorkQueueFixture.h"

#include "platform/forms/ListView.h"
#include "requestserver/record/clsUtterances.h"
#include "state/settings/clsSettings.h"

#include "platform/prompt/Prompt.h"

#include <QDir>
#include <functional>
#include <utility>

namespace QNMTState::testing {

namespace {

using CA = QNC_COMPLETION_ACTION;
// Kept as a plain number because Actions() is compared with lists of qint32.
constexpr qint32 kHeader = qint32(DBR_REQUEST_TYPE::DBR_GETHEADER);

// The tests share one collection, listed, between themselves and the window. open() must come
// before list(), which dereferences that collection, and manual refresh is turned on before the
// window shows so that its load asks for no work list and leaves the window free for commands.
class Selection : public WorkQueue {
protected:
    void open(WorkQueueModeType mode) {
        startSession(mode, QStringLiteral("256"));
        state->Options()->setManualWorkqueueRefresh(true);
        QList<GridColumn> columns = standardColumns();
        columns << GridColumn{"documentVersion", "Version", "4", "500"};
        // The grid file has to be in place before ShowQueue loads the window, and reviewed
        // retrieval has a grid file of its own.
        folder.write(mode == WorkQueueModeType::RDR ? QStringLiteral("QueueGrid_RDR.xml") : QStringLiteral("QueueGrid.xml"),
                     gridFile(columns));
        QDir().mkpath(state->DownloadPath());
        host->ShowQueue(false);
        listed = std::make_shared<ReqServer::clsUtterances>();
    }
    // Each call adds to the same collection and hands all of it to the window again. Rows selected
    // by earlier calls stay selected: list(73, "1") followed by list(73, "2") leaves both U73.1
    // and U73.2 selected, which the tests for several rows rely on.
    void list(qint32 id, const QString& version, bool selected = true) {
        record(*listed, id, version);
        window().FillListView(listed, {});
        window().lvUtteranceID().listItems().Item(QStringLiteral("U%1.%2").arg(id).arg(version))->setSelected(selected);
    }
    // The latest request posted with that completion action; null when none.
    std::shared_ptr<ReqServer::clsDatabaseRequest> posted(CA action, DBRQUEUE queue = DBRQUEUE::qNormal) const {
        // There is no early return on a match: a later request replaces an earlier one, so a test
        // that posts the same action twice gets the second while the first is still queued.
        std::shared_ptr<ReqServer::clsDatabaseRequest> found;
        for (const auto& request : state->Server(queue)->DatabaseRequests()->NewEnum())
            if (request->CompletionAction() == action) found = request;
        return found;
    }
    std::shared_ptr<ReqServer::clsUtterances> listed;
};

// Boxes as the script answers them, but the first one lets something happen meanwhile, as a
// completion may while a box is up.
class BoxWithCompletion : public prompt::Service {
public:
    BoxWithCompletion(prompt::Scripted& script, std::function<void()> meanwhile)
        : m_script(script), m_meanwhile(std::move(meanwhile)) {}
    qint32 messageBox(const QString& text, qint32 style, const QString& title) override {
        // The exchange empties the member before the call, so the action runs for the first box
        // only, even if it brings up a box itself. It runs before the script answers, so the
        // caller gets its answer when the change has already happened.
        if (const auto meanwhile = std::exchange(m_meanwhile, {})) meanwhile();
        return m_script.messageBox(text, style, title);
    }
    std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultValue) override {
        return m_script.inputBox(text, title, defaultValue);
    }

private:
    // Held by reference, so the script must outlive this object; boxes still count in the script's
    // shown list.
    prompt::Scripted& m_script;
    std::function<void()> m_meanwhile;
};

}  // namespace

TEST_F(Selection, TheDownloadsActionsFollowModeReviewAndLock) {
    // The first and third cases have the same three flags and differ only in mode, so 51 and 61
    // after the header come from reviewed retrieval itself. The second case turns on review and
    // lock together. The lists are compared as vectors, so the order of the actions counts too.
    const struct {
        WorkQueueModeType mode;
        bool mtReview, v10, lock;
        std::vector<qint32> actions;
    } cases[] = {
        {WorkQueueModeType::Normal, false, true, false, {1, kHeader}},
        {WorkQueueModeType::PendingListReview, true, true, true, {3, 1, kHeader, 58, 51, 62, 61}},
        {WorkQueueModeType::RDR, false, true, false, {1, kHeader, 51, 61}},
    };
    open(WorkQueueModeType::Normal);
    list(70, QStringLiteral("1"));
    for (const auto& c : cases) {
        // The window was opened once, in normal mode, and stays open through the cases. DoDownload
        // therefore has to read the mode, the setting and the interface type when it is called and
        // not when the window loads.
        state->SetWorkQueueMode(c.mode);
        state->Options()->ApplyValueToSetting(98, c.mtReview ? QStringLiteral("True") : QStringLiteral("False"));
        state->AppConsoleSettings()->setPendingReasonInterface(c.v10 ? PendingReasonInterfaceType::v10Interface
                                                                     : PendingReasonInterfaceType::v9Interface);
        window().DoDownload(c.lock ? LOCK_TYPE::LOCK_HARD : LOCK_TYPE::LOCK_NONE);
        const auto request = posted(CA::CA_LISTVIEWDOWNLOAD);
        ASSERT_TRUE(request) << qint32(c.mode);
        EXPECT_EQ(request->Actions(), c.actions) << qint32(c.mode);
        EXPECT_TRUE(request->WorkQueue()->GridDownload());
        EXPECT_EQ(request->Utterances()->Count(), 1);
        // This compares the record itself, not its contents: request and list share one object, so
        // the configuration path checked next can be seen from both.
        EXPECT_EQ(request->Utterances()->NewEnum().front(), listed->NewEnum().front()) << "the record the list holds";
        EXPECT_EQ(request->Utterances()->NewEnum().front()->ConfigFile(), state->DownloadPath() + QStringLiteral("/Local_70.cfg"));
        // Without the removal a case that posted nothing would still find the request of the case
        // before it.
        state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->Remove(request->ID());
    }
}

TEST_F(Selection, NothingSelectedOrOnlyUnknownRowsPostNothing) {
    open(WorkQueueModeType::Normal);
    // The row is there but not selected, so the first half tests an empty selection and not an
    // empty list. Both commands then only write to the log, with no box.
    list(71, QStringLiteral("1"), false);
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    window().doSourceControlOperation(CONTROL_OPERATION::OP_CHECKOUT);
    EXPECT_FALSE(posted(CA::CA_LISTVIEWDOWNLOAD));
    EXPECT_FALSE(posted(CA::CA_LISTVIEWSOURCECONTROL));
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No utterances were selected for an download.")));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("No utterances were selected for this operation.")));

    // A row whose record neither collection holds is left out; the others go.
    ReqServer::clsUtterances stray;
    // AddRow shows the row without putting its record in a collection the window knows. Of the two
    // rows selected below, 72 finds no record and is logged, 71 does, and the request carries one
    // record.
    window().AddRow(*record(stray, 72, QStringLiteral("1")));
    window().lvUtteranceID().listItems().Item(QStringLiteral("U72.1"))->setSelected(true);
    window().lvUtteranceID().listItems().Item(QStringLiteral("U71.1"))->setSelected(true);
    window().doSourceControlOperation(CONTROL_OPERATION::OP_CHECKIN);
    const auto request = posted(CA::CA_LISTVIEWSOURCECONTROL);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Actions(), std::vector<qint32>{qint32(DBR_REQUEST_TYPE::DBR_CHECKIN)});
    EXPECT_EQ(request->Utterances()->Count(), 1);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Utterance 72 is not in the utterance collections.")));
}

TEST_F(Selection, TwoVersionsOrAnotherVersionOnDiskStopTheDownload) {
    open(WorkQueueModeType::Normal);
    list(73, QStringLiteral("1"));
    list(73, QStringLiteral("2"));
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    ASSERT_EQ(prompts.shown().size(), 1u);
    // Two rows are selected but their number is named once, since the box lists dictations and not
    // rows.
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("You have selected multiple documents versions of the following "
                                                      "dictations:\r\n73\r\nYou may only download one document version at a time."));
    EXPECT_FALSE(posted(CA::CA_LISTVIEWDOWNLOAD));

    prompts.clear();
    // With version 2 deselected the first check passes. The configuration file written next says
    // version 2 is on disk while version 1 is selected, which brings the second check into play.
    window().lvUtteranceID().listItems().Item(QStringLiteral("U73.2"))->setSelected(false);
    folder.write(QStringLiteral("Downloads/Local_73.cfg"), "<Row><documentVersion>2</documentVersion></Row>");
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("Quillon has already downloaded a different document version "
                                                                  "for some of the dictation IDs you have selected(73).")));
    EXPECT_FALSE(posted(CA::CA_LISTVIEWDOWNLOAD));
}

TEST_F(Selection, AnEditedDocumentGoesOnlyWhenTheDownloadGoesAhead) {
    open(WorkQueueModeType::PendingListReview);
    list(74, QStringLiteral("1"));
    list(74, QStringLiteral("2"));
    for (const char* extension : {".doc", ".hd3", ".wav", ".QAG"})
        folder.write(QStringLiteral("Downloads/Local_74") + QLatin1String(extension), "x");
    // Yes is ready for whatever box comes up. If the overwrite question were asked before the
    // check for two versions, the files would be deleted and the expectations below would fail.
    prompts.answer(6);
    prompts.answer(6);
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    EXPECT_FALSE(posted(CA::CA_LISTVIEWDOWNLOAD)) << "two versions";
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("Downloads/Local_74.doc")))) << "a stopped download deletes nothing";
    EXPECT_FALSE(posted(CA::CA_PLAINUNLOCK)) << "and unlocks nothing";

    // Only U74.1 remains selected, so the version check passes and the overwrite question is
    // reached. Answering 7, No, drops that row and leaves nothing to post.
    window().lvUtteranceID().listItems().Item(QStringLiteral("U74.2"))->setSelected(false);
    prompts.clear();
    prompts.answer(7);
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    EXPECT_FALSE(posted(CA::CA_LISTVIEWDOWNLOAD)) << "No leaves the only row out";
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("You have already edited utterance 74.\r\nDo want to download this "
                                                      "utterance again and overwrite the existing edits?"));

    // The same row again, now answered Yes: the request is posted, and all four kept files go, not
    // just the document.
    prompts.answer(6);
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    ASSERT_TRUE(posted(CA::CA_LISTVIEWDOWNLOAD));
    for (const char* extension : {".doc", ".hd3", ".wav", ".QAG"})
        EXPECT_FALSE(QFile::exists(appFile(QStringLiteral("Downloads/Local_74") + QLatin1String(extension)))) << extension;
}

// Another address's dictation of the number, kept here with someone's work on it, is no edit
// of hers: the download is asked for without a question, to be refused with its reason, and
// nothing of the kept files goes, nor is anything unlocked first.
TEST_F(Selection, ANumberKeptForAnotherAddressIsDownloadedWithoutOverwritingItsFiles) {
    open(WorkQueueModeType::PendingListReview);
    list(76, QStringLiteral("1"));
    // The version equals the selected row's, so the check for a different version gives no reason
    // to stop. The address in the file is what marks the kept dictation as another one.
    folder.write(QStringLiteral("Downloads/Local_76.cfg"),
                 "<Row><utteranceID>76</utteranceID><documentVersion>1</documentVersion><DatabaseURL>"
                 "http://elsewhere.example:8642/servlet/PenmanServlet</DatabaseURL><Login>ann</Login></Row>");
    for (const char* extension : {".doc", ".hd3", ".wav", ".QAG"})
        folder.write(QStringLiteral("Downloads/Local_76") + QLatin1String(extension), "kept");
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    // Only the overwrite question is ruled out here; the test leaves open whether some other box
    // appears.
    for (const auto& box : prompts.shown())
        EXPECT_FALSE(box.text.contains(QStringLiteral("already edited"))) << box.text.toStdString();
    EXPECT_TRUE(posted(CA::CA_LISTVIEWDOWNLOAD));
    EXPECT_FALSE(posted(CA::CA_PLAINUNLOCK)) << "unlocked before the download";
    // The contents are compared and not mere existence, so a file that was replaced or emptied
    // fails as well.
    for (const char* extension : {".doc", ".hd3", ".wav", ".QAG"})
        EXPECT_EQ(folder.read(QStringLiteral("Downloads/Local_76") + QLatin1String(extension)), "kept") << extension;
}

TEST_F(Selection, ReviewedRetrievalOverwritesWithoutAskingAndUnlocksFirst) {
    open(WorkQueueModeType::RDR);
    list(75, QStringLiteral("1"));
    folder.write(QStringLiteral("Downloads/Local_75.doc"), "x");
    folder.write(QStringLiteral("Downloads/Local_75.wav"), "x");
    window().DoDownload(LOCK_TYPE::LOCK_NONE);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(QFile::exists(appFile(QStringLiteral("Downloads/Local_75.doc"))));
    // Here the recording stays, whereas an overwrite in pending list review takes the .wav file
    // with the document.
    EXPECT_TRUE(QFile::exists(appFile(QStringLiteral("Downloads/Local_75.wav")))) << "only the document";
    QStringList order;
    // The queue is read in its own order and reduced to the two actions of interest. The anchors
    // in the pattern make it match whole numbers, so an action such as 12 is not mistaken for 2.
    for (const auto& request : state->Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum())
        order << QString::number(qint32(request->CompletionAction()));
    EXPECT_EQ(order.filter(QRegularExpression(QStringLiteral("^(2|%1)$").arg(qint32(CA::CA_PLAINUNLOCK)))),
              (QStringList{QString::number(qint32(CA::CA_PLAINUNLOCK)), QStringLiteral("2")}))
        << "the unlock goes before the download";
}

TEST_F(Selection, TheAverageGradeAsksForTheSelectedVersionsAndItsWaitIsBounded) {
    open(WorkQueueModeType::Normal);
    // Nothing selected: the box says what to select, and nothing is asked.
    window().RetrieveAverageScore();
    EXPECT_FALSE(posted(CA::CA_GETAVERAGESCORE, DBRQUEUE::qHighPriority));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("Select the dictations whose average grade you want to see, then ask again."));
    EXPECT_FALSE(window().RefreshIsRunning());

    list(75, QStringLiteral("2"));
    window().RetrieveAverageScore();
    // The request goes to the high-priority queue, so posted() has to be told to look there and
    // not in the normal one.
    auto request = posted(CA::CA_GETAVERAGESCORE, DBRQUEUE::qHighPriority);
    ASSERT_TRUE(request);
    // The lambda captures by reference, so after request is assigned again further down it reads
    // the newer request's parameter.
    const auto parameter = [&] {
        return request->GenericRequests()->GetFirst(DBR_REQUEST_TYPE::DBR_GETAVERAGESCORE)->Parameters()->Item(QStringLiteral("ParmString"))->ParmValue();
    };
    EXPECT_EQ(parameter(), QStringLiteral("<DocumentIdentifierList><DocumentIdentifier><utteranceID>75</utteranceID>"
                                          "<version>2</version></DocumentIdentifier></DocumentIdentifierList>"));
    EXPECT_TRUE(window().RefreshIsRunning());
    // The grade request has no answer yet, so the window is busy and the download is refused with
    // a box, the second after the one for the empty selection.
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    ASSERT_EQ(prompts.shown().size(), 2u) << "busy";
    EXPECT_TRUE(prompts.shown()[1].text.startsWith(QStringLiteral("Quillon is in the process of retrieving the average grade")));
    // No answer is ever delivered in this test, so only the time limit can end the busy state.
    timers.advance(frmQuillonClientManager::kRefreshWaitLimitMs);
    EXPECT_FALSE(window().RefreshIsRunning()) << "no answer came";

    // Row 75 is deselected but stays in the list. The next parameter names 76 and 77 alone, in
    // list order, which shows that it is built from the selection.
    window().lvUtteranceID().listItems().Item(QStringLiteral("U75.2"))->setSelected(false);
    list(76, QStringLiteral("3"));
    list(77, QStringLiteral("1"));
    window().RetrieveAverageScore();
    request = posted(CA::CA_GETAVERAGESCORE, DBRQUEUE::qHighPriority);
    EXPECT_EQ(parameter(), QStringLiteral("<DocumentIdentifierList><DocumentIdentifier><utteranceID>76</utteranceID>"
                                          "<version>3</version></DocumentIdentifier><DocumentIdentifier><utteranceID>77"
                                          "</utteranceID><version>1</version></DocumentIdentifier></DocumentIdentifierList>"));
}

TEST_F(Selection, ARowWhoseTextIsNoDictationNumberNamesNoFiles) {
    open(WorkQueueModeType::Normal);
    list(78, QStringLiteral("1"));
    // Only the cell's text changes; the row's key is still U78.1. The download takes the number
    // from the text, and "../78" is not a number, so the row is logged and left out.
    window().SetCellValue(QStringLiteral("78"), QStringLiteral("utteranceID"), QStringLiteral("../78"), QStringLiteral("1"));
    // An edited document for 78 lies ready, so the overwrite question would come up if the row
    // were still taken for that dictation.
    folder.write(QStringLiteral("Downloads/Local_78.doc"), "edited");
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    EXPECT_TRUE(prompts.shown().empty()) << "no overwrite question for it";
    EXPECT_FALSE(posted(CA::CA_LISTVIEWDOWNLOAD));
    EXPECT_TRUE(detailLog().contains(QStringLiteral("names no dictation number")));
}

}  // namespace QNMTState::testing

namespace QNMTState::testing {

// A work list that arrives while the overwrite question is up refills the list: the walk
// stops at the first place gone and the download carries what it had gathered.
TEST_F(Selection, AListRefilledUnderTheQuestionPostsWhatWasGathered) {
    // Row 80 has no document on disk and is gathered without a question. Row 81 has one, so its
    // question comes up, and meanwhile the list is replaced by one holding only 90. The walk then
    // ends before 82.
    open(WorkQueueModeType::Normal);
    list(80, QStringLiteral("1"));
    list(81, QStringLiteral("1"));
    list(82, QStringLiteral("1"));
    folder.write(QStringLiteral("Downloads/Local_81.doc"), "edited");
    BoxWithCompletion box(prompts, [&] {
        auto fresh = std::make_shared<ReqServer::clsUtterances>();
        record(*fresh, 90, QStringLiteral("1"));
        window().lvUtteranceID().listItems().Clear();  // as a refresh begins
        window().FillListView(fresh, {});
    });
    // Declared after box and so destroyed before it, which means the override never outlives the
    // service it refers to.
    prompt::ServiceOverride withCompletion(box);
    prompts.answer(6);
    window().DoDownload(LOCK_TYPE::LOCK_HARD);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("ListView was modified while we were looping through it.  Exiting sub")));
    const auto request = posted(CA::CA_LISTVIEWDOWNLOAD);
    ASSERT_TRUE(request);
    // Nothing is expected of 81, whose question was on screen when the list changed; only the rows
    // before and after it are pinned down.
    QList<qint32> ids;
    for (const auto& record : request->Utterances()->NewEnum()) ids << record->UtteranceID();
    EXPECT_TRUE(ids.contains(80)) << "gathered before the box";
    EXPECT_FALSE(ids.contains(90)) << "the new list's rows were never walked";
    EXPECT_FALSE(ids.contains(82));
}

}  // namespace QNMTState::testing
