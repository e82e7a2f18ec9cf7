// A header form's frames laid out with real input controls on a host form.
#include "HeaderFormSupport.h"
#include "editor/header/fields/clsRegion.h"
#include "editor/inputcontrols/clsICEFreeText.h"
#include "editor/inputcontrols/tests/InputFakes.h"

using namespace headertest;

namespace {

// The destructor body runs while screen is still alive, because members are destroyed after it.
// Taking the pointer back there keeps the session from ever holding a screen that is gone.
struct HeaderFrames : HeaderFormFixture {
    HeaderFrames() { host.session.inputForm = &screen; }
    ~HeaderFrames() override { host.session.inputForm = nullptr; }
    inputtest::FakeHeaderScreen screen;
};

QByteArray frame(const QByteArray& regions) { return "<frame><layoutTypeID>0</layoutTypeID>" + regions + "</frame>"; }

TEST_F(HeaderFrames, FramesLieOneBelowTheOtherAndOnlyTheirVisibleFieldsGetControls) {
    clsXMLDocument doc;
    // The first frame holds one plain field (10) between two kinds that must stay without a
    // control: 81 is marked invisible, 50 is the CC list. The second frame holds only 11, so its
    // position depends on the first.
    doc.LoadXMLFromMemory(QString::fromUtf8(
        "<header><institutionHeaderID>9</institutionHeaderID><searchTypeID>1</searchTypeID>" +
        frame(formRegion("10", "Patient Name") + formRegion("81", "Order", "<isVisible>N</isVisible>") +
              formRegion("50", "CC")) +
        frame(formRegion("11", "MRN")) + "</header>"));
    clsHeaderInstance form(dialog, host.session);
    form.Init(doc.RetrieveNode("header"));
    const auto field = [&](int id) -> clsRegion& {
        return dynamic_cast<clsRegion&>(*form.regions().Item(QString::number(id)));
    };

    const float bottom = form.LayoutFrames(9000);
    EXPECT_NE(dynamic_cast<inputcontrols::clsICEFreeText*>(field(10).InputControl()), nullptr);
    EXPECT_NE(dynamic_cast<inputcontrols::clsICEFreeText*>(field(11).InputControl()), nullptr);
    EXPECT_GT(screen.dialog.controls().Count(), 0);
    EXPECT_EQ(field(81).InputControl(), nullptr);
    // The contact-list dialog shows the CC list, never a frame.
    EXPECT_EQ(field(50).InputControl(), nullptr);
    // The label is compared with the control of the other frame, so frames that overlap, or even
    // just touch, fail here.
    EXPECT_GT(field(11).LabelRect().Top, field(10).InputControlRect().Bottom);
    EXPECT_GT(bottom, float(field(11).InputControlRect().Bottom));
    form.TearDown();
}

}  // namespace
