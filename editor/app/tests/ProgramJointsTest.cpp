// A unit test of the program's joints, through the wiring the editor's main makes and by
// calls no person can make: the command window's dialog rows reach the header area's dialog
// controller, the document reads the dictation's header fields, the amendment command gets
// past its record-number test, the profile's shortcut options reach the command rows, the
// add-in's template request is answered and the document's pend reaches the dictation's
// record; the focus sink hands the focus on to the header form; an offline session refuses
// the server commands and its get next takes the offline way.
#include "HeaderRoad.h"

#include "addin/QuillonConnector.h"
#include "platform/win/IniFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "state/core/loginfollowup/OfflineVerifier.h"

#include <QFileInfo>

namespace {

using roadtest::HeaderRoad;

class ProgramJoints : public HeaderRoad {
protected:
    // The servlet's profile with an option's value changed.
    void setOption(const QByteArray& id, const QByteArray& value) {
        QByteArray options = *server->data().file("options.xml");
        const qsizetype at = options.indexOf("<optionID>" + id + "</optionID>");
        ASSERT_GE(at, 0) << id.constData();
        const qsizetype from = options.indexOf("<value>", at), to = options.indexOf("</value>", at);
        options.replace(from + 7, to - from - 7, value);
        devserver::DataFolder::writePrivateFile(server->data().path("options.xml"), options);
    }
};

TEST_F(ProgramJoints, TheDialogRowsTheHeaderFieldsTheShortcutOptionsAndTheTemplateAddressAreJoined) {
    const auto* dictation = enginetest::generatedDictation();
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    audio::setOutputBackendName("null");
    transcription::ServeAddinSessions();
    serveDictation(*dictation, "<fieldValuePair><fieldTypeID>11</fieldTypeID><value>MRN-0042</value></fieldValuePair>",
                   {{"isLinkDictationAllowed", "Y"}});
    setOption("104", "TRUE");  // create has a shortcut, split (103) has none
    bindTheTemplatesKeys();
    ASSERT_NO_FATAL_FAILURE(logInAndWait());
    ASSERT_NO_FATAL_FAILURE(getNext());
    ASSERT_EQ(area().CurrentDialogType(), header::kDialogTypeHeader) << headerLines().toStdString();
    const qsizetype errorsBefore = detailLog().count("Error 91");

    // Alt-Shift-E's header summary, then Alt-E brings the header back.
    EXPECT_EQ(pressInDocument("Alt+Shift+E"), header::kDialogTypeHeaderSummary) << headerLines().toStdString();
    EXPECT_EQ(pressInDocument("Alt+E"), header::kDialogTypeHeader) << headerLines().toStdString();
    EXPECT_EQ(detailLog().count("Error 91"), errorsBefore) << "no row met a missing controller";

    // The dictation's record number, as the document and the add-in's field request read it.
    editor::DocumentHost& host = container->DocumentHosting(&link->Manager());
    EXPECT_EQ(host.CurrentFieldValue(11), "MRN-0042");
    EXPECT_EQ(host.CurrentFieldValue(99), "") << "a field the dictation does not hold";
    // The amendment command gets past its record-number test to the addendum search.
    const auto searched = [&] {
        for (const auto& entry : server->log().entries())
            if (entry.requestNumber == 421) return entry.fieldNames().contains("medicalRecordNumber");
        return false;
    };
    // Its form shows the dictation's record number; the person closes it by Cancel once the
    // search has gone out.
    forms.answerEvery(QStringLiteral("^Quillon MT - Search for Dictations To Link$"), QStringLiteral("^MRN-0042$"), [&](QDialog& form) {
        EXPECT_TRUE(waitFor(searched, 20000)) << servlet();
        // The form takes its clicks again once the search's answer is in.
        EXPECT_TRUE(waitFor([&] {
            const auto* cancel = form.findChild<QAbstractButton*>(QStringLiteral("cmdCancel"));
            return cancel && cancel->isVisible() && cancel->isEnabled();
        }, 20000)) << "Cancel never came up";
        return QStringLiteral("cmdCancel");
    });
    pressInDocument("Alt+Shift+A");
    EXPECT_TRUE(waitFor(searched, 20000)) << servlet();
    EXPECT_EQ(forms.shown().size(), 1) << forms.shown().join("\n").toStdString();
    for (const QString& box : boxTexts()) EXPECT_FALSE(box.contains("medical record number")) << box.toStdString();

    // Options 104 and 103 of the profile, as the command rows read them.
    editor::CommandSettings* settings = container->Targets().settings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->CreateHasShortCut());
    EXPECT_FALSE(settings->SplitHasShortCut());
    pressInDocument("Alt+Shift+6");
    EXPECT_TRUE(detailLog().contains("Split Dictation via shortcut but shortcut disabled."));

    // The add-in's template request is answered with the template location: the template
    // page the login saved from the servlet.
    addin::QuillonConnector* connector = document().WordAppObject()->Addin().get();
    ASSERT_NE(connector, nullptr);
    QString url;
    connector->RetrieveTemplateURL.fire(url);
    EXPECT_EQ(url, link->state().TemplateLocationRequest());
    EXPECT_TRUE(url.endsWith("/TemplateBrowser.html")) << url.toStdString();
    EXPECT_TRUE(QFileInfo::exists(url)) << url.toStdString();

    // The document's pend (a table line too long, a split's note) goes through the work flow
    // to the dictation's record.
    host.PendCurrentDictation("Kept for the split.", true);
    host.PendCurrentDictation("Tables too wide.", false);
    const auto record = link->state().CurrentUtteranceObject();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->PotentialHoldNoteForSplit(), "Kept for the split.");
    EXPECT_TRUE(record->CurrentHoldNote().contains("Tables too wide.")) << record->CurrentHoldNote().toStdString();
}

// The focus sink lies below the window's visible area and the document object takes it out
// of the tab order before it embeds, so no click or Tab reaches it: the test tells the window
// that the document lost the focus and gives the sink the focus. It hands the focus to the
// header form's first field.
TEST_F(ProgramJoints, TheFocusSinkGivesTheFocusToTheHeaderFormsFirstField) {
    ASSERT_NO_FATAL_FAILURE(getTheDictation());
    if (IsSkipped()) return;
    clsHeaderInstance* form = area().CurrentForm();
    ASSERT_NE(form, nullptr) << detailLog().right(4000).toStdString();
    ASSERT_FALSE(container->Dummy1().TabStop()) << "the embed took the sink out of the tab order";
    forms::Control* firstField = dynamic_cast<header::HeaderControlWrapper&>(*form->ControlWrapper()).Control().FirstTab();
    ASSERT_NE(firstField, nullptr);
    container->oFramer_LostFocus();
    container->Dummy1().GotFocus.fire();
    EXPECT_EQ(container->focusWidget(), firstField->widget());
}

TEST_F(ProgramJoints, AnOfflineSessionRefusesServerCommandsAndGetsNextOffline) {
    // The installation lets the batch login's pass phrase work offline.
    const QString modules = folder.file("modules");
    QDir().mkpath(modules);
    win::WritePrivateProfileString("Installation", "OfflineWorkPassword",
                                   modQuillonClientUtils::sfnOfflineWorkPasswordSetting("s3cret&pass"),
                                   modules + "/Installation.ini");
    QFile::copy(testsupport::binaryFolder() + "/version.txt", modules + "/version.txt");
    stateMade = [&](editor::StateMainLink& made) { made.state().context().appTrace().modulePath = modules; };
    // Nothing of the institution was kept from that login: each file the session reads is missing.
    for (const char* missing : {"^No console feature file for institution , location 0 ", "^No institution file for institution  and location 0",
                                "^m_objAppConsoleSettings is uninitialized\\.", "^File not found: ", "^Unable to find startup xml: ",
                                "^The institution id \"\" is not a number", "^QuillonMT has encountered an unexpected problem\\.",
                                "^Error 1 parsing printer list: "})
        expectError(2, QString::fromLatin1(missing));
    // The user logged in online on this machine before, and gives that password again.
    ASSERT_TRUE(QNMTState::offlineverifier::Store(QFileInfo(appFile("QNBatch.ini")).absolutePath(), "demo", QStringLiteral("s3cret&pass")));
    prompts.input(QStringLiteral("s3cret&pass"));
    ASSERT_NO_FATAL_FAILURE(logInAndWait());
    EXPECT_TRUE(link->SessionSettingsObject().WorkingOffline());

    // The upload's own offline refusal: the toolbar's key refuses sooner without a document,
    // and offline none can be downloaded, so no key of a person's reaches it.
    win::SendMessage(container->CommandWindow(), win::WM_USER + 11, 0, 0);
    EXPECT_TRUE(boxTexts().contains("You cannot  upload transcriptions  when working offline."))
        << boxTexts().join("\n").toStdString();

    // Nothing is downloaded: the offline get next says so and leaves the editor free.
    ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+N"));
    ASSERT_TRUE(waitFor([&] {
        return !boxTexts().filter("There are no more dictations currently downloaded on your machine.").isEmpty();
    }, 20000)) << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
    auto* workFlow = container->Targets().workFlow();
    ASSERT_NE(workFlow, nullptr);
    EXPECT_FALSE(workFlow->Busy());
}

}  // namespace
