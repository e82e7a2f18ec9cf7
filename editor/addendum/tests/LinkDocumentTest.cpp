// The link preview on the offscreen platform: its make-up by signature and link status, the
// chosen dictation's header and text, the buttons and the amended file, the MT-review
// grades of a linked dictation, and the guard that keeps the text off the clipboard.
#include "editor/addendum/TrackChangesRemoval.h"
#include "editor/addendum/frmLinkDocument.h"
#include "editor/session/EditorContext.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Screen.h"
#include "platform/runtime/Error.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <tuple>

namespace {

using namespace addendum;

struct Area : LinkDocumentArea {
    void SaveMTReviewXML() override { calls << "save"; }
    void RemoveNewMTRCEntriesFromGridAndDoc() override { calls << "remove"; }
    void DisableNewModificationsToMTRCGrid() override { calls << "disable"; }
    qint32 QAReviewInterface() override { return reviewInterface; }
    qint32 WorkQueueMode() override { return mode; }
    void ShowFormModally(forms::Form& form) override {
        form.show();
        if (whileShown) whileShown();
    }
    QStringList calls;
    qint32 reviewInterface = 1, mode = 0;
    std::function<void()> whileShown;
};

class LinkDocumentTest : public editortest::EditorTest {
protected:
    LinkDocumentTest() {
        logToAppFolder();
        editor::editorContext().appTrace().detailLogPath = appFile("Logs/detail.log");
    }
    void init(bool isSigned = true, qint32 status = 0, const QString& id = "4711") {
        form.Init(id, isSigned, status, appPath(), "500", "3");
    }
    QString caption(const char* name) const { return form.control(name).Text(); }
    bool usable(const char* name) const {
        const QWidget* widget = form.control(name).widget();
        return !widget->isHidden() && widget->isEnabled();
    }
    QString detailLog() const { return QString::fromUtf8(readApp("Logs/detail.log")); }
    void showActive() {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void hd3(const QByteArray& pairs) {
        writeApp("Downloads/Local_4711.hd3", "<InfoResponse><dictation>" + pairs + "</dictation></InfoResponse>");
    }
    static QByteArray pair(const char* type, const char* value) {
        return QByteArray("<fieldValuePair><fieldTypeID>") + type + "</fieldTypeID><value>" + value + "</value></fieldValuePair>";
    }

    Area area;
    frmLinkDocument form{area};
};

TEST_F(LinkDocumentTest, SignatureAndLinkStatusChooseCaptionButtonsAndExplanation) {
    const struct {
        bool isSigned;
        qint32 status;
        const char* explanation;
    } cases[] = {
        {true, 0, ""},
        {false, 0, ""},
        {true, 1, "This dictation has not yet been transcribed"},
        {false, 2, "An unsigned addendum already exists for this dictation, and is currently being transcribed."},
        {true, 3, "An unsigned addendum already exists for this dictation. Please select that document"},
        {true, 4, "This dictation is a signed addendum to another document."},
        {false, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isSigned << " " << c.status);
        Area own;
        frmLinkDocument preview(own);
        preview.Init("4711", c.isSigned, c.status, appPath(), "500", "3");
        const auto& text = preview.control("rtbDictationText");
        const auto visible = [&](const char* name) { return !preview.control(name).widget()->isHidden(); };
        const auto enabled = [&](const char* name) { return preview.control(name).widget()->isEnabled(); };
        EXPECT_EQ(preview.windowTitle(), c.isSigned ? "Quillon MT - Link This Document To The Current Dictation"
                                                    : "Quillon MT - Amend This Document With The Current Dictation");
        EXPECT_EQ(visible("cmdLink"), c.isSigned);
        EXPECT_EQ(preview.control("cmdLinkAndInsert").Text(), c.isSigned ? "Link and &Insert" : "&Amend");
        EXPECT_EQ(preview.control("cmdCancel").Text(), "Cance&L");
        EXPECT_EQ(enabled("cmdLink"), c.status == 0);
        EXPECT_EQ(enabled("cmdLinkAndInsert"), c.status == 0);
        EXPECT_TRUE(enabled("cmdCancel"));
        const QString explanation = preview.control("lblExplanation").Text();
        EXPECT_TRUE(*c.explanation ? explanation.startsWith(QString::fromLatin1(c.explanation)) : explanation.isEmpty());
        EXPECT_EQ(text.Top(), c.status == 0 ? 2100 : 2400);
        EXPECT_NEAR(text.Height(), c.status == 0 ? 6195 : 5895, 15);
        EXPECT_EQ(preview.Action(), c.isSigned ? laNone : laAmend);
        EXPECT_TRUE(preview.Canceled());
        EXPECT_EQ(preview.control("lblDictationID").Text(), "4711");
    }
}

TEST_F(LinkDocumentTest, TheHeaderFileFillsTheLabelsAndProperties) {
    hd3(pair("93", "John") + pair("94", "Smith") + pair("11", "M-1") + pair("12", "V7") + pair("20", "Dr Who") +
        pair("30", "Consult") + pair("61", "03/07/2009") + pair("62", "03/09/2009") + pair("70", "North") +
        pair("", "lost") + pair("13", "") + pair("99", "unknown type"));
    init();
    EXPECT_EQ(caption("lblPatientName"), "Smith, John");
    EXPECT_EQ(caption("lblMRN"), "M-1");
    EXPECT_EQ(caption("lblVisitCode"), "V7");
    EXPECT_EQ(caption("lblSpeaker"), "Dr Who");
    EXPECT_EQ(caption("lblWorkType"), "Consult");
    EXPECT_EQ(caption("lblStartDate"), "03/07/2009");
    EXPECT_EQ(caption("lblEndDate"), "03/09/2009");
    EXPECT_EQ((QStringList{form.PatientFirstName(), form.PatientLastName(), form.MRN(), form.VisitCode(), form.SpeakerName(),
                           form.WorkType(), form.StartDate(), form.EndDate(), form.BusinessEntity()}),
              (QStringList{"John", "Smith", "M-1", "V7", "Dr Who", "Consult", "03/07/2009", "03/09/2009", "North"}));
}

// A header that keeps the patient's name in one field ("Last, First") names the patient by
// it; name parts of their own come first.
TEST_F(LinkDocumentTest, AWholeNameFieldNamesThePatientWithoutNameParts) {
    for (const auto& [fields, shown, last, first] :
         {std::tuple{pair("10", "Quinlan, Rose"), "Quinlan, Rose", "Quinlan", "Rose"},
          std::tuple{pair("10", "Quinlan"), "Quinlan", "Quinlan", ""},
          std::tuple{QByteArray(pair("10", "Other, Name") + pair("94", "Quinlan")), "Quinlan", "Quinlan", ""}}) {
        hd3(fields);
        frmLinkDocument preview(area);
        preview.Init("4711", true, 0, appPath(), "500", "3");
        EXPECT_EQ(preview.control("lblPatientName").Text(), shown);
        EXPECT_EQ(preview.PatientLastName(), last);
        EXPECT_EQ(preview.PatientFirstName(), first);
    }
}

TEST_F(LinkDocumentTest, AMissingOrEmptyHeaderLeavesTheLabelsEmpty) {
    init();
    EXPECT_EQ(caption("lblPatientName"), "");
    EXPECT_EQ(caption("lblMRN"), "");

    hd3("");
    frmLinkDocument withNode(area);
    withNode.Init("4711", true, 0, appPath(), "500", "3");
    EXPECT_EQ(withNode.control("lblPatientName").Text(), "") << "no name part, no comma";

    // A patient with one name part shows it without the comma.
    for (const auto& [fields, shown] : {std::pair{pair("94", "Quinlan"), "Quinlan"}, std::pair{pair("93", "Rose"), "Rose"}}) {
        hd3(fields);
        frmLinkDocument onePart(area);
        onePart.Init("4711", true, 0, appPath(), "500", "3");
        EXPECT_EQ(onePart.control("lblPatientName").Text(), shown);
    }

    hd3(pair("zz", "x"));
    frmLinkDocument badType(area);
    try {
        badType.Init("4711", true, 0, appPath(), "500", "3");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 13);
    }
}

TEST_F(LinkDocumentTest, AChosenIdThatIsNotDigitsNamesNoFile) {
    writeApp("x.doc", "{\\rtf1 secret}");
    for (const char* id : {"../../x", "", "12a"}) {
        frmLinkDocument preview(area);
        try {
            preview.Init(id, true, 0, appPath() + "/Downloads/local_", "500", "3");
            ADD_FAILURE() << id;
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), 13);
        }
        EXPECT_EQ(preview.DocumentToInsert(), "");
        EXPECT_EQ(preview.DocumentText(), "");
    }
}

TEST_F(LinkDocumentTest, AMissingDocumentShowsThePlaceholderAndAmendWritesNothing) {
    init(false);
    EXPECT_EQ(form.DocumentToInsert(), appFile("Downloads/local_4711.doc"));
    EXPECT_EQ(form.rtbDictationText().Text(), "[ there is no text associated with this dictation ]");
    form.cmdLinkAndInsert_Click();
    EXPECT_FALSE(form.Canceled());
    EXPECT_EQ(form.Action(), laAmend);
    EXPECT_FALSE(QFile::exists(form.DocumentToInsert()));
}

TEST_F(LinkDocumentTest, OnlyAmendRewritesTheDocumentWithoutItsMarks) {
    const QByteArray content = "{\\rtf1\\ansi\\rsid12 {\\deleted gone}kept\\par}\r\n}";
    const QString read = QString::fromLatin1(content) + "\r\n";
    for (const bool isSigned : {true, false}) {
        writeApp("Downloads/Local_4711.doc", content);
        Area own;
        frmLinkDocument preview(own);
        preview.Init("4711", isSigned, 0, appPath(), "500", "3");
        EXPECT_EQ(preview.DocumentToInsert(), appFile("Downloads/Local_4711.doc"));
        EXPECT_EQ(preview.DocumentText(), read);
        EXPECT_TRUE(preview.rtbDictationText().Text().contains("kept"));
        EXPECT_FALSE(preview.rtbDictationText().Text().contains("gone"));
        preview.cmdLinkAndInsert_Click();
        EXPECT_FALSE(preview.Canceled());
        EXPECT_EQ(preview.Action(), isSigned ? laLinkAndInsert : laAmend);
        EXPECT_EQ(preview.DocumentText(), read);
        EXPECT_EQ(readApp("Downloads/Local_4711.doc"),
                  isSigned ? content : (RemoveTrackChangesTags(read) + "\r\n").toLatin1());
        EXPECT_EQ(QDir(appFile("Downloads")).entryList(QDir::Files), QStringList{"Local_4711.doc"});
        EXPECT_EQ(own.calls, QStringList{"save"});
    }
}

TEST_F(LinkDocumentTest, CancelAndTheFramesCloseKeepTheDocumentAndThePresetAction) {
    writeApp("Downloads/Local_4711.doc", "{\\rtf1\\rsid1 a}");
    init(false);
    area.whileShown = [&] { form.cmdCancel_Click(); };
    form.ShowModally();
    EXPECT_TRUE(form.isHidden());
    EXPECT_TRUE(form.Canceled());
    EXPECT_EQ(form.Action(), laAmend);
    EXPECT_EQ(readApp("Downloads/Local_4711.doc"), "{\\rtf1\\rsid1 a}");

    frmLinkDocument linking(area);
    linking.Init("4711", true, 0, appPath(), "500", "3");
    area.whileShown = [&] { linking.close(); };
    linking.ShowModally();
    EXPECT_TRUE(linking.isHidden());
    EXPECT_TRUE(linking.Canceled());
    EXPECT_EQ(linking.Action(), laNone);
    EXPECT_TRUE(detailLog().contains("Closing Amendment form"));
    EXPECT_TRUE(area.calls.isEmpty());
}

TEST_F(LinkDocumentTest, NewGradesOfALinkedDictationAreDroppedOnlyInVersion10PendingListReview) {
    writeApp("Downloads/Local_500.qag", "<InfoResponse><error><version>3</version></error><error><version>2</version></error>"
                                        "</InfoResponse>");
    const struct {
        qint32 reviewInterface, mode;
        const char* current;
        bool dropped;
    } cases[] = {{2, 1, "500", true}, {2, 0, "500", false}, {1, 1, "500", false}, {2, 1, "501", false}, {2, 1, "../500", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        prompts.clear();
        Area own;
        own.reviewInterface = c.reviewInterface;
        own.mode = c.mode;
        frmLinkDocument preview(own);
        preview.Init("4711", true, 0, appPath(), c.current, "3");
        preview.cmdLink_Click();
        EXPECT_EQ(preview.Action(), laLink);
        EXPECT_TRUE(preview.isHidden());
        EXPECT_EQ(own.calls, (c.dropped ? QStringList{"save", "remove", "disable"} : QStringList{"save"}));
        if (c.dropped) {
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].text, "MT Review is not allowed for linked dictations.  Any new grades you associated "
                                               "with the child dictation (500) will be removed and not saved.");
            EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
        } else {
            EXPECT_TRUE(prompts.shown().empty());
        }
    }
}

TEST_F(LinkDocumentTest, CtrlAndALaterTakeTheFocusOffTheText) {
    init();
    showActive();
    auto& text = form.rtbDictationText();
    text.setFocus();
    QTest::keyClick(&text, Qt::Key_Control);
    EXPECT_EQ(QApplication::focusWidget(), &text);
    QTest::keyClick(&text, Qt::Key_B);
    QTest::keyClick(&text, Qt::Key_A);
    EXPECT_NE(QApplication::focusWidget(), &text);
    EXPECT_TRUE(detailLog().contains("Control A"));
}

TEST_F(LinkDocumentTest, OnlyWhatReachedTheClipboardInThePreviewIsEmptied) {
    writeApp("Downloads/Local_4711.doc", "{\\rtf1 patient text}");
    init();
    forms::clipboard::SetText("copied elsewhere");
    showActive();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(forms::clipboard::GetText(), "copied elsewhere");
    EXPECT_TRUE(detailLog().contains("Amendment form deactivated: clearing clipboard"));

    showActive();
    auto& text = form.rtbDictationText();
    text.setFocus();
    text.selectAll();
    text.copy();
    EXPECT_EQ(forms::clipboard::GetText(), "patient text");
    form.control("cmdCancel").widget()->setFocus();
    EXPECT_EQ(forms::clipboard::GetText(), "");

    text.setFocus();
    text.copy();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(forms::clipboard::GetText(), "");
}

TEST_F(LinkDocumentTest, TheTextReachesTheTraceOnlyAtHeavyDebug) {
    writeApp("Downloads/Local_4711.doc", "{\\rtf1 patient text}");
    init();
    showActive();
    auto& text = form.rtbDictationText();
    for (const qint32 level : {2, 4}) {
        editor::editorContext().appTrace().traceLevel = level;
        text.setFocus();
        forms::clipboard::SetText(QStringLiteral("clip%1").arg(level));
        text.setSelStart(0);
        text.setSelLength(7);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text.viewport(), &move);
        EXPECT_NE(QApplication::focusWidget(), &text);
        const QString log = detailLog();
        EXPECT_TRUE(log.contains("Trying to select some text"));
        const QString clip = QStringLiteral("Clipboard.GetText clip") + QString::number(level);
        EXPECT_EQ(log.contains(clip), level == 4);
        EXPECT_EQ(log.contains(" selectionpatient"), level == 4);
    }
}

}  // namespace
