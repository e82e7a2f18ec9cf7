// The header box built from the text and the hot-spot panel's fields and grids, rebuilt in
// place, and its priority line marked. The panel is the session's own, filled from a small
// header template.
#include "transcription/session/cQuillon.h"

#include "hotspots/clsHotSpotPanel.h"
#include "hotspots/tests/HeaderXml.h"

#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Borders.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace hotzone::testing;

const QByteArray fieldLines =
    line(region({"type=0", "guiType=0", "text=Priority:"}) + region({"type=0", "text=STAT"})) +
    line(region({"type=0", "guiType=0", "text=Doctor:"}) +
         region({"type=64", "text=Smith", "item=<displayLongAs>Dr. John Smith</displayLongAs>"}));

// Check box, Drug, Dose; the first row checked.
const QByteArray medicationsLine = line(
    region({"type=0", "guiType=0", "text=Medications"}) +
    region({"type=80", "guiType=6",
            "gridText=" + QString::fromUtf8(gridText(column("Sel", 7, false) + column("Drug", 1, true) + column("Dose", 1, true),
                                                     row({"true", "aspirin", "81 mg"}) + row({"false", "ibuprofen", "200 mg"})))}));

class HeaderBox : public ::testing::Test {
protected:
    HeaderBox() {
        session = std::make_shared<cQuillon>();
        doc->Range(0, 0)->InsertBefore("The patient had pain.");
        doc->SaveAs(folder.file("Local_7.doc"));
        session->setWordApp(&app);
        session->setWordDoc(doc);
    }
    ~HeaderBox() override { session->setWordDoc(nullptr); }
    // What a caller does with the session's panel before the box is built.
    void fillPanel(const QByteArray& lines) {
        folder.write("local_7.hd2", header(lines));
        session->HeaderPanel()->Parse(folder.file("local_7.hd2"));
    }
    QString section(qint32 index) const { return doc->Sections().Item(index)->Range()->Text(); }
    QString cell(qint32 row, qint32 column) const {
        QString text = doc->Sections().Item(1)->Range()->Tables().Item(1)->Rows().Item(row)->Cells().Item(column)->Range()->Text();
        while (text.endsWith(QChar('\a')) || text.endsWith(QChar('\r'))) text.chop(1);
        return text;
    }

    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    std::shared_ptr<cQuillon> session;
};

TEST_F(HeaderBox, AOneSectionDocumentGetsABoxOfThePanelsFieldsAboveItsText) {
    const auto panel = session->HeaderPanel();
    ASSERT_TRUE(panel) << "a new session holds a new, empty panel";
    EXPECT_EQ(panel->NumGrids(), 0);
    fillPanel(fieldLines);
    doc->Range(4, 4)->Select();
    session->RefreshHeader("");
    ASSERT_EQ(doc->Sections().Count(), 2);
    EXPECT_TRUE(section(1).contains("Priority:  STAT")) << section(1).toStdString();
    EXPECT_TRUE(section(1).contains("Doctor:  Smith")) << "the short form unless the long one is asked for";
    EXPECT_TRUE(section(2).startsWith("The patient had pain.")) << section(2).toStdString();
    EXPECT_EQ(session->HeaderPanel(), panel);
    EXPECT_GT(session->HeaderEnd(), session->HeaderStart());
    const qint32 inBox = section(1).indexOf("STAT");
    EXPECT_EQ(doc->Range(inBox, inBox + 1)->Font()->ShadingBackground(), 12632256);
    EXPECT_EQ(app.Selection().Start(), 4 + session->HeaderEnd());  // the user's text, moved down with it
    EXPECT_EQ(doc->Tables().Count(), 0);

    session->setDisplayLongHeaderFields(true);
    session->RefreshHeader("");
    EXPECT_TRUE(section(1).contains("Doctor:  Dr. John Smith")) << section(1).toStdString();
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HeaderBox, ARefreshReplacesTheBoxAndItsGridTables) {
    fillPanel(fieldLines + medicationsLine);
    session->RefreshHeader("");
    ASSERT_EQ(doc->Sections().Item(1)->Range()->Tables().Count(), 1);
    // The captions of the visible columns, then the checked row only.
    const auto table = doc->Sections().Item(1)->Range()->Tables().Item(1);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(cell(1, 1), "Drug");
    EXPECT_EQ(cell(1, 2), "Dose");
    EXPECT_EQ(cell(2, 1), "aspirin");
    EXPECT_EQ(cell(2, 2), "81 mg");
    EXPECT_FALSE(section(1).contains("ibuprofen"));
    EXPECT_EQ(section(1).count("Medications"), 1) << "the grid's title, and no field line for it";

    session->RefreshHeader("Type  Letter");
    EXPECT_EQ(doc->Sections().Count(), 2);
    EXPECT_EQ(doc->Sections().Item(1)->Range()->Tables().Count(), 1);
    EXPECT_TRUE(section(1).contains("Type  Letter"));
    EXPECT_FALSE(section(1).contains("Priority:  STAT"));
    EXPECT_EQ(section(1).count("Medications"), 1);
    EXPECT_TRUE(section(2).startsWith("The patient had pain."));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HeaderBox, AGridTheLibraryCouldNotReadGetsNoTable) {
    fillPanel(fieldLines + line(region({"type=0", "guiType=0", "text=Orders"}) + region({"type=80", "guiType=6"})));
    ASSERT_EQ(session->HeaderPanel()->NumGrids(), 1);
    session->RefreshHeader("");
    EXPECT_EQ(doc->Tables().Count(), 0);
    EXPECT_FALSE(section(1).contains("Orders")) << "a hot spot without a grid gets no title";
    EXPECT_TRUE(section(1).contains("Priority:  STAT"));
    EXPECT_TRUE(section(2).startsWith("The patient had pain."));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HeaderBox, ABoxThatCannotBeRemovedEndsTheRefreshWithOneBox) {
    fillPanel(medicationsLine);
    session->RefreshHeader("");
    const QString before = doc->Range()->Text();
    doc->Protect(3);
    session->RefreshHeader("Type  Letter");  // the old tables cannot go: no endless retry
    doc->Unprotect();
    EXPECT_EQ(doc->Range()->Text(), before);
    EXPECT_EQ(prompts.shown().size(), 1u);  // the rebuild's own failure, boxed once
}

TEST_F(HeaderBox, ThePriorityLineTurnsRedAndBold) {
    session->setHighlightPriority(true);
    session->RefreshHeader("Priority  STAT\rDoctor  Smith");
    const QString box = section(1);
    const qint32 priority = box.indexOf("STAT"), doctor = box.indexOf("Smith");
    EXPECT_EQ(doc->Range(priority, priority + 1)->Font()->Color(), 255);
    EXPECT_TRUE(doc->Range(priority, priority + 1)->Font()->Bold());
    EXPECT_NE(doc->Range(doctor, doctor + 1)->Font()->Color(), 255);
}

// The sides drawn on the paragraph at a position, as "TLBR" with '-' for a side not drawn.
QString sidesAt(const word::DocumentPtr& doc, qint32 position) {
    const auto borders = doc->Range(position, position)->ParagraphFormat()->Borders();
    QString out;
    for (const auto& [index, letter] : {std::pair{-1, 'T'}, std::pair{-2, 'L'}, std::pair{-3, 'B'}, std::pair{-4, 'R'}}) {
        const auto border = borders->Item(index);
        const bool drawn = border->LineStyle() == 1 && border->LineWidth() == 4 && border->Color() == word::kColorAutomatic;
        out += drawn ? QChar(letter) : border->LineStyle() == 0 ? QChar('-') : QChar('?');
    }
    return out;
}

TEST_F(HeaderBox, TheBoxIsOutlinedWithAShadowAndTheBodyIsNot) {
    fillPanel(fieldLines);
    session->RefreshHeader("");
    const QString box = section(1);
    for (const qint32 at : {0, qint32(box.indexOf("Priority:  STAT")), qint32(box.indexOf("Doctor:  Smith"))}) {
        SCOPED_TRACE(at);
        ASSERT_GE(at, 0);
        EXPECT_EQ(sidesAt(doc, at), "TLBR");
    }
    const auto borders = doc->Range(box.indexOf("STAT"), box.indexOf("Smith"))->ParagraphFormat()->Borders();
    EXPECT_EQ(borders->Shadow(), -1);
    EXPECT_EQ(borders->Item(-5)->LineStyle(), 0) << "no line between the box's paragraphs";
    EXPECT_EQ(QList<qint32>({borders->DistanceFromTop(), borders->DistanceFromLeft(), borders->DistanceFromBottom(), borders->DistanceFromRight()}),
              QList<qint32>({1, 4, 1, 4}));
    const qint32 body = session->HeaderEnd() + 1;
    EXPECT_EQ(sidesAt(doc, body), "----");
    EXPECT_EQ(doc->Range(body, body)->ParagraphFormat()->Borders()->Shadow(), 0);

    // The box is saved with its outline.
    QFile saved(doc->FullName());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("\\brdrt\\brdrs\\brdrsh\\brdrw10"));
}

TEST_F(HeaderBox, WithGridsTheBoxClosesUnderTheLastTable) {
    fillPanel(fieldLines + medicationsLine);
    session->RefreshHeader("");
    const QString box = section(1);
    EXPECT_EQ(sidesAt(doc, box.indexOf("STAT")), "TL-R") << "open at the bottom above the grids";
    // The title and the closing line join the box's paragraphs: their top lines merge with it.
    EXPECT_EQ(sidesAt(doc, box.indexOf("Medications")), "TL-R") << "the grid's title";
    const auto tables = doc->Sections().Item(1)->Range()->Tables();
    ASSERT_EQ(tables.Count(), 1);
    const qint32 closing = tables.Item(1)->Range()->End();
    EXPECT_EQ(sidesAt(doc, closing), "TLBR") << "the closing line under the table";
    EXPECT_EQ(doc->Range(closing, closing)->ParagraphFormat()->Borders()->Shadow(), -1);
    EXPECT_TRUE(prompts.shown().empty());
}

}  // namespace
