// The controller over the real header dialog manager: the headers load from the
// institution's search lists, and a new header is checked against the loaded dictation.
#include "DialogFakes.h"
#include "dialogarea/HeaderDialogAdapter.h"
#include "dialogarea/header/tests/HeaderFakes.h"

namespace dialogtest {
namespace {

class HeaderAdapterTest : public AreaTest {
protected:
    void SetUp() override {
        start();
        DialogSet set;
        auto adapter = std::make_unique<HeaderDialogAdapter>(headerDialogManager, [this] { return &headerDialog->form; });
        set.header = std::move(adapter);
        set.contact = std::make_unique<FakeContactDialog>(calls, "cc", 3);
        set.contactNet = std::make_unique<FakeContactDialog>(calls, "ccnet", 8);
        set.search = std::make_unique<FakeDialog<IDialog>>(calls, "search", 2, 700);
        controller.TearDown();
        controller.Init(state, form, window, session, settings, std::move(set));
    }
    QByteArray definitions() const {
        return "<InfoResponse><header><institutionHeaderID>5</institutionHeaderID><frame><region><fieldTypeID>30</fieldTypeID>"
               "<treeNodeName>WorkTypes</treeNodeName><rowNodeName>WorkType</rowNodeName><keyFieldName>code</keyFieldName>"
               "<descriptionFieldName>desc</descriptionFieldName></region></frame></header><WorkTypes/>"
               "<usageElement><institutionHeaderID>5</institutionHeaderID></usageElement></InfoResponse>";
    }
    QString headerState(const char* id) {
        writeApp(QStringLiteral("Downloads/Local_%1.hd3").arg(id),
                 QByteArray("<InfoResponse><dictation><utteranceID>") + id + "</utteranceID></dictation><changed>n</changed></InfoResponse>");
        return appFile(QStringLiteral("Downloads/Local_%1.hd3").arg(id));
    }

    // The header dialog goes before the controller would tear it down.
    void TearDown() override { controller.TearDown(); }

    headertest::FakeHost headerHost;
    clsHeaderDialog headerDialogManager{headerHost};
};

TEST_F(HeaderAdapterTest, HeadersLoadAndANewHeaderMustBelongToTheLoadedDictation) {
    writeApp("SearchLists_7_12.xml", definitions());
    controller.InitializeHeaders();
    EXPECT_TRUE(prompts.shown().empty()) << boxTexts().join('|').toStdString();
    EXPECT_EQ(headerDialogManager.HeaderInstances().Count(), 1);

    headerDialogManager.InitializeHeaderInstance(headerState("42"));
    ASSERT_NE(headerDialogManager.headerState(), nullptr);
    controller.RetrieveNewHeader(headerState("43"), "failed");  // another dictation: only traced
    EXPECT_TRUE(prompts.shown().empty());
    controller.RetrieveNewHeader(headerState("42"), "failed");
    EXPECT_TRUE(headerDialogManager.ChangedForThisDictation());
    EXPECT_TRUE(calls.has("AddNorvanistNote 42 failed"));
    EXPECT_TRUE(calls.has("UploadAndGetNext true"));
}

}  // namespace
}  // namespace dialogtest
