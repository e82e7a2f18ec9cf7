/*
 * Checks the chooser's helpers that work directly on the page: focusing it, emptying the search
 * field and listing the inputs in the trace. They run against FakeBrowser, which has a page from
 * the start and no navigation. The last test covers the forwarder that turns an element's click
 * into a call of a window method by name.
 */
#include "ChooserFixture.h"
#include "FakePage.h"

#include "templates/chooser/clsForwardHtmlEvent.h"

namespace {

class PageHelpers : public ChooserFixture {
protected:
    void SetUp() override {
        ChooserFixture::SetUp();
        search = browser->document->add("shortTagSearch", "INPUT", "text", "echo");
        chooser.setBrowser(browser);
    }
    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>();
    std::shared_ptr<FakeElement> search;
};

}  // namespace

TEST_F(PageHelpers, FocusGoesIntoTheEmptiedSearchField) {
    chooser.setHtmlDocFocus();
    EXPECT_EQ(browser->document->focused, 1);
    EXPECT_EQ(search->focused, 1);
    EXPECT_EQ(search->value(), QString());
    // Null afterwards shows that the helper ran to its end, as a failure on the way leaves the
    // document pointer set.
    EXPECT_EQ(chooser.objDoc, nullptr);

    search->setValue("x");
    // The argument does not choose the element: the search field is emptied although the text
    // names no element.
    chooser.clearHtmlElement("anything");
    EXPECT_EQ(search->value(), QString());
    EXPECT_EQ(chooser.objDoc, nullptr);
}

TEST_F(PageHelpers, APageWithoutTheFieldIsOneLoggedErrorAndNoChange) {
    browser->document->elements.clear();
    // The search field is gone from the page, though the fixture still holds it; this other input
    // shows that nothing else is emptied in its place.
    auto other = browser->document->add("other", "INPUT", "text", "keep");
    chooser.ClearShortTagSearch("test");
    EXPECT_EQ(logged(true).count("<member>ClearShortTagSearch</member>"), 1);
    EXPECT_EQ(other->value(), "keep");
    chooser.setHtmlDocFocus();
    EXPECT_NE(chooser.objDoc, nullptr);  // kept where it stopped
}

TEST_F(PageHelpers, AHiddenBrowserStillEmptiesTheField) {
    browser->visible = false;
    // Level 4 turns the listing on for a visible browser, so its absence here is due to the hidden
    // one.
    chooser.context().appTrace().traceLevel = 4;
    browser->document->add("userName", "INPUT", "text", "jdoe");
    chooser.ClearShortTagSearch("hidden");
    EXPECT_EQ(search->value(), QString());
    EXPECT_FALSE(logged().contains("{Element Id,Value}"));
}

TEST_F(PageHelpers, TheFullListingNamesInputsButNoPassword) {
    browser->document->add("userName", "INPUT", "text", "jdoe");
    browser->document->add("pwd", "INPUT", "password", "s3cret");
    browser->document->add("ab", "INPUT", "text", "short");
    browser->document->add("header", "DIV");
    chooser.context().appTrace().traceLevel = 3;
    chooser.ClearShortTagSearch("three");
    EXPECT_FALSE(logged().contains("{Element Id,Value}"));

    chooser.context().appTrace().traceLevel = 4;
    chooser.ClearShortTagSearch("four");
    const QString log = logged();
    EXPECT_TRUE(log.contains("{Event} four{Element Id,Value} userName , jdoe Type text"));
    // The password input is listed by id with its value left blank, which is why two spaces follow
    // the comma.
    EXPECT_TRUE(log.contains("{Event} four{Element Id,Value} pwd ,  Type password"));
    EXPECT_FALSE(log.contains("s3cret"));
    // An id of two characters is too short to be listed, while the three of pwd are enough; the
    // DIV is left out for not being an input.
    EXPECT_FALSE(log.contains("{Element Id,Value} ab "));
    EXPECT_FALSE(log.contains("{Element Id,Value} header"));
}

namespace {
struct RecordingWindow : templates::NamedMethods {
    void CallMethod(const QString& name) override { called << name; }
    QStringList called;
};
}  // namespace

TEST(ForwardHtmlEvent, CallsTheBoundMethodWithoutArguments) {
    RecordingWindow window;
    templates::clsForwardHtmlEvent unbound;
    unbound.My_Default_Method();
    EXPECT_TRUE(window.called.isEmpty());

    templates::clsForwardHtmlEvent forwarder;
    forwarder.Set_Destination_val(&window, "HandleHidden", "ignored");
    FakeElement button("QNEventButton", "INPUT", "button");
    button.setOnclick([&] { forwarder.My_Default_Method(); });
    button.click();
    EXPECT_EQ(window.called, QStringList{"HandleHidden"});
}
