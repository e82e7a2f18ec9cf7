// The contact-list control's side of a new contact: the form's opening, and the contact it
// hands back, inserted into the document or added to the chosen entries.
#include "ctlContacts.h"
#include "ContactLayout.h"
#include "frmNewContact.h"

#include "components/CopyListKeeper/clsCCList.h"
#include "components/CopyListKeeper/clsContact.h"
#include "dialogarea/EditorFace.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

namespace contacts {

using trace::Procedure;

namespace {

// Appends the separator and the value when the value is not blank.
void AddNewDisplayField(QString& sText, const QString& sValue, const QString& sSeparator) {
    // Blank includes white space only, but a value that passes the test is appended untrimmed. The
    // separator belongs to the value after it, so a skipped value leaves no stray comma or space.
    if (!sValue.trimmed().isEmpty()) sText += sSeparator + sValue;
}

// The name as it goes inline into the document: first "A", middle "B", last "C" and suffix "Jr"
// give "A B C Jr", and without a middle initial "A C Jr". The suffix follows a space here, while
// the display text sets it off with a comma.
QString ShortName(const clsContact& c) {
    QString sName = c.FirstName() + (c.MiddleInitial().isEmpty() ? QStringLiteral(" ")
                                                                 : QLatin1Char(' ') + c.MiddleInitial() + QLatin1Char(' ')) +
                    c.LastName();
    if (!c.Suffix().isEmpty()) sName += QLatin1Char(' ') + c.Suffix();
    return sName;
}
}  // namespace

QString ctlContacts::NewContactDialogTitle() const {
    Procedure proc(ctlAt("NewContactDialogTitle"));
    return proc.logged([&] {
        // The null test has to come first, since IsCCList is asked of the region itself.
        if (!m_objRegion || m_objRegion->IsCCList()) return QStringLiteral("Create new contact entry");
        return QStringLiteral("Create new ") + PhysicianType() + QStringLiteral(" entry");
    });
}

void ctlContacts::cmdNewEntry_Click() {
    Procedure proc(ctlAt("cmdNewEntry_Click"));
    proc.topLevel([&] {
        m_txtName->clear();
        // The form lives only for this call. The new contact does not come back as a result after
        // closing but through the callback, which calls AddNewContact on this control; capturing
        // this is enough because the form is gone before the method returns.
        frmNewContact form(
            m_host,
            [this](const clsContact& objContact, const QString& sXML, const QString& sText) { AddNewContact(objContact, sXML, sText); },
            window());
        form.Form_Load();
        form.Init(NewContactDialogTitle());
        dialogarea::editorFace().showFormModally(form);
        form.Unload();
    });
}

void ctlContacts::AddNewContact(const clsContact& objContact, const QString& sContactHoldNote, const QString& sContactText) {
    Procedure proc(ctlAt("AddNewContact"));
    proc.topLevel([&] {
        // The list object words the saved value; without one, or when it returns nothing, the
        // fallback is "First Last, Title".
        QString sSaveValue = m_objCCList ? m_objCCList->sfnContactInsertionString(objContact) : QString();
        if (sSaveValue.isEmpty())
            sSaveValue = objContact.FirstName() + QLatin1Char(' ') + objContact.LastName() + QStringLiteral(", ") +
                         objContact.ContactTitleDescription();
        // The size is read before the push below, so it equals the zero-based index the contact is
        // about to get.
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Element %1 in the new contact array:\r\n").arg(m_audtNewContacts.size()) +
                                                    sContactHoldNote);
        // Stored ahead of the branch, so both the inline path and the list path leave the contact
        // in the array; AddNewContactHoldNotes is given no contact as an argument.
        m_audtNewContacts.push_back({sContactHoldNote, sContactText});
        const QString sShortName = ShortName(objContact);
        // No field means the contact was asked for from the document: the short name is inserted
        // there, the hold notes are added at once and the control hides. Without a dialog
        // controller only the insertion is skipped.
        if (!m_objRegion) {
            if (m_host.HasDialogController()) m_host.Fire_InlineContactInsert(sShortName);
            AddNewContactHoldNotes();
            Hide();
            return;
        }
        AddEntryToList(sSaveValue, sfnNewContactDisplayText(objContact), sShortName);
    });
}

// Builds the line shown in the list. Prefix "Dr", names "A", "B", "C", suffix "Jr", street "1 Main
// St", city "X", state "Y" and zip "12345" give "Dr A B C, Jr, 1 Main St, X, Y 12345".
QString ctlContacts::sfnNewContactDisplayText(const clsContact& c) const {
    QString sNames;
    AddNewDisplayField(sNames, c.FirstName(), QString());
    AddNewDisplayField(sNames, c.MiddleInitial(), QStringLiteral(" "));
    AddNewDisplayField(sNames, c.LastName(), QStringLiteral(" "));
    QString sText = c.Prefix().isEmpty() ? sNames : c.Prefix() + QLatin1Char(' ') + sNames;
    AddNewDisplayField(sText, c.Suffix(), QStringLiteral(", "));
    AddNewDisplayField(sText, c.Street1(), QStringLiteral(", "));
    AddNewDisplayField(sText, c.Street2(), QStringLiteral(" "));
    AddNewDisplayField(sText, c.City(), QStringLiteral(", "));
    AddNewDisplayField(sText, c.State(), QStringLiteral(", "));
    AddNewDisplayField(sText, c.Zip(), QStringLiteral(" "));
    return sText;
}

}  // namespace contacts
