// The transcriptionist's templates and addendum, by hand: scripts/run started as the demo
// transcriptionist, a template inserted from each of the institution's two template
// interfaces (the template list on the servlet's host, and the template page over HTTPS),
// and a dictation linked as an addendum to the patient's earlier one; each checked at the
// servlet, where what the person did is stored.
#include "ProgramRoadFixture.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class TranscriptionistRoads : public Road {
protected:
    // An institution feature set before the run seeds the rest, as a person sets it.
    void setFeature(const QString& setting) {
        QProcess servlet;
        servlet.start(testsupport::binaryFolder() + QStringLiteral("/QuillonDevServer"),
                      {QStringLiteral("--data"), data(), QStringLiteral("--feature"), setting});
        ASSERT_TRUE(servlet.waitForFinished(20000));
        ASSERT_EQ(servlet.exitCode(), 0) << servlet.readAllStandardError().toStdString();
    }
};

// Without the template page feature, Insert Template (Alt+M) opens the template list the
// login saved in the template browser; the first template's link, reached by Tab and
// followed by Return, asks whether this is the template, and Yes inserts it from the servlet
// at the caret, after what was typed at the end. The uploaded document holds the template's
// headings there.
TEST_F(TranscriptionistRoads, InsertsATemplateFromTheTemplateList) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "no dictation opened";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Template below.")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+m")}));
    ASSERT_FALSE(focusWindow(QStringLiteral("^Quillon MT - Select a Template to Insert into the Document$")).isEmpty());
    // The browser's address box names the page once it has come.
    ASSERT_FALSE(shownAt(QStringLiteral("^file:///.*/TemplateBrowser\\.html$"), QStringLiteral("QLineEdit"), 60000).isNull())
        << "the template list never came";
    ASSERT_NO_FATAL_FAILURE(pressThePagesControl(1));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Select A Template$"), QStringLiteral("^Is this the template you want to insert\\?$"),
                                   QStringLiteral("alt+y")));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT - Select a Template"), 20000)) << "the template browser stayed open";

    const QString stored = uploadAndReadTheStoredDocument(id);
    const qsizetype typed = stored.indexOf(QStringLiteral("Template below.")), heading = stored.indexOf(QStringLiteral("CHIEF COMPLAINT:"));
    EXPECT_GT(typed, 0) << stored.toStdString();
    EXPECT_GT(heading, typed) << "the template goes at the caret, not at the top: " << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("ASSESSMENT AND PLAN:"))) << stored.toStdString();
}

// With the template page feature on for the whole institution, Alt+M opens its template
// page, whose first row's template goes in. The uploaded document holds it.
TEST_F(TranscriptionistRoads, InsertsATemplateFromTheTemplatePage) {
    ASSERT_NO_FATAL_FAILURE(setFeature(QStringLiteral("templateInterface=Y")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "no dictation opened";
    ASSERT_NO_FATAL_FAILURE(insertTheFirstTemplateFromTheTemplatePage());

    const QString stored = uploadAndReadTheStoredDocument(id);
    EXPECT_TRUE(stored.contains(QStringLiteral("CHIEF COMPLAINT:"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("ASSESSMENT AND PLAN:"))) << stored.toStdString();
}

// The addendum 109 of patient Quinlan, whose clinic note 100 was signed before: after the
// urgent 108 is uploaded, Get Next opens 109; the amendment command (Alt+Shift+A) finds the
// patient's dictations by the header's record number, View Document fetches the earlier one,
// and Link makes 109 its addendum. The servlet keeps 100 as 109's parent.
TEST_F(TranscriptionistRoads, LinksAnAddendumToThePatientsEarlierDictation) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    ASSERT_EQ(getNext(), QStringLiteral("108")) << "the urgent dictation comes first";
    ASSERT_NO_FATAL_FAILURE(uploadAndReadTheStoredDocument(QStringLiteral("108")));
    ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_108")); }, 30000))
        << "108 stayed open after its upload";
    ASSERT_TRUE(x->activate(window));
    ASSERT_EQ(getNext(), QStringLiteral("109"));

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+a")}));
    const QString search = focusWindow(QStringLiteral("^Quillon MT - Search for Dictations To Link$"));
    ASSERT_FALSE(search.isEmpty());
    // View Document does nothing until the search has listed the patient's dictations: a
    // person waits for the list.
    ASSERT_TRUE(waitFor([&] {
        const std::vector<Shown> widgets = shown();
        return std::any_of(widgets.begin(), widgets.end(), [&](const Shown& w) { return w.type == "row" && w.window == search; });
    }, 30000)) << "the search listed nothing: " << windowText(search).toStdString();
    ASSERT_TRUE(x->key({QStringLiteral("alt+v")}));
    const QString preview = x->waitForWindow(QStringLiteral("^Quillon MT - Link This Document To The Current Dictation$"), 20000, {window});
    ASSERT_FALSE(preview.isEmpty()) << "View Document opened no preview: " << whatShows();
    ASSERT_TRUE(x->activate(preview));
    ASSERT_TRUE(x->key({QStringLiteral("alt+k")}));
    ASSERT_TRUE(closed(QStringLiteral("^Quillon MT - (Search for Dictations To Link|Link This Document)"), 30000))
        << "the link left its forms open";

    const QList<QUrlQuery> links = logged(223, QStringLiteral("109"));
    ASSERT_EQ(links.size(), 1) << "109 never linked";
    EXPECT_EQ(readAll(queueFile(QStringLiteral("109"), QStringLiteral("parent.txt"))), "100");
    EXPECT_EQ(links[0].queryItemValue(QStringLiteral("parentID")), QStringLiteral("100"));
}

// 111 carries MT instructions: the demo puts them where the editor reads them and turns the
// institution's feature on for the transcriptionist, so with 111 open Alt+Shift+F shows them
// in their own window, which OK closes, and Escape too, the keys typed next going on in the
// document. Alt+Shift+W shows them in the panel under the toolbar and, pressed again, hides
// it: the keys typed then go on in the document too, and the upload holds them with the
// header untouched.
TEST_F(TranscriptionistRoads, TheMTInstructionsOf111ShowByTheirKey) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("transcriptionist"), QStringLiteral("states")));
    QString id;
    for (int opened = 0; opened < 4 && (id = getNext()) != QStringLiteral("111"); ++opened) {
        ASSERT_FALSE(id.isEmpty()) << "Get Next opened nothing before 111";
        ASSERT_NO_FATAL_FAILURE(uploadAndReadTheStoredDocument(id));
        ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_") + id); }, 30000))
            << id.toStdString() << " stayed open after its upload";
        ASSERT_TRUE(x->activate(window));
    }
    ASSERT_EQ(id, QStringLiteral("111"));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+f")}));
    const QString form = focusWindow(QStringLiteral("^Instructions for document Local_111\\.doc$"));
    ASSERT_FALSE(form.isEmpty()) << "Alt+Shift+F showed no instructions";
    EXPECT_FALSE(shownAt(QStringLiteral("^&OK$"), QStringLiteral("QPushButton")).isNull());
    ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    EXPECT_TRUE(closed(QStringLiteral("^Instructions for document Local_111\\.doc$"))) << "OK left the instructions open";

    // Shown again with the pointer resting on the page beside it, and closed by Escape: the
    // sentence typed at once goes on in the document.
    ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+f")}));
    ASSERT_FALSE(x->waitForWindow(QStringLiteral("^Instructions for document Local_111\\.doc$"), 20000, {window}).isEmpty());
    ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
    ASSERT_TRUE(closed(QStringLiteral("^Instructions for document Local_111\\.doc$"))) << "Escape left the instructions open";
    ASSERT_TRUE(x->type(QStringLiteral(" Follow-up labs were ordered. Read")));

    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+w")}));
    ASSERT_FALSE(shownAt(QStringLiteral("^MTInstructionControl$")).isNull()) << "Alt+Shift+W showed no instructions panel";
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+w")}));
    ASSERT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^MTInstructionControl$"), {}, 0).isNull(); }, 10000))
        << "Alt+Shift+W left the instructions panel shown";
    ASSERT_TRUE(x->type(QStringLiteral(" and noted.")));
    const QString stored = uploadAndReadTheStoredDocument(id);
    EXPECT_TRUE(stored.contains(QStringLiteral(" Follow-up labs were ordered. Read and noted."))) << stored.right(300).toStdString();
    EXPECT_FALSE(QFile::exists(queueFile(id, QStringLiteral("headerUpdate.xml")))) << "the typing changed the header";
}

}  // namespace
