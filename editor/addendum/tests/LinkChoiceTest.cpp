// The chosen dictation after its download, with a scripted preview: the document check,
// the preview half a second later, the choice handed over and the link request's end.
#include "editor/addendum/frmAddendum.h"
#include "editor/addendum/frmLinkDocument.h"
#include "editor/session/EditorContext.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/win/Files.h"
#include "platform/win/Timers.h"
#include "shared/trace/modAppTrace.h"

#include <functional>
#include <memory>

namespace {

using namespace addendum;

// What a preview was given and how often it was shown, kept past the preview's end.
struct PreviewSeen {
    QStringList init;
    int shown = 0;
};

struct ScriptedPreview : LinkPreview {
    void Init(const QString& id, bool isSigned, qint32 status, const QString& app, const QString& current,
              const QString& version) override {
        seen->init = QStringList{id, isSigned ? "signed" : "unsigned", QString::number(status), app, current, version};
    }
    void ShowModally() override {
        ++seen->shown;
        if (whileShown) whileShown();
    }
    bool Canceled() const override { return canceled; }
    qint32 Action() const override { return action; }
    QString DocumentToInsert() const override { return file; }
    QString DocumentText() const override { return "{\\rtf1 text}"; }
    QString PatientFirstName() const override { return "Jane"; }
    QString PatientLastName() const override { return "Doe"; }
    QString MRN() const override { return "M1"; }
    QString VisitCode() const override { return "V1"; }
    QString SpeakerName() const override { return "Dr Who"; }
    QString WorkType() const override { return "Consult"; }
    QString StartDate() const override { return "03/07/2009"; }
    QString EndDate() const override { return "03/08/2009"; }
    QString BusinessEntity() const override { return "North"; }
    std::shared_ptr<PreviewSeen> seen = std::make_shared<PreviewSeen>();
    std::function<void()> whileShown;
    bool canceled = true;
    qint32 action = laNone;
    QString file;
};

struct Recorder : AddendumState, AddendumArea, LinkDocumentArea {
    void PostDictationSearch(const QString&) override {}
    void PostDownloadLinkDictation(const QString& id, const QString& version) override { calls << "download " + id + " " + version; }
    void PostLinkDictation(const QString& id, const QString& parent, bool checkOut) override {
        calls << QStringLiteral("link %1 %2 %3").arg(id, parent).arg(checkOut);
    }
    void ApplyDateFormat(QObject*, qint32) override {}
    win::HWND ContainerWindow() override { return 0; }
    std::unique_ptr<LinkPreview> NewLinkDocument() override {
        if (realPreview) return std::make_unique<frmLinkDocument>(*this);
        auto made = std::make_unique<ScriptedPreview>(next);
        made->seen = std::make_shared<PreviewSeen>();
        last = made->seen;
        return made;
    }
    void MarkLinkDocForCleanup(const QString& path) override { calls << "cleanup " + path; }
    qint32 PendingReasonInterface() override { return pendingInterface; }
    void SetPendingReasonXMLFile(const QString& file) override { calls << "pending " + file; }
    void SaveMTReviewXML() override {}
    void RemoveNewMTRCEntriesFromGridAndDoc() override {}
    void DisableNewModificationsToMTRCGrid() override {}
    qint32 QAReviewInterface() override { return 1; }
    qint32 WorkQueueMode() override { return 0; }
    void ShowFormModally(forms::Form& preview) override {
        preview.show();
        QMetaObject::invokeMethod(preview.findChild<QObject*>(pressed), "click");
    }
    bool realPreview = false;
    QString pressed;
    QStringList calls;
    ScriptedPreview next;
    std::shared_ptr<PreviewSeen> last;
    qint32 pendingInterface = 1;
};

class LinkChoiceTest : public editortest::EditorTest {
protected:
    LinkChoiceTest() : form(recorder) {
        logToAppFolder();
        editor::editorContext().appTrace().detailLogPath = appFile("Logs/detail.log");
        form.setUtteranceID("500");
        form.setCurrentDocumentVersion("3");
        form.setMedicalRecordNumber("M1");
        form.Init(recorder);
        prompts.clear();
    }
    ~LinkChoiceTest() override { form.ReleaseStateMain(); }
    // The search found the dictation, View Document downloaded it, and the download ended.
    void downloaded(const QString& error = {}) {
        recorder.DictationSearchResults.fire("<InfoResponse><WorkQueueItem><linkStatus>0</linkStatus><utteranceID>" + chosen +
                                                 "</utteranceID><version>2</version></WorkQueueItem></InfoResponse>",
                                             false);
        form.cmdOK_Click();
        recorder.LinkDictationCandidate.fire(error);
    }
    void document() { writeApp("Downloads/Local_4711.DOC", "{\\rtf1 text}"); }
    void choose(qint32 action, const QString& file = {}) {
        recorder.next.canceled = false;
        recorder.next.action = action;
        recorder.next.file = file;
    }
    bool inputEnabled() const { return form.control("cmdOK").widget()->isEnabled(); }
    QString detailLog() const { return QString::fromUtf8(readApp("Logs/detail.log")); }

    QString chosen = "4711";
    Recorder recorder;
    win::TimerOverride timers;
    frmAddendum form;
};

TEST_F(LinkChoiceTest, ADownloadErrorOrAMissingDocumentOpensNoPreview) {
    downloaded("Download failed: 404");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Download failed: 404"));
    EXPECT_TRUE(inputEnabled());

    prompts.clear();
    downloaded();
    EXPECT_EQ(boxTexts(), QStringList{"Quillon MT was unable to download any document for the selected dictation (4711)."});
    EXPECT_TRUE(prompts.shown()[0].style & prompt::style::SystemModal);
    EXPECT_TRUE(inputEnabled());
    timers.advance(1000);
    EXPECT_EQ(recorder.last, nullptr);
}

TEST_F(LinkChoiceTest, AnIdThatIsNotDigitsIsNeitherDownloadedNorLookedFor) {
    writeApp("Downloads/Local_4711.doc", "{\\rtf1 text}");
    chosen = "../4711";
    recorder.DictationSearchResults.fire("<InfoResponse><WorkQueueItem><linkStatus>0</linkStatus><utteranceID>" + chosen +
                                             "</utteranceID><version>2</version></WorkQueueItem></InfoResponse>",
                                         false);
    form.cmdOK_Click();
    EXPECT_TRUE(recorder.calls.filter("download").isEmpty());
    EXPECT_EQ(boxTexts(), QStringList{"Quillon MT was unable to download any document for the selected dictation (../4711)."});
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(form.control("lblStatus").Text(), QString());
}

TEST_F(LinkChoiceTest, ThePreviewOpensHalfASecondLaterAndACancelKeepsNone) {
    document();
    recorder.next.file = appFile("Downloads/Local_4711Link.doc");
    bool disabledBehind = false;
    recorder.next.whileShown = [&] { disabledBehind = !inputEnabled(); };
    downloaded();
    timers.advance(499);
    EXPECT_EQ(recorder.last, nullptr);
    timers.advance(1);
    ASSERT_NE(recorder.last, nullptr);
    EXPECT_EQ(recorder.last->shown, 1);
    EXPECT_TRUE(disabledBehind);
    EXPECT_EQ(recorder.last->init, (QStringList{"4711", "unsigned", "0", appPath(), "500", "3"}));
    EXPECT_EQ(recorder.calls, (QStringList{"download 4711 2", "cleanup " + appFile("Downloads/Local_4711Link.doc")}));
    EXPECT_EQ(form.Action(), laNone);
    EXPECT_TRUE(inputEnabled());
    timers.advance(1000);
    EXPECT_EQ(recorder.last->shown, 1);
}

TEST_F(LinkChoiceTest, OnlyAnAmendmentChecksTheParentOut) {
    document();
    for (const qint32 action : {laLink, laAmend}) {
        recorder.calls.clear();
        choose(action);
        downloaded();
        timers.advance(500);
        EXPECT_EQ(recorder.calls, (QStringList{"download 4711 2", QStringLiteral("link 500 4711 %1").arg(action == laAmend)}));
        EXPECT_FALSE(inputEnabled());
        timers.advance(250);
        EXPECT_EQ(form.control("lblStatus").Text(), "Linking Dictations 500 and 4711");
        EXPECT_EQ(form.Action(), action);
        EXPECT_EQ(form.MRN(), "M1");
        EXPECT_EQ(form.BusinessEntity(), "North");
    }
}

TEST_F(LinkChoiceTest, AFailedLinkGoesBackToNone) {
    document();
    choose(laLink);
    downloaded();
    timers.advance(500);
    form.show();
    recorder.LinkDictation.fire("Dictation 4711 is locked", true);
    EXPECT_EQ(form.Action(), laNone);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Dictation 4711 is locked"));
    EXPECT_TRUE(inputEnabled());
    EXPECT_FALSE(form.isHidden());
    EXPECT_EQ(form.control("lblStatus").Text(), QString());
}

TEST_F(LinkChoiceTest, AConfirmedLinkHandsTheChoiceBackAndHides) {
    document();
    choose(laLinkAndInsert, appFile("Downloads/Local_4711Link.doc"));
    downloaded();
    timers.advance(500);
    form.show();
    recorder.LinkDictation.fire("<InfoResponse/>", false);
    EXPECT_TRUE(form.isHidden());
    EXPECT_EQ(form.Action(), laLinkAndInsert);
    EXPECT_EQ(form.FileToBeInserted(), appFile("Downloads/Local_4711Link.doc"));
    EXPECT_EQ(form.TextToBeInserted(), "{\\rtf1 text}");
    EXPECT_TRUE(detailLog().contains("Addended dictation + inserted4711"));
}

TEST_F(LinkChoiceTest, AnAmendmentHandsOverThePendingReasonsOnlyToTheVersion10Grid) {
    document();
    for (const qint32 pendingInterface : {1, 2}) {
        recorder.calls.clear();
        recorder.pendingInterface = pendingInterface;
        choose(laAmend);
        downloaded();
        timers.advance(500);
        recorder.LinkDictation.fire("<InfoResponse/>", false);
        const QStringList pending = recorder.calls.filter("pending ");
        EXPECT_EQ(pending, pendingInterface == 2 ? QStringList{"pending " + appFile("Downloads/Local_4711.pr")} : QStringList());
    }
}

TEST_F(LinkChoiceTest, WithBoxesSuppressedThePreviewCountsAsCancelled) {
    document();
    choose(laLink);
    modAppTrace::SuppressMessageBoxes(true);
    downloaded();
    timers.advance(500);
    modAppTrace::SuppressMessageBoxes(false);
    ASSERT_NE(recorder.last, nullptr);
    EXPECT_EQ(recorder.last->shown, 0);
    EXPECT_TRUE(recorder.calls.filter("link ").isEmpty());
    EXPECT_EQ(form.Action(), laNone);
    EXPECT_TRUE(inputEnabled());
}

TEST_F(LinkChoiceTest, TheRealPreviewHandsBackTheChosenDictation) {
    document();
    writeApp("Downloads/Local_4711.hd3", "<InfoResponse><dictation><fieldValuePair><fieldTypeID>11</fieldTypeID>"
                                         "<value>M-9</value></fieldValuePair></dictation></InfoResponse>");
    recorder.realPreview = true;
    recorder.pressed = "cmdLinkAndInsert";
    downloaded();
    timers.advance(500);
    EXPECT_EQ(recorder.calls, (QStringList{"download 4711 2", "cleanup " + appFile("Downloads/Local_4711.DOC"),
                                           "link 500 4711 1"}));
    EXPECT_EQ(form.Action(), laAmend);
    EXPECT_EQ(form.MRN(), "M-9");
    EXPECT_EQ(form.FileToBeInserted(), appFile("Downloads/Local_4711.DOC"));
    EXPECT_EQ(form.TextToBeInserted(), "{\\rtf1 text}\r\n");
}

TEST_F(LinkChoiceTest, APreviewThatCannotBeSetUpIsReportedAndTheInputComesBack) {
    document();
    writeApp("Downloads/Local_4711.hd3", "<InfoResponse><dictation><fieldValuePair><fieldTypeID>x</fieldTypeID>"
                                         "<value>M-9</value></fieldValuePair></dictation></InfoResponse>");
    recorder.realPreview = true;
    downloaded();
    timers.advance(500);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Type mismatch"));
    EXPECT_TRUE(inputEnabled());
    EXPECT_TRUE(recorder.calls.filter("link ").isEmpty());
}

}  // namespace
