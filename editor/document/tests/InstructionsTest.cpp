/*
 * Checks how the instructions for a dictation reach the main window and that a setting can turn
 * them off. A load or RefreshMTInstructions takes a source from newInstructionSource and turns its
 * answers into icon, panel and form calls on the host; ShowInstructionDialog then shows the full
 * text.
 */
#include "DocumentFixture.h"

namespace {

struct FakeInstructions : editor::MTInstructionSource {
    QString text;
    bool has = false, isNew = false;
    // An id still at 0 shows that the document has not used this source.
    qint32 id = 0, days = 0;
    QString InstructionText() const override { return text; }
    void SetDaysInstructionNew(qint32 d) override { days = d; }
    bool HasInstructions() const override { return has; }
    bool HasNewInstructions() const override { return isNew; }
    void SetUtteranceID(qint32 u) override { id = u; }
    void SetAppPath(const QString&) override {}
};

struct InstructionsFixture : DocumentFixture {
    std::shared_ptr<FakeInstructions> next = std::make_shared<FakeInstructions>();
    void SetUp() override {
        DocumentFixture::SetUp();
        // Reads next when a source is requested, so replacing next changes what the following
        // request gets.
        services.newInstructionSource = [this] { return next; };
        document = std::make_unique<editor::clsDocument>(services);
        document->Init(framer.get(), &state, "Placeholder");
        ASSERT_TRUE(document->EmbedNewDoc(false));
        state.record->SetUtteranceID(1400);
        writeDocument("Local_1400.doc", "Text.");
    }
};

TEST_F(InstructionsFixture, NewInstructionsLightTheNewIconAndNoneClearEverything) {
    next->has = next->isNew = true;
    next->text = "Spell out abbreviations.";
    editCall("Local_1400.doc", true);
    EXPECT_EQ(next->id, 1400);
    EXPECT_EQ(next->days, 7);
    EXPECT_TRUE(host.calls.contains("NewIcon 1"));
    // The list's contains compares whole entries, so "NewIcon 1" does not count as "Icon 1".
    EXPECT_FALSE(host.calls.contains("Icon 1"));
    EXPECT_TRUE(host.calls.contains("Instruction 1 Spell out abbreviations."));
    EXPECT_TRUE(document->HasNewInstructions());
    document->ShowInstructionDialog();
    EXPECT_TRUE(host.calls.contains("Instructions for document Local_1400.doc: Spell out abbreviations."));

    host.calls.clear();
    next = std::make_shared<FakeInstructions>();
    document->RefreshMTInstructions();
    for (const char* call : {"Icon 0", "Panel 0", "Form 0", "NewIcon 0"}) EXPECT_TRUE(host.calls.contains(call)) << call;
    EXPECT_FALSE(document->HasInstructions());
}

TEST_F(InstructionsFixture, WithoutTheInstructionInterfaceNothingIsAskedOrShown) {
    next->has = true;
    document->RefreshMTInstructions();   // the first source
    // With 2 the load hides tool 139 and asks for no source, though the factory still offers one.
    settings.instructionInterface = 2;
    next = std::make_shared<FakeInstructions>();
    editCall("Local_1400.doc", true);
    EXPECT_EQ(next->id, 0);   // no new source
    EXPECT_TRUE(host.calls.contains("Tool 139 0"));
    EXPECT_FALSE(host.calls.contains("Tool 139 1"));
    host.calls.clear();
    document->ShowInstructionDialog();
    // Unlike contains, filter matches part of an entry, so a form shown for any document would be
    // found.
    EXPECT_TRUE(host.calls.filter("Instructions for").isEmpty());
}

}  // namespace
