#pragma once
// frmNewContact: the modal form in which the user creates a contact the institution's list
// lacks: names, address, insertion texts, printer and preferred distribution, and a note
// for the dictation. OK hands the contact with its contactInfo XML and readable text on.
#include "ContactLinks.h"
#include "platform/forms/Form.h"
#include "platform/xml/Dom.h"

#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class clsContact;

namespace contacts {

class frmNewContact : public forms::Form {
public:
    using ContactTaken = std::function<void(const clsContact&, const QString& sContactHoldNote, const QString& sContactText)>;
    frmNewContact(ContactHost& host, ContactTaken onContact, QWidget* parent = nullptr);

    void Form_Load();
    void Init(const QString& sCaption);
    void cmdOK_Click();
    void cmdCancel_Click();
    QString sfnPrinterID() const;
    // The XML text; the readable text goes to sText.
    static QString sfnContactInfo(const clsContact& objContact, QString& sText);

    QComboBox& cmbPrefix() const { return *m_cmbPrefix; }
    QComboBox& cmbTitle() const { return *m_cmbTitle; }
    QComboBox& cbPrinters() const { return *m_cbPrinters; }
    QLineEdit& Box(const QString& sName) const;
    QCheckBox& chkPrint() const { return *m_chkPrint; }
    QCheckBox& chkEmail() const { return *m_chkEmail; }
    QCheckBox& chkFax() const { return *m_chkFax; }
    forms::TextArea& txtHoldNote() const { return *m_txtHoldNote; }

private:
    void BuildControls();
    QLineEdit* AddBox(const QString& sName, const QString& sLabel, qint32 nLimit, qint32 left, qint32 top, qint32 width);
    QString text(const QString& sName) const;

    ContactHost& m_host;
    ContactTaken m_onContact;
    xml::Node m_objPrinterList;
    QComboBox* m_cmbPrefix = nullptr;
    QComboBox* m_cmbTitle = nullptr;
    QComboBox* m_cbPrinters = nullptr;
    QCheckBox* m_chkPrint = nullptr;
    QCheckBox* m_chkEmail = nullptr;
    QCheckBox* m_chkFax = nullptr;
    forms::TextArea* m_txtHoldNote = nullptr;
};

}  // namespace contacts
