// The header box built from the text and the panel's grids, rebuilt in place, and its
// priority line marked.
#include "transcription/session/cQuillon.h"
#include "transcription/session/clsHotSpotPanel.h"

#include "platform/com/Factory.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct FakeGrid : clsGrid {
    qint32 NumVisibleColumns() override { return 2; }
    qint32 CheckedRowCount() override { return 1; }
    void FillTable(word::Table& table) override { filled = table.RowCount(); }
    qint32 filled = 0;
};
struct FakeHotSpot : clsHotSpot {
    FakeHotSpot(QString d, std::shared_ptr<clsGrid> g) : description(std::move(d)), grid(std::move(g)) {}
    QString description;
    std::shared_ptr<clsGrid> grid;
    QString Description() override { return description; }
    std::shared_ptr<clsGrid> Grid() override { return grid; }
};
struct FakePanel : clsHotSpotPanel {
    std::vector<std::shared_ptr<clsHotSpot>> spots;
    QString Text(bool, bool) override { return QStringLiteral("Priority  STAT\nDoctor  Smith"); }
    qint32 NumGrids() override {
        qint32 n = 0;
        for (const auto& s : spots) n += s->Grid() ? 1 : 0;
        return n;
    }
    std::vector<std::shared_ptr<clsHotSpot>> HotSpots() override { return spots; }
};

class HeaderBox : public ::testing::Test {
protected:
    HeaderBox() {
        com::registerClass(clsHotSpotPanel::progId, {}, [this] { return panel; });
        session = std::make_shared<cQuillon>();
        doc->Range(0, 0)->InsertBefore("The patient had pain.");
        doc->SaveAs(folder.file("Local_7.doc"));
        session->setWordApp(&app);
        session->setWordDoc(doc);
    }
    ~HeaderBox() override {
        session->setWordDoc(nullptr);
        com::unregisterClass(clsHotSpotPanel::progId);
    }
    QString section(qint32 index) const { return doc->Sections().Item(index)->Range()->Text(); }

    testsupport::TempFolder folder;
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    std::shared_ptr<FakePanel> panel = std::make_shared<FakePanel>();
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    std::shared_ptr<cQuillon> session;
};

TEST_F(HeaderBox, AOneSectionDocumentGetsABoxAboveItsText) {
    doc->Range(4, 4)->Select();
    session->RefreshHeader("");
    ASSERT_EQ(doc->Sections().Count(), 2);
    EXPECT_TRUE(section(1).contains("Priority  STAT")) << section(1).toStdString();
    EXPECT_TRUE(section(2).startsWith("The patient had pain.")) << section(2).toStdString();
    EXPECT_EQ(session->HeaderPanel(), panel);
    EXPECT_GT(session->HeaderEnd(), session->HeaderStart());
    const qint32 inBox = section(1).indexOf("STAT");
    EXPECT_EQ(doc->Range(inBox, inBox + 1)->Font()->ShadingBackground(), 12632256);
    EXPECT_EQ(app.Selection().Start(), 4 + session->HeaderEnd());  // the user's text, moved down with it
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(HeaderBox, ARefreshReplacesTheBoxAndItsGridTables) {
    auto grid = std::make_shared<FakeGrid>();
    panel->spots = {std::make_shared<FakeHotSpot>("Doctor", nullptr), std::make_shared<FakeHotSpot>("Medications", grid)};
    session->RefreshHeader("");
    EXPECT_EQ(grid->filled, 2);  // captions and the one checked row
    EXPECT_EQ(doc->Sections().Item(1)->Range()->Tables().Count(), 1);
    session->RefreshHeader("Type  Letter");
    EXPECT_EQ(doc->Sections().Count(), 2);
    EXPECT_EQ(doc->Sections().Item(1)->Range()->Tables().Count(), 1);
    EXPECT_TRUE(section(1).contains("Type  Letter"));
    EXPECT_FALSE(section(1).contains("Priority  STAT"));
    EXPECT_EQ(section(1).count("Medications"), 1);
    EXPECT_TRUE(section(2).startsWith("The patient had pain."));
}

TEST_F(HeaderBox, ABoxThatCannotBeRemovedEndsTheRefreshWithOneBox) {
    panel->spots = {std::make_shared<FakeHotSpot>("Medications", std::make_shared<FakeGrid>())};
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

}  // namespace
