/*
 * Collects extra printer, fax and e-mail destinations for one utterance and posts a request
 * through the state object for each box that is checked. Init supplies the utterance ID and the
 * printer rows and has to run before the user can press OK. OK validates the controls, sends from
 * the same controls and then hides the form; Cancel only hides it. The combo box holds just the
 * printer descriptions, so sending goes back to the stored XML to find the device behind the
 * chosen one.
 */
#include "frmDistribute.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace QNMTState {

namespace {

// Blue sits in the high byte, so this is blue 128 with no green and no red.
constexpr qint64 kDarkBlue = 0x800000;  // 0x00BBGGRR
constexpr qint32 kOkCancel = 1;
const char* const kPrinterType = "6";
const char* const kFaxType = "12";
const char* const kEmailType = "13";

// Falls back to the current context so that a click can still be traced when the form was made
// without a state object.
trace::Context& contextOf(clsStateMain* state) { return state ? state->context() : trace::current(); }

}  // namespace

// Members are initialised in the order they are declared, and Frame1 has to come first because the
// labels, boxes and fields are created inside it.
frmDistribute::frmDistribute(clsStateMain* state, QWidget* parent)
    : forms::Form(parent),
      Frame1(Add(QStringLiteral("Frame"), QStringLiteral("Frame1"))),
      Label1(Add(QStringLiteral("Label"), QStringLiteral("Label1"), &Frame1)),
      chkSpecifyPrinter(Add(QStringLiteral("CheckBox"), QStringLiteral("chkSpecifyPrinter"), &Frame1)),
      cbPrinters(Add(QStringLiteral("ComboBox"), QStringLiteral("cbPrinters"), &Frame1)),
      chkSpecifyFax(Add(QStringLiteral("CheckBox"), QStringLiteral("chkSpecifyFax"), &Frame1)),
      txtFaxNumber(Add(QStringLiteral("TextBox"), QStringLiteral("txtFaxNumber"), &Frame1)),
      chkSpecifyEmail(Add(QStringLiteral("CheckBox"), QStringLiteral("chkSpecifyEmail"), &Frame1)),
      txtEmail(Add(QStringLiteral("TextBox"), QStringLiteral("txtEmail"), &Frame1)),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      cmdCancel(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"))),
      m_state(state) {
    setObjectName(QStringLiteral("frmDistribute"));
    setWindowTitle(QStringLiteral("Quillon MT - Additional Distribution Preferences"));
    // CustomizeWindowHint drops the default title-bar buttons; only the title and the close button
    // are asked for again, so there is no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientSize(8460, 4200);
    Frame1.setGeometry(578, 360, 7305, 2535);
    Label1.setGeometry(150, 300, 6915, 645);
    Label1.setText(QStringLiteral("Check any of  the boxes below if you want to specify distribution methods in addition "
                                  "to the rules already in place for this document:"));
    Label1.as<QLabel>()->setWordWrap(true);
    Label1.setForeColor(kDarkBlue);
    chkSpecifyPrinter.setGeometry(150, 915, 2625, 270);
    chkSpecifyPrinter.setText(QStringLiteral("Print to this printer:"));
    cbPrinters.setGeometry(2925, 915, 4230, 315);
    cbPrinters.as<forms::ComboBox>()->setStyle(0);
    chkSpecifyFax.setGeometry(150, 1290, 2670, 270);
    chkSpecifyFax.setText(QStringLiteral("Fax to this phone number:"));
    txtFaxNumber.setGeometry(2925, 1320, 2715, 285);
    chkSpecifyEmail.setGeometry(150, 1680, 2595, 270);
    chkSpecifyEmail.setText(QStringLiteral("Email to this address:"));
    txtEmail.setGeometry(2925, 1695, 2715, 285);
    cmdOK.setGeometry(2723, 3360, 1095, 315);
    cmdOK.setText(QStringLiteral("&OK"));
    cmdCancel.setGeometry(4643, 3360, 1095, 315);
    cmdCancel.setText(QStringLiteral("Cance&L"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmDistribute::cmdOK_Click);
    connect(cmdCancel.as<QPushButton>(), &QPushButton::clicked, this, &frmDistribute::cmdCancel_Click);
}

void frmDistribute::Init(const ReqServer::clsUtteranceObject& objUtterance, const xml::Node& objPrintList) {
    trace::Procedure proc(QStringLiteral("frmDistribute.Init"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        // Kept as text because the gateway requests take the ID as a string.
        m_sUtteranceID = QString::number(objUtterance.UtteranceID());
        proc.step();
        if (objPrintList) {
            m_objPrintList = objPrintList;
            const xml::NodeList descriptions = objPrintList.selectNodes(QStringLiteral("institutionPrinterRow/description"));
            // Entries are appended without clearing the combo box, so Init expects a freshly made
            // form. With a null list this is skipped and the combo box stays empty.
            for (qint32 i = 0; i < descriptions.length(); ++i) cbPrinters.as<forms::ComboBox>()->AddItem(descriptions.item(i).text());
        }
        trace2(proc.source(), QStringLiteral("Leaving sub."));
    });
}

bool frmDistribute::checked(const forms::Control& box) const { return box.as<QCheckBox>()->isChecked(); }

void frmDistribute::warn(const QString& text) { modAppTrace::MsgBox(text, kOkCancel, QStringLiteral("Quillon MT Warning"), 3); }

// Looks only at methods whose box is checked: text beside an unchecked box is ignored, and with no
// box checked the result is true and nothing will be sent.
bool frmDistribute::bfnSpecificationsValid() {
    trace::Procedure proc(QStringLiteral("frmDistribute.bfnSpecificationsValid"));
    return proc.inner([&] {
        // Every check runs, so the user hears of every fault at once.
        bool valid = true;
        // Tests only that some text is present; whether it matches a printer row is found out
        // while sending.
        if (checked(chkSpecifyPrinter) && cbPrinters.Text().trimmed().isEmpty()) {
            warn(QStringLiteral("No printer has been specified as the target printer for this document."));
            valid = false;
        }
        proc.step();
        if (checked(chkSpecifyFax)) {
            // Spaces are removed for the numeric test only, so "555 010 0123" is tested as
            // 5550100123 but posted with its spaces as typed.
            const QString number = txtFaxNumber.Text();
            if (number.trimmed().isEmpty()) {
                warn(QStringLiteral("No fax number has been specified"));
                valid = false;
            } else if (!rt::IsNumeric(QString(number).remove(QLatin1Char(' ')))) {
                warn(number + QStringLiteral(" is not valid telephone number"));
                valid = false;
            }
        }
        proc.step();
        // Any text that is not blank passes; the form of the address is not examined.
        if (checked(chkSpecifyEmail) && txtEmail.Text().trimmed().isEmpty()) {
            warn(QStringLiteral("No e-mail address has been specified"));
            valid = false;
        }
        return valid;
    });
}

// Posts in the order printer, fax, e-mail, taking each value straight from its control. It relies
// on bfnSpecificationsValid having passed, since it does not test for blank fields itself.
void frmDistribute::DistributeBasedOnAdhocSpecification() {
    trace::Procedure proc(QStringLiteral("frmDistribute.DistributeBasedOnAdhocSpecification"));
    proc.inner([&] {
        // Returning quietly lets cmdOK_Click go on to hide the form, so without a state object OK
        // closes the dialog and sends nothing.
        if (!m_state) return;
        if (checked(chkSpecifyPrinter)) {
            const QString description = cbPrinters.Text();
            xml::Node row;
            if (m_objPrintList) {
                const xml::NodeList rows = m_objPrintList.selectNodes(QStringLiteral("institutionPrinterRow"));
                // Stops at the first match, so if two printers share a description the earlier row
                // in the XML is used. The comparison is exact: case and surrounding spaces count,
                // although validation trimmed the text.
                for (qint32 i = 0; i < rows.length() && !row; ++i) {
                    const xml::Node name = rows.item(i).selectSingleNode(QStringLiteral("description"));
                    if (name && name.text() == description) row = rows.item(i);
                }
            }
            proc.step();
            // A description with no matching row is logged in place of a printer request.
            if (!row) {
                modAppTrace::GlobalErrorsLog(proc.source(),
                                             QStringLiteral("Unable to get printer row with description = ") + description, 2,
                                             true, true);
            } else if (const xml::Node device = row.selectSingleNode(QStringLiteral("device"))) {
                // The request carries the row's device text; the description serves only to find
                // the row.
                m_state->PostGatewaySenderRequest(m_sUtteranceID, QLatin1String(kPrinterType), device.text(), false);
            }
        }
        proc.step();
        if (checked(chkSpecifyFax))
            m_state->PostGatewaySenderRequest(m_sUtteranceID, QLatin1String(kFaxType), txtFaxNumber.Text(), false);
        proc.step();
        if (checked(chkSpecifyEmail))
            m_state->PostGatewaySenderRequest(m_sUtteranceID, QLatin1String(kEmailType), txtEmail.Text(), false);
    });
}

void frmDistribute::cmdOK_Click() {
    trace::Procedure proc(contextOf(m_state), QStringLiteral("frmDistribute.cmdOK_Click"));
    // A failure is shown and the dialog stays up, so the user may correct it or cancel.
    proc.topLevel([&] {
        // The warnings have already been shown by then, and the form stays visible with the user's
        // entries intact.
        if (!bfnSpecificationsValid()) return;
        proc.step();
        DistributeBasedOnAdhocSpecification();
        // Undone again by showEvent, which makes the form top-most each time it is shown.
        setTopMost(false);
        hide();
    });
}

void frmDistribute::showEvent(QShowEvent* event) {
    // Centred before the base class handles the event. The pointer is restored at the end so that
    // a busy pointer set earlier does not remain over the dialog.
    centreOnScreen(*this);
    forms::Form::showEvent(event);
    trace2(QStringLiteral("frmDistribute.Form_Activate"), QStringLiteral("Entering sub."));
    setTopMost(true);
    forms::restoreDefaultPointer();
}

}  // namespace QNMTState
