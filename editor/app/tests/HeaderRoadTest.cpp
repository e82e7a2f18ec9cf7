// The header area on the editor's road against the development servlet: the institution's
// header definitions come with the login (request 402), the dictation's header with the
// download, the header form is drawn on the main window with the dictation's values, and a
// value the user types reaches the servlet as the dictation's header update (request 222):
// by Confirm, or by the question the upload asks before the dictation goes. The header's
// Help and F1 open the editor's help at the header's pages. The template
// chooser takes the form's values and opens the dictation's template page from the servlet.
// A header form's Search reaches the servlet's online search, and the row chosen from its
// answer lands in the dictation's header state.
#include "HeaderRoad.h"
#include "PersonActions.h"
#include "dialogarea/contacts/ctlContacts.h"
#include "dialogarea/contacts/ctlCurrentCCList.h"
#include "platform/forms/Twips.h"
#include "editor/session/EditorContext.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "dialogarea/qareview/clsV9QAReviewDialog.h"
#include "dialogarea/qareview/ctlV9QAReview.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/forms/bridge/ReviewCriteriaPicker.h"
#include "platform/reviewgrid/HeaderCtl.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace {

using roadtest::HeaderRoad;
using roadtest::field;
using roadtest::kDefinitions;

// The editor opens the help file of its module folder.
void placeHelpFile() {
    trace::ContextScope inEditor(editor::editorContext());
    const QString moduleFolder = modAppTrace::ModulePath();
    QFile::copy(QCoreApplication::applicationDirPath() + "/QuillonMT.chm", moduleFolder + "/QuillonMT.chm");
}

TEST_F(HeaderRoad, TheHeaderIsDrawnWithTheDictationsValuesAndATypedValueGoesToTheServlet) {
    const auto* dictation = enginetest::generatedDictation();
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    audio::setOutputBackendName("null");
    transcription::ServeAddinSessions();
    bindTheTemplatesKeys();
    serveDictation(*dictation);
    ASSERT_NO_FATAL_FAILURE(logInAndWait());
    // The definitions came with the login: one form, drawn hidden on the window.
    ASSERT_EQ(area().controller().Dialog()->HeaderDialog().CurrentHeader(), nullptr);
    ASSERT_NE(textBox("txtField10"), nullptr) << headerLines().toStdString();

    ASSERT_NO_FATAL_FAILURE(getNext());
    clsHeaderInstance* form = area().CurrentForm();
    ASSERT_NE(form, nullptr) << detailLog().right(4000).toStdString();
    EXPECT_EQ(form->HeaderID(), "5");
    QLineEdit* name = textBox("txtField10");
    QLineEdit* mrn = textBox("txtField11");
    ASSERT_TRUE(name && mrn);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "Jane Doe");
    EXPECT_GT(mrn->y(), name->y() + name->height()) << "the second frame lies below the first";
    EXPECT_NE(control<QWidget>("Line0_5"), nullptr) << "a divider above the second frame";
    // The pick list's field shows its value; its drop-down holds the institution's list.
    auto* workType = control<forms::ComboBox>("txtField30_5");
    ASSERT_NE(workType, nullptr);
    EXPECT_EQ(workType->Text(), "Consultation");
    auto* list = control<RichListBox::SuperListBox>("WorkTypesList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_FALSE(list->isVisible());
    // The document lies below the header.
    EXPECT_GT(container->Framer().y(), form->ControlWrapper()->Extender()->widget()->height() / 2);
    EXPECT_GT(area().GetCurrentDialogHeight(), 0);

    // The header's Help opens the header form's page for the main window, by a click, by
    // Enter on the button and by F1 in a field.
    placeHelpFile();
    {
        modHelpFile::RecordingHelpViewer viewer;
        modHelpFile::HelpViewerOverride recording(viewer);
        auto& help = *dynamic_cast<header::HeaderControlWrapper&>(*form->ControlWrapper()).Control().HelpButton()->widget();
        // The click leaves the focus on the button, where Enter presses it.
        ASSERT_TRUE(roadtest::person::click(&help));
        ASSERT_EQ(QApplication::focusWidget(), &help);
        ASSERT_TRUE(roadtest::person::press(Qt::Key_Return));
        ASSERT_TRUE(roadtest::person::click(name));
        ASSERT_TRUE(roadtest::person::press(Qt::Key_F1));
        ASSERT_EQ(viewer.requests().size(), 3u) << detailLog().right(3000).toStdString();
        EXPECT_EQ(viewer.requests()[0].context, 2);
        EXPECT_TRUE(win::IsWindow(viewer.requests()[0].owner)) << "the main window owns it";
        EXPECT_TRUE(viewer.requests()[0].helpFile.endsWith("/QuillonMT.chm")) << viewer.requests()[0].helpFile.toStdString();
        EXPECT_EQ(viewer.requests()[1].context, 2);
        EXPECT_EQ(viewer.requests()[2].context, 2);
        EXPECT_TRUE(viewer.requests()[2].helpFile.endsWith("/QuillonMT.chm")) << viewer.requests()[2].helpFile.toStdString();
    }

    // The user types the record number and confirms it.
    ASSERT_TRUE(roadtest::person::typeInto(mrn, "MRN-0042"));
    EXPECT_TRUE(form->ConfirmEnabled());
    auto& wrapper = dynamic_cast<header::HeaderControlWrapper&>(*form->ControlWrapper());
    ASSERT_TRUE(roadtest::person::click(wrapper.Control().ConfirmButton()->widget()));
    ASSERT_TRUE(waitFor([&] { return server->data().dictationText("4711", "headerUpdate.xml").contains("MRN-0042"); }, 20000))
        << servlet() << "\n" << boxTexts().join("\n").toStdString() << detailLog().right(4000).toStdString();
    EXPECT_FALSE(server->data().dictationText("4711", "headerUpdate.xml").contains("Jane Doe")) << "only the changed field";
    EXPECT_FALSE(form->ConfirmEnabled());

    // The summary shows the name read-only while the document keeps the focus.
    EXPECT_EQ(pressInDocument("Alt+Shift+E"), header::kDialogTypeHeaderSummary) << headerLines().toStdString();
    QLineEdit* summaryName = nullptr;
    for (const auto& made : form->HeaderSummary()->SummaryControl().controls())
        if (made->Name() == "txtSummaryField10") summaryName = qobject_cast<QLineEdit*>(made->widget());
    ASSERT_NE(summaryName, nullptr);
    EXPECT_EQ(summaryName->text(), "Jane Doe");
    EXPECT_TRUE(summaryName->isReadOnly());
    EXPECT_TRUE(control<QWidget>("ctlNonGridHeader5")->isHidden()) << "the summary takes the header's place";
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();

    // A value typed and not confirmed: the upload asks first, and Yes confirms it, so the
    // servlet has the header update before the dictation.
    EXPECT_EQ(pressInDocument("Alt+E"), header::kDialogTypeHeader) << headerLines().toStdString();
    ASSERT_TRUE(roadtest::person::typeInto(mrn, "MRN-0043"));
    prompts.answer(6);
    const qsizetype before = upload();
    const auto sent = [&](int requestNumber) {
        for (const auto& entry : server->log().entries().mid(before))
            if (entry.requestNumber == requestNumber) return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return sent(203); }, 60000)) << servlet() << "\n" << boxTexts().join("\n").toStdString();
    EXPECT_TRUE(server->data().dictationText("4711", "headerUpdate.xml").contains("MRN-0043"));
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts()[0].startsWith("You must either confirm or reset the following before uploading this dictation."))
        << boxTexts()[0].toStdString();
    EXPECT_TRUE(boxTexts()[0].contains("MRN")) << "the changed field is named";
}

// Two header definitions that show the same fields are both built: the second form's field
// controls take its header ID after their names.
TEST_F(HeaderRoad, TwoHeadersThatShowTheSameFieldAreBothBuilt) {
    QByteArray definitions(kDefinitions);
    definitions.replace("<usageElement>", "<header><institutionHeaderID>6</institutionHeaderID><searchTypeID>1</searchTypeID>"
                                          "<frame><layoutTypeID>0</layoutTypeID>" + field("10", "Patient Name:") +
                                              field("11", "MRN:") + "</frame></header><usageElement>");
    serveLists(definitions);
    logIn();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(appFile("QNMTMessageHwnd.txt")); }, 60000))
        << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
    EXPECT_FALSE(detailLog().contains("There is already a control")) << headerLines().toStdString();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    for (const char* name : {"txtField10", "txtField11", "txtField10_6", "txtField11_6"})
        EXPECT_NE(textBox(name), nullptr) << name << "\n" << headerLines().toStdString();
    EXPECT_NE(control<QLabel>("lblField10_6"), nullptr);
}

// A dictation with a copy-to list: a name typed into the names shown under the header opens
// the contact dialog over the document, as high as it was laid out, its name list filling
// its box, and what is typed selects the name it starts.
TEST_F(HeaderRoad, TypingIntoTheCopyToNamesShowsTheContactDialogWholeAndSelectsTheNameTyped) {
    const auto* dictation = enginetest::generatedDictation();
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    audio::setOutputBackendName("null");
    transcription::ServeAddinSessions();
    serveLists(
        QByteArray(kDefinitions).replace(field("11", "MRN:"), field("11", "MRN:") + field("50", "CC:", "14")));
    QByteArray copyTo;
    for (const auto& [kind, value] : {std::pair{"1", "Ruth Adler"}, {"2", "Adler, Ruth"}, {"3", "1"}})
        copyTo += QByteArray("<fieldValuePair><fieldTypeID>50</fieldTypeID><ccSubFieldType>") + kind +
                  "</ccSubFieldType><value>" + value + "</value></fieldValuePair>";
    serveDictation(*dictation, copyTo);
    ASSERT_NO_FATAL_FAILURE(logInAndWait());
    ASSERT_NO_FATAL_FAILURE(getNextByKey([&] { return document().QuillonDocumentLoaded() && area().CurrentForm(); }));
    auto* panel = container->findChild<contacts::ctlCurrentCCList*>("CurrentCCList");
    ASSERT_TRUE(waitFor([&] { return panel && panel->isVisible(); })) << headerLines().toStdString();
    ASSERT_TRUE(roadtest::person::bringToFront(*container));

    QTest::mouseClick(panel->NameList(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O);
    auto* dialog = dynamic_cast<contacts::ctlContacts*>(control<QWidget>("ctlContacts"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); })) << detailLog().right(4000).toStdString();
    const QString shot = qEnvironmentVariable("QUILLON_SHOT_DIR", appFile(".")) + "/contact-dialog.png";
    container->grab().save(shot);
    EXPECT_EQ(dialog->height(), forms::toPixels(2985)) << shot.toStdString();
    // As wide as the screen less its margins, as a header form is, not as the window: its
    // right edge may lie under the window's frame, never beyond it.
    EXPECT_TRUE(container->frameGeometry().contains(QRect(dialog->mapToGlobal(QPoint()), dialog->size()))) << shot.toStdString();
    EXPECT_LE(dialog->geometry().bottom(), container->rect().bottom()) << shot.toStdString();
    EXPECT_GE(container->Framer().y(), dialog->geometry().bottom()) << "the document lies below the dialog";
    RichListBox::SuperListBox& names = dialog->lstNames();
    EXPECT_EQ(names.list1()->geometry(), QRect(QPoint(0, 0), names.size())) << shot.toStdString();
    EXPECT_EQ(names.ListCount(), 3);
    EXPECT_GE(names.VisibleCount(), 3) << "room for every name " << shot.toStdString();
    EXPECT_EQ(names.vscroll1()->geometry().bottom(), names.list1()->contentsRect().bottom()) << shot.toStdString();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    EXPECT_EQ(dialog->txtName().text(), "ok");
    EXPECT_EQ(names.Text().trimmed(), "Okafor, Ada");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    {
        placeHelpFile();
        modHelpFile::RecordingHelpViewer viewer;
        modHelpFile::HelpViewerOverride recording(viewer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        ASSERT_EQ(viewer.requests().size(), 1u) << "F1 in the dialog opens its help";
        EXPECT_EQ(viewer.requests()[0].context, 3);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return !dialog->isVisible(); })) << "Alt+O confirms";
    EXPECT_EQ(panel->NameList()->text(), "Ruth Adler, Ada Okafor") << "the names in one line, each as its display rule makes it";
}

// The template chooser of a dictation: the header's speaker and work type reach the request
// for the dictation's template page, which the chooser's browser opens from the servlet.
TEST_F(HeaderRoad, TheChooserOpensTheDictationsTemplatePageWithTheHeadersValues) {
    const auto* dictation = enginetest::generatedDictation();
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    audio::setOutputBackendName("null");
    transcription::ServeAddinSessions();
    writeApp("UseV8.flg", "");
    serveLists(
        QByteArray(kDefinitions).replace(field("11", "MRN:"), field("11", "MRN:") + field("20", "Speaker:") + field("70", "Entity:")));
    server->data().setInstitutionValue("realTimeTemplateChooser", "Norvane/QNNormals.html");
    devserver::DataFolder::writePrivateFile(server->data().path("templatepages/QNLogin.html"), "<p>signed in</p>");
    devserver::DataFolder::writePrivateFile(
        server->data().path("templatepages/QNNormals.html"),
        "<html><body><input type=\"text\" id=\"shortTagSearch\" value=\"\"><input type=\"hidden\" id=\"QNEventInput\">"
        "<input type=\"hidden\" id=\"QNEventError\"><input type=\"button\" id=\"QNEventButton\"></body></html>");
    serveDictation(*dictation, "<fieldValuePair><fieldTypeID>20</fieldTypeID><value>Dr Ames</value></fieldValuePair>"
                               "<fieldValuePair><fieldTypeID>70</fieldTypeID><value>North</value></fieldValuePair>");
    ASSERT_NO_FATAL_FAILURE(logInAndWait());
    const std::shared_ptr<templates::clsTemplateChooser> chooser = document().TemplateChooser();
    ASSERT_TRUE(chooser) << detailLog().right(3000).toStdString();
    EXPECT_EQ(chooser->TemplateURL, server->baseUrl() + "/Norvane/QNNormals.html");
    EXPECT_EQ(chooser->UserID, "demo");

    ASSERT_NO_FATAL_FAILURE(getNext());
    EXPECT_EQ(chooser->Speaker(), "Dr+Ames");
    EXPECT_EQ(chooser->WorkType(), "CN");
    EXPECT_EQ(chooser->WorkTypeDisplay(), "Consultation");
    EXPECT_EQ(chooser->BusinessEntity(), "North");
    EXPECT_EQ(chooser->OrderDescription(), "") << "a form without grid has no exam type";
    const QString page = chooser->ConstructedURL();
    EXPECT_TRUE(page.startsWith(chooser->TemplateURL + "?")) << page.toStdString();
    EXPECT_TRUE(page.contains("Dr+Ames")) << page.toStdString();

    auto* browser = chooser->chooserWindow()->findChild<browser::WebBrowserControl*>();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(waitFor([&] {
        return browser->LocationURL().startsWith(page) && !browser->Busy() &&
               browser->ReadyState() == browser::WebBrowserControl::Complete;
    }, 20000)) << browser->LocationURL().toStdString();
    EXPECT_FALSE(chooser->BrowserError);
    ASSERT_TRUE(browser->Document());
    EXPECT_TRUE(browser->Document()->getElementById("QNEventButton")) << "the servlet's template page";
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
}

// A header with grid columns: the search type's patient and visit search, its answer's rows
// shown by those columns.
const QByteArray kSearchDefinitions =
    "<InfoResponse><header><institutionHeaderID>6</institutionHeaderID><searchTypeID>1</searchTypeID>"
    "<frame><layoutTypeID>0</layoutTypeID>" + field("10", "Patient Name:") + field("11", "MRN:") + "</frame>"
    "<columnDefinitions><column><label>Name</label><fieldTypeID>10</fieldTypeID><guiTypeID>1</guiTypeID>"
    "<dataTypeID>1</dataTypeID><ccSubFieldType>0</ccSubFieldType><displayWidthChars>12</displayWidthChars></column>"
    "<column><label>MRN</label><fieldTypeID>11</fieldTypeID><guiTypeID>1</guiTypeID><dataTypeID>1</dataTypeID>"
    "<ccSubFieldType>0</ccSubFieldType><displayWidthChars>6</displayWidthChars></column>"
    "</columnDefinitions></header><usageElement><institutionHeaderID>6</institutionHeaderID></usageElement></InfoResponse>";

QByteArray resultRow(const char* name, const char* mrn) {
    return QByteArray("<resultRow><isSelected>N</isSelected><fieldValuePair><fieldTypeID>10</fieldTypeID><value>") + name +
           "</value></fieldValuePair><fieldValuePair><fieldTypeID>11</fieldTypeID><value>" + mrn +
           "</value></fieldValuePair></resultRow>";
}

TEST_F(HeaderRoad, AHeaderFormsSearchReachesTheServletAndTheChosenRowLandsInTheHeader) {
    const auto* dictation = enginetest::generatedDictation();
    if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
    audio::setOutputBackendName("null");
    transcription::ServeAddinSessions();
    serveLists(kSearchDefinitions);
    devserver::DataFolder::writePrivateFile(server->data().path("onlineSearch.xml"),
                                            "<searchResults>" + resultRow("DOE, JANE", "M1") + resultRow("DOE, JOHN", "M2") +
                                                resultRow("SMITH, ANN", "M3") + "</searchResults>");
    serveDictation(*dictation);
    // The user clicks the row of record number M2 in the results window, marks it by Space
    // and clicks OK.
    QStringList offered;
    logIn();
    forms.answerEvery(QStringLiteral("^Search Results$"), QString(), [&](QDialog& shown) {
        auto* results = qobject_cast<search::frmSearchResults*>(&shown);
        if (!results) return QString();
        forms::Grid& rows = results->Grid();
        for (qint32 r = 1; r < rows.Rows(); ++r) offered << results->FlexGrid().GridCellValue(r, 2);
        EXPECT_TRUE(roadtest::person::bringToFront(shown));
        const QRect m2 = rows.visualRect(rows.model()->index(qint32(offered.indexOf("M2")) + 1, 2));
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, m2.center());
        roadtest::person::press(Qt::Key_Space);
        for (auto* button : shown.findChildren<QPushButton*>())
            if (button->text() == "&OK") { EXPECT_TRUE(roadtest::person::click(button)); }
        return QString();
    });
    ASSERT_TRUE(waitFor([&] { return QFile::exists(appFile("QNMTMessageHwnd.txt")); }, 60000))
        << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
    ASSERT_NO_FATAL_FAILURE(getNext());
    clsHeaderInstance* form = area().CurrentForm();
    ASSERT_NE(form, nullptr) << detailLog().right(4000).toStdString();
    ASSERT_EQ(form->HeaderID(), "6");

    // Search opens the dialog the manager made, in the header's place.
    auto& wrapper = dynamic_cast<header::HeaderControlWrapper&>(*form->ControlWrapper());
    auto* searchButton = qobject_cast<QAbstractButton*>(wrapper.Control().SearchButton()->widget());
    ASSERT_NE(searchButton, nullptr);
    ASSERT_TRUE(roadtest::person::click(searchButton));
    dialogarea::clsDialog& dialogs = *area().controller().Dialog();
    ASSERT_EQ(dialogs.CurrentDialogType(), header::kDialogTypeOnlineSearch)
        << boxTexts().join("\n").toStdString() << headerLines().toStdString();
    auto& criteria = dynamic_cast<search::clsSearchCriteria&>(dialogs.SearchDialog());
    EXPECT_TRUE(criteria.Control().isVisible());

    ASSERT_TRUE(roadtest::person::typeInto(criteria.Control().txtPatientName(), "DOE"));
    ASSERT_TRUE(roadtest::person::click(criteria.Control().cmdSearch()));
    clsHeaderState* state = area().HeaderArea()->HeaderDialog().headerState();
    ASSERT_NE(state, nullptr);
    const auto chosen = [&] {
        return state->XMLDoc().RetrieveNodeList("InfoResponse/searchResults/resultRow[isSelected='Y']");
    };
    ASSERT_TRUE(waitFor([&] { return chosen().length() > 0; }, 20000))
        << servlet() << "\n" << boxTexts().join("\n").toStdString() << headerLines().toStdString();
    EXPECT_TRUE(servlet().find("221") != std::string::npos) << servlet();
    EXPECT_EQ(offered, (QStringList{"M1", "M2"})) << "the servlet's rows that match the typed name";
    ASSERT_EQ(chosen().length(), 1);
    EXPECT_EQ(chosen().item(0).selectSingleNode("fieldValuePair[fieldTypeID='11']/value").text(), "M2");
    EXPECT_EQ(chosen().item(0).selectSingleNode("fieldValuePair[fieldTypeID='10']/value").text(), "DOE, JOHN");
    // The search gives the header its place back, and no box said anything.
    EXPECT_EQ(dialogs.CurrentDialogType(), header::kDialogTypeHeader);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
}

// ---- The review dialogs on the road: a reviewer's session (MT review of original documents)
// with the version-9 or the version-10 review interface. The criteria make the review
// dialog, the loaded dictation sets it up, Alt-Shift-Q's dialog shows it, and the grade the
// reviewer enters goes to the servlet with the upload.
class ReviewRoad : public HeaderRoad {
protected:
    // False when the sample dictation cannot be made here.
    bool startReview(bool bV10Interface) {
        const auto* dictation = enginetest::generatedDictation();
        if (!dictation) return false;
        audio::setOutputBackendName("null");
        transcription::ServeAddinSessions();
        // Another transcriptionist's work, waiting in the reviews: a reviewer does not grade his own.
        serveDictation(*dictation, {}, {{"documentUploadLogin", "mtone"}});
        server->data().setDictationText("4711", "modes.txt", "2 4");
        // A review takes the transcribed document, which the alignment belongs to: the words
        // it aligns, as a served review's document has them.
        server->data().addDictationFile("4711", ".doc", dictation->document);
        // The user may review originals and works in that mode; the institution uses the
        // review interface asked for and grades against one criterion.
        QByteArray options = *server->data().file("options.xml");
        const auto setOption = [&](const QByteArray& name, const QByteArray& from, const QByteArray& to) {
            const qsizetype at = options.indexOf("<name>" + name + "</name>");
            ASSERT_GE(at, 0) << name.constData();
            const qsizetype value = options.indexOf("<value>" + from + "</value>", at);
            ASSERT_GE(value, 0) << name.constData();
            options.replace(value, from.size() + 15, "<value>" + to + "</value>");
        };
        setOption("Enabled For MT Review Original", "FALSE", "TRUE");
        setOption("WorkqueueMode", "Transcription", "MT Review Original");
        devserver::DataFolder::writePrivateFile(server->data().path("options.xml"), options);
        if (bV10Interface)
            devserver::DataFolder::writePrivateFile(server->data().path("answers/415.xml"),
                                                    "<InfoResponse><applicationOptionRow><optionName>mtReviewInterface</optionName>"
                                                    "<optionSetting>Y</optionSetting></applicationOptionRow></InfoResponse>");
        devserver::DataFolder::writePrivateFile(server->data().path("lists/494.xml"),
                                                "<InfoResponse><criteria><criteriaID>1</criteriaID><description>Misspelling"
                                                "</description></criteria></InfoResponse>");
        devserver::DataFolder::writePrivateFile(server->data().path("answers/226.xml"), "<InfoResponse></InfoResponse>");
        logInAndWait();
        EXPECT_EQ(link->state().WorkQueueMode(), WorkQueueModeType::MTReviewOriginal) << "the state object works in the profile's mode";
        return true;
    }
    // The version-10 review dialog, once the criteria have made it; null when they do not.
    qareview::clsV10QAReviewDialog* v10Review() {
        dialogarea::clsDialog& dialogs = *area().controller().Dialog();
        EXPECT_TRUE(waitFor([&] { return dialogs.V10QAReviewDialog() != nullptr; }, 20000))
            << servlet() << "\n" << detailLog().right(4000).toStdString();
        return dynamic_cast<qareview::clsV10QAReviewDialog*>(dialogs.V10QAReviewDialog());
    }
    // Alt+\ in the document shows the criteria picker; the criterion typed into it and Enter
    // pick it, and the picker goes.
    void pickCriterion(const QString& description) {
        pressInDocument("Alt+\\");
        forms::bridge::ReviewCriteriaPicker* picker = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<forms::bridge::ReviewCriteriaPicker*>(shown); found && found->isVisible()) picker = found;
        ASSERT_NE(picker, nullptr) << boxTexts().join("\n").toStdString() << "\n" << reviewLines().toStdString();
        EXPECT_EQ(picker->findText(description), 0) << "the criterion by its description";
        QTest::keyClicks(roadtest::person::keyTarget(), description);
        ASSERT_TRUE(roadtest::person::press(Qt::Key_Return));
        EXPECT_FALSE(picker->isVisible()) << "the pick left the picker open";
    }
    // The upload from the toolbar's Dictations menu, after a Yes, carries the grade, with no
    // warning that there is none.
    void expectGradeUploaded(const QString& sGrade) {
        prompts.answer(6);
        const qsizetype before = server->log().entries().size();
        ASSERT_TRUE(roadtest::person::bringToFront(*container));
        ASSERT_TRUE(roadtest::person::pickToolbarItem(container->QNctrl1(), "Dictations", "Upload Current Dictation"));
        const auto grades = [&]() -> QString {
            for (const auto& entry : server->log().entries().mid(before))
                if (entry.requestNumber == 226) return entry.field("data");
            return {};
        };
        ASSERT_TRUE(waitFor([&] { return !grades().isEmpty(); }, 60000))
            << servlet() << "\n" << boxTexts().join("\n").toStdString() << detailLog().right(4000).toStdString();
        EXPECT_TRUE(grades().contains(sGrade)) << grades().toStdString();
        for (const QString& box : boxTexts()) EXPECT_FALSE(box.contains("You have not specified any grades")) << box.toStdString();
    }
};

TEST_F(ReviewRoad, AReviewedDictationShowsItsReviewDialogAndItsGradesGoWithTheUpload) {
    if (!startReview(true)) GTEST_SKIP() << "the sample dictation generator cannot run here";
    qareview::clsV10QAReviewDialog* made = v10Review();
    ASSERT_NE(made, nullptr);
    qareview::clsV10QAReviewDialog& review = *made;
    dialogarea::clsDialog& dialogs = *area().controller().Dialog();
    EXPECT_EQ(dialogs.DefaultDialogType(), 10);

    ASSERT_NO_FATAL_FAILURE(getNext());
    // The review mode opens on the header, read-only; the review dialog is set up for the
    // dictation, its grades kept in the dictation's grading file.
    EXPECT_EQ(dialogs.CurrentDialogType(), 1);
    reviewgrid::v10MTReviewGridCtl& grid = review.Control().MTReviewGrid();
    EXPECT_TRUE(grid.GradingFile().endsWith("Local_4711.qag", Qt::CaseInsensitive))
        << grid.GradingFile().toStdString() << reviewLines().toStdString();
    EXPECT_TRUE(review.MTReviewGridIsEmpty());

    // Alt-Shift-Q, the key of Move Cursor to QA Review Dialog.
    ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+Shift+Q"));
    EXPECT_EQ(dialogs.CurrentDialogType(), 10);
    QWidget* shown = review.Extender().widget();
    EXPECT_EQ(shown->parentWidget(), container.get()) << "the dialog lies on the main window";
    EXPECT_TRUE(shown->isVisible());
    EXPECT_GT(area().GetCurrentDialogHeight(), 0);
    EXPECT_GT(container->Framer().y(), shown->y()) << "the document lies below the review dialog";

    ASSERT_NO_FATAL_FAILURE(pickCriterion("Misspelling"));
    EXPECT_FALSE(review.MTReviewGridIsEmpty());
    // A minute on, the auto-save writes the grid to the dictation's grading file, through the
    // window's command targets.
    ASSERT_TRUE(container->Targets().controller);
    QFile autoSaved(grid.GradingFile());
    const auto saved = [&] {
        autoSaved.close();
        return autoSaved.open(QIODevice::ReadOnly) && autoSaved.readAll().contains("Misspelling");
    };
    ASSERT_FALSE(saved()) << "saved before the auto-save's time";
    EXPECT_TRUE(waitOnTheClock(saved, 180000)) << grid.GradingFile().toStdString() << "\n" << detailLog().right(3000).toStdString();
    expectGradeUploaded("Misspelling");
}

// The amendment dialog's link to the review grid: its save writes the grades to the
// dictation's file and its stop refuses new entries. The dictation-link form calls them while
// it links a dictation, the stop only in pending-list review; here the test calls them.
using ReviewJoint = ReviewRoad;
TEST_F(ReviewJoint, TheAmendmentDialogSavesTheReviewGradesAndStopsNewOnes) {
    if (!startReview(true)) GTEST_SKIP() << "the sample dictation generator cannot run here";
    qareview::clsV10QAReviewDialog* review = v10Review();
    ASSERT_NE(review, nullptr);
    ASSERT_NO_FATAL_FAILURE(getNext());
    ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+Shift+Q"));
    ASSERT_NO_FATAL_FAILURE(pickCriterion("Misspelling"));
    reviewgrid::v10MTReviewGridCtl& grid = review->Control().MTReviewGrid();
    ASSERT_FALSE(review->MTReviewGridIsEmpty());
    QFile::remove(grid.GradingFile());
    ASSERT_FALSE(QFile::exists(grid.GradingFile()));
    editor::AmendmentLink* amendments = dynamic_cast<editor::DocumentObjectLink&>(*container->DocumentObject()).amendments();
    ASSERT_NE(amendments, nullptr);
    amendments->SaveMTReviewXML();
    QFile saved(grid.GradingFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << grid.GradingFile().toStdString();
    EXPECT_TRUE(saved.readAll().contains("Misspelling"));
    amendments->DisableNewModificationsToMTRCGrid();
    EXPECT_ANY_THROW(grid.AddRowFromSelection("Omission", "", "", ""));
}

// The version-9 interface: the grading grid made for the session, bound to the loaded
// dictation's grades file, and a criterion the reviewer picks kept in the text and uploaded.
TEST_F(ReviewRoad, AVersion9ReviewShowsItsGradingGridAndItsGradesGoWithTheUpload) {
    if (!startReview(false)) GTEST_SKIP() << "the sample dictation generator cannot run here";
    dialogarea::clsDialog& dialogs = *area().controller().Dialog();
    ASSERT_NE(dialogs.V9QAReviewDialog(), nullptr) << detailLog().right(4000).toStdString();
    auto& review = dynamic_cast<qareview::clsV9QAReviewDialog&>(*dialogs.V9QAReviewDialog());
    EXPECT_EQ(dialogs.DefaultDialogType(), 9);
    ASSERT_TRUE(waitFor([&] { return review.Criteria() != nullptr; }, 20000))
        << servlet() << "\n" << reviewLines().toStdString();

    ASSERT_NO_FATAL_FAILURE(getNext());
    auto& grid = dynamic_cast<reviewgrid::HeaderCtl&>(*review.Control().HeaderCtl1().widget());
    EXPECT_TRUE(grid.GradesXMLFile().endsWith("Local_4711.qag", Qt::CaseInsensitive))
        << grid.GradesXMLFile().toStdString() << reviewLines().toStdString();
    EXPECT_TRUE(review.GridIsEmpty());

    ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+Shift+Q"));
    EXPECT_EQ(dialogs.CurrentDialogType(), 9);
    EXPECT_TRUE(grid.isVisible());
    ASSERT_NO_FATAL_FAILURE(pickCriterion("Misspelling"));
    EXPECT_FALSE(review.GridIsEmpty());
    EXPECT_TRUE(document().CurrentDoc()->Bookmarks().Exists("norvanebkmk1")) << document().CurrentDoc()->Content()->Text().toStdString();
    expectGradeUploaded("Misspelling");
    EXPECT_FALSE(errorsLogs().contains(dialogarea::kMissingV9)) << errorsLogs().toStdString();
}

}  // namespace
