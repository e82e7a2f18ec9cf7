// A header form's frames laid out with real input controls on a host form.
#include "HeaderFormSupport.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "dialogarea/header/ctlHeaderControl.h"
#include "dialogarea/header/fields/clsRegion.h"
#include "platform/forms/Form.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "dialogarea/inputcontrols/tests/InputFakes.h"

using namespace headertest;

namespace {

// The session holds a bare pointer to screen, a member that dies before the base class's host. The
// destructor therefore sets the pointer to null while screen still exists, so nothing torn down
// later can follow a dangling pointer.
struct HeaderFrames : HeaderFormFixture {
    HeaderFrames() { host.session.inputForm = &screen; }
    ~HeaderFrames() override { host.session.inputForm = nullptr; }
    inputtest::FakeHeaderScreen screen;
};

QByteArray frame(const QByteArray& regions) { return "<frame><layoutTypeID>0</layoutTypeID>" + regions + "</frame>"; }

// Field 81 is hidden by its isVisible mark and field 50 is the CC list, so of the four regions
// just 10 and 11 get an input control. Field 11 stands alone in the second frame, which makes it
// the probe for the stacking order.
TEST_F(HeaderFrames, FramesLieOneBelowTheOtherAndOnlyTheirVisibleFieldsGetControls) {
    clsXMLDocument doc;
    doc.LoadXMLFromMemory(QString::fromUtf8(
        "<header><institutionHeaderID>9</institutionHeaderID><searchTypeID>1</searchTypeID>" +
        frame(formRegion("10", "Patient Name") + formRegion("81", "Order", "<isVisible>N</isVisible>") +
              formRegion("50", "CC")) +
        frame(formRegion("11", "MRN")) + "</header>"));
    clsHeaderInstance form(dialog, host.session);
    form.Init(doc.RetrieveNode("header"));
    // Regions are keyed by the field type ID written as text, so 10 is looked up as "10". The cast
    // to a reference throws std::bad_cast on a wrong type, where a pointer cast would give null.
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
    EXPECT_GT(field(11).LabelRect().Top, field(10).InputControlRect().Bottom);
    EXPECT_GT(bottom, float(field(11).InputControlRect().Bottom));
    form.TearDown();
}

// A header whose frame cannot be laid out fails the set-up, naming the header library's
// frame, and is left out; the other header, its pick lists and its usage rules still serve
// its dictations.
TEST_F(HeaderFrames, AHeaderThatCannotBeLaidOutFailsAndTheOthersStillServe) {
    QByteArray definitions = kFormDefinitions;
    // The search text runs from header 7's ID to its layout type, which ties the change to that
    // header. replace does nothing when the text isn't found; Init would then succeed and
    // ADD_FAILURE would report it.
    definitions.replace("<institutionHeaderID>7</institutionHeaderID><searchTypeID>1</searchTypeID><frame><layoutTypeID>0",
                        "<institutionHeaderID>7</institutionHeaderID><searchTypeID>1</searchTypeID><frame><layoutTypeID>x");
    folder.write("Broken.xml", definitions);
    clsHeaderDialog broken{host};
    try {
        broken.Init(folder.path("Broken.xml"));
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_TRUE(e.description().contains("in CaseHeader.clsDialogFrame.Init")) << e.description().toStdString();
    }
    // Init has thrown, yet the dialog stays usable: one header is left, and it is header 5 that
    // the state file below gets.
    ASSERT_EQ(broken.HeaderInstances().Count(), 1);
    writeState("Downloads/Local_123.hd3", "123", "<fieldValuePair><fieldTypeID>30</fieldTypeID><value>Consult</value></fieldValuePair>");
    broken.InitializeHeaderInstance(folder.path("Downloads/Local_123.hd3"));
    ASSERT_NE(broken.CurrentHeaderInstance(), nullptr);
    EXPECT_EQ(broken.CurrentHeaderInstance()->HeaderID(), "5");
    broken.TearDown();
}

}  // namespace

namespace {

// The form engine of the editor: every form draws itself in its own user control.
struct DrawingSession : FakeSession {
    DrawingSession(clsHeaderDialog*& owner, QStringList& log, forms::Form& host) : FakeSession(owner, log), host(host) {}
    std::unique_ptr<header::ControlWrapper> NewControlWrapper(clsHeaderInstance& form, bool grid) override {
        return std::make_unique<header::HeaderControlWrapper>(host, form, grid);
    }
    forms::Form& host;
};

// Members are built in the order they stand: window and owner come before session because session
// takes references to both. They go in reverse, so the session is gone before the window it draws
// on.
struct DrawnForm : HeaderFormFixture {
    DrawnForm() {
        header::registerHeaderControls();
        window.setGeometry(0, 0, 900, 600);
    }
    forms::Form window;
    clsHeaderDialog* owner = &dialog;
    DrawingSession session{owner, host.log, window};
};

// Gives the first control with exactly this name, or null when there is none; the test below
// relies on the null to prove that a divider is missing. Fields nested in a header's own control
// are found here too.
QWidget* widgetNamed(forms::Form& form, const QString& name) {
    for (const auto& control : form.controls())
        if (control->Name() == name) return control->widget();
    return nullptr;
}

TEST_F(DrawnForm, TheFieldsLieInTheControlBelowDividersAndTheDialogStateHidesFocusesAndDisablesIt) {
    clsXMLDocument doc;
    doc.LoadXMLFromMemory(QString::fromUtf8("<header><institutionHeaderID>9</institutionHeaderID><searchTypeID>1</searchTypeID>" +
                                            frame(formRegion("10", "Patient Name")) + frame(formRegion("11", "MRN")) +
                                            frame(formRegion("12", "Visit")) + "</header>"));
    // Built on the drawing session, not on the fixture's host.session, so the form gets real
    // widgets on window.
    auto form = std::make_shared<clsHeaderInstance>(dialog, session);
    form->Init(doc.RetrieveNode("header"));
    writeState("Downloads/Local_3.hd3", "3", pair("10", "Jane Doe"));
    dialog.InitializeHeaderInstance(folder.path("Downloads/Local_3.hd3"));
    // InitializeHeaderInstance loads the state but also picks a current header itself, so this
    // form has to be set after it; its values are then filled from the loaded state.
    dialog.setCurrentHeaderInstance(form);
    form->InitializeValues(state());

    // The names end in the header ID, here 9. Dividers put their own count, from 0, before it:
    // three frames give Line0_9 and Line1_9.
    QWidget* control = widgetNamed(window, "ctlNonGridHeader9");
    ASSERT_NE(control, nullptr);
    QWidget* name = widgetNamed(window, "txtField10");
    QWidget* visit = widgetNamed(window, "txtField12");
    ASSERT_TRUE(name && visit);
    EXPECT_TRUE(control->isAncestorOf(name)) << "the fields go in the form's own control";
    // One divider above each later frame, each with its own name, across the control.
    QWidget* first = widgetNamed(window, "Line0_9");
    QWidget* second = widgetNamed(window, "Line1_9");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(widgetNamed(window, "Line2_9"), nullptr);
    EXPECT_LT(first->y(), second->y());
    EXPECT_EQ(first->width(), control->width());
    EXPECT_LT(second->y(), visit->y());
    header::ControlWrapper& wrapper = *form->ControlWrapper();
    auto& drawn = dynamic_cast<header::HeaderControlWrapper&>(wrapper);
    EXPECT_FALSE(drawn.Control().SearchButton()->widget()->isEnabled()) << "no grid, no search";

    form->Show(true);
    // The window isn't shown yet, so isVisible would be false for any widget in it; isHidden asks
    // for the widget's own flag instead.
    EXPECT_FALSE(name->isHidden());
    EXPECT_EQ(form->IDialogImpl().DialogType(), header::kDialogTypeHeader);
    EXPECT_FLOAT_EQ(form->IDialogImpl().Height(), float(drawn.Control().HeaderControl()->Height()));
    EXPECT_GT(form->IDialogImpl().Height(), float(drawn.Control().fraButtons()->Top()));

    // Keyboard focus needs a shown and active window; without these two steps hasFocus could not
    // become true.
    window.show();
    QApplication::setActiveWindow(&window);
    form->IDialogImpl().Fire_SetFocus();
    EXPECT_TRUE(name->hasFocus()) << "the first field of the form";

    // A key of the form's shortcut table goes to the field, not to the window's shortcut on
    // it; other keys are the window's.
    QAction getNext(&window), other(&window);
    getNext.setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    other.setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    window.addActions({&getNext, &other});
    QSignalSpy windowsGetNext(&getNext, &QAction::triggered), windowsOther(&other, &QAction::triggered);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Qt first offers the key to the focused widget as a shortcut override, and an accepted one
    // doesn't trigger the action. Alt+N therefore counts 0, while the 1 of Alt+K shows that window
    // shortcuts do work here.
    QTest::keyClick(name, Qt::Key_N, Qt::AltModifier);
    QTest::keyClick(name, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(windowsGetNext.count(), 0);
    EXPECT_EQ(windowsOther.count(), 1);

    form->IDialogImpl().Fire_Enabled(false);
    EXPECT_FALSE(name->isEnabled());
    form->IDialogImpl().Fire_Enabled(true);
    EXPECT_TRUE(name->isEnabled());

    form->IDialogImpl().Fire_HideDialog();
    EXPECT_TRUE(control->isHidden());
    // Hiding a parent doesn't set isHidden on its children, so this holds only if the field was
    // hidden itself; the Show below has to bring back both.
    EXPECT_TRUE(name->isHidden()) << "the fields go with the form";
    form->Show(true);
    EXPECT_FALSE(control->isHidden());
    EXPECT_FALSE(name->isHidden()) << "shown again after a hide";
    // The dialog lets go of the form first, so it isn't left with a torn-down form as its current
    // one.
    dialog.setCurrentHeaderInstance(nullptr);
    form->TearDown();
}

}  // namespace
