// The additional-distribution dialog: what it checks, the requests it posts and in which
// order, and that a fault keeps it up.
#include "WorkQueueFixture.h"

#include "platform/forms/ComboBox.h"
#include "platform/xml/Dom.h"
#include "requestserver/record/clsUtterances.h"
#include "state/workqueue/WorkQueueSideDialogs.h"
#include "state/workqueue/frmDistribute.h"

#include <QApplication>
#include <QTimer>

#include <QCheckBox>

namespace QNMTState::testing {

namespace {

// Drives the distribution dialog for dictation 4711 with a list of two printers. A test ticks the
// boxes, fills in the targets and calls the OK handler, then compares the requests queued on the
// upload-priority server, the message boxes and whether the dialog is still up. The last test
// shows the dialog through ShowDistributionRuleDialog, which runs it modally and has no printer
// list to give it.
class Distribution : public WorkQueue {
protected:
    void SetUp() override {
        startSession();
        // The second printer has no device. It is offered in the list all the same, and the test
        // of skipped printers relies on it.
        printers.loadXML(QStringLiteral(
            "<InfoResponse><institutionPrinter>"
            "<institutionPrinterRow><description>Ward 3</description><device>PRN-W3</device></institutionPrinterRow>"
            "<institutionPrinterRow><description>Front desk</description></institutionPrinterRow>"
            "</institutionPrinter></InfoResponse>"));
        collection = std::make_shared<ReqServer::clsUtterances>();
        dialog = std::make_unique<frmDistribute>(state.get());
        dialog->Init(*record(*collection, 4711, QStringLiteral("1")),
                     printers.selectSingleNode(QStringLiteral("InfoResponse/institutionPrinter")));
        dialog->show();
    }
    void check(forms::Control& box) { box.as<QCheckBox>()->setChecked(true); }
    // "client type=target" of each gateway-sender request posted, oldest first.
    QStringList requests() const {
        // An entry also carries the dictation after an "@", as in "6=PRN-W3@4711". The whole queue
        // is read at each call, so a later check in a test sees the earlier requests again;
        // database requests without a gateway-sender request are passed over.
        QStringList sent;
        for (const auto& request : state->Server(DBRQUEUE::qUploadPriority)->DatabaseRequests()->NewEnum()) {
            const auto generic = request->GenericRequests()->GetFirst(DBR_REQUEST_TYPE::DBR_GATEWAYSENDER);
            if (!generic) continue;
            const auto parameter = [&](const char* name) { return generic->Parameters()->Item(QLatin1String(name))->ParmValue(); };
            sent << parameter("sClientTypeID") + QLatin1Char('=') + parameter("sTarget") + QLatin1Char('@') + parameter("utteranceID");
        }
        return sent;
    }
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& box : prompts.shown()) texts << box.text;
        return texts;
    }

    // The printers and the record are declared before the dialog, so they outlive it; Init was
    // given a node of one and an item of the other.
    xml::Document printers;
    std::shared_ptr<ReqServer::clsUtterances> collection;
    std::unique_ptr<frmDistribute> dialog;
};

}  // namespace

TEST_F(Distribution, SendsPrinterFaxAndEmailInThatOrder) {
    auto& combo = *dialog->cbPrinters.as<forms::ComboBox>();
    ASSERT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.List(1), QStringLiteral("Front desk"));
    check(dialog->chkSpecifyPrinter);
    // The printer is chosen by its description, but the request carries its device, PRN-W3.
    combo.setText(QStringLiteral("Ward 3"));
    check(dialog->chkSpecifyFax);
    dialog->txtFaxNumber.setText(QStringLiteral("555 1234"));
    check(dialog->chkSpecifyEmail);
    dialog->txtEmail.setText(QStringLiteral("dr.ames@example.org"));
    dialog->cmdOK_Click();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(requests(), (QStringList{"6=PRN-W3@4711", "12=555 1234@4711", "13=dr.ames@example.org@4711"}));
    EXPECT_TRUE(dialog->isHidden());
}

TEST_F(Distribution, FaultsAreAllNamedAndKeepTheDialogUp) {
    const struct {
        // An empty text is not null: "" ticks the box and leaves the target blank, while {} leaves
        // the box unticked.
        QString printer, fax, email;  // a null text leaves its box unchecked
        QStringList warnings;
    } cases[] = {
        {"", "555-1234", {},
         {"No printer has been specified as the target printer for this document.", "555-1234 is not valid telephone number"}},
        {{}, "  ", {}, {"No fax number has been specified"}},
        {{}, {}, " ", {"No e-mail address has been specified"}},
    };
    for (const auto& c : cases) {
        // The same dialog serves every case, so the boxes of the case before have to be cleared.
        prompts.clear();
        dialog->chkSpecifyPrinter.as<QCheckBox>()->setChecked(!c.printer.isNull());
        dialog->chkSpecifyFax.as<QCheckBox>()->setChecked(!c.fax.isNull());
        dialog->chkSpecifyEmail.as<QCheckBox>()->setChecked(!c.email.isNull());
        dialog->cbPrinters.as<forms::ComboBox>()->setText(c.printer);
        dialog->txtFaxNumber.setText(c.fax);
        dialog->txtEmail.setText(c.email);
        dialog->cmdOK_Click();
        EXPECT_EQ(shownTexts(), c.warnings);
        for (const auto& box : prompts.shown()) EXPECT_EQ(box.title, QStringLiteral("Quillon MT Warning"));
        EXPECT_TRUE(dialog->isVisible());
    }
    // Checked after all the cases: a fault in any ticked target stops the posting altogether.
    EXPECT_TRUE(requests().isEmpty());
    dialog->cmdCancel_Click();
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(Distribution, APrinterNotInTheListOrWithoutADeviceIsSkipped) {
    check(dialog->chkSpecifyPrinter);
    // No row has this description. The printer is skipped with a line in the log, and the fax
    // request still goes out.
    dialog->cbPrinters.as<forms::ComboBox>()->setText(QStringLiteral("Basement"));
    check(dialog->chkSpecifyFax);
    dialog->txtFaxNumber.setText(QStringLiteral("5551234"));
    dialog->cmdOK_Click();
    EXPECT_EQ(requests(), QStringList{"12=5551234@4711"});
    EXPECT_TRUE(summaryLog().contains(QStringLiteral("Unable to get printer row with description = Basement")));

    dialog->show();
    // The printer box stays ticked from the first round, so now only the printer without a device
    // is asked for.
    dialog->chkSpecifyFax.as<QCheckBox>()->setChecked(false);
    dialog->cbPrinters.as<forms::ComboBox>()->setText(QStringLiteral("Front desk"));
    dialog->cmdOK_Click();
    EXPECT_EQ(requests(), QStringList{"12=5551234@4711"}) << "no device, nothing sent";
    EXPECT_TRUE(dialog->isHidden());
}

TEST_F(Distribution, TheStateObjectShowsItModallyWithoutAPrinterListWhenNoneCanBeRead) {
    // The fixture's dialog is visible too, and the timer below would find it along with the modal
    // one.
    dialog.reset();
    // Starts at -1 so that a dialog never found is told apart from one with an empty list, which
    // gives 0.
    qint32 printersListed = -1;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<frmDistribute*>(widget); shown && shown->isVisible()) {
                printersListed = shown->cbPrinters.as<forms::ComboBox>()->ListCount();
                shown->cmdCancel_Click();
            }
    });
    // Does not return until the timer has cancelled the dialog, so the timer has to be queued
    // before this call.
    ShowDistributionRuleDialog(*state, *record(*collection, 4712, QStringLiteral("1")));
    EXPECT_EQ(printersListed, 0);
    EXPECT_TRUE(detailLog().contains(QStringLiteral("Returned from showing dialog modally.")));
    EXPECT_TRUE(requests().isEmpty());
}

}  // namespace QNMTState::testing
