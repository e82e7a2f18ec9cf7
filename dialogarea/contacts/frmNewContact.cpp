/*
 * Builds the new-contact form in code, checks the names on OK, copies the fields into a clsContact
 * and hands it, with its XML and readable text, to the callback given at construction. The text
 * boxes are found by object name, so the names given in BuildControls must match those read in
 * cmdOK_Click. Form_Load has to run before a printer can be resolved, because it keeps the printer
 * list that sfnPrinterID searches. OK and Cancel hide the form and clear none of its fields.
 */
#include "frmNewContact.h"
#include "ContactLayout.h"

#include "components/CopyListKeeper/clsContact.h"
#include "platform/forms/Twips.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contacts {

using trace::Procedure;

namespace {
constexpr qint32 kOKCancel = 1;

QString at(const char* procedure) { return QStringLiteral("frmNewContact.") + QLatin1String(procedure); }

// Neither answer is blank, so the three flags pass the blank test in AddContactItem and appear in
// the XML even when nothing is checked.
QString yesNo(const QCheckBox& box) { return box.isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); }

// A non-blank value becomes an element under contactInfo and a line of the readable text.
void AddContactItem(clsXMLDocument& objXML, QString& sText, const QString& sElement, const QString& sValue) {
    // Trimming serves the test alone: a value of three spaces is dropped, while " Lee" is written
    // with its leading space.
    if (sValue.trimmed().isEmpty()) return;
    objXML.AddNode(QStringLiteral("contactInfo"), sElement, sValue);
    sText += sElement + QStringLiteral(":  ") + sValue + QStringLiteral("\r\n");
}
}  // namespace

frmNewContact::frmNewContact(ContactHost& host, ContactTaken onContact, QWidget* parent)
    : forms::Form(parent), m_host(host), m_onContact(std::move(onContact)) {
    setObjectName(QStringLiteral("frmNewContact"));
    setWindowTitle(QStringLiteral("Quillon MT - Add New Contact"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setClientSize(8700, 8235);
    BuildControls();
}

// Places a label with its box 240 twips below, both equally wide, so a pair takes 525 twips:
// txtCity at 1980 has its box from 2220 to 2505, clear of the next row at 2580. A limit of 0 or
// less keeps Qt's own maximum length.
QLineEdit* frmNewContact::AddBox(const QString& sName, const QString& sLabel, qint32 nLimit, qint32 left, qint32 top,
                                 qint32 width) {
    place(new QLabel(sLabel, this), left, top, width, 225);
    auto* box = place(new QLineEdit(this), left, top + 240, width, 285);
    // This name is the key by which Box finds the control, so it must be unique among the form's
    // line edits.
    box->setObjectName(sName);
    if (nLimit > 0) box->setMaxLength(nLimit);
    return box;
}

// Qt's default tab order follows the order of creation, so moving a call here also moves that
// control in the tab sequence.
void frmNewContact::BuildControls() {
    place(new QLabel(QStringLiteral("Prefix:"), this), 120, 120, 900, 225);
    m_cmbPrefix = place(new QComboBox(this), 120, 360, 900, 315);
    m_cmbPrefix->setEditable(true);
    m_cmbPrefix->addItems({"Dr.", "Mr.", "Mrs.", "Ms.", "Miss"});
    // Filling an empty combo box selects its first entry; without this reset an untouched form
    // would give the contact the prefix "Dr.".
    m_cmbPrefix->setCurrentIndex(-1);
    AddBox("txtFirstName", "First Name:", 30, 1140, 120, 2400);
    AddBox("txtMiddleInitial", "M.I.:", 1, 3660, 120, 500);
    AddBox("txtLastName", "Last Name:", 30, 4280, 120, 2600);
    place(new QLabel(QStringLiteral("Suffix:"), this), 7000, 120, 1500, 225);
    m_cmbTitle = place(new QComboBox(this), 7000, 360, 1500, 315);
    // The box accepts typed text, so a suffix that is not in the list can still be entered.
    m_cmbTitle->setEditable(true);
    m_cmbTitle->addItems({"DO", "DPM", "EdD", "Jr.", "LICSW", "MD", "M.D.", "MD,MBA", "MD,MS", "MD,PhD", "NP", "OT", "PA",
                          "PA-C", "PhD", "Ph.D.", "PsyD", "PT", "RN", "R.N.", "RN, CS", "RNP", "Sr.", "II", "III", "IV"});
    m_cmbTitle->setCurrentIndex(-1);
    AddBox("txtStreet1", "Street1:", 80, 120, 780, 8380);
    AddBox("txtStreet2", "Street2:", 80, 120, 1380, 8380);
    AddBox("txtCity", "City:", 30, 120, 1980, 3000);
    AddBox("txtState", "State:", 2, 3240, 1980, 700);
    AddBox("txtZip", "Zip Code:", 20, 4060, 1980, 1600);
    AddBox("txtPhone", "Phone:", 30, 5780, 1980, 2720);
    AddBox("txtInsertion1", "Insertion Text:", 30, 120, 2580, 2700);
    AddBox("txtInsertion2", "Insertion Text:", 30, 2940, 2580, 2700);
    AddBox("txtInsertion3", "Insertion Text:", 30, 5760, 2580, 2740);
    place(new QLabel(QStringLiteral("Preferred Distribution"), this), 6600, 3300, 1900, 225);
    place(new QLabel(QStringLiteral("Printer:"), this), 120, 3600, 1200, 225);
    m_cbPrinters = place(new QComboBox(this), 1440, 3600, 5000, 315);
    m_cbPrinters->setObjectName(QStringLiteral("cbPrinters"));
    m_cbPrinters->setEditable(true);
    m_chkPrint = place(new QCheckBox(this), 7200, 3600, 300, 255);
    AddBox("txtEmail", "EMail:", 30, 120, 4020, 6300);
    m_chkEmail = place(new QCheckBox(this), 7200, 4260, 300, 255);
    AddBox("txtFax", "Fax Number:", 30, 120, 4620, 6300);
    m_chkFax = place(new QCheckBox(this), 7200, 4860, 300, 255);
    place(new QLabel(QStringLiteral("Pending Note:"), this), 120, 5400, 2000, 225);
    m_txtHoldNote = place(new forms::TextArea(this), 120, 5640, 8380, 1500);
    m_txtHoldNote->setObjectName(QStringLiteral("txtHoldNote"));
    auto* ok = place(new QPushButton(QStringLiteral("&OK"), this), 6000, 7380, 1200, 375);
    auto* cancel = place(new QPushButton(QStringLiteral("Cance&L"), this), 7300, 7380, 1200, 375);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// A name that matches no line edit raises an error with that name in it, so callers get a
// reference that needs no null check.
QLineEdit& frmNewContact::Box(const QString& sName) const {
    auto* box = findChild<QLineEdit*>(sName);
    if (!box) rt::raise(730, QStringLiteral("Control '%1' not found").arg(sName));
    return *box;
}

QString frmNewContact::text(const QString& sName) const { return Box(sName).text(); }

// Without a state or a printer list the box stays empty and sfnPrinterID returns an empty string
// for whatever is typed. The descriptions are appended to the box, so call this once for each
// form.
void frmNewContact::Form_Load() {
    Procedure proc(at("Form_Load"));
    proc.topLevel([&] {
        if (!m_host.StateMain()) return;
        m_objPrinterList = m_host.SessionSettings().PrinterList();
        if (m_objPrinterList.isNull()) return;
        for (const xml::Node& description : m_objPrinterList.selectNodes(QStringLiteral("institutionPrinterRow/description")))
            m_cbPrinters->addItem(description.text());
        // Clears the selection that adding the first item made, so no printer is chosen until the
        // user picks one.
        m_cbPrinters->setCurrentIndex(-1);
    });
}

void frmNewContact::Init(const QString& sCaption) {
    Procedure proc(at("Init"));
    proc.topLevel([&] { setWindowTitle(sCaption); });
}

// Turns the description shown in the box into the printer's id. The match is exact, case included,
// and the first matching row decides: with a row "Lab" of id 78, "Lab" gives "78" and "lab" gives
// an empty string, which later leaves printerName out of the XML.
QString frmNewContact::sfnPrinterID() const {
    Procedure proc(at("sfnPrinterID"));
    return proc.inner([&] {
        const QString sPrinter = m_cbPrinters->currentText();
        if (sPrinter.isEmpty() || m_objPrinterList.isNull()) return QString();
        // Row by row: the typed text never becomes part of a query.
        for (const xml::Node& row : m_objPrinterList.selectNodes(QStringLiteral("institutionPrinterRow"))) {
            const xml::Node description = row.selectSingleNode(QStringLiteral("description"));
            if (!description.isNull() && description.text() == sPrinter) {
                const xml::Node id = row.selectSingleNode(QStringLiteral("institutionPrinterID"));
                // A matching row without an id ends the search with an empty result; later rows of
                // the same description are not tried.
                return id.isNull() ? QString() : id.text();
            }
        }
        return QString();
    });
}

void frmNewContact::cmdOK_Click() {
    Procedure proc(at("cmdOK_Click"));
    proc.topLevel([&] {
        // A name made only of spaces counts as missing. The trimmed text is used just for this
        // test; the contact gets the names as typed.
        if (text("txtFirstName").trimmed().isEmpty() || text("txtLastName").trimmed().isEmpty()) {
            modAppTrace::MsgBox(QStringLiteral("You must specify a first and last name for the new contact."), kOKCancel,
                                QString(), 3);
            // Leaving before hide keeps the form open with its entries, so the user can add the
            // missing name.
            return;
        }
        clsContact objContact;
        objContact.setCity(text("txtCity"));
        // The suffix comes from the box that the code calls cmbTitle.
        objContact.setSuffix(m_cmbTitle->currentText());
        objContact.setPrefix(m_cmbPrefix->currentText());
        objContact.setFirstName(text("txtFirstName"));
        objContact.setLastName(text("txtLastName"));
        objContact.setMiddleInitial(text("txtMiddleInitial"));
        objContact.setState(text("txtState"));
        objContact.setStreet1(text("txtStreet1"));
        objContact.setStreet2(text("txtStreet2"));
        objContact.setZip(text("txtZip"));
        objContact.setPhone(text("txtPhone"));
        objContact.setDoEmail(yesNo(*m_chkEmail));
        objContact.setDoFax(yesNo(*m_chkFax));
        objContact.setDoPrint(yesNo(*m_chkPrint));
        objContact.setEmailAddress(text("txtEmail"));
        objContact.setFaxNumber(text("txtFax"));
        // PrinterName receives the id of the printer, not the description the user sees.
        objContact.setPrinterName(sfnPrinterID());
        objContact.setInsertionText1(text("txtInsertion1"));
        objContact.setInsertionText2(text("txtInsertion2"));
        objContact.setInsertionText3(text("txtInsertion3"));
        // Built first: a failure leaves the form open, filled, and no note written.
        proc.step();
        QString sText;
        const QString sXML = sfnContactInfo(objContact, sText);
        const QString sNote = m_txtHoldNote->toPlainText();
        // The state is needed only when there is a note, so a contact without one can be taken
        // even if StateMain returns null.
        if (!sNote.isEmpty()) {
            ContactState* state = m_host.StateMain();
            if (!state) rt::raise(rt::err::ObjectNotSet);
            state->AddNorvanistNote(m_host.CurrentUtteranceID(), sNote);
        }
        // Reached only after the XML is built and the note, if there is one, is handed over; an
        // error in either skips both the hiding and the callback.
        hide();
        m_onContact(objContact, sXML, sText);
    });
}

void frmNewContact::cmdCancel_Click() {
    Procedure proc(at("cmdCancel_Click"));
    // The callback is not called, so the caller hears nothing of the cancelled entry.
    proc.topLevel([&] { hide(); });
}

// Builds the XML and the readable text in one pass, so both hold the same items in the same order.
// Ann Lee with no box checked gives firstName, lastName and the three flags as "N", and nothing
// for the blank fields.
QString frmNewContact::sfnContactInfo(const clsContact& c, QString& sText) {
    Procedure proc(at("sfnContactInfo"));
    return proc.inner([&] {
        clsXMLDocument objXML;
        // The root element has to be there first, because AddContactItem puts each value under
        // contactInfo.
        objXML.AddNode(QString(), QStringLiteral("contactInfo"));
        // Assigned, not appended: whatever the caller's string held before is replaced.
        sText = QStringLiteral("New Contact: \r\n");
        // The order of this table is the order of the output, and each name serves both as XML
        // element and as label in the text.
        const std::pair<const char*, QString> items[] = {
            {"prefix", c.Prefix()},
            {"firstName", c.FirstName()},
            {"lastName", c.LastName()},
            {"middleInitial", c.MiddleInitial()},
            {"suffix", c.Suffix()},
            {"street1", c.Street1()},
            {"street2", c.Street2()},
            {"city", c.City()},
            {"state", c.State()},
            {"zip", c.Zip()},
            {"phone", c.Phone()},
            {"contactTitleDescription", c.ContactTitleDescription()},
            {"doEmail", c.DoEmail()},
            {"doFax", c.DoFax()},
            {"doPrint", c.DoPrint()},
            {"emailAddress", c.EmailAddress()},
            {"faxNumber", c.FaxNumber()},
            {"insertionText1", c.InsertionText1()},
            {"insertionText2", c.InsertionText2()},
            {"insertionText3", c.InsertionText3()},
            {"printerName", c.PrinterName()},
        };
        for (const auto& [element, value] : items) AddContactItem(objXML, sText, QString::fromLatin1(element), value);
        return objXML.sfnFormattedDocument(0, false, false);
    });
}

}  // namespace contacts
